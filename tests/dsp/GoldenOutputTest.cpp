/*
 * Renders every record of the factory setup file under five conditions, reduces each output to a
 * 64-bit checksum and compares the five with the table row at the same index. Each checksum comes
 * from two passes over the same input, one sample by sample and one in runs, which must agree with
 * each other before the table is consulted. Rows are matched by position, so the table has to
 * follow the order of the records in the file. With the printing variable set, the rows are
 * written out and the table is not read.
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
// One table row. The first three sums use the default knobs at three rates, the fourth moves the
// knobs, and the fifth automates a run that starts from the default ones. Rows are filled by
// position, here, in the test and in the printed form, so reordering the members means changing
// all three.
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
    {"Octave_Cathedral", 0x76d9d86ab1fa00c2ull, 0x2c9d63641ed96397ull, 0xce057d592782b4a4ull,
     0x87fe251b42ba62a8ull, 0x6f8c2e3ad699b397ull},
    {"Sub_Drone", 0xf006d2b47f3fd677ull, 0xd676a5443886aee2ull, 0x747f6d035e0dcf8dull,
     0x653da0af93626235ull, 0x08baf4f8d150e15cull},
    {"Fifth_Choir", 0x13c6318a61ab99b3ull, 0xd5905482d808603eull, 0x782fbb642cc6c9abull,
     0xa3f8413586c943bfull, 0x464b83ebdd22841eull},
    {"Frozen_Lake", 0x8fe7404ce59d7ccfull, 0x84f58cefceac57ffull, 0x8ef15f6c43cf2459ull,
     0xdc2a74f14736a473ull, 0xaa11d3125525d30aull},
    {"Wah_Cavern", 0x0500842869852de8ull, 0xc719d29c48d1ff1eull, 0xe0b67136f57acf61ull,
     0x5f9edd072f441d3bull, 0x0bae26d0d2755437ull},
    {"Notch_Garden", 0xca93b00d008b1a7full, 0x4a2236700667cf0bull, 0x9fa1d0fd7a14d7c3ull,
     0x0dfd503806b44f47ull, 0xd8b9c04f41748c68ull},
    {"Detune_Shimmer", 0xe34a9d8ad023b6cbull, 0xb9dd5f9d306c7ef0ull, 0xf1435f78d8bc97f1ull,
     0x0712c6c3e2c37267ull, 0x267b2d5aab1fdf9aull},
    {"Lo_Fi_Cloud", 0x3676805e977f493dull, 0x84d4ec1aceac0af1ull, 0xbec6bc790f2f9f5eull,
     0xb39de38ba1cecbffull, 0xca200dc42ed52280ull},
    {"Random_Steps", 0x72d527475f551795ull, 0x5d1eea5d81294f0cull, 0x7c26d2765dfa60ccull,
     0xdd81241f5a3bb506ull, 0x2dc481784a03218eull},
    {"Deep_Space", 0x10581a8ad00400beull, 0x92cce27c23582751ull, 0xa06d71dd2c4ba910ull,
     0x3b25779e871ce794ull, 0xa0a1d9e940a2c593ull},
    {"Chorus", 0x7e97bf6c2288de91ull, 0xd61b1dd0e6a7c428ull, 0xdc4662c479ac5ec1ull,
     0xdf922cd1f090a7ebull, 0x83c49776e6ad3d0bull},
    {"Flanger", 0xde58df53d682910eull, 0x72a1bea037276198ull, 0xb10de0ca6b79d245ull,
     0xf2d8570459f5da45ull, 0x84f68c09f6d81dcfull},
    {"Vibrato", 0x9ff8332df458ab26ull, 0xe65a3857f74e8dabull, 0xd87c01117eb050f2ull,
     0x7c41b38942c33d66ull, 0xc03c4b1f9a9d020eull},
    {"Tremolo", 0xaa208d54457aadc2ull, 0xa2a7634df33f69cdull, 0xd078875254719f91ull,
     0x75df6266db2f073cull, 0x37ad7fd91f0a39e8ull},
    {"Auto_Wah", 0xf14e030fb935d6dcull, 0x5ae0e518e3843900ull, 0xbfcab06df0a331a9ull,
     0x018d1b58c9894cc5ull, 0xef14fd305b352ceeull},
    {"Phaser", 0x8a9b068a2d06e1edull, 0xf1ac6410ddc39ad2ull, 0x3d421251c2c94919ull,
     0xf740b82b88d52e63ull, 0xdbc63e49d1db16c6ull},
    {"Overdrive", 0x9f7b739a3cf3175full, 0xc43068c567c68ab7ull, 0x8698f7ce6dd8a75cull,
     0xb011e77bce2a8acbull, 0x0250c1de890575fdull},
    {"Saw_Tremolo", 0xe16b48f6a95e8d07ull, 0x40d3f81f261e54ebull, 0x6a5dd19f93c638f3ull,
     0xe46c4ba6eebd26e2ull, 0x98fd3d1f49f00cc7ull},
    {"Bit_Crusher", 0x96703e8b8c777ef2ull, 0x0d185f3a984eecf0ull, 0x6996d8208de396b6ull,
     0x2b0a635b82e42319ull, 0x48f5726a21cfca87ull},
    {"Octave_Fuzz", 0x3c5ecdf027e678a8ull, 0xdc59fa57bd5ff04full, 0xb231dca3e8a2b1efull,
     0x477a7b439c168cc9ull, 0x4b24308ce3cadd8full},
    {"Doubler", 0x1f6e384a2e3c3a97ull, 0xbe60c3d918a22e4cull, 0xdeb3cc164ce0d28cull,
     0x6114ec2e47f18720ull, 0xc7a9adf6ce4f5932ull},
};

// Only the variable's presence counts: setting it to 0 turns printing on too.
bool printing()
{
    return std::getenv("VETRA_PRINT_GOLDEN") != nullptr;
}

// The engine's output sample by sample; and, for the record, the same run the processor's way,
// which must give the same bits.
std::uint64_t checksum(const AlgoData& record, float sampleRate, const GoldenSignal::Knobs& knobs,
                       bool automated = false)
{
    // The input is made without reference to the sample rate, so a record gets the same samples at
    // 44.1 kHz as at 96 kHz.
    std::vector<float> inL, inR;
    GoldenSignal::make(inL, inR);
    // Index 0 holds the sum of the sample-by-sample pass, index 1 that of the pass in runs.
    std::uint64_t sums[2] {};
    for (const bool inRuns : {false, true})
    {
        std::vector<float> outL(inL.size()), outR(inR.size());
        // A new rig for each pass: state left over from the first would change the second's bits.
        auto rig = std::make_unique<SignalChainRig>();
        rig->record = record;
        GoldenSignal::setKnobs(rig->inputs, knobs);
        // The record and the knobs are in place before this call, and the run length is asked for
        // after it, once the rig is prepared for this record and rate.
        rig->prepareAt(sampleRate);
        if (inRuns)
            GoldenSignal::runInRuns(*rig, inL.data(), inR.data(), outL.data(), outR.data(), GoldenSignal::length,
                                    rig->core.safeRunLength(), automated);
        else
            GoldenSignal::run(*rig, inL.data(), inR.data(), outL.data(), outR.data(), GoldenSignal::length, automated);
        sums[inRuns ? 1 : 0] = GoldenSignal::checksumOf(outL, outR);
    }
    // A mismatch is reported without stopping, since a fatal assertion cannot be used in a
    // function that returns a value. The sample-by-sample sum goes back either way, so the table
    // comparison says separately whether that one moved.
    EXPECT_EQ(sums[1], sums[0]) << record.name << " at " << sampleRate << " Hz: the processor's way differs";
    return sums[0];
}
} // namespace

TEST(GoldenOutput, EveryFactoryAlgorithmAtEachRateAndUnderAutomationIsBitIdentical)
{
    int patches = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, patches);
    ASSERT_EQ(patches, FactorySetupRecords::recordCount);

    for (size_t i = 0; i < records.size(); ++i)
    {
        const AlgoData& record = records[i];
        // The name is borrowed from the record, which outlives this row.
        const Case actual {record.name.c_str(), checksum(record, 44100.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 48000.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 96000.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 48000.0f, GoldenSignal::movedKnobs),
                           checksum(record, 48000.0f, GoldenSignal::defaultKnobs, true)};
        // Comes before the look into the table, so rows can be printed for records that have none
        // yet. The two passes have still been compared by then.
        if (printing())
        {
            // Padding to 16 digits keeps leading zeros, as in 0x08baf4f8d150e15c, so printed rows
            // line up with the table.
            std::printf("    {\"%s\", 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull,\n"
                        "     0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n",
                        actual.what, actual.at44k1, actual.at48k, actual.at96k, actual.movedKnobsAt48k,
                        actual.automatedAt48k);
            continue;
        }
        // Guards the index below: a record beyond the table's end stops the test.
        ASSERT_LT(i, std::size(cases)) << "no golden row for " << record.name;
        const Case& expected = cases[i];
        // Compares the text, not the pointers. Records that changed places show up here as a wrong
        // name, not just as five wrong sums.
        EXPECT_EQ(record.name, expected.what) << "row " << i;
        EXPECT_EQ(actual.at44k1, expected.at44k1) << expected.what << " at 44.1 kHz";
        EXPECT_EQ(actual.at48k, expected.at48k) << expected.what << " at 48 kHz";
        EXPECT_EQ(actual.at96k, expected.at96k) << expected.what << " at 96 kHz";
        EXPECT_EQ(actual.movedKnobsAt48k, expected.movedKnobsAt48k) << expected.what << ", moved knobs, 48 kHz";
        EXPECT_EQ(actual.automatedAt48k, expected.automatedAt48k) << expected.what << ", automated, 48 kHz";
    }
}
