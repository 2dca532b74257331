// What differs between two faces in readable lines, one difference a line,
// in the order CompareFaces gives them: the console program prints them and
// a window lists them. Characters are named as Unicode names them.
#pragma once

#include "fontfiles/facedifferences.h"
#include "texts/fontinfotext.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace typeglass {

// Ranges of characters added, and of those removed, listed each; the rest
// are counted in one line.
constexpr std::size_t MaxListedRanges = 100;

// Text from the file (names, the licence, an instance's name) goes through `show`.
QStringList FaceDifferenceLines(const FaceDifferences &differences, ShowOutsideText show = nullptr);

// "U+0416–U+0420 CYRILLIC CAPITAL LETTER ZHE … ER": the first and last
// character's names, the words the last shares with the first at the start
// said once; one character is its code point and name.
QString CharacterRangeText(char32_t first, char32_t last);

// The words of `last` after those it shares with `first` at the start;
// all of `last` when they share none or every one of its words, or when it
// is ICU's label of a character of no name.
QString WithoutSharedWords(const QString &first, const QString &last);

} // namespace typeglass
