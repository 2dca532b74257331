// A small JSON writer that keeps keys in the order written. Strings must be
// UTF-8; each byte that is not is written as U+FFFD. Besides what JSON
// requires, every character ShownByCodePoint names (fontfiles/
// shownbycodepoint.h) is written as \uXXXX, so that the text cannot act on a
// terminal it is shown on nor hide a character there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {

class JsonWriter {
public:
    explicit JsonWriter(std::string &out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value of the open object.
    void Key(std::string_view key);

    void String(std::string_view utf8);
    void Number(std::int64_t value);
    void Number(std::uint64_t value);
    // A number already written out in JSON's form ("2.037").
    void NumberText(std::string_view text);
    void Bool(bool value);
    void Null();

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string &m_out;
    std::vector<bool> m_hasItems; // per open object or array: whether a value was written
    bool m_afterKey = false;
};

} // namespace typeglass
