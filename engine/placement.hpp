#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace doublonix {

/// One piece: its shape letter, its five cells and its age letter.
///
/// Its text form is the 23-character entry "PENTA_P 00 02 10 11 12 ": the age letter, "ENTA_", the shape
/// letter, a space, then the five two-digit cell codes, each followed by a space. The age letter is 'P'
/// for a fresh piece and rises by one character at each placing step while the piece is a repeat.
struct Placement {
    char age = 'P';
    char shape = '?';
    std::array<std::uint8_t, 5> cells{};  ///< in entry order; ascending in every catalogue entry

    static constexpr char kFreshAge = 'P';
    static constexpr std::size_t kTextLength = 23;

    /// The exact 23-character entry.
    std::string text() const;
    /// Reads an entry; nullopt unless `text` has exactly the entry's form with codes 00 to 99.
    static std::optional<Placement> fromText(std::string_view text);

    /// True when `cell` is one of the five cells (the code occurs in the entry).
    bool covers(int cell) const;
    /// Same shape letter: orientation, place, colour and age play no part.
    bool sameShape(const Placement& other) const { return shape == other.shape; }
    /// The same entry with its age letter one character further on.
    Placement raisedAge() const;

    friend bool operator==(const Placement&, const Placement&) = default;
};

}  // namespace doublonix
