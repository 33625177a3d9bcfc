// Loads the built VST3 bundle as a host application does and checks what a host relies on:
// identity, parameters, bus layouts, state and audio. Exits non-zero on the first failed check.
#include "HostCheck.h"
#include "platform/TestUserFolders.h"
#include "state/StateNames.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
const char* const expectedParameterNames[] = {
    "BYPASS", "ALGORITHM NAME", "X-MIX", "MIX LOCK", "BOOST", "RV-DECAY", "RV-FILTER",
    "FREQ", "DEPTH", "RESO", "TIME", "TIME SCALE", "CLOCK SOURCE", "STEREO",
    "DETUNE VALUE", "DETUNE OFF/ON", "BEAT", "RANDOMIZE", "RESET LFO", "TAP", "Bypass"
};

std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormatManager& formats,
                                                 const juce::PluginDescription& description,
                                                 double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);
    check (instance != nullptr, "instance created " + error);
    return instance;
}

void checkParameters (juce::AudioPluginInstance& plugin)
{
    const auto& parameters = plugin.getParameters();
    const auto expectedCount = (int) std::size (expectedParameterNames);
    check (parameters.size() == expectedCount,
           "parameter count " + juce::String (parameters.size()) + " (20 plus the wrapper's Bypass)");
    for (int i = 0; i < juce::jmin (parameters.size(), expectedCount); ++i)
        check (parameters[i]->getName (100) == expectedParameterNames[i],
               "parameter " + juce::String (i) + " is " + expectedParameterNames[i] + " (host sees "
                   + parameters[i]->getName (100) + ")");
}

void checkLayouts (juce::AudioPluginInstance& plugin)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* what;
        Set input, output;
        bool supported;
    };
    const Case cases[] = {
        { "mono to stereo", Set::mono(), Set::stereo(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to mono", Set::mono(), Set::mono(), false },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "three channels in", Set::createLCR(), Set::stereo(), false },
        { "three channels out", Set::stereo(), Set::createLCR(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        check (plugin.checkBusesLayoutSupported (layout) == c.supported,
               juce::String ("layout ") + c.what + (c.supported ? " accepted" : " refused"));
    }
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (Set::stereo());
    stereo.outputBuses.add (Set::stereo());
    plugin.setBusesLayout (stereo);
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

struct InputCase
{
    const char* what;
    juce::AudioChannelSet input;
};

const InputCase supportedInputs[] = {
    { "mono to stereo", juce::AudioChannelSet::mono() },
    { "stereo to stereo", juce::AudioChannelSet::stereo() },
};

constexpr float leftIn = 0.25f, rightIn = -0.125f;
constexpr float leftOver = 1000.0f; // what the host leaves in the second channel beside a mono input

// A fresh instance on the layout, X-MIX and BOOST set as given (normalised), prepared for 64-sample
// blocks at 48 kHz.
std::unique_ptr<juce::AudioPluginInstance> loadOnLayout (juce::AudioPluginFormatManager& formats,
                                                         const juce::PluginDescription& description,
                                                         const InputCase& c, float mix, float boost)
{
    auto plugin = load (formats, description, 48000.0, 64);
    if (plugin == nullptr)
        return nullptr;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (c.input);
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    check (plugin->setBusesLayout (layout), juce::String ("layout ") + c.what + " taken");
    auto* mixParameter = parameterNamed (*plugin, "X-MIX");
    auto* boostParameter = parameterNamed (*plugin, "BOOST");
    if (mixParameter == nullptr || boostParameter == nullptr)
        return nullptr;
    mixParameter->setValueNotifyingHost (mix);
    boostParameter->setValueNotifyingHost (boost);
    plugin->prepareToPlay (48000.0, 64);
    return plugin;
}

// Plays blocks of a constant input; true when every sample of both output channels is the input,
// a mono input on both sides.
bool playsTheInput (juce::AudioPluginInstance& plugin, const InputCase& c, int blocks)
{
    const bool mono = c.input.size() == 1;
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    bool same = true;
    for (int block = 0; block < blocks; ++block)
    {
        for (int i = 0; i < 64; ++i)
        {
            buffer.setSample (0, i, leftIn);
            buffer.setSample (1, i, mono ? leftOver : rightIn);
        }
        plugin.processBlock (buffer, midi);
        for (int i = 0; i < 64; ++i)
            same = same && std::abs (buffer.getSample (0, i) - leftIn) < 1.0e-5f
                   && std::abs (buffer.getSample (1, i) - (mono ? leftIn : rightIn)) < 1.0e-5f;
    }
    return same;
}

// Every supported layout plays, and no output channel keeps what the host put there: a mono input
// reaches both outputs. With X-MIX at 0 and BOOST at 1 the output is the input the engine heard.
void checkEveryLayoutWritesItsOutputs (juce::AudioPluginFormatManager& formats, const juce::PluginDescription& description)
{
    for (const auto& c : supportedInputs)
        if (auto plugin = loadOnLayout (formats, description, c, 0.0f, 0.0f))
        {
            check (playsTheInput (*plugin, c, 10), juce::String (c.what) + ": every output channel carries the output");
            plugin->releaseResources();
        }
}

// The host's own bypass (the wrapper's "Bypass"), switched on while the effect plays alone: after
// the effect's fade the output is the input on both channels, a mono input on both sides.
void checkHostBypassFeedsBothOutputs (juce::AudioPluginFormatManager& formats, const juce::PluginDescription& description)
{
    for (const auto& c : supportedInputs)
        if (auto plugin = loadOnLayout (formats, description, c, 1.0f, 0.0f))
        {
            auto* hostBypass = parameterNamed (*plugin, "Bypass");
            check (hostBypass != nullptr, "the wrapper's Bypass is there");
            if (hostBypass == nullptr)
                return;
            check (! playsTheInput (*plugin, c, 40), juce::String (c.what) + ": the effect alone is not the input");
            hostBypass->setValueNotifyingHost (1.0f);
            playsTheInput (*plugin, c, 20); // the effect fades out over 1000 samples
            check (playsTheInput (*plugin, c, 20), juce::String (c.what) + ": with the host's bypass on the output is the input");
            plugin->releaseResources();
        }
}

// Fills a block with a chord of sines that starts at the given sample, the same for every instance.
void fillStereoInput (juce::AudioBuffer<float>& buffer, int firstSample)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = (firstSample + i) / 48000.0;
        const auto value = (float) (0.3 * std::sin (juce::MathConstants<double>::twoPi * 196.0 * t)
                                    + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 293.7 * t));
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, -0.5f * value);
    }
}

