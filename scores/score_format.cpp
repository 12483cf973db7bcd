/*
 * Turns score records into lines of text and back, without touching a file. Parsing cuts the text
 * at line ends, and each line gives up its stage, then its score, from the front, which leaves the
 * remainder as the pass. A line that fails yields no record, and parsing goes on with the next.
 */
#include "scores/score_format.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string numberText(int32_t value) {
    return (value >= 0 ? " " : "") + std::to_string(value) + " ";
}

std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Takes the field at the front of `rest`: blanks before it are skipped, and it runs up to the
// next blank.
std::string_view takeField(std::string_view& rest) {
    // When nothing is found the search gives npos, which min turns into the end of the line, so a
    // field may be empty.
    const size_t start = std::min(rest.find_first_not_of(kBlanks), rest.size());
    const size_t end = std::min(rest.find_first_of(kBlanks, start), rest.size());
    const std::string_view field = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return field;
}

template <typename Number> std::optional<Number> parseNumber(std::string_view field) {
    if (field.empty())
        return std::nullopt;
    Number value{};
    const char* const end = field.data() + field.size();
    // A number outside the type's range, such as 40000 for a stage, sets error, and 12x stops
    // before the end; both are rejected.
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<ScoreRecord> parseLine(std::string_view line) {
    const std::optional<int16_t> stage = parseNumber<int16_t>(takeField(line));
    const std::optional<int32_t> score = parseNumber<int32_t>(takeField(line));
    if (!stage || !score)
        return std::nullopt;
    // The cut can leave a blank at the end, hence the second trim.
    return ScoreRecord{*stage, *score,
                       std::string(trimBlanks(trimBlanks(line).substr(0, kMaxPassBytes)))};
}

} // namespace

std::string FormatScoreLine(const ScoreRecord& record) {
    return numberText(record.stage) + numberText(record.score) + record.pass + "\r\n";
}

std::vector<ScoreRecord> ParseScoreRecords(std::string_view text, size_t limit) {
    std::vector<ScoreRecord> records;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty() && records.size() < limit) {
        const size_t end = std::min(text.find_first_of(kLineEnds), text.size());
        std::optional<ScoreRecord> record = parseLine(text.substr(0, end));
        if (record)
            records.push_back(std::move(*record));
        // Only one line-end character is removed, so CR LF leaves an empty line, which parseLine
        // rejects.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return records;
}
