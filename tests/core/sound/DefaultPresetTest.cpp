#include "PlayedPhrases.h"
#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

// A fresh instance shows the preset name "Default": choosing the shipped Default preset must then
// change nothing a player hears.
TEST (DefaultPreset, PlaysExactlyAsAFreshInstance)
{
    TemporaryHome home;
    PresetLibrary library;
    library.prepareUserDataFolder();
    const auto file = juce::File (library.dataFolder)
                          .getChildFile (ParameterIds::factoryFolderName)
                          .getChildFile (ParameterIds::defaultPresetName + ParameterIds::presetExtension);

    const auto input = PlayedPhrases::sparseNotes (1.5f);
    const auto fresh = ProcessorRender::render (input, [] (AfxProcessor&) {});
    bool loaded = false;
    const auto preset = ProcessorRender::render (input, [&] (AfxProcessor& p) { loaded = ProcessorRender::loadPreset (p, file); });
    ASSERT_TRUE (loaded);
    EXPECT_EQ (fresh.left, preset.left);
    EXPECT_EQ (fresh.right, preset.right);
}
