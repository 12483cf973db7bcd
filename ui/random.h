// The process-wide pseudo-random generator: reseeded from the clock, drawing uniform numbers in
// [0, 1). Tests replace the seed source so that a random run can be replayed from its seed.
#pragma once

#include <cstdint>
#include <functional>

// Reseeds the generator from the seed source (by default a nanosecond clock, mixed with a
// counter so that two reseeds in the same instant still give different streams).
void Randomize();
// The next number of the stream, uniform in [0, 1).
double Rnd();

// Replaces the seed source; an empty function restores the clock.
void SetSeedSource(std::function<uint64_t()> source);
// Replaces the stream itself, for tests that script every draw; an empty function restores it.
void SetDrawSource(std::function<double()> source);
