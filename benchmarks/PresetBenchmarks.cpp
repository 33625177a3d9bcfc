#include "BenchmarkRegistry.h"
#include "core/processor/ProcessorTestSupport.h"

#include "editor/presets/PresetLoading.h"
#include "params/ParameterIds.h"

#include <memory>
#include <string>

namespace
{
constexpr int oneMegabyte = 1000 * 1000;

const juce::String presetStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VetraIdentifier>\r\n"
                                 "  <PARAM id=\"algocombo\" value=\"3.0\"/>\r\n"
                                 "  <PARAM id=\"freq\" value=\"40.0\"/>\r\n"
                                 "  <PARAM id=\"mix\" value=\"60.0\"/>\r\n";
const juce::String presetEnd = "  <clock tap=\"2.0\"/>\r\n</VetraIdentifier>\r\n";

// A preset as saved, and two of one megabyte that still load: one with a comment on a single line
// of that length, one with that much of blank lines.
juce::String presetText (const std::string& shape)
{
    if (shape == "saved")
        return presetStart + presetEnd;
    const auto room = oneMegabyte - presetStart.length() - presetEnd.length();
    if (shape == "1MB-one-line")
        return presetStart + "<!--" + juce::String::repeatedString ("x", room - 9) + "-->\r\n" + presetEnd;
    const juce::String blankLine = juce::String::repeatedString (" ", 48) + "\r\n";
    return presetStart + juce::String::repeatedString (blankLine, room / blankLine.length()) + presetEnd;
}

// Loading as choosing the preset in the menu does: reading the file, the mix-lock rewriting with
// mix lock on, the state reader and the parameters taking the values.
void loadPreset (benchmark::State& state, std::string shape)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("vetra-preset-benchmark", {}, false);
    folder.createDirectory();
    const auto file = folder.getChildFile ("Preset" + ParameterIds::presetExtension);
    file.replaceWithText (presetText (shape));

    AfxProcessor processor;
    setPlainValue (processor, ParameterIds::mixlock, 1.0f);
    for (auto _ : state)
    {
        const auto outcome = PresetLoading::loadPresetFile (processor, file);
        if (outcome != PresetLoading::Outcome::loaded)
        {
            state.SkipWithError ("the preset did not load");
            break;
        }
    }
    state.SetBytesProcessed (state.iterations() * file.getSize());
    folder.deleteRecursively();
}
} // namespace

void registerPresetBenchmarks()
{
    for (const char* shape : { "saved", "1MB-one-line", "1MB-blank-lines" })
        benchmark::RegisterBenchmark ((std::string ("LoadPreset/") + shape).c_str(), loadPreset, std::string (shape))
            ->Unit (benchmark::kMillisecond);
}
