/*
 * Pins what preparing an engine leaves behind: the delay layout, oscillator steps and phases,
 * filter coefficients, and what survives a second preparation. The fixture's tests set fields of
 * the record first and then prepare, because the core works on the copy it took at that moment.
 * Results are read back from the shared state and from the core, partly through probe(). The tests
 * near the end leave the fixture out and check a bare EmulatorState and the functions that turn a
 * host rate into the engine's rate and ratio.
 */
#include "EngineFixture.h"

#include "dsp/PhaseArithmetic.h"

#include <cstdint>
#include <limits>

using PrepareTest = EngineFixture;

TEST_F(PrepareTest, At48kTheLayoutAndStepsAreTheReferenceOnes)
{
    prepareAt(48000.0f);
    EXPECT_EQ(core->fv, &state);
    EXPECT_EQ(core->inputs, &inputs);
    EXPECT_EQ(core->indexOfEmulator, 0);
    EXPECT_EQ(core->rateRatio, 1.0f);
    EXPECT_EQ(core->poolTotal, 37569u);
    EXPECT_EQ(state.memoryLength, 131072u);
    // Writing starts two below the length, 131072 - 2, the same rule the 16-sample memory further
    // down shows with 14.
    EXPECT_EQ(state.writePos, 131070u);
    for (int j = 0; j < SampleRateReduction::stepCount; ++j)
        EXPECT_EQ(core->sampleRateReduction.probe().steps[j], SampleRateReduction::steps48k[j]) << "entry " << j;

    // A full oscillator turn is 2^32, so a step is the rate in hertz times 2^32 / 48000: 11.71875
    // Hz gives 1048576. The octave-down voice runs backwards at -5.859375 Hz and gives -524288,
    // which is why these steps are compared as signed numbers.
    EXPECT_EQ(state.sawLfos[DspCore::octaveUpSaw].increment, 1048576);
    EXPECT_EQ(state.sawLfos[DspCore::fifthSaw].increment, 522496);
    EXPECT_EQ(state.sawLfos[DspCore::octaveDownSaw].increment, -524288);
    EXPECT_EQ(state.sawLfos[DspCore::cleanSaw].increment, 0);
    // On the same scale 44739 is half a hertz: 0.5 * 2^32 / 48000 = 44739.2, with the fraction
    // dropped.
    EXPECT_EQ(state.triangleLfos[DspCore::mainLeft].increment, 44739u);
    EXPECT_EQ(state.triangleLfos[DspCore::mainRight].increment, 44739u);
    EXPECT_EQ(state.randomLfo.increment, 44739u);
}

// Twice as many samples per second means each phase step must be half as large for the same pitch,
// while the delay memory must be twice as long for the same time.
TEST_F(PrepareTest, At96kIncrementsAndReductionStepsAreHalved)
{
    prepareAt(96000.0f);
    EXPECT_EQ(core->rateRatio, 2.0f);
    EXPECT_EQ(state.memoryLength, 262144u);
    EXPECT_EQ(state.sawLfos[DspCore::octaveUpSaw].increment, 524288);
    EXPECT_EQ(state.sawLfos[DspCore::fifthSaw].increment, 261248);
    EXPECT_EQ(state.sawLfos[DspCore::octaveDownSaw].increment, -262144);
    // The integer division drops the half of an odd entry: entry 36 holds 536870911, so 268435455
    // is expected.
    for (int j = 0; j < SampleRateReduction::stepCount; ++j)
        EXPECT_EQ(core->sampleRateReduction.probe().steps[j], SampleRateReduction::steps48k[j] / 2u) << "entry " << j;
}

// Entry e stands for a renewal rate e semitones below 48 kHz, as a fraction of 2^32: entry 12 is
// half of it, 2147483648. The table itself is checked, so no engine is prepared. The values are
// literal because 36 semitones down is 536870911, one less than 2^29, and a formula would hide
// that difference.
TEST_F(PrepareTest, TheReductionTableKeepsItsKnownEntries)
{
    struct Case
    {
        const char* what;
        int entry;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"entry 0 holds nothing", 0, 0u},
        {"one semitone below 48 kHz", 1, 4053909304u},
        {"an octave below", 12, 2147483648u},
        {"two octaves below", 24, 1073741824u},
        {"three octaves below departs by one", 36, 536870911u},
        {"four octaves below", 48, 268435456u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleRateReduction::steps48k[c.entry], c.expected) << c.what;
}

