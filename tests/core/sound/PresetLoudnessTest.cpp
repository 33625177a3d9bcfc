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

// Stepping through the shipped presets must not jump in level, whatever is played: each preset
// plays within 3 LU of the dry signal on the mean over a family of materials (sparse notes,
// strumming, a held chord, a bass line, a drum loop, all peaking at -6 dBFS) and within 5 LU on
// each, and none peaks near full scale. Every preset file that ships is checked, so a new one is
// held to this too.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='*Loudness*'
// prints every preset's figures as well, and the same at -18 dBFS input, where the drives are
// louder by nature and no rule applies.

namespace
{
constexpr double allowedMeanLu = 3.0;
constexpr double allowedLuPerMaterial = 5.0;
const float largestPeak = std::pow (10.0f, -1.0f / 20.0f);
constexpr float materialSeconds = 2.0f;
const float quietInput = std::pow (10.0f, -12.0f / 20.0f);

bool printing() { return std::getenv ("VETRA_PRINT_SOUND") != nullptr; }

struct Phrase
{
    const char* what;
    std::vector<float> signal;
    double dryLufs;
};

Phrase measured (const char* what, std::vector<float> signal)
{
    const double dry = Loudness::integrated (signal, signal);
    return { what, std::move (signal), dry };
}

// The family at -6 dBFS peaks, or 12 dB lower.
const std::vector<Phrase>& phrases (bool quiet = false)
{
    static const auto make = [] (float gain)
    {
        std::vector<Phrase> made;
        for (const auto& material : PlayedPhrases::family)
        {
            auto signal = material.make (materialSeconds);
            for (float& x : signal)
                x *= gain;
            made.push_back (measured (material.what, std::move (signal)));
        }
        return made;
    };
    static const std::vector<Phrase> loud = make (1.0f);
    static const std::vector<Phrase> soft = make (quietInput);
    return quiet ? soft : loud;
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

TEST_P (ShippedPresetLoudness, EveryPresetPlaysAtTheDryLevelOnAnyPlayingWithoutPeakingNearFullScale)
{
    auto presets = juce::File (content.library.dataFolder)
                       .getChildFile (GetParam())
                       .findChildFiles (juce::File::findFiles, false, "*" + ParameterIds::presetExtension);
    presets.sort();
    ASSERT_FALSE (presets.isEmpty()) << GetParam();

    for (const auto& file : presets)
    {
        const auto name = juce::String (GetParam()) + "/" + file.getFileNameWithoutExtension();
        const auto play = [&] (const Phrase& phrase)
        {
            bool loaded = false;
            const auto out = ProcessorRender::render (phrase.signal, [&] (AfxProcessor& p)
                                                      { loaded = ProcessorRender::loadPreset (p, file); });
            EXPECT_TRUE (loaded) << name;
            return std::make_pair (Loudness::integrated (out.left, out.right) - phrase.dryLufs, out.peak());
        };

        double sum = 0.0;
        float loudest = 0.0f;
        juce::String figures;
        for (const auto& phrase : phrases())
        {
            const auto [difference, peak] = play (phrase);
            sum += difference;
            loudest = std::max (loudest, peak);
            figures << juce::String::formatted (" %+5.1f", difference);
            EXPECT_NEAR (difference, 0.0, allowedLuPerMaterial) << name << ", " << phrase.what;
            EXPECT_LE (peak, largestPeak) << name << ", " << phrase.what << ": "
                                          << 20.0f * std::log10 (peak) << " dBFS";
        }
        const double mean = sum / static_cast<double> (phrases().size());
        EXPECT_NEAR (mean, 0.0, allowedMeanLu) << name << ", mean over the family";

        if (printing())
        {
            juce::String quietFigures;
            for (const auto& phrase : phrases (true))
                quietFigures << juce::String::formatted (" %+5.1f", play (phrase).first);
            std::printf ("%-36s mean %+5.1f LU, each%s, peak %+5.1f dBFS | at -18 dBFS%s\n", name.toRawUTF8(), mean,
                         figures.toRawUTF8(), 20.0 * std::log10 (static_cast<double> (loudest)), quietFigures.toRawUTF8());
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
