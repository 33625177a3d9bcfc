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
    {"Octave_Cathedral", 0x0d18d8840b3bdb46ull, 0x32a7876283727939ull, 0x25f3afdea875a727ull,
     0x5aae96bcfef84424ull, 0x40c789d176effe28ull},
    {"Sub_Drone", 0xce012046ff266e20ull, 0x2b0e24e2a6108fa1ull, 0xa682de2301648e6full,
     0x29c2766f219bfb3full, 0x75e3d5eee93984b7ull},
    {"Fifth_Choir", 0x8e29d5013f2bc5c0ull, 0x30bdccc3eaebbb4bull, 0xa9fb27148bc17cc3ull,
     0x90d1c8b1d36df53dull, 0xc927066705786c44ull},
    {"Frozen_Lake", 0x033ecfd5752d376dull, 0xeeb2d7dbc6d6229aull, 0xd9d62722a6f5bc1aull,
     0x7b9622f9efcf17b6ull, 0xe746ed0a014324dfull},
    {"Wah_Cavern", 0x08f5ac3492a652bdull, 0xc00cc8a3ac6b8e70ull, 0xc642133f81b5208aull,
     0x7a34d708ce595136ull, 0xbbff34839cb9c491ull},
    {"Notch_Garden", 0xd4d13f9d58014b87ull, 0x99c94ce7271dbadcull, 0x479c6e8cd166917full,
     0x5c340b8b67438f83ull, 0x5c1432bd2dee0a41ull},
    {"Detune_Shimmer", 0x5b828b783876c4afull, 0x3ba4286d29094328ull, 0xc911b3b58441d331ull,
     0x281a647b0fc72d7dull, 0xdcdcf2d4f32a8f9cull},
    {"Lo_Fi_Cloud", 0x92aa0f1d99eebd27ull, 0xf4076e95b7e8285dull, 0x42effdfd4bc2b13full,
     0xd052cce32c17dbe0ull, 0x2b5a7978bf75fe3dull},
    {"Random_Steps", 0x8d1484dfbec050acull, 0x2e7689a1ae476b47ull, 0x5d2a133f99f5e21bull,
     0xeb69ee0e5170b88cull, 0x26aebb4dc960bf4eull},
    {"Deep_Space", 0x7e849625a4ae249eull, 0xc8bc76d8be1b4493ull, 0xaae4a911651309c5ull,
     0x39683b7f599c0a64ull, 0xd5e2238da5abe2a6ull},
    {"Chorus", 0x1dee3867eeb5c163ull, 0xe43c3028282d6769ull, 0x0c2e31ad777b0a25ull,
     0xb58d64b4c0a69432ull, 0xf09615dfdcbe569dull},
    {"Flanger", 0xc90ecce1acecbd0eull, 0x3c4c682415dc7cf4ull, 0xfed5f9aa9ed80bdaull,
     0x764dc657a044bf62ull, 0x6d1cf633d5c69b10ull},
    {"Vibrato", 0x552358f8f5748a89ull, 0xa555c88f0b27ffe8ull, 0xa7221e81866a46a9ull,
     0xe298dfec77ef1e03ull, 0xdee490dac4b4b63bull},
    {"Tremolo", 0x7e2d9f134b23067bull, 0x9c67ba3ed97b951full, 0xb53e430d48a9817bull,
     0xccbce5df032081b3ull, 0x5f1c0d96432b5902ull},
    {"Auto_Wah", 0xed5febc267a359afull, 0x7665c6b6f01e811eull, 0x55c32dc07aae03b7ull,
     0x416bf9fdec960b50ull, 0xaa1586f203614850ull},
    {"Phaser", 0x0827a31728a94147ull, 0xc5195e998912250bull, 0x25c690aa773e69beull,
     0xc057f0432c7d2603ull, 0x95fa5aba47facbdaull},
    {"Overdrive", 0x7f0a0dd78c29e77full, 0x213e9153c0c8a9afull, 0x9ee78686a8a139dcull,
     0xac044b72b7e0e22cull, 0xccc90c66fd1eb186ull},
    {"Saw_Tremolo", 0xf4556dd3187d480eull, 0x5aba49162183d635ull, 0x1a63c8ef5ba60efcull,
     0x50e68045a2052737ull, 0x8972f3367ab24268ull},
    {"Bit_Crusher", 0xe6f1627b7a3936e1ull, 0x07da310c6bd2e794ull, 0x976809474c12d30full,
     0x10a0a416fdd6be5cull, 0x9a304ffec951ad61ull},
    {"Octave_Fuzz", 0xd5200e6d0db05e3cull, 0x5df5364b43cf79d0ull, 0xde5c73b328c996a3ull,
     0x1f9662d0c1fa14c2ull, 0x74c26082b3d5197cull},
    {"Doubler", 0x1f6e384a2e3c3a97ull, 0xbe60c3d918a22e4cull, 0xdeb3cc164ce0d28cull,
     0x6114ec2e47f18720ull, 0xc7a9adf6ce4f5932ull},
};