TEST_F(PrepareTest, BelowTheReferenceRateAStepBeyondThirtyTwoBitsRenewsEverySample)
{
    prepareAt(44100.0f);
    // 45307 Hz cannot be reached at 44.1 kHz: the held pair follows every sample instead of
    // freezing, as a step of 0 would make it.
    EXPECT_EQ(core->sampleRateReduction.probe().steps[1], 4294967295u);
    // The ratio is rounded to single precision before it is widened for the division. Working it
    // out in double from the start could move the truncated result to another integer.
    EXPECT_EQ(core->sampleRateReduction.probe().steps[2], static_cast<std::uint32_t>(3826380858.0 / static_cast<double>(44100.0f / 48000.0f)));
    // Entry 0 holds no step, so it must stay 0 and not be raised to the limit like entry 1.
    EXPECT_EQ(core->sampleRateReduction.probe().steps[0], 0u);
}

// Degrees become a share of 2^32: 90 gives 2^30 and 180 gives 2^31. A full 360 wraps round to 0,
// so it means the same as no offset. The angles differ between left and right, so exchanged
// channels would show.
TEST_F(PrepareTest, PhasesInDegreesBecomeBasePhases)
{
    record.LFO_MAIN_PHASE_L = 66.0f;
    record.LFO_MAIN_PHASE_R = 180.0f;
    record.LFO2_PHASE_L = 360.0f;
    record.LFO2_PHASE_R = 90.0f;
    record.MOD_PHASE_L = 12.0f;
    record.MOD_PHASE_R = 180.0f;
    prepareAt(48000.0f);

    const TriangleLfo& mainL = state.triangleLfos[DspCore::mainLeft];
    // 66 degrees is exactly 787410670.9, but single precision has a spacing of 64 at this size, so
    // the nearest value it can hold is 787410688.
    EXPECT_EQ(mainL.basePhase, 787410688u);
    EXPECT_EQ(mainL.phaseOffset, 787410688u);
    EXPECT_EQ(state.triangleLfos[DspCore::mainRight].basePhase, 2147483648u);
    EXPECT_EQ(state.sineLfos[DspCore::lfo2Left].basePhase, 0u);
    EXPECT_EQ(state.sineLfos[DspCore::lfo2Left].phaseOffset, 0u);
    EXPECT_EQ(state.sineLfos[DspCore::lfo2Right].basePhase, 1073741824u);
    // The expected value comes from the conversion function itself, so this line checks which
    // record field arrives here, while the literals around it check the conversion.
    EXPECT_EQ(state.sineLfos[DspCore::modLeft].phaseOffset, degreesToPhase(12.0f));
    EXPECT_EQ(state.sineLfos[DspCore::modRight].basePhase, 2147483648u);
    // The voice saws start at phases that are none of the six angles set above; 1000000001 lies
    // about 84 degrees into a turn.
    EXPECT_EQ(state.sawLfos[DspCore::octaveUpSaw].phaseOffset, 1000000001u);
    EXPECT_EQ(state.sawLfos[DspCore::fifthSaw].basePhase, 1500000001u);
}

