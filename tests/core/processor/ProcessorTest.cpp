/*
 * Checks the processor as a host sees it: the parameters with their order, ranges and texts, the
 * state of a new instance, the accepted bus layouts, the tempo taken from the play head and the
 * routing of input to output. Tests build their own AfxProcessor, so no state passes between them.
 * Those that play audio prepare the processor first and then hand it blocks. The routing tests
 * turn the effect down to the dry signal, so that the output reveals the input the engine was
 * given.
 */
#include "ProcessorTestSupport.h"
#include "params/MetaParameter.h"
#include "params/ParameterIds.h"
#include "params/ParameterLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// What the host is told about one parameter. The continuous flag is also the expected answer of
// isMetaParameter.
struct ParameterRow
{
    const char* id;
    const char* name;
    bool continuous;
    float defaultValue; // plain value
};

// The position in this table is the index under which the host sees the parameter, so inserting or
// moving a row changes what is expected of all rows after it.
const ParameterRow hostOrder[] = {
    { "bp", "BYPASS", false, 0.0f },
    { "algocombo", "ALGORITHM NAME", false, 0.0f },
    { "mix", "X-MIX", true, 50.0f },
    { "mixlock", "MIX LOCK", false, 0.0f },
    { "vol", "BOOST", true, 1.0f },
    { "dk", "RV-DECAY", true, 50.0f },
    { "rvlpf", "RV-FILTER", true, 100.0f },
    { "freq", "FREQ", true, 50.0f },
    { "depth", "DEPTH", true, 50.0f },
    { "reso", "RESO", true, 100.0f },
    { "time", "TIME", true, 0.5f },
    { "scalecombo", "TIME SCALE", false, 0.0f },
    { "clockcombo", "CLOCK SOURCE", false, 0.0f },
    { "stereo", "STEREO", true, 50.0f },
    { "detune", "DETUNE VALUE", true, 49.0f },
    { "detuneon", "DETUNE OFF/ON", false, 0.0f },
    { "beatcombo", "BEAT", false, 0.0f },
    { "ramdomBtn", "RANDOMIZE", false, 0.0f },
    { "resetlfo", "RESET LFO", false, 0.0f },
    { "tap", "TAP", false, 0.0f },
};

TEST (Parameters, TwentyInHostOrder)
{
    AfxProcessor processor;
    const auto& parameters = processor.getParameters();
    // Checked with ASSERT because the loop below indexes hostOrder by the processor's own count.
    ASSERT_EQ (parameters.size(), (int) std::size (hostOrder));
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = hostOrder[i];
        // The host's list holds the base type, which lacks the ID and range conversions tested
        // here.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), row.id) << i;
        EXPECT_EQ (parameter->getName (100), row.name) << row.id;
        EXPECT_EQ (parameter->getLabel(), "") << row.id;
        EXPECT_EQ (parameter->isMetaParameter(), row.continuous) << row.id;
        EXPECT_EQ (parameter->getVersionHint(), 0) << row.id;
        // getDefaultValue is normalised to 0..1, so it is converted back before it is compared
        // with the plain value of the table.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue) << row.id;
    }
}

TEST (Parameters, RangesAndIntervals)
{
    AfxProcessor processor;
    struct Case
    {
        const char* id;
        float start, end, interval, skew;
    };
    // The skew of vol puts a third of the span at the knob's middle: 0.5 to the power 1 /
    // 0.63092977 is 1/3, and 1 + 2.98 / 3 is about 1.993.
    const Case cases[] = {
        { "mix", 0.0f, 100.0f, 0.01f, 1.0f },
        { "vol", 1.0f, 3.98f, 0.001f, 0.63092977f },
        { "time", 0.0f, 1.0f, 0.001f, 1.0f },
        { "detune", 0.0f, 100.0f, 0.01f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto& range = processor.parameters.getParameter (c.id)->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, c.start) << c.id;
        EXPECT_FLOAT_EQ (range.end, c.end) << c.id;
        EXPECT_FLOAT_EQ (range.interval, c.interval) << c.id;
        EXPECT_FLOAT_EQ (range.skew, c.skew) << c.id;
    }
    // The boost knob's middle doubles the gain.
    EXPECT_NEAR (processor.parameters.getParameter ("vol")->convertFrom0to1 (0.5f), 1.993f, 0.001f);
}

