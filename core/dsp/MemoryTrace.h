#pragma once

#include <cstddef>
#include <cstdint>

// A record of every access to the delay memory, for the test that proves the run of samples
// reads and writes each place in the order a sample-by-sample run does. Only the engine library
// built for that test (VETRA_MEMORY_TRACE) records; everywhere else the hooks below are empty
// inline functions, so the product's per-sample path compiles exactly as without them.
namespace MemoryTrace
{
// The step of the chain an access belongs to; each step lists its places for the proof
// (MemoryOrder.h), so an access must say where it happens.
enum class Step : std::uint8_t
{
    outside,   // no step entered: an access here is one that no step accounts for
    front,     // the input delay, which the front writes and reads around the chain
    firstHalf, // voices, filters 0 to 2, modulation delay 1
    reverb,    // the second half's reverb
    filters,   // filters 3 and 4 of the second half, which touch no memory
    rest       // filter 5 to the output: modulation delay 2
};

enum class Access : std::uint8_t
{
    read,
    write
};

// One access: the float's index in the memory, the write position of the sample it serves (which
// names the sample), and the step and kind.
struct Entry
{
    std::uint32_t index;
    std::uint32_t writePos;
    Step step;
    Access access;
};

#if VETRA_MEMORY_TRACE
// Starts recording into `capacity` entries the caller owns; nothing is allocated while recording.
void start(Entry* entries, std::size_t capacity) noexcept;
// Stops and answers how many entries were recorded; `overflowed` tells whether some did not fit.
std::size_t stop(bool& overflowed) noexcept;
void enter(Step step) noexcept;
void record(Access access, std::uint32_t writePos, std::uint32_t index) noexcept;
#else
inline void enter(Step) noexcept {}
inline void record(Access, std::uint32_t, std::uint32_t) noexcept {}
#endif

// The two floats of a stereo pair whose left sample lies at `index`.
inline void readPair(std::uint32_t writePos, std::uint32_t index) noexcept
{
    record(Access::read, writePos, index);
    record(Access::read, writePos, index + 1u);
}
inline void writePair(std::uint32_t writePos, std::uint32_t index) noexcept
{
    record(Access::write, writePos, index);
    record(Access::write, writePos, index + 1u);
}
} // namespace MemoryTrace
