#include "frontend/record.hpp"

#include "engine/levels.hpp"

#include <algorithm>
#include <span>

namespace doublonix {

// A code is base64url, without padding, of these bytes:
//   the mark: 0xD0 + the version (1 or 2), which tells a code of ours from a foreign text and from a newer
//   one;
//   the kind: 0 for a free game, 1 for a challenge, plus twice the level's row;
//   a free game: its run's seed, 8 bytes from the lowest, then the draws before it as a varint;
//   a challenge: its date's day number (days since 1970-01-01) as a varint;
//   the score as a varint;
//   the inputs, one symbol a byte:
//     0–99     a click on that cell
//     100–199  a tick, then a click on cell (symbol − 100)
//     200      the next level
//     201–255  (symbol − 200) ticks: 1 to 55
//   the CRC-32 of all the bytes before it, 4 bytes from the lowest.
// Varints are unsigned LEB128. A record has one code only: decoding re-encodes what it read and refuses a
// code that differs. Since version 2 a game has one record too: a session names a click by the lowest
// cell of the piece it takes, and a replay refuses any other (version 1 named the cell clicked, so that
// two of its codes may stand for one game).

namespace {

constexpr std::uint8_t kMark = 0xD0;
constexpr std::uint8_t kChallengeKind = 1;
constexpr int kClickAfterTick = 100;
constexpr int kLevelSymbol = 200;
constexpr int kTicksSymbol = 200;  ///< 200 + n is n ticks, n from 1
constexpr int kMostTicksInSymbol = 255 - kTicksSymbol;
constexpr std::size_t kCheckSize = 4;
/// Mark, kind, the shortest origin and score, one input, the check.
constexpr std::size_t kShortestRecord = 1 + 1 + 1 + 1 + 1 + kCheckSize;

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t at = 0; at < size; ++at) {
        crc ^= data[at];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void putVarint(Bytes& bytes, std::uint64_t value)
{
    do {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        bytes.push_back(value ? low | 0x80 : low);
    } while (value);
}

std::string base64url(const Bytes& bytes)
{
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += kAlphabet[(bits >> held) & 0x3F];
        }
    }
    if (held > 0) text += kAlphabet[(bits << (6 - held)) & 0x3F];
    return text;
}

/// The bytes of base64url text without padding, or nothing when a character is foreign to it; a length
/// that no byte count gives leaves the last bits unread, which the re-encoding then refuses.
std::optional<Bytes> fromBase64url(std::string_view text)
{
    Bytes bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (char character : text) {
        const std::size_t value = kAlphabet.find(character);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    return bytes;
}

/// Reads the bytes of a code front to back; any read past the end leaves it failed.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte()
    {
        if (at_ == bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::uint64_t varint()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t next = byte();
            value |= std::uint64_t{next & 0x7Fu} << shift;
            if (!(next & 0x80)) return value;
        }
        failed_ = true;
        return 0;
    }
    bool atEnd() const { return at_ == bytes_.size(); }
    bool failed() const { return failed_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

DecodedRecord refused(std::string_view message) { return {std::nullopt, std::string(message)}; }

/// The record of `version` that the bytes between the mark and the check hold, or nothing; `tooLong`
/// says when that is for more ticks or level changes than a record holds.
std::optional<GameRecord> readRecord(Reader& reader, int version, bool& tooLong)
{
    GameRecord record;
    record.version = version;
    const std::uint8_t kind = reader.byte();
    if (kind > (3 << 1 | kChallengeKind)) return std::nullopt;
    record.level = kind >> 1;
    if (kind & kChallengeKind) {
        const std::uint64_t day = reader.varint();
        if (day < static_cast<std::uint64_t>(dayNumber(kFirstChallengeDate)) ||
            day > static_cast<std::uint64_t>(dayNumber(kLastChallengeDate)))
            return std::nullopt;
        record.origin = DayChallenge{dateOfDay(static_cast<std::int64_t>(day))};
    } else {
        FreeGame free;
        for (int shift = 0; shift < 64; shift += 8) free.seed |= std::uint64_t{reader.byte()} << shift;
        free.drawsBefore = reader.varint();
        if (free.drawsBefore > Deal::mostDrawsBefore(freeStreamOf(record))) return std::nullopt;
        record.origin = free;
    }
    const std::uint64_t score = reader.varint();
    if (score > std::uint64_t{1} << 53) return std::nullopt;
    record.score = static_cast<std::int64_t>(score);

    int ticks = 0;
    int levelChanges = 0;
    const auto addTicks = [&](int count) {
        ticks += count;
        record.inputs.insert(record.inputs.end(), static_cast<std::size_t>(count), RecordedInput{});
    };
    while (!reader.atEnd()) {
        const int symbol = reader.byte();
        if (symbol < kClickAfterTick) {
            record.inputs.push_back({RecordedInput::Click, symbol});
        } else if (symbol < kLevelSymbol) {
            addTicks(1);
            record.inputs.push_back({RecordedInput::Click, symbol - kClickAfterTick});
        } else if (symbol == kLevelSymbol) {
            record.inputs.push_back({RecordedInput::Level});
            ++levelChanges;
        } else {
            addTicks(symbol - kTicksSymbol);
        }
        // The first version's sessions recorded any number of level changes.
        if (ticks > kMaxRecordedTicks || (version >= 2 && levelChanges > kMaxRecordedLevelChanges)) {
            tooLong = true;
            return std::nullopt;
        }
    }
    return record;
}

}  // namespace

std::string encodeRecord(const GameRecord& record)
{
    Bytes bytes;
    const auto* challenge = std::get_if<DayChallenge>(&record.origin);
    bytes.push_back(static_cast<std::uint8_t>(record.level << 1 | (challenge ? kChallengeKind : 0)));
    if (challenge) {
        putVarint(bytes, static_cast<std::uint64_t>(dayNumber(challenge->date)));
    } else {
        const auto& free = std::get<FreeGame>(record.origin);
        for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<std::uint8_t>(free.seed >> shift));
        putVarint(bytes, free.drawsBefore);
    }
    putVarint(bytes, static_cast<std::uint64_t>(record.score));

    int waiting = 0;  // ticks not written yet
    const auto writeTicks = [&](int keep) {
        for (; waiting > keep; waiting -= std::min(waiting - keep, kMostTicksInSymbol))
            bytes.push_back(static_cast<std::uint8_t>(kTicksSymbol + std::min(waiting - keep, kMostTicksInSymbol)));
    };
    for (const RecordedInput& input : record.inputs) {
        switch (input.kind) {
        case RecordedInput::Tick: ++waiting; break;
        case RecordedInput::Click:
            // The last tick before a click goes with it, in the one byte.
            writeTicks(1);
            bytes.push_back(static_cast<std::uint8_t>(input.cell + (waiting == 1 ? kClickAfterTick : 0)));
            waiting = 0;
            break;
        case RecordedInput::Level:
            writeTicks(0);
            bytes.push_back(kLevelSymbol);
            break;
        }
    }
    writeTicks(0);
    return sealedCode(bytes, record.version);
}

