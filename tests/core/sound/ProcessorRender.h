#pragma once

#include "../processor/ProcessorTestSupport.h"
#include "algorithms/AlgorithmTable.h"
#include "state/StateXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Plays a mono phrase through a fresh processor, set up by the caller, in blocks as a host does.
namespace ProcessorRender
{
struct Stereo
{
    std::vector<float> left, right;

    float peak() const
    {
        float largest = 0.0f;
        for (const auto* channel : { &left, &right })
            for (const float x : *channel)
                largest = std::max (largest, std::abs (x));
        return largest;
    }
};

constexpr int blockSize = 512;

// Silence played first and dropped: a fresh processor fades its effect in and its knobs and the
// reverb's blend glide to their positions, which a player never hears at the start of a phrase.
constexpr std::size_t settlingSamples = 9600;

inline Stereo render (const std::vector<float>& input, const std::function<void (AfxProcessor&)>& setUp)
{
    AfxProcessor processor;
    setParametersToDefaults (processor);
    setUp (processor);
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    std::vector<float> played (settlingSamples, 0.0f);
    played.insert (played.end(), input.begin(), input.end());
    Stereo out { std::vector<float> (played.size()), std::vector<float> (played.size()) };
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (std::size_t start = 0; start < played.size(); start += blockSize)
    {
        const int length = static_cast<int> (std::min<std::size_t> (blockSize, played.size() - start));
        buffer.setSize (2, length, false, false, true);
        buffer.copyFrom (0, 0, played.data() + start, length);
        buffer.copyFrom (1, 0, played.data() + start, length);
        processor.processBlock (buffer, midi);
        std::copy_n (buffer.getReadPointer (0), length, out.left.begin() + static_cast<std::ptrdiff_t> (start));
        std::copy_n (buffer.getReadPointer (1), length, out.right.begin() + static_cast<std::ptrdiff_t> (start));
    }
    out.left.erase (out.left.begin(), out.left.begin() + static_cast<std::ptrdiff_t> (settlingSamples));
    out.right.erase (out.right.begin(), out.right.begin() + static_cast<std::ptrdiff_t> (settlingSamples));
    return out;
}

// A preset file as the processor restores it: every parameter it names, the tapped tempo too.
inline bool loadPreset (AfxProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock text;
    if (! file.loadFileAsData (text))
        return false;
    const auto xml = readXmlText (text);
    if (xml == nullptr)
        return false;
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    return true;
}

// The index of a factory algorithm by its name, or -1; the data folder must be in place.
inline int algorithmIndex (const juce::String& name)
{
    AfxProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    for (int i = 0; i < AlgorithmTable::recordCount; ++i)
        if (processor.algorithmChoices[i] == name)
            return i;
    return -1;
}

// One algorithm at the default knobs, fully wet, with what the caller sets on top.
inline Stereo renderAlgorithm (const std::vector<float>& input, int algorithm,
                               const std::function<void (AfxProcessor&)>& setUp = [] (AfxProcessor&) {})
{
    return render (input, [&] (AfxProcessor& p)
                   {
                       setPlainValue (p, ParameterIds::algocombo, static_cast<float> (algorithm));
                       setPlainValue (p, ParameterIds::mix, 100.0f);
                       setUp (p);
                   });
}

// The level in dB of each run of the given length, from the first sample given on; the two
// channels' powers are averaged, or, for what a mono track hears, their mean is taken first.
enum class Listening
{
    stereo,
    mono
};

inline std::vector<double> levelsDb (const Stereo& sound, std::size_t run, std::size_t from, Listening listening)
{
    std::vector<double> levels;
    for (std::size_t start = from; start + run <= sound.left.size(); start += run)
    {
        double sum = 0.0;
        for (std::size_t i = start; i < start + run; ++i)
        {
            const double l = sound.left[i], r = sound.right[i];
            sum += listening == Listening::mono ? 0.25 * (l + r) * (l + r) : 0.5 * (l * l + r * r);
        }
        levels.push_back (10.0 * std::log10 (std::max (sum / static_cast<double> (run), 1e-30)));
    }
    return levels;
}

} // namespace ProcessorRender
