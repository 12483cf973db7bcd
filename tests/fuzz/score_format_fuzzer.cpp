// The score-file reader on any bytes: it must end without a fault, store no more records than it
// is allowed, and give back every record it read unchanged after the writer has written it.
#include "scores/score_format.h"

#include <cstdlib>

namespace {

constexpr size_t kLimit = 6; // the slots of the high-score table

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<ScoreRecord> records = ParseScoreRecords(text, kLimit);
    if (records.size() > kLimit)
        std::abort();
    for (const ScoreRecord& record : records) {
        const std::vector<ScoreRecord> again = ParseScoreRecords(FormatScoreLine(record), kLimit);
        if (again.size() != 1 || again[0] != record)
            std::abort();
    }
    return 0;
}
