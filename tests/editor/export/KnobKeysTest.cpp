/*
 * Checks how preset values become the numbers and lines of the pedal's knob file. A parameter
 * identifier is looked up first; the key found names a conversion, and that conversion turns the
 * stored value into the written integer. Separate tests cover the tabs after a key, the beat
 * length in samples and the choice between Sync and the other clocks. Values that are out of
 * range, infinite or not a number are included throughout, since a preset file can be edited by
 * hand.
 */
#include "editor/export/KnobKeys.h"

#include "core/state/StateTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
const float infinity = std::numeric_limits<float>::infinity();
// Compares unequal to everything, itself included, so it slips through plain range checks and
// needs its own case in the tables below.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

struct Case
{
    const char* what;
    const juce::String& parameter;
    float value;
    int32_t expected;
};
} // namespace

// Percent parameters are scaled by 1023 / 100 and truncated: mix 50 gives 511.5 and so 511, and
// freq 25.48828125 gives 260.7 and so 260. Time runs from 0 to 1 and is scaled by 1023. The vol
// curve is not a straight line: one through 1.0 and 3.98 would give about 341 at 2.0, where 423 is
// expected.
TEST (KnobKeys, ConvertPresetValuesAsThePedalReadsThem)
{
    // The scalecombo value is held to 32 bits, truncated and then wrapped over 11 entries, in that
    // order: 16 becomes 5 and gives 442, like x1. Negative values do not wrap but take the first
    // entry. Holding has to come before the conversion to an integer, because C++ leaves the
    // result undefined when a float does not fit.
    const Case cases[] = {
        { "freq of the worked example", ParameterIds::freq, 25.48828125f, 260 },
        { "reso of the worked example", ParameterIds::reso, 71.97265625f, 736 },
        { "depth of the worked example", ParameterIds::depth, 51.953125f, 531 },
        { "dk of the worked example", ParameterIds::dk, 99.90234375f, 1022 },
        { "mix of the worked example", ParameterIds::mix, 60.83984375f, 622 },
        { "time of the worked example", ParameterIds::time, 0.07910156f, 80 },
        { "detune of the worked example", ParameterIds::detune, 99.90234375f, 1022 },
        { "mix 100", ParameterIds::mix, 100.0f, 1023 },
        { "mix 50", ParameterIds::mix, 50.0f, 511 },
        { "time 1", ParameterIds::time, 1.0f, 1023 },
        { "vol 1.0", ParameterIds::vol, 1.0f, 0 },
        { "vol 2.0", ParameterIds::vol, 2.0f, 423 },
        { "vol 3.98", ParameterIds::vol, 3.98f, 1017 },
        { "vol below its range is held at 0", ParameterIds::vol, 0.25f, 0 },
        { "vol negative is held at 0", ParameterIds::vol, -4.0f, 0 },
        { "scalecombo 0 (1/32)", ParameterIds::scalecombo, 0.0f, 2 },
        { "scalecombo 5 (x1)", ParameterIds::scalecombo, 5.0f, 442 },
        { "scalecombo 10 (x32)", ParameterIds::scalecombo, 10.0f, 1022 },
        { "scalecombo 3.9 truncated", ParameterIds::scalecombo, 3.9f, 201 },
        { "scalecombo 11 wraps to the first", ParameterIds::scalecombo, 11.0f, 2 },
        { "scalecombo 16 wraps", ParameterIds::scalecombo, 16.0f, 442 },
        { "scalecombo -1 takes the first", ParameterIds::scalecombo, -1.0f, 2 },
        { "scalecombo -1e30 takes the first", ParameterIds::scalecombo, -1e30f, 2 },
        { "scalecombo beyond 32 bits is held to the top", ParameterIds::scalecombo, 1e30f, 7 }, // 2147483647 % 11 is 1
        { "clockcombo Manual", ParameterIds::clockcombo, 0.0f, 0 },
        { "clockcombo Tap", ParameterIds::clockcombo, 1.0f, 1 },
        { "clockcombo Sync is written like Tap", ParameterIds::clockcombo, 2.0f, 1 },
        { "beatcombo 2", ParameterIds::beatcombo, 2.0f, 2 },
        { "freq beyond 32 bits is held to the top", ParameterIds::freq, 1e30f, int32Max },
        { "freq below 32 bits is held to the bottom", ParameterIds::freq, -1e30f, int32Min },
        { "infinite time is held to the top", ParameterIds::time, infinity, int32Max },
        { "a non-number gives 0", ParameterIds::mix, notANumber, 0 },
        { "a small negative percent truncates toward zero", ParameterIds::stereo, -0.05f, 0 },
    };

    for (const auto& c : cases)
    {
        const auto* key = KnobKeys::find (c.parameter);
        // A parameter without a key gives a null pointer, so this has to stop the test before the
        // key is used.
        ASSERT_NE (key, nullptr) << c.what;
        EXPECT_EQ (KnobKeys::writtenValue (key->conversion, c.value), c.expected) << c.what;
    }
}