TEST (Parameters, ChoiceTexts)
{
    AfxProcessor processor;
    auto* algorithm = processor.parameters.getParameter (ParameterIds::algocombo);
    // Choices count from 0 while the texts count from 1, so index 0 reads 1 and index 4 reads 5.
    EXPECT_EQ (algorithm->getCurrentValueAsText(), "1");
    EXPECT_EQ (algorithm->getText (algorithm->convertTo0to1 (4.0f), 100), "5");
    // An index past the end or below zero gives an empty text instead of reading outside the list.
    EXPECT_EQ (choiceText (processor.algorithmChoices, 22), "");
    EXPECT_EQ (choiceText (processor.algorithmChoices, -1), "");

    // The texts follow the live list, while typed text is still read against the numbers.
    auto renamed = processor.algorithmChoices.copy();
    // The change is made on a copy and then put in place as a whole by replace.
    renamed.set (4, "Renamed");
    processor.algorithmChoices.replace (renamed);
    EXPECT_EQ (algorithm->getText (algorithm->convertTo0to1 (4.0f), 100), "Renamed");
    EXPECT_FLOAT_EQ (algorithm->convertFrom0to1 (algorithm->getValueForText ("5")), 4.0f);

    struct Case
    {
        const char* id;
        float index;
        const char* expected;
    };
    const Case cases[] = {
        { "beatcombo", 1.0f, "1/8*" }, { "scalecombo", 0.0f, "1/32" }, { "scalecombo", 10.0f, "x32" },
        { "clockcombo", 2.0f, "Sync" },
    };
    for (const auto& c : cases)
    {
        auto* parameter = processor.parameters.getParameter (c.id);
        // getText expects a normalised value, so the choice's index is converted first.
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (c.index), 100), c.expected) << c.id;
    }
}

TEST (Parameters, TypedBoostAndTimeSnapToTheirIntervals)
{
    AfxProcessor processor;
    auto* boost = processor.parameters.getParameter (ParameterIds::vol);
    // 6 dB is a gain of 1.9953, which the interval of 0.001 rounds to 1.995.
    EXPECT_FLOAT_EQ (boost->convertFrom0to1 (boost->getValueForText ("6 dB")), 1.995f);
    // The text converts to a gain of 0, which lies below the range and is raised to its start, 1.
    EXPECT_FLOAT_EQ (boost->convertFrom0to1 (boost->getValueForText ("-150")), 1.0f);
    EXPECT_EQ (boost->getText (boost->convertTo0to1 (3.98f), 100), "12.00 dB");

    auto* time = processor.parameters.getParameter (ParameterIds::time);
    // The processor hasn't been prepared, so the range of rates is still zero and even the middle
    // reads 0.00 Hz.
    EXPECT_EQ (time->getText (0.5f, 100), "0.00 Hz");
    const auto& range = time->getNormalisableRange();
    // The cube root gives about 0.0108, which snaps to 0.011 at an interval of 0.001.
    EXPECT_FLOAT_EQ (range.snapToLegalValue (ParameterTexts::textToTime ("0", { 0.01667f, 8.0f })), 0.011f);
}

TEST (Processor, FreshProcessor)
{
    AfxProcessor processor;
    EXPECT_EQ (processor.getName(), "Vetra 1.0");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "None");
    // There is one program, so index 5 is out of range and must get the same name rather than
    // fail.
    EXPECT_EQ (processor.getProgramName (5), "None");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.presetName, "Default");
    EXPECT_EQ (processor.presetFolder, "Factory");
    EXPECT_EQ (processor.editorWidth, 704);
    EXPECT_EQ (processor.editorHeight, 512);
    EXPECT_EQ (processor.hostTempo, 120.0);
    // It plays the Default preset as shipped, so nothing counts as changed until something moves.
    EXPECT_EQ (processor.presetChanged, 0);
    // The shown state has to agree with the actual one from the start.
    EXPECT_EQ (processor.presetChangedShown, 0);
    EXPECT_FALSE (processor.monoIn);
    EXPECT_EQ (processor.algorithmIndex, 0);
    EXPECT_FALSE (processor.detuneOn);
    // The triggers' resting values, replayed at construction, are no presses: the modulation
    // starts without a restart's fade, and nothing is randomised.
    EXPECT_FALSE (processor.manager.dspCore.controlStage.restartPending());
    EXPECT_FALSE (processor.manager.randomizePending());

    // Every parameter starts at the default it reports, so a host's reset to default moves nothing.
    for (auto* each : processor.getParameters())
        EXPECT_EQ (each->getValue(), each->getDefaultValue()) << each->getName (100);
}