bool sameParameterValues (juce::AudioPluginInstance& saved, juce::AudioPluginInstance& restored)
{
    auto& savedParameters = saved.getParameters();
    auto& restoredParameters = restored.getParameters();
    bool same = savedParameters.size() == restoredParameters.size();
    for (int i = 0; same && i < savedParameters.size() - 1; ++i) // the last is the wrapper's own Bypass
    {
        same = std::abs (savedParameters[i]->getValue() - restoredParameters[i]->getValue()) < 1.0e-4f; // the plug-in snaps to its intervals
        if (! same)
            std::cout << "     " << savedParameters[i]->getName (100) << ": saved " << savedParameters[i]->getValue()
                      << ", restored " << restoredParameters[i]->getValue() << std::endl;
    }
    return same;
}

// The state a hosted instance saved, with the tapped rate in the plug-in's own part replaced. The
// host keeps the plug-in's part, base64-encoded, in an element "IComponent"; the wrapper appends
// its own data after it.
juce::MemoryBlock withTapRate (const juce::MemoryBlock& hostState, double rate)
{
    auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = host != nullptr ? host->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock part;
    if (component == nullptr || ! part.fromBase64Encoding (component->getAllSubText()) || part.getSize() < 9)
        return {};

    const auto ownSize = (size_t) part.getBitRange (32, 32) + 9; // header, text and closing zero
    auto own = juce::AudioProcessor::getXmlFromBinary (part.getData(), (int) juce::jmin (ownSize, part.getSize()));
    auto* clock = own != nullptr ? own->getChildByName (StateNames::clockTag) : nullptr;
    if (clock == nullptr || ownSize > part.getSize())
        return {};
    clock->setAttribute (StateNames::tapRate, rate);

    juce::MemoryBlock rewritten;
    juce::AudioProcessor::copyXmlToBinary (*own, rewritten);
    rewritten.append (part.begin() + ownSize, part.getSize() - ownSize);
    component->deleteAllTextElements();
    component->addTextElement (rewritten.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*host, result);
    return result;
}