bool printing()
{
    return std::getenv("VETRA_PRINT_GOLDEN") != nullptr;
}

// The engine's output sample by sample; and, for the record, the same run the processor's way,
// which must give the same bits.
std::uint64_t checksum(const AlgoData& record, float sampleRate, const GoldenSignal::Knobs& knobs,
                       bool automated = false)
{
    std::vector<float> inL, inR;
    GoldenSignal::make(inL, inR);
    std::uint64_t sums[2] {};
    for (const bool inRuns : {false, true})
    {
        std::vector<float> outL(inL.size()), outR(inR.size());
        auto rig = std::make_unique<SignalChainRig>();
        rig->record = record;
        GoldenSignal::setKnobs(rig->inputs, knobs);
        rig->prepareAt(sampleRate);
        if (inRuns)
            GoldenSignal::runInRuns(*rig, inL.data(), inR.data(), outL.data(), outR.data(), GoldenSignal::length,
                                    rig->core.safeRunLength(), automated);
        else
            GoldenSignal::run(*rig, inL.data(), inR.data(), outL.data(), outR.data(), GoldenSignal::length, automated);
        sums[inRuns ? 1 : 0] = GoldenSignal::checksumOf(outL, outR);
    }
    EXPECT_EQ(sums[1], sums[0]) << record.name << " at " << sampleRate << " Hz: the processor's way differs";
    return sums[0];
}
} // namespace

TEST(GoldenOutput, EveryFactoryAlgorithmAtEachRateAndUnderAutomationIsBitIdentical)
{
    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    ASSERT_EQ(named, FactorySetupRecords::recordCount);

    for (size_t i = 0; i < records.size(); ++i)
    {
        const AlgoData& record = records[i];
        const Case actual {record.name.c_str(), checksum(record, 44100.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 48000.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 96000.0f, GoldenSignal::defaultKnobs),
                           checksum(record, 48000.0f, GoldenSignal::movedKnobs),
                           checksum(record, 48000.0f, GoldenSignal::defaultKnobs, true)};
        if (printing())
        {
            std::printf("    {\"%s\", 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull,\n"
                        "     0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n",
                        actual.what, actual.at44k1, actual.at48k, actual.at96k, actual.movedKnobsAt48k,
                        actual.automatedAt48k);
            continue;
        }
        ASSERT_LT(i, std::size(cases)) << "no golden row for " << record.name;
        const Case& expected = cases[i];
        EXPECT_EQ(record.name, expected.what) << "row " << i;
        EXPECT_EQ(actual.at44k1, expected.at44k1) << expected.what << " at 44.1 kHz";
        EXPECT_EQ(actual.at48k, expected.at48k) << expected.what << " at 48 kHz";
        EXPECT_EQ(actual.at96k, expected.at96k) << expected.what << " at 96 kHz";
        EXPECT_EQ(actual.movedKnobsAt48k, expected.movedKnobsAt48k) << expected.what << ", moved knobs, 48 kHz";
        EXPECT_EQ(actual.automatedAt48k, expected.automatedAt48k) << expected.what << ", automated, 48 kHz";
    }
}
