/*
 * Appends JSON text to the caller's string, one value at a time. Each value, key and opening
 * bracket passes through BeforeValue, which decides whether a comma is due from a stack holding
 * one flag per open bracket. Callers pair each begin with its end and follow each key with one
 * value.
 */
#include "jsonwriter.h"

#include "fieldescape.h"
#include "fontfiles/namestring.h"
#include "fontfiles/shownbycodepoint.h"

#include <cstdio>

namespace typeglass {

void JsonWriter::BeforeValue()
{
    // The comma, if due, was written before the key, so its value gets none: {"a":1,"b":2}.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasItems.empty()) {
        if (m_hasItems.back())
            m_out += ',';
        m_hasItems.back() = true;
    }
}

void JsonWriter::Open(char bracket)
{
    // Goes before the push, since the bracket is itself an item of the enclosing container.
    BeforeValue();
    m_out += bracket;
    m_hasItems.push_back(false);
}

void JsonWriter::Close(char bracket)
{
    m_out += bracket;
    m_hasItems.pop_back();
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key)
{
    String(key);
    m_out += ':';
    // Set after String, whose own BeforeValue would otherwise use the flag up.
    m_afterKey = true;
}

void JsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    m_out += '"';
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8.substr(at));
        const char32_t c = length == 0 ? 0xFFFD : CodePointOf(utf8.substr(at, length));
        // A length of 0 still moves on one byte, so the loop ends.
        at += length == 0 ? 1 : length;
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += char(c);
        } else if (c == '\n') {
            m_out += "\\n";
        } else if (c == '\t') {
            m_out += "\\t";
        } else if (ShownByCodePoint(c)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
            m_out += escape;
        } else {
            AppendUtf8(m_out, c);
        }
    }
    m_out += '"';
}

void JsonWriter::Number(std::int64_t value)
{
    BeforeValue();
    m_out += std::to_string(value);
}

void JsonWriter::Number(std::uint64_t value)
{
    BeforeValue();
    m_out += std::to_string(value);
}

void JsonWriter::NumberText(std::string_view text)
{
    BeforeValue();
    m_out += text;
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::Null()
{
    BeforeValue();
    m_out += "null";
}

} // namespace typeglass