// Three seconds of the same input through an instance prepared afresh.
std::vector<float> play (juce::AudioPluginInstance& plugin, int blockSize)
{
    plugin.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> output;
    for (int block = 0; block < 3 * 48000 / blockSize; ++block)
    {
        fillStereoInput (buffer, block * blockSize);
        plugin.processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
    }
    return output;
}

// What shapes the sound must travel with the state, the tapped rate included. A fresh instance
// restored from a saved state reports the saved parameter values; a further fresh instance
// restored from that instance's own save plays exactly as it does, sample for sample, on the same
// input; and one restored from the same state with only the tapped rate changed plays otherwise,
// which shows that the comparison hears what the state carries.
void checkStateRoundTrip (juce::AudioPluginFormatManager& formats, const juce::PluginDescription& description)
{
    constexpr int blockSize = 512;
    auto first = load (formats, description, 48000.0, blockSize);
    auto second = load (formats, description, 48000.0, blockSize);
    auto third = load (formats, description, 48000.0, blockSize);
    auto fourth = load (formats, description, 48000.0, blockSize);
    if (first == nullptr || second == nullptr || third == nullptr || fourth == nullptr)
        return;

    // Normalised values in host order, up to "DETUNE OFF/ON": algorithm 3, whose sound follows the
    // oscillator rate, with the clock source on Tap (index 1 of 3).
    const float settings[] = { 0.0f, 3.0f / 21.0f, 0.3f, 1.0f, 0.7f, 0.2f, 0.9f, 0.4f, 0.6f, 0.1f,
                               0.45f, 0.5f, 0.5f, 0.25f, 0.8f, 1.0f };
    constexpr int tapIndex = 19;
    auto& firstParameters = first->getParameters();
    for (int i = 0; i < (int) std::size (settings); ++i)
        firstParameters[i]->setValueNotifyingHost (settings[i]);

    // A host delivers parameter changes with the audio. The tap trigger toggled on and off 24
    // blocks later gives two taps 12288 samples apart: 3.90625 Hz, which only the state carries.
    first->prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 30; ++block)
    {
        if (block == 2 || block == 26)
            firstParameters[tapIndex]->setValueNotifyingHost (block == 2 ? 1.0f : 0.0f);
        fillStereoInput (buffer, block * blockSize);
        first->processBlock (buffer, midi);
    }

    juce::MemoryBlock state;
    first->getStateInformation (state);
    check (state.getSize() > 0, "state saved");
    second->setStateInformation (state.getData(), (int) state.getSize());
    check (sameParameterValues (*first, *second), "a restored instance has the saved parameter values");

    juce::MemoryBlock stateAgain;
    second->getStateInformation (stateAgain);
    third->setStateInformation (stateAgain.getData(), (int) stateAgain.getSize());
    check (sameParameterValues (*second, *third), "an instance restored from a restored instance has its values");

    const auto otherRate = withTapRate (state, 1.0);
    check (otherRate.getSize() > 0, "the tapped rate found in the saved state");
    fourth->setStateInformation (otherRate.getData(), (int) otherRate.getSize());

    const auto secondOutput = play (*second, blockSize);
    const auto thirdOutput = play (*third, blockSize);
    const auto fourthOutput = play (*fourth, blockSize);
    const auto difference = std::mismatch (secondOutput.begin(), secondOutput.end(), thirdOutput.begin());
    check (difference.first == secondOutput.end(),
           "instances restored from one state play the same output for the same input"
               + (difference.first == secondOutput.end() ? juce::String()
                                                         : " (first difference at value " + juce::String (difference.first - secondOutput.begin()) + ")"));
    check (secondOutput != fourthOutput, "a state with another tapped rate plays otherwise");
}

