/*
 * Pins the engine's front end down to the sample: the algorithm-switch fade, bypass, mix and
 * boost, preparation at odd rates, the input delay, parameter side effects, tap tempo and loading
 * of the setup file. The shared fixture lets a test change a parameter, push an exact number of
 * samples through the manager and then read the manager's fields directly. The counts rest on one
 * timeline: 1003 samples from a preparation to an idle fader, and 2003 from a selection made at
 * idle. Changing the fade lengths therefore shifts the numbers in several tests at once.
 */
#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
namespace P = ParameterIds;

// A processor prepared at a chosen rate whose manager is driven sample by sample.
struct PreparedProcessor
{
    // Leaves the first fade cycle still pending, so a test that needs the fader at rest must run
    // at least 1003 samples first. Mix 50 leaves half of the dry signal in the output, which the
    // low-rate test subtracts to isolate the wet part.
    explicit PreparedProcessor (double rate = 48000.0)
    {
        // Known knob positions instead of the construction's random ones.
        setPlainValue (processor, P::mix, 50.0f);
        setPlainValue (processor, P::vol, 1.0f);
        processor.setRateAndBufferSizeDetails (rate, 512);
        processor.prepareToPlay (rate, 512);
        settle();
    }

    // Lets the smoothing reach its targets without processing audio.
    void settle()
    {
        auto& smoothing = processor.manager.smoothing;
        // The targets have to be taken from the parameters before they are copied; in the other
        // order the entries would settle on the previous knob positions.
        smoothing.refresh();
        for (auto& entry : smoothing.entries)
            entry.current = entry.target;
    }

    // State carries over between calls, so run (1000) followed by run (1) looks at the engine just
    // before and just after sample 1001.
    void run (int samples, float left = 0.0f, float right = 0.0f)
    {
        for (int i = 0; i < samples; ++i)
            processor.manager.processSample (left, right);
    }

    Manager& manager() { return processor.manager; }

    AfxProcessor processor;
};

// A preparation leaves a request pending with the gain at 0, so there is nothing to fade out.
// Sample 1 prepares again, sample 1002 reaches full gain and sample 1003 clears the request, which
// gives the 1003 the other tests wait for.
TEST (AlgorithmSwitch, FirstCycleAfterPreparation)
{
    PreparedProcessor p;
    auto& fader = p.manager().fader;
    EXPECT_EQ (fader.request.load(), 1);

    p.run (1);
    EXPECT_EQ (fader.state.load(), AlgorithmSwitchFader::fadingIn) << "the gain was already 0: re-prepared at once";
    p.run (1000);
    EXPECT_LT (fader.gain, 1.0f);
    p.run (1);
    EXPECT_EQ (fader.gain, 1.0f) << "full gain at the 1002nd sample";
    EXPECT_EQ (fader.state.load(), AlgorithmSwitchFader::finished);
    EXPECT_FLOAT_EQ (p.manager().bypassGain, 1.0f);
    p.run (1);
    EXPECT_EQ (fader.state.load(), AlgorithmSwitchFader::idle);
    EXPECT_EQ (fader.request.load(), 0);
}

struct SwitchCase
{
    const char* what;
    // Counted in samples from the first selection: up to 1000 the old algorithm is still fading
    // out, and from 1001 on the new one has been prepared.
    int secondChangeAfter;
    int expectedAlgorithm;
};

// The algorithm is picked up at the moment of preparation, not when the selection is made. A
// second change at sample 500 comes before that point and wins; one at 1500 comes after it and has
// to leave the running cycle alone.
TEST (AlgorithmSwitch, ChangesDuringACycle)
{
    const SwitchCase cases[] = {
        { "while fading out, the newer selection is prepared", 500, 7 },
        { "while fading in, the cycle keeps the first selection", 1500, 3 },
    };
    for (const auto& c : cases)
    {
        PreparedProcessor p;
        p.run (1003);
        ASSERT_EQ (p.manager().fader.state.load(), AlgorithmSwitchFader::idle);

        setPlainValue (p.processor, P::algocombo, 3.0f);
        EXPECT_EQ (p.processor.algorithmIndex, 3);
        p.run (c.secondChangeAfter);
        setPlainValue (p.processor, P::algocombo, 7.0f);
        // Brings both cases to the same total, one sample past a full cycle: 500 + 1504 = 2004 and
        // 1500 + 504 = 2004.
        p.run (2003 - c.secondChangeAfter + 1);
        EXPECT_EQ (p.manager().dspCore.algorithmInUse, c.expectedAlgorithm) << c.what;
        EXPECT_EQ (p.manager().fader.state.load(), AlgorithmSwitchFader::idle) << c.what;
    }
}

