#include "Loudness.h"
#include "PlayedPhrases.h"
#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Stepping through the shipped presets must not jump in level: each plays within 2 LU of the dry
// signal, on a plucked phrase and on a held chord, and none peaks near full scale on an input
// that peaks at -6 dBFS. Every preset file that ships is checked, so a new one is held to this too.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='*Loudness*'
// prints every preset's figures as well.

namespace
{
constexpr double allowedLu = 2.0;
const float largestPeak = std::pow (10.0f, -1.0f / 20.0f);
constexpr float phraseSeconds = 2.0f;

bool printing() { return std::getenv ("VETRA_PRINT_SOUND") != nullptr; }

struct Phrase
{
    const char* what;
    std::vector<float> signal;
    double dryLufs;
};

const std::vector<Phrase>& phrases()
{
    static const std::vector<Phrase> all = []
    {
        std::vector<Phrase> made { { "plucked phrase", PlayedPhrases::pluckedPhrase (phraseSeconds), 0.0 },
                                   { "sustained chord", PlayedPhrases::sustainedChord (phraseSeconds), 0.0 } };
        for (auto& phrase : made)
            phrase.dryLufs = Loudness::integrated (phrase.signal, phrase.signal);
        return made;
    }();
    return all;
}
} // namespace

TEST (LoudnessMeasure, MatchesTheRecommendationsReferenceLevels)
{
    struct Case
    {
        const char* what;
        float left, right; // amplitudes of a 997 Hz sine
        double expectedLufs;
    };
    const Case cases[] = {
        { "full-scale sine in one channel", 1.0f, 0.0f, -3.01 },
        { "full-scale sine in both channels", 1.0f, 1.0f, 0.0 },
        { "sine 20 dB down in both channels", 0.1f, 0.1f, -20.0 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> left (48000 * 3), right (48000 * 3);
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            const float s = std::sin (6.2831855f * 997.0f * static_cast<float> (i) / 48000.0f);
            left[i] = c.left * s;
            right[i] = c.right * s;
        }
        EXPECT_NEAR (Loudness::integrated (left, right), c.expectedLufs, 0.05) << c.what;

        // Silence after the tone is gated away; only the blocks that straddle the tone's end, partly
        // silent, still count and pull the figure down a little.
        std::vector<float> paddedLeft (left), paddedRight (right);
        paddedLeft.insert (paddedLeft.end(), 48000 * 2, 0.0f);
        paddedRight.insert (paddedRight.end(), 48000 * 2, 0.0f);
        EXPECT_NEAR (Loudness::integrated (paddedLeft, paddedRight), c.expectedLufs, 0.3) << c.what << ", padded";
    }
    const std::vector<float> silence (48000, 0.0f);
    EXPECT_EQ (Loudness::integrated (silence, silence), -INFINITY);
}

TEST (LoudnessMeasure, PhrasesPeakAtMinusSixDecibels)
{
    for (const auto& phrase : phrases())
    {
        float largest = 0.0f;
        for (const float x : phrase.signal)
            largest = std::max (largest, std::abs (x));
        EXPECT_FLOAT_EQ (largest, 0.5f) << phrase.what;
        EXPECT_GT (phrase.dryLufs, -30.0) << phrase.what;
    }
}

// The folders the factory content fills, checked one by one so that they can run side by side.
const char* const shippedFolders[] = { "Factory", "Signature", "Studio" };

// The data folder as a player finds it after the first start.
struct UnpackedFactoryContent
{
    UnpackedFactoryContent() { library.prepareUserDataFolder(); }

    TemporaryHome home;
    PresetLibrary library;
};

class ShippedPresetLoudness : public ::testing::TestWithParam<const char*>
{
protected:
    UnpackedFactoryContent content;
};

TEST_P (ShippedPresetLoudness, EveryPresetPlaysAtTheDryLevelWithoutPeakingNearFullScale)
{
    auto presets = juce::File (content.library.dataFolder)
                       .getChildFile (GetParam())
                       .findChildFiles (juce::File::findFiles, false, "*" + ParameterIds::presetExtension);
    presets.sort();
    ASSERT_FALSE (presets.isEmpty()) << GetParam();

    for (const auto& file : presets)
    {
        const auto name = juce::String (GetParam()) + "/" + file.getFileNameWithoutExtension();
        for (const auto& phrase : phrases())
        {
            bool loaded = false;
            const auto out = ProcessorRender::render (phrase.signal, [&] (AfxProcessor& p)
                                                      { loaded = ProcessorRender::loadPreset (p, file); });
            ASSERT_TRUE (loaded) << name;
            const double difference = Loudness::integrated (out.left, out.right) - phrase.dryLufs;
            const float peakDb = 20.0f * std::log10 (out.peak());
            if (printing())
                std::printf ("%-40s %-16s %+6.2f LU  peak %+6.2f dBFS\n", name.toRawUTF8(), phrase.what, difference,
                             static_cast<double> (peakDb));
            EXPECT_NEAR (difference, 0.0, allowedLu) << name << ", " << phrase.what;
            EXPECT_LE (out.peak(), largestPeak) << name << ", " << phrase.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Folders, ShippedPresetLoudness, ::testing::ValuesIn (shippedFolders));

// A preset folder added to the factory content must join the list above to be checked.
TEST (ShippedPresetFolders, EveryFolderOfTheFactoryContentIsChecked)
{
    UnpackedFactoryContent content;
    std::vector<PresetFolderRecord> folders;
    content.library.scanPresetFolders (folders);
    for (const auto& folder : folders)
    {
        if (folder.folderName == ParameterIds::userFolderName)
            continue;
        EXPECT_NE (std::find_if (std::begin (shippedFolders), std::end (shippedFolders),
                                 [&folder] (const char* name) { return folder.folderName == name; }),
                   std::end (shippedFolders))
            << folder.folderName;
    }
}
