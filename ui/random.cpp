#include "ui/random.h"

#include <ctime>
#include <utility>

namespace {

// splitmix64: a small generator with a full 64-bit period whose output passes the usual
// statistical batteries; one mixing step also serves to spread a seed.
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15u;

uint64_t clockSeed() {
    static uint64_t reseeds = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t ns = uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
    return mix(ns) ^ mix(++reseeds * kGolden);
}

std::function<uint64_t()> seedSource;
std::function<double()> drawSource;
uint64_t state = kGolden;

} // namespace

void Randomize() {
    state = seedSource ? seedSource() : clockSeed();
}

double Rnd() {
    if (drawSource)
        return drawSource();
    state += kGolden;
    return double(mix(state) >> 11) * 0x1.0p-53;
}

void SetSeedSource(std::function<uint64_t()> source) {
    seedSource = std::move(source);
}

void SetDrawSource(std::function<double()> source) {
    drawSource = std::move(source);
}