// From idle the old algorithm fades out first: 1000 samples of fade, preparation on sample 1001 at
// gain 0, full gain at 2002 and the request cleared at 2003.
TEST (AlgorithmSwitch, CycleLengthsFromIdle)
{
    PreparedProcessor p;
    p.run (1003);
    setPlainValue (p.processor, P::algocombo, 5.0f);
    p.run (1000);
    EXPECT_EQ (p.manager().dspCore.algorithmInUse, 0) << "still fading out";
    p.run (1);
    EXPECT_EQ (p.manager().dspCore.algorithmInUse, 5) << "re-prepared at the 1001st sample";
    EXPECT_EQ (p.manager().fader.gain, 0.0f);
    p.run (1001);
    EXPECT_EQ (p.manager().fader.gain, 1.0f);
    p.run (1);
    EXPECT_EQ (p.manager().fader.request.load(), 0);
}

// The comparisons at the end are exact on purpose: with the bypass gain at 0, the output must
// equal the input bit for bit, without a trace of wet signal or rounding.
TEST (OutputStage, BypassGivesTheInputExactly)
{
    PreparedProcessor p;
    p.run (3000, 0.3f, -0.2f);
    setPlainValue (p.processor, P::bp, 1.0f);
    // Hands over the new bypass target but leaves the current value where it is, so the switch
    // glides. Calling settle() here would jump past the 132 samples checked next.
    p.manager().smoothing.refresh();
    p.run (132, 0.3f, -0.2f);
    EXPECT_FLOAT_EQ (p.manager().bypassGain, 1.0f) << "the smoothed switch has not crossed 0.5 yet";
    // One sample takes the smoothed switch across 0.5, then 1000 samples bring the gain from 1 to
    // 0.
    p.run (1 + 1000, 0.3f, -0.2f);
    EXPECT_EQ (p.manager().bypassGain, 0.0f);
    EXPECT_EQ (p.manager().outputLeft, 0.3f);
    EXPECT_EQ (p.manager().outputRight, -0.2f);
    // The input delay is 57 samples long, so the last sound sent before the bypass closed needs
    // that many samples to drain out.
    p.run (57, 0.3f, -0.2f);
    EXPECT_EQ (p.manager().emulatorState.inputL, 0.0f) << "a bypassed engine hears silence";
}

TEST (OutputStage, MixAndBoost)
{
    struct Case
    {
        const char* what;
        float mix, boost, expectedFactorOfDry;
    };
    // With mix at 0 the engine's wet signal drops out and the boost factor can be read straight
    // from the input: 0.25 * 4 = 1.0 on the left and 0.125 * 4 = 0.5 on the right.
    const Case cases[] = {
        { "dry only, unity", 0.0f, 1.0f, 1.0f },
        { "dry only, full boost multiplies by 4", 0.0f, 3.98f, 4.0f },
    };
    for (const auto& c : cases)
    {
        PreparedProcessor p;
        setPlainValue (p.processor, P::mix, c.mix);
        setPlainValue (p.processor, P::vol, c.boost);
        p.settle();
        p.run (3000, 0.25f, 0.125f);
        EXPECT_NEAR (p.manager().outputLeft, 0.25f * c.expectedFactorOfDry, 1.0e-5f) << c.what;
        EXPECT_NEAR (p.manager().outputRight, 0.125f * c.expectedFactorOfDry, 1.0e-5f) << c.what;
    }
}