// Two new instances play the same bits from the same input: nothing in a fresh instance is drawn
// at random.
TEST (Processor, NewInstancesPlayTheSameBits)
{
    // Each call builds, prepares and destroys its own processor, so the second run can't inherit
    // anything from the first.
    const auto render = []
    {
        AfxProcessor processor;
        // The base class takes its rate and block size from this call; prepareToPlay alone doesn't
        // store them there.
        processor.setRateAndBufferSizeDetails (48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        std::vector<float> output;
        // 200 blocks of 256 samples are 51200 samples, a little over one second at 48 kHz.
        for (int block = 0; block < 200; ++block)
        {
            for (int i = 0; i < 256; ++i)
            {
                // The sample count runs on across blocks, so the sine has no jump at a block's
                // edge.
                const float value = 0.5f * std::sin (0.021f * (float) (block * 256 + i));
                buffer.setSample (0, i, value);
                // The right channel is the left one inverted, so the two sides get different
                // input.
                buffer.setSample (1, i, -value);
            }
            processor.processBlock (buffer, midi);
            // Stored block by block, 256 left samples and then 256 right ones; the order matters
            // only in being the same for both runs.
            for (int channel = 0; channel < 2; ++channel)
                output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + 256);
        }
        return output;
    };
    const auto first = render();
    const auto second = render();
    ASSERT_EQ (first.size(), second.size());
    // Compares bytes, which is stricter than comparing floats: 0.0 and -0.0 would count as
    // different. The size check above keeps it from reading past the shorter result.
    EXPECT_EQ (std::memcmp (first.data(), second.data(), first.size() * sizeof (float)), 0);
}

TEST (Processor, BusLayouts)
{
    AfxProcessor processor;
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
        // A host may hand two output channels to a mono output bus, which the VST3 wrapper then
        // silences.
        { "mono to mono", Set::mono(), Set::mono(), false },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "three channels in", Set::createLCR(), Set::stereo(), false },
        { "quad out", Set::stereo(), Set::quadraphonic(), false },
        { "disabled input", Set::disabled(), Set::stereo(), false },
        { "disabled output", Set::stereo(), Set::disabled(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        // Only asks whether the layout would do and doesn't apply it, so one processor serves all
        // cases.
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported) << c.what;
    }
}

// A play head that counts how often it is asked and answers with or without a tempo.
struct CountingPlayHead : juce::AudioPlayHead
{
    // Has three answers: no position at all, a position without a tempo when bpm is 0, and a
    // position with one. The processor must treat the first two differently.
    juce::Optional<PositionInfo> getPosition() const override
    {
        ++calls;
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm > 0.0)
            info.setBpm (bpm);
        return info;
    }

    // Mutable because getPosition is const in the base class and still has to count.
    mutable int calls = 0;
    bool hasPosition = true;
    double bpm = 0.0;
};

// Plays one silent block, enough to make the processor take up its parameters and the tempo. The
// default of 16 samples matches the block size the tempo test prepares.
void processOneBlock (AfxProcessor& processor, int channels = 2, int samples = 16)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

TEST (Processor, SyncTempoFromThePlayHead)
{
    AfxProcessor processor;
    processor.prepareToPlay (48000.0, 16);

    CountingPlayHead playHead;
    for (const float source : { 0.0f, 1.0f })
    {
        setPlainValue (processor, ParameterIds::clockcombo, source);
        processor.setPlayHead (&playHead);
        // A tempo other than 120, so a processor that did read it would show in hostTempo below.
        playHead.bpm = 95.0;
        processOneBlock (processor);
        EXPECT_EQ (playHead.calls, 0) << "Manual and Tap never ask the play head";
    }
    EXPECT_EQ (processor.hostTempo, 120.0);

    // Choice 2 is Sync, the source that asks the play head, here once for the block.
    setPlainValue (processor, ParameterIds::clockcombo, 2.0f);
    processOneBlock (processor);
    EXPECT_EQ (playHead.calls, 1);
    EXPECT_EQ (processor.hostTempo, 95.0);

    playHead.bpm = 0.0;
    processOneBlock (processor);
    EXPECT_EQ (processor.hostTempo, 120.0) << "a position without a tempo means 120";

    // Moves the tempo away from 120 first; otherwise keeping the last tempo couldn't be told from
    // falling back to 120.
    playHead.bpm = 80.0;
    processOneBlock (processor);
    playHead.hasPosition = false;
    processOneBlock (processor);
    EXPECT_EQ (processor.hostTempo, 80.0) << "no position keeps the last tempo";

    // The processor holds a plain pointer to the play head, and a null one must be accepted during
    // playback.
    processor.setPlayHead (nullptr);
    processOneBlock (processor);
    EXPECT_EQ (processor.hostTempo, 80.0) << "no play head keeps the last tempo";
}

