// Runs one factory algorithm over the fixed golden input and prints the output's checksum. Under
// callgrind the instructions of the engine alone are counted (the reading and the set-up outside
// runEngine are not):
//
//     valgrind --tool=callgrind --toggle-collect='runEngine*' vetra_instruction_count 0 48000
//
// Instructions per stereo sample = the collected total / the sample count printed. With the
// default length the checksum is the golden one of tests/core/dsp/GoldenOutputTest.cpp for that rate
// and the default knobs, so a count is always of the exact arithmetic.

#include "FactorySetupRecords.h"
#include "GoldenSignal.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Kept out of line so that callgrind can collect exactly this call.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void runEngine(SignalChainRig& rig, const std::vector<float>& inL, const std::vector<float>& inR,
               std::vector<float>& outL, std::vector<float>& outR)
{
    // The way the processor runs it: first halves of a run of samples, then their second halves.
    GoldenSignal::runInRuns(rig, inL.data(), inR.data(), outL.data(), outR.data(), static_cast<int>(inL.size()),
                            rig.core.safeRunLength());
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s algorithm(0-21) [sample rate, default 48000] [samples, default %d]\n",
                     argv[0], GoldenSignal::length);
        return 2;
    }
    const int index = std::atoi(argv[1]);
    const float sampleRate = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 48000.0f;
    const int samples = argc > 3 ? std::atoi(argv[3]) : GoldenSignal::length;

    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    if (records.empty() || index < 0 || index >= static_cast<int>(records.size()) || samples <= 0)
    {
        std::fprintf(stderr, "no factory setup file, or no such algorithm\n");
        return 1;
    }

    std::vector<float> inL, inR;
    GoldenSignal::make(inL, inR, samples);
    std::vector<float> outL(inL.size()), outR(inR.size());

    auto rig = std::make_unique<SignalChainRig>();
    rig->record = records[static_cast<size_t>(index)];
    GoldenSignal::setKnobs(rig->inputs, GoldenSignal::defaultKnobs);
    rig->prepareAt(sampleRate);
    runEngine(*rig, inL, inR, outL, outR);

    std::printf("%d %s %.0f Hz %d samples checksum 0x%016" PRIx64 "\n", index, records[static_cast<size_t>(index)].name.c_str(),
                static_cast<double>(sampleRate), samples, GoldenSignal::checksumOf(outL, outR));
    return 0;
}
