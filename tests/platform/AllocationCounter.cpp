#include "platform/AllocationCounter.h"

namespace
{
// Plain values in the program's own thread storage: reading them allocates nothing, so the hooks
// may read them from inside the allocator.
thread_local bool counting = false;
thread_local long counted = 0;
} // namespace

namespace AllocationCounter
{
ScopedCount::ScopedCount() noexcept
{
    counted = 0;
    counting = true;
}

ScopedCount::~ScopedCount() { counting = false; }

long ScopedCount::allocations() const noexcept { return counted; }

void noteAllocation() noexcept
{
    if (counting)
        ++counted;
}
} // namespace AllocationCounter
