#include "dsp/MemoryTrace.h"

// Compiled into the traced engine alone; the product's engine has nothing here.
#if VETRA_MEMORY_TRACE

namespace MemoryTrace
{
namespace
{
// One recorder for the process: the traced engine runs on the test's one thread.
struct Recorder
{
    Entry* entries = nullptr;
    std::size_t capacity = 0;
    std::size_t count = 0;
    bool overflowed = false;
    Step step = Step::outside;
};

Recorder recorder;
} // namespace

void start(Entry* entries, std::size_t capacity) noexcept
{
    recorder = Recorder {};
    recorder.entries = entries;
    recorder.capacity = capacity;
}

std::size_t stop(bool& overflowed) noexcept
{
    overflowed = recorder.overflowed;
    const std::size_t count = recorder.count;
    recorder = Recorder {};
    return count;
}

void enter(Step step) noexcept
{
    recorder.step = step;
}

void record(Access access, std::uint32_t writePos, std::uint32_t index) noexcept
{
    if (recorder.entries == nullptr)
        return;
    if (recorder.count == recorder.capacity)
    {
        recorder.overflowed = true;
        return;
    }
    recorder.entries[recorder.count++] = {index, writePos, recorder.step, access};
}
} // namespace MemoryTrace

#endif
