// Loads the built VST3 bundle as a host application does and checks what a host relies on:
// identity, parameters, bus layouts, state and audio. Exits non-zero on the first failed check.
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
int failures = 0;

void check (bool condition, const juce::String& what)
{
    std::cout << (condition ? "ok   " : "FAIL ") << what << std::endl;
    if (! condition)
        ++failures;
}

void useTemporaryHome()
{
    std::string path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("vetra-host-home-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (path.data()) == nullptr)
        std::abort();
    setenv ("HOME", path.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
}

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
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), true },
        { "stereo to mono", Set::stereo(), Set::mono(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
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

void checkStateRoundTrip (juce::AudioPluginFormatManager& formats, const juce::PluginDescription& description)
{
    auto first = load (formats, description, 48000.0, 512);
    auto second = load (formats, description, 48000.0, 512);
    if (first == nullptr || second == nullptr)
        return;

    const float settings[] = { 0.0f, 7.0f / 21.0f, 0.3f, 1.0f, 0.7f, 0.2f, 0.9f, 0.4f, 0.6f, 0.1f };
    auto& firstParameters = first->getParameters();
    for (int i = 0; i < (int) std::size (settings); ++i)
        firstParameters[i]->setValueNotifyingHost (settings[i]);

    // A host delivers parameter changes to the processor with the audio, so run one block first.
    first->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    first->processBlock (buffer, midi);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    check (state.getSize() > 0, "state saved");
    second->setStateInformation (state.getData(), (int) state.getSize());

    auto& secondParameters = second->getParameters();
    bool same = firstParameters.size() == secondParameters.size();
    for (int i = 0; same && i < firstParameters.size() - 1; ++i)
    {
        same = std::abs (firstParameters[i]->getValue() - secondParameters[i]->getValue()) < 1.0e-4f; // the plug-in snaps to its intervals
        if (! same)
            std::cout << "     " << firstParameters[i]->getName (100) << ": saved " << firstParameters[i]->getValue()
                      << ", restored " << secondParameters[i]->getValue() << std::endl;
    }
    check (same, "a restored instance has the saved parameter values");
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
    if (argc != 2)
    {
        std::cerr << "usage: vetra_host <path to Vetra.vst3>" << std::endl;
        return 2;
    }
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI framework;

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> types;
    juce::VST3PluginFormat vst3;
    vst3.findAllTypesForFile (types, juce::String (argv[1]));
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
    checkStateRoundTrip (formats, description);

    juce::File (juce::String (std::getenv ("HOME"))).deleteRecursively();
    std::cout << (failures == 0 ? "all host checks passed" : juce::String (failures) + " host checks failed") << std::endl;
    return failures == 0 ? 0 : 1;
}