std::string sealedCode(std::span<const std::uint8_t> content, int version)
{
    Bytes bytes{static_cast<std::uint8_t>(kMark | version)};
    bytes.insert(bytes.end(), content.begin(), content.end());
    const std::uint32_t check = crc32(bytes.data(), bytes.size());
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    return base64url(bytes);
}

std::string watchLink(std::string_view pageUrl, const GameRecord& record)
{
    return std::string(pageUrl.substr(0, pageUrl.find('#'))) + std::string(kWatchAnchor) + encodeRecord(record);
}

FreeStream freeStreamOf(const GameRecord& record)
{
    return record.version == 1 ? FreeStream::Twister : FreeStream::Counted;
}

int levelAtEnd(const GameRecord& record)
{
    const auto changes = std::count(record.inputs.begin(), record.inputs.end(), RecordedInput{RecordedInput::Level});
    return static_cast<int>((record.level + changes) % static_cast<std::ptrdiff_t>(kLevels.size()));
}

std::string levelsPlayedText(const GameRecord& record)
{
    const auto name = [](int row) { return std::string(kLevels[static_cast<std::size_t>(row)].name); };
    const int last = levelAtEnd(record);
    if (last == record.level) return "au niveau " + name(record.level);
    return "du niveau " + name(record.level) + " au niveau " + name(last);
}

std::string shareText(const GameRecord& record, std::string_view link)
{
    std::string text = "Doublonix";
    if (const auto* challenge = std::get_if<DayChallenge>(&record.origin))
        text += ", défi du " + frenchDateText(challenge->date);
    text += " : " + std::to_string(record.score) + " points " + levelsPlayedText(record) + ".\nRevoyez la partie : ";
    return text.append(link);
}

DecodedRecord decodeRecord(std::string_view code)
{
    code = trimmed(code);
    if (const std::size_t anchor = code.find(kWatchAnchor); anchor != std::string_view::npos)
        code = code.substr(anchor + kWatchAnchor.size());
    if (code.empty()) return refused(record_message::kEmpty);
    if (code.size() > kMaxRecordCodeLength) return refused(record_message::kTooLong);
    const std::optional<Bytes> bytes = fromBase64url(code);
    if (!bytes || bytes->empty() || ((*bytes)[0] & 0xF0) != kMark || ((*bytes)[0] & 0x0F) == 0)
        return refused(record_message::kForeign);
    const int version = (*bytes)[0] & 0x0F;
    if (version > kRecordVersion) return refused(record_message::kNewer);
    if (bytes->size() < kShortestRecord) return refused(record_message::kDamaged);

    const std::size_t bodySize = bytes->size() - kCheckSize;
    std::uint32_t check = 0;
    for (std::size_t at = 0; at < kCheckSize; ++at) check |= std::uint32_t{(*bytes)[bodySize + at]} << (8 * at);
    if (check != crc32(bytes->data(), bodySize)) return refused(record_message::kDamaged);

    Reader reader(std::span<const std::uint8_t>(*bytes).subspan(1, bodySize - 1));
    bool tooLong = false;
    std::optional<GameRecord> record = readRecord(reader, version, tooLong);
    if (tooLong) return refused(record_message::kTooLong);
    // The check holds, but the content is not what this version writes: a field out of its range, or a
    // form that encoding would not give.
    if (reader.failed() || !record || encodeRecord(*record) != code) return refused(record_message::kDamaged);
    return {std::move(record), {}};
}

}  // namespace doublonix