// The numbers differ from one group to the next, so an amplitude or rate taken from the wrong
// field shows up. Preparing at 96 kHz makes the ratio 2, so a step that ignored the sample rate
// would fail too.
TEST_F(PrepareTest, OscillatorAmplitudesAndFixedRatesComeFromTheRecord)
{
    record.CHOIR_DEPTH = 0.0298f;
    record.CHOIR_RATE = 0.366f;
    record.LFO2_AMP = 0.2f;
    record.LFO2_RATE = 0.09f;
    record.MOD_RATE = 0.29296875f;
    record.RV_SIN0R = 19.0f;
    record.RV_SIN0F = 2.25f;
    record.RV_SIN1R = 23.0f;
    record.RV_SIN1F = 1.666f;
    prepareAt(96000.0f);

    struct Case
    {
        const char* what;
        int sine;
        float amplitude;
        std::uint32_t increment;
    };
    // Sine amplitudes are stored divided by 65536. The two LFO2 sides share one amplitude and one
    // rate, and the modulation delay sines have a unit amplitude that this test does not set in
    // the record.
    const Case cases[] = {
        {"reverb modulation 0", DspCore::reverbSine0, 19.0f / 65536.0f, phaseIncrement(2.25f, 2.0f)},
        {"reverb modulation 1", DspCore::reverbSine1, 23.0f / 65536.0f, phaseIncrement(1.666f, 2.0f)},
        {"LFO2 left", DspCore::lfo2Left, 0.2f / 65536.0f, phaseIncrement(0.09f, 2.0f)},
        {"LFO2 right", DspCore::lfo2Right, 0.2f / 65536.0f, phaseIncrement(0.09f, 2.0f)},
        {"modulation delays left", DspCore::modLeft, 1.0f / 65536.0f, phaseIncrement(0.29296875f, 2.0f)},
        {"modulation delays right", DspCore::modRight, 1.0f / 65536.0f, phaseIncrement(0.29296875f, 2.0f)},
        {"choir", DspCore::choirSine, 0.0298f / 65536.0f, phaseIncrement(0.366f, 2.0f)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(state.sineLfos[c.sine].amplitude, c.amplitude) << c.what;
        EXPECT_EQ(state.sineLfos[c.sine].increment, c.increment) << c.what;
    }
    // The main triangles keep a plain amplitude of 1, without the division by 65536 that the sines
    // have.
    EXPECT_EQ(state.triangleLfos[DspCore::mainLeft].amplitude, 1.0f);
    EXPECT_EQ(state.triangleLfos[DspCore::mainRight].amplitude, 1.0f);
}

// Each filter must keep its cutoff in hertz as given and derive its coefficient from the actual
// rate. 44.1 kHz is used because a coefficient worked out for 48 kHz would differ there.
TEST_F(PrepareTest, FixedFiltersTakeTheirFrequenciesFromTheRecord)
{
    record.OUT_kHPF = 720.0f;
    record.OUT_sHPF = -0.5f;
    record.MIX_OCTDN_kLPF = 23999.0f;
    record.MIX_QUINT_kLPF = 804.895f;
    record.MIX_OCT_kLPF = 2724.796f;
    record.RV_LPF = 1200.0f;
    record.LFO_kLPF = 1.5f;
    prepareAt(44100.0f);

    struct Case
    {
        const char* what;
        // A reference, so the loop reads the filter inside the core; the core must outlive the
        // table and does, being a fixture member.
        const OnePoleFilter& filter;
        float frequency;
    };
    // The low-passes are indexed octave down, fifth, octave up. The first cutoff, 23999 Hz, lies
    // above half the sample rate (22050 Hz) and must still be stored unchanged. The DC blocker's
    // 2.1 Hz is not among the fields set above.
    const Case cases[] = {
        {"output shelf", core->outputShelf, 720.0f},
        {"octave-down low-pass", core->voices.probe().lowPasses[0], 23999.0f},
        {"fifth low-pass", core->voices.probe().lowPasses[1], 804.895f},
        {"octave-up low-pass", core->voices.probe().lowPasses[2], 2724.796f},
        {"tank low-pass A", core->reverb.probe().tankLowPasses[0], 1200.0f},
        {"tank low-pass B", core->reverb.probe().tankLowPasses[1], 1200.0f},
        {"modulation low-pass", core->controlStage.probe().modulationLowPass, 1.5f},
        {"DC blocker", core->dcBlocker, 2.1f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.filter.frequency, c.frequency) << c.what;
        EXPECT_EQ(c.filter.coefficient, onePoleCoefficient(c.frequency, 44100.0f)) << c.what;
    }
    EXPECT_EQ(core->outputShelf.shelf, -0.5f);
}

// The values are all different, so two words that changed places would be caught even within one
// filter.
TEST_F(PrepareTest, FilterRecordsTakeEachWordInTheSlotOfItsName)
{
    record.F1_MIX_HPF = 0.25f;
    record.F1_MIX_BPF = 0.75f;
    record.F3_SCALE = 0.6f;
    record.F3_BIAS = -0.1f;
    record.F3_MIX_APF = 0.2f;
    record.F3_MIX_TREMOLO = 0.3f;
    record.F3_BLEND = 0.4f;
    record.F5_Q = 0.05f;
    prepareAt(48000.0f);

    EXPECT_EQ(state.filters[1].MIX_HPF, 0.25f);
    EXPECT_EQ(state.filters[1].MIX_BPF, 0.75f);
    EXPECT_EQ(state.filters[3].SCALE, 0.6f);
    EXPECT_EQ(state.filters[3].BIAS, -0.1f);
    EXPECT_EQ(state.filters[3].MIX_APF, 0.2f);
    EXPECT_EQ(state.filters[3].MIX_TREMOLO, 0.3f);
    EXPECT_EQ(state.filters[3].BLEND, 0.4f);
    EXPECT_EQ(state.filters[5].Q, 0.05f);
    // Nothing above sets this field, so this checks that a default of the record is carried over
    // as well.
    EXPECT_EQ(state.filters[0].MIX_LPF, record.F0_MIX_LPF);
}

// A second preparation returns the voice rates and the detune glide to their starting values but
// leaves the oscillators' positions alone, so they go on from where they stood.
TEST_F(PrepareTest, PrepareResetsTheGlideButKeepsAccumulators)
{
    prepareAt(48000.0f);
    inputs.detuneOn = true;
    inputs.detune = 1.0f;
    for (int i = 0; i < 100; ++i)
        controlStep();
    // These must hold before the second preparation, or the reset checked below would prove
    // nothing: the rate has to have left 11.71875 and the glide has to have left 0.
    ASSERT_GT(core->controlStage.probe().voiceRates[0], 11.71875f);
    ASSERT_GT(core->controlStage.probe().detuneGlide, 0.0f);
    // Arbitrary marks written by hand; finding them unchanged afterwards shows that neither
    // prepare nor allocateMemory clears accumulators.
    state.sawLfos[DspCore::octaveUpSaw].accumulator = 12345u;
    state.triangleLfos[DspCore::mainLeft].accumulator = 777u;

    prepareAt(48000.0f);
    EXPECT_EQ(core->controlStage.probe().voiceRates[0], 11.71875f);
    EXPECT_EQ(core->controlStage.probe().voiceRates[1], 5.839348f);
    EXPECT_EQ(core->controlStage.probe().voiceRates[2], -5.859375f);
    EXPECT_EQ(core->controlStage.probe().detuneGlide, 0.0f);
    EXPECT_EQ(state.sawLfos[DspCore::octaveUpSaw].accumulator, 12345u);
    EXPECT_EQ(state.triangleLfos[DspCore::mainLeft].accumulator, 777u);
}

TEST_F(PrepareTest, TheEngineKeepsItsOwnCopyOfTheRecord)
{
    record.LFO_MAIN_MIN = 0.5f;
    record.LFO_MAIN_MAX = 4.0f;
    // Called directly because the algorithm number matters here, and prepareAt passes 0. No delay
    // memory is allocated, which is enough as no sample is run.
    core->prepare(state, inputs, record, 7, 48000.0f);
    EXPECT_EQ(core->algorithmInUse, 7);
    EXPECT_EQ(core->lfoMainRange().min, 0.5f);
    EXPECT_EQ(core->lfoMainRange().max, 4.0f);

    // Selecting another record changes nothing until the next preparation.
    record.LFO_MAIN_MIN = 3.0f;
    EXPECT_EQ(core->algoData.LFO_MAIN_MIN, 0.5f);
}

// Preparing one engine twice must give the same result as preparing another once, so nothing may
// build up from one preparation to the next.
TEST_F(PrepareTest, TwoPreparationsAtOneRateAgree)
{
    prepareAt(48000.0f);
    DspCore other;
    EmulatorState otherState;
    // The second engine has a state of its own but shares the inputs and the record. Its delay
    // memory is not allocated, since the layout compared below belongs to the core.
    other.prepare(otherState, inputs, record, 0, 48000.0f);
    prepareAt(48000.0f);

    for (int i = 0; i < DspCore::memoryCount; ++i)
    {
        EXPECT_EQ(core->delayMemory.region(i).start, other.delayMemory.region(i).start);
        EXPECT_EQ(core->delayMemory.region(i).end, other.delayMemory.region(i).end);
    }
    for (int k = 0; k < EmulatorState::sawCount; ++k)
        EXPECT_EQ(state.sawLfos[k].increment, otherState.sawLfos[k].increment);
    for (int k = 0; k < EmulatorState::sineCount; ++k)
        EXPECT_EQ(state.sineLfos[k].increment, otherState.sineLfos[k].increment);
    EXPECT_EQ(core->outputShelf.coefficient, other.outputShelf.coefficient);
    EXPECT_EQ(core->voices.probe().lowPasses[1].coefficient, other.voices.probe().lowPasses[1].coefficient);
}

// A new state already holds neutral values before an engine is prepared on it: gains of 1 leave
// levels alone, and the random source starts from 1. The memory pointer stays null until
// allocateMemory is called.
TEST(EmulatorStateTest, StartsWithUnitGainsOpenFiltersAndASeededRandomSource)
{
    EmulatorState state;
    for (const SineLfo& sine : state.sineLfos)
        EXPECT_EQ(sine.gain, 1.0f);
    for (const SawLfo& saw : state.sawLfos)
        EXPECT_EQ(saw.gain, 1.0f);
    for (const TriangleLfo& triangle : state.triangleLfos)
        EXPECT_EQ(triangle.gain, 1.0f);
    for (const SvfState& filter : state.filters)
        EXPECT_EQ(filter.Q, 0.5f);
    EXPECT_EQ(state.randomState, 1u);
    EXPECT_EQ(state.memory, nullptr);
}

// Allocation also clears the working values of the signal chain, not just the delay memory. Both
// are set to 1 beforehand, so finding 0 shows that they were cleared and not merely zero from the
// start.
TEST(EmulatorStateTest, MemoryIsAllocatedClearedAndWrittenFromTheTop)
{
    EmulatorState state;
    state.workL = 1.0f;
    state.DACR = 1.0f;
    state.allocateMemory(16);
    EXPECT_EQ(state.memoryLength, 16u);
    EXPECT_EQ(state.writePos, 14u);
    EXPECT_EQ(state.workL, 0.0f);
    EXPECT_EQ(state.DACR, 0.0f);
    for (std::uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(state.memory[i], 0.0f);

    // clearMemory is the second way to get silence: it zeroes the contents of the memory already
    // allocated.
    state.memory[3] = 2.0f;
    state.clearMemory();
    EXPECT_EQ(state.memory[3], 0.0f);
}

// 4000 Hz is the lowest rate taken as it is; 3999 Hz, zero, negative rates and NaN are replaced by
// 48 kHz.
TEST(SampleRateTest, RatesBelow4000OrNoNumberRunAsAt48k)
{
    struct Case
    {
        const char* what;
        float hostRate;
        float expectedRate;
    };
    const Case cases[] = {
        {"48 kHz", 48000.0f, 48000.0f},
        {"96 kHz", 96000.0f, 96000.0f},
        {"44.1 kHz", 44100.0f, 44100.0f},
        {"4800 Hz", 4800.0f, 4800.0f},
        {"4400 Hz", 4400.0f, 4400.0f},
        {"4000 Hz, the lowest that runs as it is", 4000.0f, 4000.0f},
        {"3999 Hz", 3999.0f, 48000.0f},
        {"0 Hz", 0.0f, 48000.0f},
        {"a negative rate", -44100.0f, 48000.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 48000.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engineSampleRate(c.hostRate), c.expectedRate) << c.what;
        // The ratio must follow the replaced rate, not the host's: 0 Hz gives 48000 / 48000 = 1,
        // where the raw rate would give a ratio of 0.
        EXPECT_EQ(rateRatioFor(c.hostRate), c.expectedRate / 48000.0f) << c.what;
    }
}

// The engine and its state take one ratio from the one rule, whatever rate they are prepared at.
TEST_F(PrepareTest, TheEngineAndItsStateAgreeOnTheRatio)
{
    // The same engine is prepared again for each rate, so changes from a replaced rate to a real
    // one are covered. A NaN that slipped through would fail the comparisons, as NaN does not
    // equal itself.
    for (float rate : {4400.0f, 3999.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 44100.0f})
    {
        prepareAt(rate);
        EXPECT_EQ(core->rateRatio, rateRatioFor(rate)) << rate << " Hz";
        EXPECT_EQ(state.rateRatio, rateRatioFor(rate)) << rate << " Hz";
        // The region's size must come from the engine's rate as well; scaling by the host's rate
        // would give a different length for 3999 Hz.
        EXPECT_EQ(core->delayMemory.region(DspCore::voiceMemory).size,
                  scaledLength(core->delayMemory.region(DspCore::voiceMemory).nominalLength, engineSampleRate(rate)))
            << rate << " Hz";
    }
}