// With X-MIX at 0 and BOOST at 1 the output is the dry input whatever the engine does, so the
// output shows what the processor fed in.
std::pair<float, float> firstOutputFor (AfxProcessor& processor, float left, float right)
{
    setPlainValue (processor, ParameterIds::mix, 0.0f);
    setPlainValue (processor, ParameterIds::vol, 1.0f);
    // Prepared after the two parameters are set, and for a block of one sample, so the very first
    // sample already has to show the dry input.
    processor.prepareToPlay (48000.0, 1);
    juce::AudioBuffer<float> buffer (2, 1);
    buffer.setSample (0, 0, left);
    buffer.setSample (1, 0, right);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return { buffer.getSample (0, 0), buffer.getSample (1, 0) };
}

TEST (Processor, MonoInputSwitchActsOnlyInTheStandaloneProgram)
{
    {
        // As a plug-in the switch is set but has no effect: 1 and 0 come out as they went in.
        AfxProcessor processor;
        processor.monoIn = true;
        const auto [left, right] = firstOutputFor (processor, 1.0f, 0.0f);
        EXPECT_NEAR (left, 1.0f, 1.0e-6f);
        EXPECT_NEAR (right, 0.0f, 1.0e-6f);
    }
    {
        // Declared before the processor, so the standalone setting is in force when the processor
        // is built and lasts until it is destroyed.
        ScopedStandalone standalone;
        AfxProcessor processor;
        processor.monoIn = true;
        const auto [left, right] = firstOutputFor (processor, 1.0f, 0.0f);
        // The two inputs are averaged, (1 + 0) / 2, and the result goes to both sides.
        EXPECT_NEAR (left, 0.5f, 1.0e-6f);
        EXPECT_NEAR (right, 0.5f, 1.0e-6f);
    }
}

// Both supported layouts: a mono input feeds both sides of the engine and both output channels
// are written. With X-MIX at 0 and BOOST at 1 the output is what the engine heard.
TEST (Processor, EveryLayoutWritesBothOutputChannels)
{
    using Set = juce::AudioChannelSet;
    // The values differ clearly, so the output tells which input reached it; leftOver is so large
    // that even a small share of it would exceed the tolerance.
    constexpr float leftIn = 0.75f, rightIn = 0.125f, leftOver = 1000.0f;
    struct Case
    {
        const char* what;
        Set input;
        float right; // expected in channel 1
    };
    const Case cases[] = {
        { "mono to stereo", Set::mono(), leftIn },
        { "stereo to stereo", Set::stereo(), rightIn },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (Set::stereo());
        // Without this check a refused layout would leave the previous one in place and the case
        // would test the wrong input.
        ASSERT_TRUE (processor.setBusesLayout (layout)) << c.what;
        setPlainValue (processor, ParameterIds::mix, 0.0f);
        setPlainValue (processor, ParameterIds::vol, 1.0f);
        processor.prepareToPlay (48000.0, 1);

        juce::AudioBuffer<float> buffer (2, 1);
        buffer.setSample (0, 0, leftIn);
        // With a mono input the second channel is output only. It is filled with 1000 to show that
        // the processor overwrites it with the left input, 0.75, instead of passing it on or
        // mixing it in.
        buffer.setSample (1, 0, c.input.size() > 1 ? rightIn : leftOver);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        EXPECT_NEAR (buffer.getSample (0, 0), leftIn, 1.0e-6f) << c.what;
        EXPECT_NEAR (buffer.getSample (1, 0), c.right, 1.0e-6f) << c.what;
    }
}
} // namespace
