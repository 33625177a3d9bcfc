#pragma once

#include <juce_core/juce_core.h>

// Every fixed name that the processor, the engine front, the editor and the files share. Parameter
// identifiers are stored in saved states and preset files exactly as spelled here, "ramdomBtn" included.
namespace ParameterIds
{
extern const juce::String processorName;

// Kept narrow: the framework identifier is made from it where one is needed.
extern const char* const stateType;

// The one separator every file and folder path is joined with; it belongs to the platform layer.
extern const juce::String pathSeparator;

extern const juce::String setupFileName;
extern const juce::String presetExtension;
extern const juce::String defaultPresetName;
extern const juce::String userFolderName;
extern const juce::String factoryFolderName;
extern const juce::String exportSettingsFileName;
extern const juce::String setupFolderName;
extern const juce::String knobsFileName;

extern const juce::String bp, bpName;
extern const juce::String algocombo, algocomboName;
extern const juce::String mix, mixName;
extern const juce::String mixlock, mixlockName;
extern const juce::String vol, volName;
extern const juce::String dk, dkName;
extern const juce::String rvlpf, rvlpfName;
extern const juce::String freq, freqName;
extern const juce::String depth, depthName;
extern const juce::String reso, resoName;
extern const juce::String time, timeName;
extern const juce::String scalecombo, scalecomboName;
extern const juce::String clockcombo, clockcomboName;
extern const juce::String stereo, stereoName;
extern const juce::String detune, detuneName;
extern const juce::String detuneon, detuneonName;
extern const juce::String beatcombo, beatcomboName;
extern const juce::String ramdomBtn, ramdomBtnName;
extern const juce::String resetlfo, resetlfoName;
extern const juce::String tap, tapName;
} // namespace ParameterIds
