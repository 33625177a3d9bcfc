// Feeds arbitrary text to the setup-file reader as the pedal's setup file, then prepares a fresh
// engine with every record the text changed and plays a few hundred samples of a loud input
// through the engine front with every knob at its most demanding end. Whatever a user writes into
// that file must crash neither the reader nor the engine, the output must stay finite and within
// what the limiter and BOOST allow, and every record must still write back out.
#include "FuzzTarget.h"

#include "algorithms/AlgorithmTable.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace
{
constexpr double sampleRate = 48000.0;
// The voices read the input 256 samples late, behind the 57 of the input delay: a few hundred
// more take it through the whole chain.
constexpr int samplesPerRecord = 512;

// The limiter holds the wet pair within 0.99 and BOOST multiplies the whole mix by at most 4; the
// dry share of an input within 1 adds no more than that.
constexpr float largestOutput = 4.0f;

struct Rig
{
    juce::ScopedJuceInitialiser_GUI framework;
    AfxProcessor processor;
    AlgoValues defaults {};
    juce::File setupFile;
    std::optional<Manager> engine;

    Rig()
    {
        defaults.setDefaults();
        setupFile = juce::File (processor.manager.presetLibrary.dataFolder)
                        .getChildFile (ParameterIds::setupFileName);

        // The continuous knobs at their far end: deepest modulation, most resonance, longest
        // decay, full wet share, highest boost. The random positions of construction would make
        // a finding depend on the run.
        for (const auto* id : { &ParameterIds::vol, &ParameterIds::dk, &ParameterIds::mix, &ParameterIds::rvlpf,
                                &ParameterIds::freq, &ParameterIds::depth, &ParameterIds::reso,
                                &ParameterIds::stereo, &ParameterIds::detune, &ParameterIds::time })
            processor.parameters.getParameter (*id)->setValueNotifyingHost (1.0f);
        processor.setRateAndBufferSizeDetails (sampleRate, 512);
    }

    void run (const uint8_t* data, size_t size)
    {
        if (! setupFile.replaceWithData (data, size))
            std::abort();

        // Every input is read as by a freshly built processor, so a finding replays on its own.
        auto& table = processor.manager.algorithmTable;
        table.currentRecord = 0;
        for (auto& record : table.records)
            record.name.clear();
        processor.manager.loadSetup();

        for (int i = 0; i < AlgorithmTable::recordCount; ++i)
        {
            const auto& record = table.records[(size_t) i];
            if (std::memcmp (static_cast<const AlgoValues*> (&record), &defaults, sizeof (AlgoValues)) == 0)
                continue;

            play (i);
            if (table.writeSetupRecord (i, i).empty())
                std::abort();
        }
    }

    // A fresh engine front on the record, its wet path open from the first sample.
    void play (int recordIndex)
    {
        engine.reset();
        engine.emplace (&processor);
        engine->algorithmTable.records = processor.manager.algorithmTable.records;
        engine->algorithmTable.publishRecords();
        engine->engineInputs.detuneOn = true;
        engine->smoothing.bind (processor, processor.parameters);
        engine->smoothing.refresh();
        for (auto& entry : engine->smoothing.entries)
            entry.current = entry.target;

        processor.algorithmIndex = recordIndex;
        engine->prepare();
        engine->fader.gain = 1.0f;
        engine->bypassGain = 1.0f;

        for (int i = 0; i < samplesPerRecord; ++i)
        {
            const float left = 0.9f * std::sin (0.07f * (float) i);
            const float right = i % 64 == 0 ? 1.0f : -0.5f * left;
            engine->processSample (left, right);
            if (! (std::abs (engine->outputLeft) <= largestOutput && std::abs (engine->outputRight) <= largestOutput))
                std::abort();
        }
    }
};
} // namespace

VETRA_FUZZ_RIG (Rig)
