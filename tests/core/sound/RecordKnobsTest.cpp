#include "Loudness.h"
#include "PlayedPhrases.h"
#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"
#include "algorithms/AlgorithmTable.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// A knob a player turns must be heard. On each of our own algorithms (the first and the last are
// the pedal's and stay as it ships them), every knob of the panel is turned from a quarter to three
// quarters of its travel, the rest at their defaults and the effect fully wet: the difference of
// the two renders must be no more than 30 dB below their own level. A knob that has nothing to do
// in a design is listed below with the reason, as the manual says it.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='RecordKnobs.*:RecordLevels.*'
// prints the figures of every knob and algorithm as well.

namespace
{
namespace P = ParameterIds;

constexpr int firstOwnRecord = 1;
constexpr int lastOwnRecord = 20;
constexpr double quietestDifferenceDb = -30.0;
constexpr float knobSeconds = 1.2f;

bool printing() { return std::getenv ("VETRA_PRINT_SOUND") != nullptr; }

struct Knob
{
    const char* label;
    const juce::String& id;
};

const Knob panelKnobs[] = {
    { "FREQ", P::freq },     { "RESO", P::reso },       { "DEPTH", P::depth },   { "TIME", P::time },
    { "STEREO", P::stereo }, { "RV-DECAY", P::dk },     { "RV-FILTER", P::rvlpf }, { "DETUNE", P::detune },
    { "X-MIX", P::mix },     { "BOOST", P::vol },
};

struct Exception
{
    const char* algorithm;
    const char* knob;
    const char* why;
};

// The reverb's two knobs act on the reverb alone, and these designs have none.
const char* const noReverb = "no reverb in this design";

// A tremolo's tone filter is left without resonance: a peak would ring on every pulse.
const char* const noResonance = "its tone filter has no resonance";

// A drive holds still, so that a held note keeps its level: nothing in it moves for TIME to pace
// or STEREO to spread.
const char* const holdsStill = "a drive holds still: nothing moves in it";

const Exception exceptions[] = {
    { "Overdrive", "TIME", holdsStill },
    { "Overdrive", "STEREO", holdsStill },
    { "Bit_Crusher", "TIME", holdsStill },
    { "Bit_Crusher", "STEREO", holdsStill },
    { "Octave_Fuzz", "TIME", holdsStill },
    { "Octave_Fuzz", "STEREO", holdsStill },
    { "Tremolo", "RESO", noResonance },
    { "Saw_Tremolo", "RESO", noResonance },
    { "Chorus", "RV-DECAY", noReverb },
    { "Chorus", "RV-FILTER", noReverb },
    { "Flanger", "RV-DECAY", noReverb },
    { "Flanger", "RV-FILTER", noReverb },
    { "Vibrato", "RV-DECAY", noReverb },
    { "Vibrato", "RV-FILTER", noReverb },
    { "Tremolo", "RV-DECAY", noReverb },
    { "Tremolo", "RV-FILTER", noReverb },
    { "Auto_Wah", "RV-DECAY", noReverb },
    { "Auto_Wah", "RV-FILTER", noReverb },
    { "Phaser", "RV-DECAY", noReverb },
    { "Phaser", "RV-FILTER", noReverb },
    { "Overdrive", "RV-DECAY", noReverb },
    { "Overdrive", "RV-FILTER", noReverb },
    { "Saw_Tremolo", "RV-DECAY", noReverb },
    { "Saw_Tremolo", "RV-FILTER", noReverb },
    { "Bit_Crusher", "RV-DECAY", noReverb },
    { "Bit_Crusher", "RV-FILTER", noReverb },
    { "Octave_Fuzz", "RV-DECAY", noReverb },
    { "Octave_Fuzz", "RV-FILTER", noReverb },
};

bool isException (const std::string& algorithm, const char* knob)
{
    for (const auto& e : exceptions)
        if (algorithm == e.algorithm && std::string (knob) == e.knob)
            return true;
    return false;
}

double rms (const ProcessorRender::Stereo& a)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.left.size(); ++i)
        sum += static_cast<double> (a.left[i]) * a.left[i] + static_cast<double> (a.right[i]) * a.right[i];
    return std::sqrt (sum / static_cast<double> (2 * a.left.size()));
}

double rmsOfDifference (const ProcessorRender::Stereo& a, const ProcessorRender::Stereo& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.left.size(); ++i)
    {
        const double l = static_cast<double> (a.left[i]) - b.left[i];
        const double r = static_cast<double> (a.right[i]) - b.right[i];
        sum += l * l + r * r;
    }
    return std::sqrt (sum / static_cast<double> (2 * a.left.size()));
}

