/*
 * Renders a fixed input through each factory record in five settings and compares a 64-bit
 * checksum of the output with a stored table. Each setting is rendered twice, sample by sample and
 * in runs, and the two must agree before the first is compared. Records and table rows are matched
 * by position, and the name is checked to reveal a shifted order. With the environment variable
 * set, the rows are printed in place of the comparison.
 */
#include "FactorySetupRecords.h"
#include "GoldenSignal.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// The engine's output for every factory algorithm, pinned bit for bit. Work on the engine's speed
// must leave every checksum as it is; a change of the sound itself changes them on purpose.
//
// To regenerate deliberately, after convincing yourself that the new output is the right one:
//     VETRA_PRINT_GOLDEN=1 tests/vetra_dsp_tests --gtest_filter='GoldenOutput.*'
// prints the table rows in source form instead of checking them; paste them over the old ones.

namespace
{
// One row of the table, also used for the measured values so that both sides have the same shape.
// The first three sums use the default knobs at three rates; the last two vary the knobs at 48
// kHz, first set differently and then moving during the run.
struct Case
{
    const char* what; // the record's name in the factory setup file
    std::uint64_t at44k1;
    std::uint64_t at48k;
    std::uint64_t at96k;
    std::uint64_t movedKnobsAt48k;
    std::uint64_t automatedAt48k;
};

// In the order of the factory setup file's patches.
const Case cases[] = {
    {"Solar_Winds", 0x3b5b41d29db30c36ull, 0x90a4b0bdf735de55ull, 0x6b386d79a4cac995ull,
     0xbfd5ae930203f852ull, 0x43ada4d7cfd0caf4ull},
    {"Octave_Cathedral", 0x786c8814d0871a09ull, 0xddd00a976cd8cf0bull, 0xe9d7cbf1fc589e0eull,
     0x2a30011e5d14515dull, 0xc21131eacc6c196cull},
    {"Sub_Drone", 0x9bbf19f9eb2986acull, 0xa5e2d988b8b53f08ull, 0x3d760ac9fcbe4effull,
     0x202b36f1e513156eull, 0xca81447df7486be8ull},
    {"Fifth_Choir", 0x8e29d5013f2bc5c0ull, 0x30bdccc3eaebbb4bull, 0xa9fb27148bc17cc3ull,
     0x90d1c8b1d36df53dull, 0xc927066705786c44ull},
    {"Frozen_Lake", 0xfb8aaaf314345417ull, 0x8f4a8d333463937bull, 0x6d8240d89cfa60b1ull,
     0x39d4284d799d4530ull, 0x0441c956e051d637ull},
    {"Wah_Cavern", 0x08f5ac3492a652bdull, 0xc00cc8a3ac6b8e70ull, 0xc642133f81b5208aull,
     0x7a34d708ce595136ull, 0xbbff34839cb9c491ull},
    {"Notch_Garden", 0x94d385497203865bull, 0x7a59e322d7980737ull, 0x837a122bcfdccedbull,
     0x319f0383d1d5ce36ull, 0xee8f4aaf4d560620ull},
    {"Detune_Shimmer", 0xfdbc3de74cdda65cull, 0xea2f984c9b57ad1eull, 0x68280078d2518ca1ull,
     0x08b87286fa0b1ff0ull, 0xb6732ab46da6cb30ull},
    {"Lo_Fi_Cloud", 0x7992e7e20bd23738ull, 0x730efa5b76f570dbull, 0xff9e99a16b6efd57ull,
     0x8200ebfb380fb5c5ull, 0xce7ac744f4b8cd4cull},
    {"Random_Steps", 0x2f5adef139a74f66ull, 0xe373eefa3fef94eaull, 0xb4d88e76f03fda88ull,
     0x7efb4ecc48e6c93aull, 0x1c04ffee2e7a13d4ull},
    {"Deep_Space", 0x7e849625a4ae249eull, 0xc8bc76d8be1b4493ull, 0xaae4a911651309c5ull,
     0x39683b7f599c0a64ull, 0xd5e2238da5abe2a6ull},
    {"Chorus", 0x1dee3867eeb5c163ull, 0xe43c3028282d6769ull, 0x0c2e31ad777b0a25ull,
     0xb58d64b4c0a69432ull, 0xf09615dfdcbe569dull},
    {"Flanger", 0xc90ecce1acecbd0eull, 0x3c4c682415dc7cf4ull, 0xfed5f9aa9ed80bdaull,
     0x764dc657a044bf62ull, 0x6d1cf633d5c69b10ull},
    {"Vibrato", 0x7947e09f69d6fd3eull, 0xfcdb15710d1b0c17ull, 0x950cdff6e3630586ull,
     0x1cc98f13eb0bb21dull, 0x2649588cc77b6133ull},
    {"Tremolo", 0x8ab52a02d2fd7f70ull, 0xf93317d411477b31ull, 0x6674bf0a878f2a66ull,
     0x30153e79ad930a51ull, 0xed870a1a52be9424ull},
    {"Auto_Wah", 0x81e3842ba6f0158eull, 0x157236636182e9e0ull, 0x4045ff22a8ca42ddull,
     0xbb7fa0c21f3182c5ull, 0x701e2ac2ff242e86ull},
    {"Phaser", 0x0827a31728a94147ull, 0xc5195e998912250bull, 0x25c690aa773e69beull,
     0xc057f0432c7d2603ull, 0x95fa5aba47facbdaull},
    {"Overdrive", 0xabf75b569e1f916bull, 0x3921b203260a92d6ull, 0x9538d856168a7e12ull,
     0x77ebc97b3d8e4e02ull, 0x36bb4cc88d813ab1ull},
    {"Saw_Tremolo", 0x5d098f9d0a90028full, 0x1aa61a8f1658e1b0ull, 0x3eebc24b8e46915full,
     0x13819df4f07e6ec2ull, 0x3abfbfc565c8d715ull},
    {"Bit_Crusher", 0xe38052b1d6ff2c37ull, 0x9ecbc0de4bb3f178ull, 0x9cbc07f5920908f1ull,
     0xb988b4fda7d69252ull, 0xa0de505d95865549ull},
    {"Octave_Fuzz", 0xe1b066f33dda3cf6ull, 0x7c3d90cc9a17aab7ull, 0xb0538d02404afcdeull,
     0x172000383c109796ull, 0x6c30ad9efb395f10ull},
    {"Doubler", 0x1f6e384a2e3c3a97ull, 0xbe60c3d918a22e4cull, 0xdeb3cc164ce0d28cull,
     0x6114ec2e47f18720ull, 0xc7a9adf6ce4f5932ull},
};

bool printing()
{
    // Only the variable's presence counts, so setting it to 0 or to nothing still prints and skips
    // the comparison.
    return std::getenv("VETRA_PRINT_GOLDEN") != nullptr;
}

// The engine's output sample by sample; and, for the record, the same run the processor's way,
// which must give the same bits.
std::uint64_t checksum(const AlgoData& record, float sampleRate, const GoldenSignal::Knobs& knobs,
                       bool automated = false)
{
    // The input has the same 48000 samples at each rate, so it lasts half a second at 96 kHz. Its
    // bits do not depend on the sample rate, only the engine's do.
    std::vector<float> inL, inR;
    GoldenSignal::make(inL, inR);
    std::uint64_t sums[2] {};
    // The first pass calls the engine once per sample, the second splits the signal chain into
    // first and second halves over short runs.
    for (const bool inRuns : {false, true})
    {
        std::vector<float> outL(inL.size()), outR(inR.size());
        // A new rig for each pass, so that both start from the same state; delay contents left by
        // the first pass would make the second differ.
        auto rig = std::make_unique<SignalChainRig>();
        rig->record = record;
        GoldenSignal::setKnobs(rig->inputs, knobs);
        rig->prepareAt(sampleRate);
        // The run length is asked for only after preparing, because it depends on the record the
        // engine now holds.
        if (inRuns)
            GoldenSignal::runInRuns(*rig, inL.data(), inR.data(), outL.data(), outR.data(), GoldenSignal::length,
                                    rig->core.safeRunLength(), automated);
        else
            GoldenSignal::run(*rig, inL.data(), inR.data(), outL.data(), outR.data(), GoldenSignal::length, automated);
        sums[inRuns ? 1 : 0] = GoldenSignal::checksumOf(outL, outR);
    }
    // EXPECT is used because gtest's ASSERT returns without a value and cannot stand in a function
    // that returns one. The sample-by-sample sum is the one handed back for the table.
    EXPECT_EQ(sums[1], sums[0]) << record.name << " at " << sampleRate << " Hz: the processor's way differs";
    return sums[0];
}
} // namespace

