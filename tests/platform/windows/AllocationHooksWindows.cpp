// The C run time's allocator cannot be replaced here; every form of operator new can, and the
// standard library's containers and the framework allocate through it.
#include "platform/AllocationCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{
// Serves the throwing forms without alignment. A size of 0 becomes 1 because malloc (0) may return
// null, which would be taken for a failure here, while operator new must give a real pointer.
void* allocate (std::size_t size)
{
    // Noted before the attempt, so a request that fails is counted too.
    AllocationCounter::noteAllocation();
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// Blocks from here must go back through _aligned_free, never std::free; the delete operators that
// take an alignment see to that.
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    AllocationCounter::noteAllocation();
    if (void* block = _aligned_malloc (size == 0 ? 1 : size, static_cast<std::size_t> (alignment)))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// Calls malloc itself instead of allocate: an exception leaving a noexcept function would end the
// program, and callers of this form expect null on failure.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    AllocationCounter::noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    AllocationCounter::noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
// As in the unaligned nothrow form, null reports the failure, so allocateAligned with its
// exception is not used.
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    AllocationCounter::noteAllocation();
    return _aligned_malloc (size == 0 ? 1 : size, static_cast<std::size_t> (alignment));
}
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    AllocationCounter::noteAllocation();
    return _aligned_malloc (size == 0 ? 1 : size, static_cast<std::size_t> (alignment));
}

// Each delete must match the allocator behind its new: the forms without an alignment free what
// std::malloc gave.
void operator delete (void* block) noexcept { std::free (block); }
void operator delete[] (void* block) noexcept { std::free (block); }
void operator delete (void* block, std::size_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t) noexcept { std::free (block); }
// The compiler calls the nothrow forms of delete when a constructor throws after the matching
// nothrow new.
void operator delete (void* block, const std::nothrow_t&) noexcept { std::free (block); }
void operator delete[] (void* block, const std::nothrow_t&) noexcept { std::free (block); }
// From here on the blocks come from _aligned_malloc, whose pointer need not be the start of the
// underlying heap block, so std::free could corrupt the heap.
void operator delete (void* block, std::align_val_t) noexcept { _aligned_free (block); }
void operator delete[] (void* block, std::align_val_t) noexcept { _aligned_free (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept { _aligned_free (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { _aligned_free (block); }
void operator delete (void* block, std::align_val_t, const std::nothrow_t&) noexcept { _aligned_free (block); }
void operator delete[] (void* block, std::align_val_t, const std::nothrow_t&) noexcept { _aligned_free (block); }
