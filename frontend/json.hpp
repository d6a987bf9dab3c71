#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace doublonix {

/// Appends `text` as a JSON string: in quotes, with quotes, backslashes and control characters escaped.
/// Other characters, the UTF-8 of the French texts included, pass through as they are.
void appendJsonString(std::string& out, std::string_view text);

/// Builds one JSON object with no spaces, its members in the order they are added: the simulation tool's
/// trace lines and the window design that the web page reads.
class JsonObject {
public:
    JsonObject& addInteger(std::string_view key, std::int64_t value);
    /// The shortest decimal form that reads back as the same double.
    JsonObject& addNumber(std::string_view key, double value);
    JsonObject& addString(std::string_view key, std::string_view value);
    JsonObject& addNull(std::string_view key);
    template <typename Integers>
    JsonObject& addIntegers(std::string_view key, const Integers& values)
    {
        beginMember(key);
        text_ += '[';
        for (bool first = true; const auto value : values) {
            if (!first) text_ += ',';
            first = false;
            appendInteger(static_cast<std::int64_t>(value));
        }
        text_ += ']';
        return *this;
    }
    template <typename Strings>
    JsonObject& addStrings(std::string_view key, const Strings& values)
    {
        beginMember(key);
        text_ += '[';
        for (bool first = true; const auto& value : values) {
            if (!first) text_ += ',';
            first = false;
            appendJsonString(text_, value);
        }
        text_ += ']';
        return *this;
    }
    JsonObject& addBool(std::string_view key, bool value);
    JsonObject& addObject(std::string_view key, const JsonObject& value);
    JsonObject& addObjects(std::string_view key, std::span<const JsonObject> values);

    /// The object's text, without a line end.
    std::string text() const { return text_ + '}'; }

private:
    void beginMember(std::string_view key);
    void appendInteger(std::int64_t value);

    std::string text_ = "{";
};

}  // namespace doublonix
