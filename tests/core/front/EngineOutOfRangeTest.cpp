/*
 * Checks what happens when the engine's numbers leave the float range: the output falls back to
 * the dry signal, stays finite throughout, and the wet signal returns only once the engine has
 * been prepared again. The fixture plants one absurd record and run() checks each sample while it
 * measures the wet share. One test recovers by selecting another algorithm, the other by repairing
 * the record and preparing the processor.
 */
#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
namespace P = ParameterIds;

constexpr int brokenAlgorithm = 5;
// Long enough for a selection made at idle to fade out, prepare and fade in again.
constexpr int fullCycle = 2003;

// A processor whose setup record 5 carries a reverb output gain that overflows the float range as
// soon as the control stage scales it: what a hand-edited setup file with an absurd value gives.
struct BrokenRecordProcessor
{
    BrokenRecordProcessor()
    {
        setParametersToDefaults (processor);
        setPlainValue (processor, P::mix, 50.0f);
        setPlainValue (processor, P::dk, 100.0f);
        auto& table = processor.manager.algorithmTable;
        // Still a finite float, as the largest is about 3.4e38, but a factor of 1.2 already takes
        // it past the limit.
        table.records[brokenAlgorithm].RV_OUT_GAIN = 3.0e38f;
        table.publishRecords();

        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        auto& smoothing = processor.manager.smoothing;
        smoothing.refresh();
        for (auto& entry : smoothing.entries)
            entry.current = entry.target;
        run (fullCycle);
    }

    void select (int algorithm)
    {
        setPlainValue (processor, P::algocombo, (float) algorithm);
        run (fullCycle);
    }

    // Processes a sine; returns the largest distance from the dry half that X-MIX 50 leaves.
    float run (int samples)
    {
        float largestWetShare = 0.0f;
        for (int i = 0; i < samples; ++i)
        {
            const float input = 0.5f * std::sin (0.01f * (float) i);
            processor.manager.processSample (input, input);
            const float left = processor.manager.outputLeft;
            EXPECT_TRUE (std::isfinite (left) && std::isfinite (processor.manager.outputRight));
            largestWetShare = std::max (largestWetShare, std::abs (left - 0.5f * input));
        }
        return largestWetShare;
    }

    AfxProcessor processor;
};
} // namespace

TEST (EngineOutOfRange, PlaysDryUntilAnotherAlgorithmStartsTheEngineAfresh)
{
    BrokenRecordProcessor p;
    auto& manager = p.processor.manager;
    EXPECT_GT (p.run (4800), 0.01f) << "algorithm 0 adds its wet share";

    p.select (brokenAlgorithm);
    EXPECT_TRUE (manager.engineOutOfRange);
    // Exactly 0, not merely small: a single wet sample or any gain reduction by the limiter would
    // show.
    EXPECT_EQ (p.run (4800), 0.0f) << "only the dry half of the mix is left, the limiter untouched";
    // Only a not-a-number differs from itself.
    EXPECT_EQ (manager.limiter.envelopeL, manager.limiter.envelopeL) << "no not-a-number in the limiter";

    p.select (0);
    EXPECT_FALSE (manager.engineOutOfRange);
    EXPECT_GT (p.run (4800), 0.01f) << "the engine plays again, every carried value cleared";
    EXPECT_TRUE (std::isfinite (manager.dspCore.reverb.probe().volume));
}

TEST (EngineOutOfRange, APreparationStartsTheEngineAfreshToo)
{
    BrokenRecordProcessor p;
    p.select (brokenAlgorithm);
    ASSERT_TRUE (p.processor.manager.engineOutOfRange);

    p.processor.manager.algorithmTable.records[brokenAlgorithm].RV_OUT_GAIN = 1.0f;
    p.processor.manager.algorithmTable.publishRecords();
    // The flag must fall here, before any sample runs and without a new selection.
    p.processor.prepareToPlay (48000.0, 512);
    EXPECT_FALSE (p.processor.manager.engineOutOfRange);
    p.run (fullCycle);
    EXPECT_GT (p.run (4800), 0.01f);
}
