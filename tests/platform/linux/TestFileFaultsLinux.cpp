/*
 * Lowers this process's soft RLIMIT_FSIZE and ignores SIGXFSZ while the object lives. The
 * constructor fills `previous` only when both steps have worked; the destructor restores limit and
 * handler from it, and does nothing when it is empty.
 */
#include "platform/TestFileFaults.h"

#include <csignal>
#include <sys/resource.h>

struct TestPlatform::ScopedFileSizeLimit::Previous
{
    rlimit limit {};
    void (*handler) (int) = SIG_DFL;
};

TestPlatform::ScopedFileSizeLimit::ScopedFileSizeLimit (int64_t bytes)
{
    auto saved = std::make_unique<Previous>();
    if (getrlimit (RLIMIT_FSIZE, &saved->limit) != 0)
        return;

    // A write past the limit fails with an error once the signal it raises is ignored.
    saved->handler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit limited = saved->limit;
    // The hard limit stays as read: without privileges a process can raise its soft limit again
    // only up to that.
    limited.rlim_cur = static_cast<rlim_t> (bytes);
    if (setrlimit (RLIMIT_FSIZE, &limited) != 0)
    {
        std::signal (SIGXFSZ, saved->handler);
        return;
    }
    previous = std::move (saved);
}

TestPlatform::ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    if (previous == nullptr)
        return;
    setrlimit (RLIMIT_FSIZE, &previous->limit);
    std::signal (SIGXFSZ, previous->handler);
}

bool TestPlatform::ScopedFileSizeLimit::isActive() const noexcept { return previous != nullptr; }
