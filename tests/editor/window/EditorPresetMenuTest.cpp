/*
 * Follows one window from opening on the Default preset, through a step back and a step forward
 * with the arrows, to the text it would write for a preset, checking that selector and processor
 * agree after each load.
 */
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

// The window's selector, arrows and preset operations, as the user reaches them.
TEST (EditorPresetMenu, TheWindowOpensOnTheCurrentPresetAndTheArrowsLoadTheNextOnes)
{
    EditorTest::OpenEditor open (true);
    auto& editor = *open.editor;
    auto& processor = open.processor;

    ASSERT_GE (editor.presetMenuFolders.size(), 2u);
    const auto defaultId = editor.findPresetItemId (editor.presetCombo, ParameterIds::defaultPresetName,
                                                    ParameterIds::factoryFolderName);
    EXPECT_GE (defaultId, 1000000);
    // The later steps count from this id, so it has to be the selected one.
    EXPECT_EQ (editor.presetCombo.getSelectedId(), defaultId) << "opening selects the current preset and loads nothing";
    EXPECT_EQ (editor.lastPresetName, ParameterIds::defaultPresetName);

    // The arrows select asynchronously; the selector's change then loads the preset.
    EditorTest::setPlain (processor, ParameterIds::mixlock, 0.0f);
    editor.selectPreviousPreset();
    // Waits on the processor's name, which changes last; the selector read straight after the
    // arrow could still show the old preset.
    ASSERT_TRUE (EditorTest::pumpMessagesUntil ([&] { return processor.presetName != ParameterIds::defaultPresetName; }));
    const auto previousId = editor.presetCombo.getSelectedId();
    // Neighbours in a folder have consecutive ids.
    EXPECT_EQ (previousId, defaultId - 1);
    EXPECT_EQ (processor.presetName, editor.presetCombo.getText());
    EXPECT_EQ (processor.presetFolder, ParameterIds::factoryFolderName);
    // Loading a preset leaves it unmarked.
    EXPECT_EQ (processor.presetChanged.load(), 0);

    editor.selectNextPreset();
    ASSERT_TRUE (EditorTest::pumpMessagesUntil ([&] { return processor.presetName == ParameterIds::defaultPresetName; }));
    EXPECT_EQ (editor.presetCombo.getSelectedId(), defaultId);

    const auto text = editor.createPresetText();
    EXPECT_TRUE (text.contains ("<clock"));
    EXPECT_FALSE (text.contains ("<preset"));
}
