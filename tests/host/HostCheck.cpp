/*
 * Tallies failed checks without stopping the run.
 */
#include "HostCheck.h"

#include <iostream>

namespace
{
int failures = 0;
}

void check (bool condition, const juce::String& what)
{
    // std::endl flushes, so printed results survive a later crash.
    std::cout << (condition ? "ok   " : "FAIL ") << what << std::endl;
    if (! condition)
        ++failures;
}

int hostCheckFailures() { return failures; }
