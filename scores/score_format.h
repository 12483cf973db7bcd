// The text of score.dat, apart from any file: one record a line, each line the stage, the score
// and the pass. Bytes in, records out and back, so tests and the fuzzer can feed it strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScoreRecord {
    int16_t stage = 0;
    int32_t score = 0;
    std::string pass;

    bool operator==(const ScoreRecord& other) const {
        return stage == other.stage && score == other.score && pass == other.pass;
    }
    bool operator!=(const ScoreRecord& other) const { return !(*this == other); }
};

// Reading stops after this many bytes of score.dat, on a whole line. The game's own file is
// about 100 bytes; the bound leaves ample room for hand edits and keeps start-up quick and small
// whatever lies at the path (a huge file, a link to /dev/zero).
constexpr size_t kMaxScoreFileBytes = 64 * 1024;
// A pass is kept up to this many bytes. Five records with the longest numbers and passes of this
// length stay within the read bound, so whatever a save writes is read back whole.
constexpr size_t kMaxPassBytes = 13000;
// The longest line apart from its pass: "-32768 ", "-2147483648 " and CR LF.
constexpr size_t kLongestLineWithoutPass = 21;

// One line as Save writes it: the stage and the score as number text (a blank, or "-" when
// negative, then the digits and a blank), the pass, and CR LF.
std::string FormatScoreLine(const ScoreRecord& record);

// The well-formed records of `text` in file order, at most `limit` of them. Lines end at CR LF,
// LF or CR. A record is a stage and a score, each an optional "-" and decimal digits within the
// range of its field, then the pass: the rest of the line without its surrounding blanks (spaces
// or tabs), cut after kMaxPassBytes. Any run of blanks separates the fields. Any other line, a
// blank one included, is skipped and takes no slot. A UTF-8 byte-order mark at the start, as
// some editors write one, is skipped.
std::vector<ScoreRecord> ParseScoreRecords(std::string_view text, size_t limit);
