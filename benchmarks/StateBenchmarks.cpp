#include "BenchmarkRegistry.h"
#include "core/processor/ProcessorTestSupport.h"

#include "editor/presets/PresetLoading.h"
#include "params/ParameterIds.h"

#include <string>

namespace
{
// Extra attributes on one element: none, as many as a restored state may carry (they are left out
// of the tree), and far more (the state is turned away before it is read).
constexpr int extraAttributeCounts[] = { 0, 4000, 100000 };

// A state whose "mix" entry carries, besides its own two, as many attributes as asked for.
juce::String stateText (int extraAttributes)
{
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VetraIdentifier>\r\n"
         << "  <PARAM id=\"algocombo\" value=\"3.0\"/>\r\n"
         << "  <PARAM id=\"mix\" value=\"60.0\"";
    for (int i = 0; i < extraAttributes; ++i)
        text << " a" << i << "=\"" << i << "\"";
    text << "/>\r\n  <clock tap=\"2.0\"/>\r\n</VetraIdentifier>\r\n";
    return text.toString();
}

juce::MemoryBlock hostedState (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("x"), block);
    block.setSize (4);
    juce::MemoryOutputStream out (block, true);
    out.writeInt (static_cast<int> (text.getNumBytesAsUTF8()));
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return block;
}

// How the processor came by its state before the saves that are timed.
enum class Origin
{
    restored,
    loadedPreset
};

// The host's save, after one restore or preset load of a state with the given number of extra
// attributes on one element ("taken" is 0 where the state was turned away).
void saveState (benchmark::State& state, Origin origin, int extraAttributes)
{
    AfxProcessor processor;
    const auto text = stateText (extraAttributes);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("vetra-state-benchmark", {}, false);
    setPlainValue (processor, ParameterIds::mix, 10.0f);
    if (origin == Origin::restored)
    {
        const auto block = hostedState (text);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }
    else
    {
        folder.createDirectory();
        const auto file = folder.getChildFile ("Preset" + ParameterIds::presetExtension);
        file.replaceWithText (text);
        PresetLoading::loadPresetFile (processor, file);
    }
    state.counters["taken"] = processor.parameters.getRawParameterValue (ParameterIds::mix)->load() == 60.0f ? 1.0 : 0.0;

    size_t savedBytes = 0;
    for (auto _ : state)
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        savedBytes = saved.getSize();
    }
    state.counters["saved bytes"] = static_cast<double> (savedBytes);
    folder.deleteRecursively();
}
// The host's restore of such a state.
void restoreState (benchmark::State& state, int extraAttributes)
{
    AfxProcessor processor;
    const auto block = hostedState (stateText (extraAttributes));
    for (auto _ : state)
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}
} // namespace

void registerStateBenchmarks()
{
    for (const int extra : extraAttributeCounts)
        benchmark::RegisterBenchmark (("RestoreState/" + std::to_string (extra) + "-extra-attributes").c_str(), restoreState, extra)
            ->Unit (benchmark::kMillisecond);
    for (const auto origin : { Origin::restored, Origin::loadedPreset })
    {
        const std::string from = origin == Origin::restored ? "restored" : "preset";
        for (const int extra : extraAttributeCounts)
            benchmark::RegisterBenchmark (("SaveState/" + from + "/" + std::to_string (extra) + "-extra-attributes").c_str(),
                                          saveState, origin, extra)
                ->Unit (benchmark::kMillisecond);
    }
}