// The algorithm at the default knobs, fully wet, DETUNE's switch on (its knob does nothing
// without), with one knob at the given share of its travel.
ProcessorRender::Stereo renderWithKnob (const std::vector<float>& input, int algorithm, const Knob* knob, float position)
{
    return ProcessorRender::render (input, [&] (AfxProcessor& p)
                                    {
                                        setPlainValue (p, P::algocombo, static_cast<float> (algorithm));
                                        setPlainValue (p, P::mix, 100.0f);
                                        setPlainValue (p, P::detuneon, 1.0f);
                                        if (knob != nullptr)
                                            p.parameters.getParameter (knob->id)->setValueNotifyingHost (position);
                                    });
}

std::string algorithmName (int index)
{
    AfxProcessor processor;
    processor.prepareToPlay (48000.0, ProcessorRender::blockSize);
    return processor.algorithmChoices[index].toStdString();
}
} // namespace

class RecordKnobs : public ::testing::TestWithParam<int>
{
protected:
    TemporaryHome home;
};

TEST_P (RecordKnobs, EveryPanelKnobIsHeard)
{
    const int algorithm = GetParam();
    const auto name = algorithmName (algorithm);
    const auto input = PlayedPhrases::pluckedPhrase (knobSeconds);
    for (const auto& knob : panelKnobs)
    {
        const auto low = renderWithKnob (input, algorithm, &knob, 0.25f);
        const auto high = renderWithKnob (input, algorithm, &knob, 0.75f);
        const double level = std::sqrt (0.5 * (rms (low) * rms (low) + rms (high) * rms (high)));
        const double differenceDb = 20.0 * std::log10 (std::max (rmsOfDifference (low, high), 1e-30) / level);
        if (printing())
            std::printf ("%-18s %-10s %7.1f dB\n", name.c_str(), knob.label, differenceDb);
        if (! isException (name, knob.label))
        {
            EXPECT_GE (differenceDb, quietestDifferenceDb) << name << ": " << knob.label;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (OurAlgorithms, RecordKnobs, ::testing::Range (firstOwnRecord, lastOwnRecord + 1));

// Every stated exception names one of our algorithms and a knob of the panel, so none can hide a
// misspelt name.
TEST (RecordKnobExceptions, NameOurAlgorithmsAndPanelKnobs)
{
    TemporaryHome home;
    AfxProcessor processor;
    processor.prepareToPlay (48000.0, ProcessorRender::blockSize);
    for (const auto& e : exceptions)
    {
        bool algorithmFound = false;
        for (int i = firstOwnRecord; i <= lastOwnRecord; ++i)
            algorithmFound = algorithmFound || processor.algorithmChoices[i] == e.algorithm;
        bool knobFound = false;
        for (const auto& knob : panelKnobs)
            knobFound = knobFound || std::string (knob.label) == e.knob;
        EXPECT_TRUE (algorithmFound) << e.algorithm;
        EXPECT_TRUE (knobFound) << e.knob;
    }
}

// Each of our algorithms at its default knobs, fully wet, plays at the dry level, so that its
// presets need little BOOST or none; the pedal's own two are printed for the record.
TEST (RecordLevels, OurAlgorithmsFullyWetPlayNearTheDryLevel)
{
    TemporaryHome home;
    const std::vector<float> phrases[] = { PlayedPhrases::pluckedPhrase (2.0f), PlayedPhrases::sustainedChord (2.0f) };
    for (int algorithm = 0; algorithm < AlgorithmTable::recordCount; ++algorithm)
    {
        const bool ours = algorithm >= firstOwnRecord && algorithm <= lastOwnRecord;
        if (! ours && ! printing())
            continue;
        const auto name = algorithmName (algorithm);
        double differences[2] {};
        float peak = 0.0f;
        for (int k = 0; k < 2; ++k)
        {
            const auto out = ProcessorRender::render (phrases[k], [&] (AfxProcessor& p)
                                                      {
                                                          setPlainValue (p, P::algocombo, static_cast<float> (algorithm));
                                                          setPlainValue (p, P::mix, 100.0f);
                                                      });
            differences[k] = Loudness::integrated (out.left, out.right) - Loudness::integrated (phrases[k], phrases[k]);
            peak = std::max (peak, out.peak());
            if (ours)
            {
                EXPECT_NEAR (differences[k], 0.0, 2.0) << name << (k == 0 ? ", plucked phrase" : ", sustained chord");
            }
        }
        if (printing())
            std::printf ("%2d %-18s phrase %+6.2f LU  chord %+6.2f LU  peak %+6.2f dBFS\n", algorithm, name.c_str(),
                         differences[0], differences[1], 20.0 * std::log10 (static_cast<double> (peak)));
    }
}