// The limit of 4000 is inclusive, and a rate that is replaced must be replaced everywhere: the
// manager, the tap clock and both ratios have to agree. The ratio is the rate over 48000, so 96000
// gives 2. The not-a-number case matters because every ordered comparison with it is false, so a
// plain "less than 4000" test would let it through.
TEST (Preparation, SampleRateRules)
{
    struct Case
    {
        const char* what;
        double rate;
        float expectedRate, expectedStateRatio;
    };
    const Case cases[] = {
        { "below 4000 prepares as 48000", 2000.0, 48000.0f, 1.0f },
        { "4400 stays, and so does its ratio", 4400.0, 4400.0f, 4400.0f / 48000.0f },
        { "4000 stays", 4000.0, 4000.0f, 4000.0f / 48000.0f },
        { "0 prepares as 48000", 0.0, 48000.0f, 1.0f },
        { "not a number prepares as 48000", std::numeric_limits<double>::quiet_NaN(), 48000.0f, 1.0f },
        { "96000", 96000.0, 96000.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        PreparedProcessor p (c.rate);
        EXPECT_EQ (p.manager().sampleRate, c.expectedRate) << c.what;
        EXPECT_EQ (p.manager().tapSampleRate, c.expectedRate) << c.what;
        EXPECT_EQ (p.manager().emulatorState.rateRatio, c.expectedStateRatio) << c.what;
        EXPECT_EQ (p.manager().dspCore.rateRatio, c.expectedStateRatio) << c.what;
    }
}

// At the bottom of the rates that run as they are, and below them, where the engine runs as at
// 48 kHz: the algorithms whose filters feed back, and the first whose reverb tank is heard, play
// two seconds of a sine with finite output that still carries their wet signal.
TEST (Preparation, LowAndInvalidRatesPlayFiniteOutput)
{
    const double rates[] = { 4000.0, 4100.0, 4400.0, 4799.0, 4800.0, 3999.0, 0.0, std::numeric_limits<double>::quiet_NaN() };
    for (double rate : rates)
    {
        PreparedProcessor p (rate);
        const auto& records = p.manager().algorithmTable.records;
        int filterLoops = 0, reverbs = 0;
        for (size_t algorithm = 0; algorithm < records.size(); ++algorithm)
        {
            const bool filterLoop = records[algorithm].feedback_f0_f1_f2_mod1 > 0.0f;
            // Stops at the first audible reverb to limit the rendering time, whereas each
            // algorithm with filter feedback is played.
            const bool reverb = reverbs == 0 && records[algorithm].RV_OUT_GAIN > 0.0f && records[algorithm].RV_BLEND > 0.0f;
            if (! filterLoop && ! reverb)
                continue;
            filterLoops += filterLoop ? 1 : 0;
            reverbs += reverb ? 1 : 0;
            setPlainValue (p.processor, P::algocombo, (float) algorithm);
            // Uses the rate the manager settled on, not the requested one: a requested 0 would
            // render nothing, and a not-a-number cannot be converted to a sample count.
            const int samples = 2 * (int) p.manager().sampleRate;
            bool finite = true;
            float largestWetShare = 0.0f;
            for (int i = 0; i < samples && finite; ++i)
            {
                const float input = 0.5f * std::sin (0.05f * (float) i);
                p.manager().processSample (input, input);
                const float left = p.manager().outputLeft;
                finite = std::isfinite (left) && std::isfinite (p.manager().outputRight);
                // Measures only the second half, when the switch cycle is over. Even at 4000 Hz
                // that half starts after sample 4000 of 8000, well past the 2003 of a full cycle.
                if (i > samples / 2)
                    largestWetShare = std::max (largestWetShare, std::abs (left - 0.5f * input));
            }
            EXPECT_TRUE (finite) << rate << " Hz, algorithm " << algorithm;
            EXPECT_GT (largestWetShare, 0.01f) << rate << " Hz, algorithm " << algorithm;
        }
        // Guards against an empty test: if the table's values changed so that the conditions above
        // matched nothing, the loop would otherwise pass without playing a note.
        EXPECT_GE (filterLoops, 2) << rate << " Hz";
        EXPECT_EQ (reverbs, 1) << rate << " Hz";
    }
}

TEST (Preparation, MemoryAndWritePosition)
{
    PreparedProcessor p;
    auto& s = p.manager().emulatorState;
    const uint32_t length = s.memoryLength;
    EXPECT_EQ (length & (length - 1u), 0u) << "a power of two";
    // Together with the upper limit below, this makes the length the smallest power of two above
    // twice the pool.
    EXPECT_GT (length, 2u * p.manager().dspCore.poolTotal);
    EXPECT_LE (length, 4u * p.manager().dspCore.poolTotal);
    EXPECT_EQ (s.writePos, length - 2u);
    // Half the length in samples brings the position round to where it started, as a step of two
    // slots per sample does.
    p.run ((int) length / 2);
    EXPECT_EQ (s.writePos, length - 2u);
}

TEST (EngineFront, CleanInputReachesTheEngineDelayedByTheInputRegion)
{
    PreparedProcessor p;
    p.run (2003);
    const auto delay = p.manager().dspCore.delayMemory.region(DspCore::inputDelayMemory).size;
    EXPECT_EQ (delay, 57u);
    p.manager().processSample (1.0f, -1.0f);
    // The impulse went in just before this loop, so 56 silent samples must pass before the 57th
    // brings it out. Opposite signs on the two channels would expose a swap.
    for (uint32_t i = 1; i < delay; ++i)
    {
        p.manager().processSample (0.0f, 0.0f);
        ASSERT_EQ (p.manager().emulatorState.inputL, 0.0f) << i;
    }
    p.manager().processSample (0.0f, 0.0f);
    EXPECT_FLOAT_EQ (p.manager().emulatorState.inputL, 1.0f);
    EXPECT_FLOAT_EQ (p.manager().emulatorState.inputR, -1.0f);
}

TEST (ParameterChanges, ChangedMarkAndSwitches)
{
    AfxProcessor processor;
    processor.presetChanged = 0;
    setPlainValue (processor, P::detuneon, 1.0f);
    EXPECT_EQ (processor.presetChanged, 0) << "the detune switch is no change of the preset";
    EXPECT_TRUE (processor.detuneOn.load());

    for (const auto* id : { &P::tap, &P::resetlfo, &P::dk, &P::beatcombo })
    {
        // Cleared for each parameter, or the mark left by the first would hide a later one that
        // fails to set it.
        processor.presetChanged = 0;
        setPlainValue (processor, *id, 1.0f);
        EXPECT_EQ (processor.presetChanged, 1) << *id;
    }
    // Follows from the loop above, which left the beat choice at index 1.
    EXPECT_EQ (processor.manager.engineInputs.beatFactor.load(), 0.75f);
    setPlainValue (processor, P::scalecombo, 10.0f);
    EXPECT_EQ (processor.manager.engineInputs.scaleFactor.load(), 32.0f);
    setPlainValue (processor, P::clockcombo, 1.0f);
    EXPECT_EQ (processor.manager.engineInputs.clockSource.load(), clockTap);
}

// Which parameters the randomise operation sets, counted as the host hears of them: a drawn value
// may by chance equal the one before, so comparing values would fail now and then.
TEST (ParameterChanges, Randomise)
{
    struct Reports : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int count = 0;
    };

    for (const bool locked : { false, true })
    {
        AfxProcessor processor;
        setPlainValue (processor, P::mixlock, locked ? 1.0f : 0.0f);
        const float bypass = processor.parameters.getParameter (P::bp)->getValue();
        const juce::String* ids[] = { &P::vol, &P::dk, &P::mix, &P::rvlpf, &P::freq, &P::depth, &P::reso, &P::stereo, &P::detune, &P::time };
        // A map keeps its elements in place as it grows, so the listener addresses handed out in
        // the next loop stay valid.
        std::map<juce::String, Reports> reports;
        for (const auto* id : ids)
            processor.parameters.getParameter (*id)->addListener (&reports[*id]);

        processor.manager.smoothing.randomize();
        for (const auto* id : ids)
        {
            processor.parameters.getParameter (*id)->removeListener (&reports[*id]);
            // One report per parameter, not merely at least one; only the mix under its lock stays
            // silent.
            EXPECT_EQ (reports[*id].count, locked && *id == P::mix ? 0 : 1) << *id << (locked ? " locked" : " unlocked");
        }
        EXPECT_EQ (processor.parameters.getParameter (P::bp)->getValue(), bypass);
    }
}