TEST (KnobKeys, OnlyTheThirteenKnobParametersGiveLines)
{
    // These parameters belong to the plug-in's state but have no line in the knob file; find tells
    // the caller so with a null pointer.
    for (const auto* id : { &ParameterIds::bp, &ParameterIds::algocombo, &ParameterIds::mixlock, &ParameterIds::detuneon,
                            &ParameterIds::ramdomBtn, &ParameterIds::resetlfo, &ParameterIds::tap })
        EXPECT_EQ (KnobKeys::find (*id), nullptr) << *id;
    EXPECT_EQ (KnobKeys::find ("FREQ"), nullptr) << "identifiers are matched exactly";
}

// With tab stops every 8 columns the values line up at column 16. A key of 7 characters such as
// #SwBeat needs one tab to reach column 8 and another to reach 16, while #TapMode, with 8, gets
// there with one.
TEST (KnobKeys, KeysShorterThanATabStopTakeTwoTabs)
{
    EXPECT_EQ (KnobKeys::tabsAfter ("#Pot1"), "\t\t");
    EXPECT_EQ (KnobKeys::tabsAfter ("#SwBeat"), "\t\t");
    EXPECT_EQ (KnobKeys::tabsAfter ("#TapMode"), "\t");
    EXPECT_EQ (KnobKeys::tabsAfter ("#PotCtrl5"), "\t");
}

// The length is 48000 divided by the rate in beats per second, truncated: 120 beats per minute is
// a rate of 2 and gives 24000.
TEST (KnobKeys, BeatLengthInSamplesAt48kHz)
{
    struct RateCase
    {
        const char* what;
        double rate;
        int32_t expected;
    };
    // A rate of 0 is replaced before the division. Tiny rates give quotients far beyond 32 bits,
    // so they are held to the end that matches their sign.
    const RateCase cases[] = {
        { "the worked example's tap", 6.32161201, 7593 },
        { "one tap a second", 1.0, 48000 },
        { "Sync at 120 beats per minute", 120.0 / 60.0, 24000 },
        { "a rate of 0 counts as half a second", 0.0, 24000 },
        { "a rate that is not a number counts like 0", std::numeric_limits<double>::quiet_NaN(), 24000 },
        { "a tiny rate is held to the top", 1e-300, int32Max },
        { "a negative tiny rate is held to the bottom", -1e-300, int32Min },
        { "an infinite rate gives 0", std::numeric_limits<double>::infinity(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (KnobKeys::beatLengthInSamples (c.rate), c.expected) << c.what;
}

// Sync exactly where the plug-in plays Sync for the same stored value: its clock selector takes the
// nearest choice, so a hand-edited 1.5 is Sync and 1.2 is Tap.
TEST (KnobKeys, SyncWhereThePluginPlaysSync)
{
    struct SyncCase
    {
        float stored;
        bool sync;
    };
    // The border lies at 1.5, with 1.49 just below it. Values past the last choice, such as 2.5
    // and 1e30, still count as Sync, and negative ones do not.
    const SyncCase cases[] = {
        { -1.0f, false }, { 0.0f, false },   { 1.0f, false },     { 1.2f, false },    { 1.49f, false },
        { 1.5f, true },   { 1.7f, true },    { 2.0f, true },      { 2.5f, true },     { 1e30f, true },
        { infinity, true }, { -infinity, false }, { notANumber, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (KnobKeys::followsHostTempo (c.stored), c.sync) << c.stored;

        // A stored value that is no finite number keeps the plug-in's clock as it was, and the
        // export's reader passes over it (the slot block's tests).
        if (! std::isfinite (c.stored))
            continue;
        // A new processor for each case, so that the clock source left by one value cannot make
        // the next one pass.
        AfxProcessor processor;
        StateTest::restore (processor, StateTest::stateWith ("<PARAM id=\"clockcombo\" value=\"" + juce::String (c.stored) + "\"/>"));
        // The same expectation is applied to the processor's own clock source. If the selector's
        // rounding changed, this would fail even though the export's rule above still held.
        EXPECT_EQ (processor.manager.engineInputs.clockSource.load() == clockSync, c.sync) << c.stored << " as the plug-in plays it";
    }
}
