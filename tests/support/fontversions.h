// A font built in code from the facts that two versions of it may differ
// in, so that a test changes one fact and compares the two files.
#pragma once

#include "sfntbuilder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace typeglass::test {

struct AxisFacts {
    std::string tag;
    double minValue, defaultValue, maxValue;
};

struct ComparedInstance {
    std::u16string name; // a name record of its own, ID 256 on
    std::vector<double> coordinates;
};

struct FontVersion {
    std::vector<std::pair<char32_t, char32_t>> characters = {{'A', 'Z'}, {0x416, 0x420}};
    std::uint16_t numGlyphs = 40;
    std::uint16_t unitsPerEm = 1000;
    std::int16_t ascender = 800;
    std::int16_t descender = -200;
    std::int16_t lineGap = 90;
    std::int16_t xHeight = 500;
    std::int16_t capHeight = 700;
    std::uint16_t weightClass = 400;
    std::uint16_t widthClass = 5;
    std::vector<NameEntry> names = WindowsNames(u"Test Sans");
    std::vector<std::string> scripts = {"latn"};
    std::vector<std::pair<std::string, std::string>> languages = {{"latn", "TRK "}}; // of scripts listed
    std::vector<std::string> features = {"liga"};
    std::vector<AxisFacts> axes;
    std::vector<ComparedInstance> instances;
    std::vector<Table> moreTables; // colour tables, or any other
};

Bytes BuildFontVersion(const FontVersion &version);

} // namespace typeglass::test
