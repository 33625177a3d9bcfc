#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// libFuzzer's entry points, which VETRA_FUZZ_RIG defines.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

// The processor and the preset library work below the user's folders: each fuzz target gets empty
// ones of its own, removed when it ends, so no run reads or writes the real ones.
namespace FuzzHome
{
inline void useTemporaryHome()
{
    std::string path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("vetra-fuzz-home-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (path.data()) == nullptr)
        std::abort();
    setenv ("HOME", path.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
    std::atexit ([] { juce::File (juce::String (std::getenv ("HOME"))).deleteRecursively(); });
}
} // namespace FuzzHome

// Makes a target of a rig type: one rig, built once in user folders of its own, whose
// run (data, size) takes every input.
#define VETRA_FUZZ_RIG(RigType)                                                \
    namespace                                                                  \
    {                                                                          \
    RigType* fuzzRig = nullptr;                                                \
    }                                                                          \
    extern "C" int LLVMFuzzerInitialize (int*, char***)                        \
    {                                                                          \
        FuzzHome::useTemporaryHome();                                          \
        fuzzRig = new RigType();                                               \
        return 0;                                                              \
    }                                                                          \
    extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)   \
    {                                                                          \
        fuzzRig->run (data, size);                                             \
        return 0;                                                              \
    }