// The rate is 48000 over the interval: 48000 / 24000 = 2 and 48000 / 96000 = 0.5. An interval of 0
// must give 2 instead of a division by zero.
TEST (TapTempo, IntervalsInProcessedSamples)
{
    struct Case
    {
        const char* what;
        uint32_t interval;
        float expectedRate;
    };
    const Case cases[] = {
        { "half a second", 24000, 2.0f },   { "a quarter second", 12000, 4.0f },
        { "two seconds still count", 96000, 0.5f }, { "longer only starts over", 96001, 3.0f },
        { "no audio between taps", 0, 2.0f },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        auto& manager = processor.manager;
        manager.engineInputs.tapRate = 3.0f;
        // For 24000 samples the counter wraps to 23744, and unsigned subtraction still yields
        // 24000.
        manager.sampleCounter = 0xFFFFFF00u; // the distance survives a wrap of the counter
        manager.tap();
        manager.sampleCounter = 0xFFFFFF00u + c.interval;
        // Set again because the first tap may itself have changed the rate; a 3 that survives the
        // second tap shows that it measured nothing.
        manager.engineInputs.tapRate = 3.0f;
        manager.tap();
        EXPECT_FLOAT_EQ (manager.engineInputs.tapRate.load(), c.expectedRate) << c.what;
    }
}

