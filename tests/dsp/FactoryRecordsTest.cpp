/*
 * Runs each record of the factory setup file through a signal chain of its own for one second and
 * checks that the sound is finite, audible and bounded. A small reader turns the text into 22
 * records, indexed by patch number, and the test stops unless it met 22 patch lines. When the
 * setup file cannot be opened the test is skipped rather than failed.
 */
#include "SignalChainRig.h"

#include "algorithms/SetupFileKeys.h"
#include "algorithms/SetupValueUnits.h"
#include "dsp/AlgoKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int recordCount = 22;

bool sameKey(const std::string& key, const char* known)
{
    if (key.size() != std::strlen(known))
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(key[i])) != std::toupper(static_cast<unsigned char>(known[i])))
            return false;
    return true;
}

// Levels are squared, so 0.5 becomes 0.25. For a frequency, exactly 1 is caught first because the
// logarithm would be infinite there. A value above 1 passes through as hertz, and one below 1 is
// solved from v = 1 - exp(-2 pi f / 48000), so 0.5 gives about 5295 Hz.
float inRecordUnits(AlgoKeyKind kind, float v)
{
    if (kind == AlgoKeyKind::level)
        return v * v;
    if (kind == AlgoKeyKind::hz)
        return v == 1.0f ? SetupValueUnits::unityCutoffHz : v > 1.0f ? v : std::log(1.0f - v) * 48000.0f / -6.2831855f;
    return v;
}

// Just enough of a setup-file reader for the engine: "#PATCH n" selects a record, "#NAME" names it
// and each known key sets its field, converted to record units. Counts the patches it meets.
std::vector<AlgoData> readRecords(std::ifstream& file, int& patches)
{
    std::vector<AlgoData> records(recordCount);
    int current = 0;
    patches = 0;
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream tokens(line);
        tokens.imbue(std::locale::classic());
        std::string key;
        std::string text;
        // A line counts only with two words on it. The second ends at the first space, so a name
        // containing one would be cut there.
        if (!(tokens >> key >> text) || key[0] != SetupFileKeys::entryMark)
            continue;
        if (sameKey(key, SetupFileKeys::name))
        {
            records[current].name = text;
            continue;
        }
        std::istringstream number(text);
        number.imbue(std::locale::classic());
        float value = 0.0f;
        number >> value;
        if (sameKey(key, SetupFileKeys::patch))
        {
            // Wraps the number into the vector's range: patch 22 selects record 0. Fields met
            // before the first patch line go to record 0 as well.
            current = static_cast<int>(value) % recordCount;
            ++patches;
            continue;
        }
        for (const AlgoKey& k : algoKeys())
        {
            if (!sameKey(key, k.key))
                continue;
            if (k.kind == AlgoKeyKind::integer)
                records[current].*k.intField = static_cast<std::int32_t>(value);
            else
                records[current].*k.floatField = inRecordUnits(k.kind, value);
            break;
        }
    }
    return records;
}
} // namespace

// Every factory algorithm turns a guitar-like input into a finite, audible and bounded output.
TEST(FactoryRecords, EveryRecordProcessesAudioSensibly)
{
    std::ifstream file(std::string(VETRA_FACTORY_DIR) + "/V3.SET");
    if (!file)
        GTEST_SKIP() << "no factory setup file";
    int patches = 0;
    const std::vector<AlgoData> records = readRecords(file, patches);
    ASSERT_EQ(patches, recordCount);

    constexpr float sampleRate = 48000.0f;
    constexpr int samples = 48000;
    for (int index = 0; index < recordCount; ++index)
    {
        auto rig = std::make_unique<SignalChainRig>();
        rig->record = records[static_cast<size_t>(index)];
        EngineInputs& in = rig->inputs;
        in.dk = in.rvlpf = in.freq = in.depth = in.reso = in.time = in.stereo = in.detune = 0.5f;
        rig->prepareAt(sampleRate);

        std::uint32_t seed = 1;
        double energy = 0.0;
        float peak = 0.0f;
        bool finite = true;
        for (int n = 0; n < samples; ++n)
        {
            const float hiss = testNoise(seed);
            const auto tone = static_cast<float>(std::sin(6.283185307179586 * 196.0 * n / sampleRate));
            // A 196 Hz tone struck anew every half second and fading to about 5% before the next
            // stroke, over faint noise.
            const float x = 0.4f * tone * std::exp(-static_cast<float>(n % 24000) / 8000.0f) + 0.01f * hiss;
            rig->runSample(x, 0.8f * x);
            for (float y : {rig->state.DACL, rig->state.DACR})
            {
                // std::max keeps the old peak when y is not a number, so finiteness needs a flag
                // of its own.
                finite = finite && std::isfinite(y);
                peak = std::max(peak, std::fabs(y));
                energy += static_cast<double>(y) * y;
            }
        }
        // The energy sums both channels, hence twice the sample count.
        const double rms = std::sqrt(energy / (2.0 * samples));
        const std::string& name = records[static_cast<size_t>(index)].name;
        EXPECT_FALSE(name.empty()) << "record " << index;
        EXPECT_TRUE(finite) << name;
        EXPECT_GT(rms, 1.0e-3) << name;
        EXPECT_LT(peak, 4.0f) << name;
    }
}
