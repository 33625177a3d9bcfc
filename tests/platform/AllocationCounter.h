#pragma once

// Counts the heap allocations one thread makes: malloc, calloc, realloc, the aligned allocation
// functions and every form of operator new (plain, array, aligned, nothrow). Only the thread that
// counts is counted, so the allocations of other threads (a sanitizer's own among them) never
// mix in. Each target system hooks the allocations in one file of its own (platform/<system>/).
namespace AllocationCounter
{
// While it lives, the allocations of the thread that built it are counted.
class ScopedCount
{
public:
    ScopedCount() noexcept;
    ~ScopedCount();
    ScopedCount (const ScopedCount&) = delete;
    ScopedCount& operator= (const ScopedCount&) = delete;

    long allocations() const noexcept;
};

// Called by the platform's hooks for every allocation of any thread.
void noteAllocation() noexcept;
} // namespace AllocationCounter
