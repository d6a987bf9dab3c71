/*
 * Grows one JSON object's text in place: the add methods have beginMember() write the separator
 * and key, then append their value, so between calls text_ lacks only the closing brace, which
 * text() adds to a copy. Keys are not checked for duplicates.
 */
#include "frontend/json.hpp"

#include <charconv>

namespace doublonix {

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (char character : text) {
        switch (character) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (const auto code = static_cast<unsigned char>(character); code < 0x20) {
                constexpr std::string_view kHex = "0123456789abcdef";
                out += "\\u00";
                out += kHex[code >> 4];
                out += kHex[code & 0xF];
            } else {
                out += character;
            }
        }
    }
    out += '"';
}

JsonObject& JsonObject::addInteger(std::string_view key, std::int64_t value)
{
    beginMember(key);
    appendInteger(value);
    return *this;
}

JsonObject& JsonObject::addNumber(std::string_view key, double value)
{
    beginMember(key);
    char digits[32];
    // The shortest form of a double takes at most 24 characters, so it fits. to_chars writes no
    // terminating zero, hence the append up to `end`.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    return *this;
}

JsonObject& JsonObject::addString(std::string_view key, std::string_view value)
{
    beginMember(key);
    appendJsonString(text_, value);
    return *this;
}

JsonObject& JsonObject::addNull(std::string_view key)
{
    beginMember(key);
    text_ += "null";
    return *this;
}

JsonObject& JsonObject::addBool(std::string_view key, bool value)
{
    beginMember(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::addObjects(std::string_view key, std::span<const JsonObject> values)
{
    beginMember(key);
    text_ += '[';
    for (bool first = true; const JsonObject& value : values) {
        if (!first) text_ += ',';
        first = false;
        text_ += value.text();
    }
    text_ += ']';
    return *this;
}

JsonObject& JsonObject::addObject(std::string_view key, const JsonObject& value)
{
    beginMember(key);
    text_ += value.text();
    return *this;
}

void JsonObject::beginMember(std::string_view key)
{
    // The text starts as "{", so a size above 1 means a member is already there.
    if (text_.size() > 1) text_ += ',';
    appendJsonString(text_, key);
    text_ += ':';
}

void JsonObject::appendInteger(std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
}

}  // namespace doublonix
