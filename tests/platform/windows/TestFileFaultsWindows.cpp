#include "platform/TestFileFaults.h"

// Windows has no per-process limit on file sizes; the tests that need one skip there.
struct TestPlatform::ScopedFileSizeLimit::Previous
{
};

TestPlatform::ScopedFileSizeLimit::ScopedFileSizeLimit (int64_t) {}

TestPlatform::ScopedFileSizeLimit::~ScopedFileSizeLimit() = default;

bool TestPlatform::ScopedFileSizeLimit::isActive() const noexcept { return false; }
