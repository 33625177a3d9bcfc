/*
 * Defines the shared names in one place, so that the code writing a name and the code looking it
 * up use the same spelling. The juce::String objects are built during dynamic initialisation, so a
 * global object in another source file must not read them from its constructor; stateType is a
 * plain pointer and is set before that.
 */
#include "params/ParameterIds.h"

namespace ParameterIds
{
const juce::String processorName { "Vetra 1.0" };
const char* const stateType = "VetraIdentifier";

const juce::String setupFileName { "V3.SET" };
// The dot is part of the value, because callers append it directly to a preset name or to "*".
const juce::String presetExtension { ".VetraPreset" };
const juce::String defaultPresetName { "Default" };
const juce::String userFolderName { "User" };
const juce::String factoryFolderName { "Factory" };
const juce::String exportSettingsFileName { "vetraExportSettings.xml" };
const juce::String setupFolderName { "SETUP" };
const juce::String knobsFileName { "KNOBS.SET" };

// In each pair the first text is the stored identifier and the second the name given to the
// parameter. They may differ, as "vol" and "BOOST" do.
const juce::String bp { "bp" }, bpName { "BYPASS" };
const juce::String algocombo { "algocombo" }, algocomboName { "ALGORITHM NAME" };
const juce::String mix { "mix" }, mixName { "X-MIX" };
const juce::String mixlock { "mixlock" }, mixlockName { "MIX LOCK" };
const juce::String vol { "vol" }, volName { "BOOST" };
const juce::String dk { "dk" }, dkName { "RV-DECAY" };
const juce::String rvlpf { "rvlpf" }, rvlpfName { "RV-FILTER" };
const juce::String freq { "freq" }, freqName { "FREQ" };
const juce::String depth { "depth" }, depthName { "DEPTH" };
const juce::String reso { "reso" }, resoName { "RESO" };
const juce::String time { "time" }, timeName { "TIME" };
const juce::String scalecombo { "scalecombo" }, scalecomboName { "TIME SCALE" };
const juce::String clockcombo { "clockcombo" }, clockcomboName { "CLOCK SOURCE" };
const juce::String stereo { "stereo" }, stereoName { "STEREO" };
const juce::String detune { "detune" }, detuneName { "DETUNE VALUE" };
const juce::String detuneon { "detuneon" }, detuneonName { "DETUNE OFF/ON" };
const juce::String beatcombo { "beatcombo" }, beatcomboName { "BEAT" };
const juce::String ramdomBtn { "ramdomBtn" }, ramdomBtnName { "RANDOMIZE" };
const juce::String resetlfo { "resetlfo" }, resetlfoName { "RESET LFO" };
const juce::String tap { "tap" }, tapName { "TAP" };
} // namespace ParameterIds
