// Under a sanitizer the sanitizer's allocator serves malloc and operator new alike and must keep
// doing so: its hook on every allocation notes it instead of a replacement.
#include "platform/AllocationCounter.h"

#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*onAllocation) (const volatile void*, std::size_t),
                                                          void (*onFree) (const volatile void*));

namespace
{
void onAllocation (const volatile void*, std::size_t) { AllocationCounter::noteAllocation(); }
void onFree (const volatile void*) {}

[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks (&onAllocation, &onFree);
} // namespace