TEST (TapTempo, RestartsTheOscillatorsOnlyInTapMode)
{
    for (const int source : { clockManual, clockTap, clockSync })
    {
        AfxProcessor processor;
        // Uses up the restart that may be pending from the start, so that what is seen after the
        // tap comes from the tap.
        playAMomentOfSilence (processor);
        processor.manager.engineInputs.clockSource = source;
        ASSERT_FALSE (processor.manager.dspCore.controlStage.restartPending()) << source;
        processor.manager.sampleCounter = 500000; // far from the last tap: a new measurement
        processor.manager.tap();
        EXPECT_EQ (processor.manager.dspCore.controlStage.restartPending(), source == clockTap) << source;
    }
}

// Either direction of the toggle counts as a tap. The two land 12000 samples apart, which gives
// 48000 / 12000 = 4.
TEST (ParameterChanges, TogglingATriggerActsTwice)
{
    AfxProcessor processor;
    processor.manager.engineInputs.clockSource = clockManual;
    processor.manager.sampleCounter = 12000;
    setPlainValue (processor, P::tap, 1.0f);
    processor.manager.sampleCounter = 24000;
    setPlainValue (processor, P::tap, 0.0f);
    EXPECT_FLOAT_EQ (processor.manager.engineInputs.tapRate.load(), 4.0f);
}
} // namespace

namespace
{
TEST (SetupLoading, KeysMissingFromAReloadGetTheirDefaults)
{
    AfxProcessor processor;
    auto& manager = processor.manager;
    const auto setupFile = juce::File (manager.presetLibrary.dataFolder + ParameterIds::pathSeparator + ParameterIds::setupFileName);
    ASSERT_TRUE (setupFile.existsAsFile());

    ASSERT_TRUE (setupFile.replaceWithText ("#PATCH 0\n#NAME Edited\n#IN_GAIN 0.9\n#OUT_GAIN 3\n"));
    manager.loadSetup();
    EXPECT_FLOAT_EQ (manager.algorithmTable.records[0].IN_GAIN, 0.9f);
    EXPECT_FLOAT_EQ (manager.algorithmTable.records[0].OUT_GAIN, 3.0f);

    // Drops only the input gain. Finding 0.9 afterwards would mean that a reload writes over the
    // old records without resetting them first.
    ASSERT_TRUE (setupFile.replaceWithText ("#PATCH 0\n#NAME Edited\n#OUT_GAIN 3\n"));
    manager.loadSetup();
    AlgoData defaults;
    defaults.setDefaults();
    EXPECT_FLOAT_EQ (manager.algorithmTable.records[0].IN_GAIN, defaults.IN_GAIN);
    EXPECT_FLOAT_EQ (manager.algorithmTable.records[0].OUT_GAIN, 3.0f);
    EXPECT_FLOAT_EQ (manager.algorithmTable.records[5].IN_GAIN, defaults.IN_GAIN) << "records the file leaves out are reset too";

    // The engine takes the reloaded numbers at its next preparation.
    processor.setRateAndBufferSizeDetails (48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    EXPECT_FLOAT_EQ (manager.dspCore.algoData.IN_GAIN, defaults.IN_GAIN);

    // Leaves the factory file for the tests that run after this one in the same process.
    setupFile.deleteFile();
    manager.loadSetup();
}

// The names appear only with a preparation; until then the choices read as numbers counted from 1.
// Typed numbers keep that counting, so "22" selects index 21.
TEST (SetupLoading, PreparationOffersTheAlgorithmNamesToTheHost)
{
    AfxProcessor processor;
    auto* algorithm = processor.parameters.getParameter (ParameterIds::algocombo);
    EXPECT_EQ (algorithm->getText (0.0f, 100), "1");
    processor.setRateAndBufferSizeDetails (48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    EXPECT_EQ (algorithm->getText (0.0f, 100), "Solar_Winds");
    EXPECT_EQ (algorithm->getText (1.0f, 100), "Doubler");
    EXPECT_FLOAT_EQ (algorithm->convertFrom0to1 (algorithm->getValueForText ("22")), 21.0f) << "typed numbers still select";
}
} // namespace