void checkAudio (juce::AudioPluginInstance& plugin)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0 };
    const int blockSizes[] = { 1, 37, 512, 4096 };
    for (const double rate : rates)
    {
        plugin.setRateAndBufferSizeDetails (rate, 4096);
        plugin.prepareToPlay (rate, 4096);
        juce::MidiBuffer midi;
        double phase = 0.0;
        bool finite = true;
        for (const int blockSize : blockSizes)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            const int samples = (int) rate; // one second per block size, four seconds per rate
            for (int done = 0; done < samples; done += blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto value = (float) (0.5 * std::sin (phase));
                    phase += juce::MathConstants<double>::twoPi * 220.0 / rate;
                    buffer.setSample (0, i, value);
                    buffer.setSample (1, i, -value);
                }
                plugin.processBlock (buffer, midi);
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        finite = finite && std::isfinite (buffer.getSample (channel, i));
            }
        }
        plugin.releaseResources();
        check (finite, "finite output at " + juce::String (rate) + " Hz in blocks of 1, 37, 512 and 4096");
    }
}
} // namespace

int main (int argc, char** argv)
{
    // --editor opens the plug-in's window too (it needs a display); --hold-editor <ms> keeps it
    // open for a look or a screenshot.
    const juce::StringArray arguments (argv + 1, argc - 1);
    const bool withEditor = arguments.contains ("--editor") || arguments.contains ("--hold-editor");
    const int holdIndex = arguments.indexOf ("--hold-editor");
    const int holdMilliseconds = holdIndex >= 0 ? arguments[holdIndex + 1].getIntValue() : 0;
    const auto bundle = arguments.isEmpty() ? juce::String() : arguments[0];
    if (bundle.isEmpty() || bundle.startsWith ("--"))
    {
        std::cerr << "usage: vetra_host <path to Vetra.vst3> [--editor] [--hold-editor <milliseconds>]" << std::endl;
        return 2;
    }
    // The plug-in fills its data folder when it starts: give it per-user folders of its own.
    const auto home = TestPlatform::createUniqueTemporaryFolder ("vetra-host-home");
    const TestPlatform::ScopedUserFolders userFolders (home);
    juce::ScopedJuceInitialiser_GUI framework;
    // The plug-in carries a framework of its own, whose window system, started and stopped with each
    // instance on a thread of its own, puts back the process-wide window-system error handler it
    // found. Started before any plug-in, this program's own is the one found and put back each time;
    // started later, it could find the plug-in's and, when closed, leave the system's default (which
    // ends the process on the first harmless error) or a handler in code already unloaded.
    juce::Desktop::getInstance();

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> types;
    juce::VST3PluginFormat vst3;
    vst3.findAllTypesForFile (types, bundle);
    check (types.size() == 1, "one plug-in class in the bundle");
    if (types.isEmpty())
        return 1;

    const auto& description = *types[0];
    check (description.name == "Vetra", "class name Vetra (host sees " + description.name + ")");
    check (description.manufacturerName == "Marrow Bay", "vendor Marrow Bay (host sees " + description.manufacturerName + ")");
    check (description.version == "0.1", "version 0.1 (host sees " + description.version + ")");
    check (! description.isInstrument, "an effect, not an instrument");

    if (auto plugin = load (formats, description, 48000.0, 512))
    {
        check (plugin->getName() == "Vetra", "instance name Vetra");
        checkParameters (*plugin);
        checkLayouts (*plugin);
        checkAudio (*plugin);
    }
    // An instance's oscillators and filters carry on from whatever it has played: the algorithm
    // checks take one that has played nothing yet and set every knob before the first block, so
    // that what they measure is the same on every run.
    if (auto plugin = load (formats, description, 48000.0, 512))
        checkEveryAlgorithm (*plugin);
    checkStateRoundTrip (formats, description);
    checkEveryLayoutWritesItsOutputs (formats, description);
    checkHostBypassFeedsBothOutputs (formats, description);
    if (withEditor)
        if (auto plugin = load (formats, description, 48000.0, 512))
            checkEditor (*plugin, holdMilliseconds);

    home.deleteRecursively();
    const int failures = hostCheckFailures();
    std::cout << (failures == 0 ? "all host checks passed" : juce::String (failures) + " host checks failed") << std::endl;
    return failures == 0 ? 0 : 1;
}
