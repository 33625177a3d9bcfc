// The C library's allocation functions, replaced as the GNU C library allows: each notes the
// allocation and hands it to the library's own allocator. operator new in every form, and the
// standard library's containers, allocate through these.
#include "platform/AllocationCounter.h"

#include <cerrno>
#include <cstddef>

extern "C"
{
void* __libc_malloc (std::size_t size);
void* __libc_calloc (std::size_t count, std::size_t size);
void* __libc_realloc (void* block, std::size_t size);
void __libc_free (void* block);
void* __libc_memalign (std::size_t alignment, std::size_t size);
void* __libc_valloc (std::size_t size);
void* __libc_pvalloc (std::size_t size);

void* malloc (std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_realloc (block, size);
}

void free (void* block) { __libc_free (block); }

void* memalign (std::size_t alignment, std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    AllocationCounter::noteAllocation();
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = __libc_memalign (alignment, size);
    if (block == nullptr)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc (std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_valloc (size);
}

void* pvalloc (std::size_t size)
{
    AllocationCounter::noteAllocation();
    return __libc_pvalloc (size);
}
}
