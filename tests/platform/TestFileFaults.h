#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// Faults of the file system that a test can bring about even with every permission, where the
// system offers a way.
namespace TestPlatform
{
// While it lives, this process cannot write any file beyond the given size: a write past it fails
// instead of stopping the process. Inactive on a system that offers no such limit.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (int64_t bytes);
    ~ScopedFileSizeLimit();

    bool isActive() const noexcept;

private:
    struct Previous;
    std::unique_ptr<Previous> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
};
} // namespace TestPlatform
