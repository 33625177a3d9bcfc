#include "BenchmarkRegistry.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

namespace
{
// The processor prepares its per-user data folder when it is built; the benchmarks give it a
// temporary one instead of the user's own. Returns the folder, or an empty path where that cannot
// be arranged (the processor benchmarks are then left out).
juce::File temporaryUserFolders()
{
#if defined(_WIN32)
    return {};
#else
    std::string path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("vetra-benchmark-home-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (path.data()) == nullptr)
        return {};
    setenv ("HOME", path.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
    return juce::File (path);
#endif
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = temporaryUserFolders();
    {
        juce::ScopedJuceInitialiser_GUI framework;
        registerEngineBenchmarks();
        if (home != juce::File())
        {
            registerProcessorBenchmarks();
            registerPresetBenchmarks();
            registerStateBenchmarks();
        }

        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    if (home != juce::File())
        home.deleteRecursively();
    return 0;
}