TEST(GoldenOutput, EveryFactoryAlgorithmAtEachRateAndUnderAutomationIsBitIdentical)
{
    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    // A setup file that cannot be opened leaves the count at 0 and fails here, so missing records
    // cannot pass as a successful check.
    ASSERT_EQ(named, FactorySetupRecords::recordCount);

    for (size_t i = 0; i < records.size(); ++i)
    {
        const AlgoData& record = records[i];
        // The name is a pointer into the record, which stays valid because the records outlive the
        // row. Together the five checksums render the record ten times.
        const Case actual {record.name.c_str(), checksum(record, 44100.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 48000.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 96000.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 48000.0f, GoldenSignal::movedKnobs),
                           checksum(record, 48000.0f, GoldenSignal::defaultKnobs, true)};
        // Printing comes before the row is looked up, so a table that is still too short for the
        // records can be printed in full.
        if (printing())
        {
            // Sixteen digits with leading zeros keep the columns even, and PRIx64 gives the right
            // format for a 64-bit value on each platform.
            std::printf("    {\"%s\", 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull,\n"
                        "     0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n",
                        actual.what, actual.at44k1, actual.at48k, actual.at96k, actual.movedKnobsAt48k,
                        actual.automatedAt48k);
            continue;
        }
        // This must stop the test, since the next line would otherwise read past the end of the
        // table.
        ASSERT_LT(i, std::size(cases)) << "no golden row for " << record.name;
        const Case& expected = cases[i];
        EXPECT_EQ(record.name, expected.what) << "row " << i;
        // The remaining checks do not stop at a mismatch, so one run shows which settings changed:
        // a difference only under automation points at a value that failed to follow its knob.
        EXPECT_EQ(actual.at44k1, expected.at44k1) << expected.what << " at 44.1 kHz";
        EXPECT_EQ(actual.at48k, expected.at48k) << expected.what << " at 48 kHz";
        EXPECT_EQ(actual.at96k, expected.at96k) << expected.what << " at 96 kHz";
        EXPECT_EQ(actual.movedKnobsAt48k, expected.movedKnobsAt48k) << expected.what << ", moved knobs, 48 kHz";
        EXPECT_EQ(actual.automatedAt48k, expected.automatedAt48k) << expected.what << ", automated, 48 kHz";
    }
}
