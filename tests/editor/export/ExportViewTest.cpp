/*
 * Drives the export view the way a user would and checks its menus, labels, layout, saved settings
 * and export. Tests prepare the data folder first, because open() builds the view from it, and
 * then act through choose or the view's own callbacks. A choice in the first two banks lands in
 * exportSlots and decides which presets the user bank's menus enable; a choice in the user bank
 * lands in userSlots. Saving and reopening carry the choices and the pedal path through the
 * settings file.
 */
#include "ExportViewTestSupport.h"

#include "editor/export/ExportSettingsFile.h"

namespace
{
const char* const placeholder = "Select Correct Preset";

// Turns a position within the user bank, counted from 0, into a slot number counted over all
// banks.
int32_t userSlot (int n) { return ExportSlots::firstUserSlot + n; }
} // namespace

TEST_F (ExportView, AFirstOpeningWithoutSettingsShowsNoChoiceAndAClosedUserBank)
{
    removeSettingsFile();
    const auto view = open();

    for (int32_t slot = 0; slot < ExportSlots::slotCount; ++slot)
    {
        const auto i = static_cast<size_t> (slot);
        // A combo box reports id 0 when nothing is selected, so no preset may use that id.
        EXPECT_EQ (view->slotCombos[i].getSelectedId(), 0) << slot;
        EXPECT_EQ (view->slotCombos[i].getTextWhenNothingSelected(), placeholder);
        EXPECT_EQ (view->algorithmLabels[i].getText(), "Default") << slot;
        // Numbers start again in each bank of eleven: slots 10, 11 and 32 show 11, 1 and 11.
        EXPECT_EQ (view->slotNumberLabels[i].getText(), juce::String (slot % 11 + 1)) << slot;
    }
    EXPECT_EQ (view->pathLabel.getText(), "Path Not Set");
    EXPECT_TRUE (view->exportSlots.empty());
    EXPECT_TRUE (view->userSlots.empty());

    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE (view->presetCatalogue.empty());
    for (const auto& preset : view->presetCatalogue)
    {
        // The first bank may take any preset from the start. The user bank offers only algorithms
        // that the first two banks carry, and with no choice made there are none.
        EXPECT_TRUE (isEnabled (view->slotCombos[0], preset.menuId)) << preset.name;
        for (int n = 0; n < ExportSlots::bankSize; ++n)
            EXPECT_FALSE (isEnabled (view->slotCombos[static_cast<size_t> (userSlot (n))], preset.menuId)) << preset.name;
    }
}

TEST_F (ExportView, TheMenusOfferTheFoldersThenTheUserPresetsWithTheEditorsIds)
{
    writeUserPreset ("Mine B", 3);
    writeUserPreset ("mine a", 4);
    // Has to run before open(), so that the two new presets are in the menu the view takes over.
    owner.rebuildPresetMenu();
    const auto view = open();

    const auto& combo = view->slotCombos[17];
    juce::StringArray texts;
    // The false keeps the iterator out of sub-menus, so a folder shows up by its own name and not
    // by its presets.
    for (juce::PopupMenu::MenuItemIterator it (*combo.getRootMenu(), false); it.next();)
        texts.add (it.getItem().isSeparator ? "-" : it.getItem().text);
    // User presets are sorted without regard to case: by plain character codes "Mine B" would come
    // before "mine a".
    EXPECT_EQ (texts.joinIntoString ("|"), "Factory|Signature|Studio|-|User presets:|mine a|Mine B|-");

    // User presets are numbered from 100 in menu order, so the second is 101. The presets of the
    // folder at index 1 start at 1000000.
    EXPECT_EQ (idOf ("User", "mine a"), 100);
    EXPECT_EQ (combo.getItemText (combo.indexOfItemId (101)), "Mine B");
    EXPECT_EQ (combo.getItemText (combo.indexOfItemId (1000000)), owner.folders[1].presetNames[0]);

    // The catalogue lists the User presets first, each with its algorithm.
    ASSERT_GE (view->presetCatalogue.size(), 2u);
    EXPECT_EQ (view->presetCatalogue[0].name, "mine a");
    EXPECT_EQ (view->presetCatalogue[0].algorithm, 4);
    EXPECT_EQ (view->presetCatalogue[1].menuId, 101);
    EXPECT_EQ (view->presetCatalogue[2].folder, "Factory");
}

TEST_F (ExportView, AChoiceShowsItsAlgorithmAndOpensItToTheUserBank)
{
    // Starts with no choices, so the algorithms open to the user bank come only from the choices
    // made below.
    const auto view = openWithoutSettingsAndAUserChorus();

    const auto chorus = idOf ("Factory", "11_Chorus");
    const auto bassChorus = idOf ("Studio", "Bass_Chorus");
    const auto userChorus = idOf ("User", "Chorus Too");
    const auto flanger = idOf ("Factory", "12_Flanger");

    choose (*view, 3, chorus);
    EXPECT_EQ (view->algorithmLabels[3].getText(), owner.table.getAlgorithmNames()[chorusAlgorithm]);
    EXPECT_EQ (view->exportSlots.at (3).folder, "Factory");
    EXPECT_EQ (view->exportSlots.at (3).name, "11_Chorus");
    EXPECT_EQ (view->exportSlots.at (3).algorithm, 11);
    // One choice in slot 3 opens its algorithm in every user slot, and for every preset that uses
    // it, wherever the menu holds that preset. The flanger has another algorithm and stays closed.
    for (int n = 0; n < ExportSlots::bankSize; ++n)
    {
        const auto& combo = view->slotCombos[static_cast<size_t> (userSlot (n))];
        EXPECT_TRUE (isEnabled (combo, chorus));
        EXPECT_TRUE (isEnabled (combo, bassChorus)) << "in another folder's sub-menu";
        EXPECT_TRUE (isEnabled (combo, userChorus)) << "in the User section";
        EXPECT_FALSE (isEnabled (combo, flanger));
    }

    // A second VT slot with the same algorithm: replacing one of the two keeps it open.
    choose (*view, 14, bassChorus);
    choose (*view, userSlot (4), userChorus);
    EXPECT_EQ (view->userSlots.at (userSlot (4)).algorithm, 11);
    // Slot 14 still carries algorithm 11 after slot 3 gives it up, so the chorus stays open and
    // the user slot keeps its choice, while the flanger opens beside it.
    choose (*view, 3, flanger);
    EXPECT_TRUE (isEnabled (view->slotCombos[static_cast<size_t> (userSlot (0))], chorus));
    EXPECT_TRUE (isEnabled (view->slotCombos[static_cast<size_t> (userSlot (0))], flanger));
    EXPECT_EQ (view->slotCombos[static_cast<size_t> (userSlot (4))].getSelectedId(), userChorus);

    // Replacing the last one closes it and clears the UD slot that had chosen it.
    choose (*view, 14, flanger);
    // Slots 3 and 14 now both hold the flanger, so no slot carries algorithm 11 any more. A user
    // slot left with it would name an algorithm that is not exported.
    EXPECT_FALSE (isEnabled (view->slotCombos[static_cast<size_t> (userSlot (0))], chorus));
    EXPECT_EQ (view->slotCombos[static_cast<size_t> (userSlot (4))].getSelectedId(), 0);
    // A cleared slot shows an empty label, unlike the "Default" of a slot in a newly opened view.
    EXPECT_EQ (view->algorithmLabels[static_cast<size_t> (userSlot (4))].getText(), "");
    EXPECT_EQ (view->userSlots.count (userSlot (4)), 0u);
}

TEST_F (ExportView, AUserBankChoiceChangesNoAvailability)
{
    removeSettingsFile();
    const auto view = open();
    choose (*view, 0, idOf ("Factory", "05_Wah_Cavern"));

    // Records the state in catalogue order, so the same index can be compared after the choice.
    std::vector<bool> before;
    for (const auto& preset : view->presetCatalogue)
        before.push_back (isEnabled (view->slotCombos[25], preset.menuId));
    // Availability follows the first two banks only; a choice in the user bank must neither open
    // nor close anything.
    choose (*view, userSlot (0), idOf ("Studio", "FX_Alien_Wah"));
    for (size_t i = 0; i < view->presetCatalogue.size(); ++i)
        EXPECT_EQ (isEnabled (view->slotCombos[25], view->presetCatalogue[i].menuId), before[i]) << view->presetCatalogue[i].name;
    EXPECT_EQ (view->userSlots.at (userSlot (0)).name, "FX_Alien_Wah");
}

TEST_F (ExportView, LaysOutTheBanksOnTheDesignAndScalesByItsNarrowerSide)
{
    const auto view = open();
    struct Case
    {
        int width;
        int height;
        int32_t slot;
        int comboY;
    };
    // At full size a combo's y is 48 + 312 per bank + 24 per row: slot 32 is bank 2, row 10, so 48
    // + 624 + 240 = 912. The scale is the smaller of width / 880 and height / 960. For 586 x 640
    // that is 586 / 880, and 912 becomes 607; for 880 x 700 it is 700 / 960, which gives 665.
    const Case cases[] = {
        { 880, 960, 0, 48 }, { 880, 960, 10, 288 }, { 880, 960, 11, 360 }, { 880, 960, 22, 672 }, { 880, 960, 32, 912 },
        { 586, 640, 10, 192 }, { 586, 640, 32, 607 },
        // The height does not move the rows while the width is the narrower side...
        { 586, 960, 32, 607 },
        // ...and where the height is, the rows follow it, so the last one stays inside.
        { 880, 640, 10, 192 }, { 880, 640, 32, 608 }, { 880, 700, 32, 665 },
    };
    for (const auto& c : cases)
    {
        view->setSize (c.width, c.height);
        EXPECT_EQ (view->slotCombos[static_cast<size_t> (c.slot)].getY(), c.comboY) << c.width << " x " << c.height << " slot " << c.slot;
    }

    view->setSize (586, 640);
    const float scale = 586.0f / 880.0f;
    // Each coordinate and each size is scaled and rounded by itself, so expected values must be
    // built in the same way and not by scaling sums.
    const auto at = [scale] (float v) { return static_cast<int> (std::roundf (v * scale)); };
    EXPECT_EQ (view->slotCombos[0].getBounds(), juce::Rectangle<int> (at (48), at (48), at (260), at (24)));
    EXPECT_EQ (view->pictureArea, juce::Rectangle<int> (at (640), 0, at (192), at (240)).toFloat());
    EXPECT_EQ (view->vtBankHeading.getFont().getHeight(), static_cast<float> (at (20)));
    EXPECT_EQ (view->slotNumberLabels[5].getFont().getHeight(), static_cast<float> (at (16)));
    EXPECT_EQ (view->bankBars[1], juce::Rectangle<int> (0, at (312), at (592), at (48)));
    // The panel takes whatever the window has left: its height is the full 640, where scaling the
    // design's 960 would give 639 and leave a gap.
    EXPECT_EQ (view->rightPanel, juce::Rectangle<int> (at (592), 0, 586 - at (592), 640));
    EXPECT_TRUE (view->pedalPicture.isValid());
    // The picture keeps its own 192 x 240 pixels; only the area it is drawn in follows the scale.
    EXPECT_EQ (view->pedalPicture.getBounds(), juce::Rectangle<int> (0, 0, 192, 240));

    // The buttons keep the design's rows, but for Export, which makes room above it for what is said
    // about the path; their column is as wide as the picture, or wider where the smallest text
    // needs it, and stays centred under the picture.
    EXPECT_EQ (view->setPathButton.getY(), at (312));
    EXPECT_EQ (view->exportButton.getY(), at (448));
    EXPECT_EQ (view->factoryDefaultsButton.getBounds().getBottom(), at (864) + at (48));
    for (const auto* button : { &view->exportButton, &view->factoryDefaultsButton })
    {
        EXPECT_GE (button->getWidth(), at (192));
        // Whole-pixel button bounds can miss the exact centre, hence the tolerance of one pixel.
        EXPECT_NEAR (button->getBounds().getCentreX(), view->pictureArea.getCentreX(), 1.0f);
    }

    view->setSize (880, 960);
    // Setting y to 0 takes the row out of the comparison, so one rectangle fits all four buttons.
    for (const auto* button : { &view->setPathButton, &view->exportButton, &view->saveSettingsButton, &view->factoryDefaultsButton })
        EXPECT_EQ (button->getBounds().withY (0), juce::Rectangle<int> (640, 0, 192, 48)) << button->getButtonText();
    EXPECT_EQ (view->rightPanel, juce::Rectangle<int> (592, 0, 288, 960));
}

TEST_F (ExportView, TheShippedChoicesFillAllSlotsAndSaveBackUnchanged)
{
    // Read before the view saves, since saving overwrites this file.
    const auto shippedText = owner.dataFile (ParameterIds::exportSettingsFileName).loadFileAsString();
    const auto view = open();

    for (int32_t slot = 0; slot < ExportSlots::slotCount; ++slot)
    {
        juce::String folder, name;
        view->getSlotSelection (slot, folder, name);
        EXPECT_EQ (folder, "Factory") << slot;
        EXPECT_TRUE (name.startsWith (juce::String (slot).paddedLeft ('0', 2) + "_")) << name;
    }
    // The first two banks give 22 entries and the user bank 11, so all 33 slots are filled. The
    // user bank's choices hold only because the slots before it carry their algorithms.
    EXPECT_EQ (view->exportSlots.size(), 22u);
    EXPECT_EQ (view->userSlots.size(), 11u);
    EXPECT_EQ (view->algorithmLabels[30].getText(), owner.table.getAlgorithmNames()[4]);

    view->saveExportSettings();
    const auto saved = ExportSettingsFile::read (owner.dataFile (ParameterIds::exportSettingsFileName));
    const auto shipped = ExportSettingsFile::read (juce::File (VETRA_FACTORY_DIR).getChildFile (ParameterIds::exportSettingsFileName));
    ASSERT_TRUE (saved.has_value() && shipped.has_value());
    ASSERT_EQ (saved->choices.size(), shipped->choices.size());
    for (size_t i = 0; i < saved->choices.size(); ++i)
        EXPECT_EQ (saved->choices[i].folder + "/" + saved->choices[i].name, shipped->choices[i].folder + "/" + shipped->choices[i].name);
    EXPECT_EQ (saved->pedalLocation, juce::String());
    // The choices are equal but the text is not: saving adds a row for the pedal location, which
    // the shipped file does not have.
    EXPECT_NE (shippedText, owner.dataFile (ParameterIds::exportSettingsFileName).loadFileAsString());

    const auto reopened = open();
    // The saved location is now present but empty, and that shows as "Path: " and no longer as
    // "Path Not Set".
    EXPECT_EQ (reopened->pathLabel.getText(), "Path: ");
}

TEST_F (ExportView, SavedChoicesThatTheMenusLackLeaveTheirSlotsAlone)
{
    // " 7" and "7abc" both mean slot 7, where the later row wins, and "letters" means slot 0. The
    // rows for -1 and 33 are dropped, while slots 2 and 3 name a preset or folder that the menus
    // do not have.
    writeSettingsFile ("<vetra3exportsettings>"
                       "<combo index=\" 7\" path=\"Factory/03_Fifth_Choir\"/>"
                       "<combo index=\"7abc\" path=\"Factory/04_Frozen_Lake\"/>"
                       "<combo index=\"letters\" path=\"Studio/Bass_Chorus\"/>"
                       "<combo index=\"-1\" path=\"Factory/05_Wah_Cavern\"/>"
                       "<combo index=\"33\" path=\"Factory/05_Wah_Cavern\"/>"
                       "<combo index=\"2\" path=\"Factory/Deleted\"/>"
                       "<combo index=\"3\" path=\"Nowhere/01_Octave_Cathedral\"/>"
                       "<combo index=\"4\"/>"
                       "<pedalLocation path=\"/media/pedal\"/>"
                       "</vetra3exportsettings>");
    const auto view = open();

    struct Case
    {
        int32_t slot;
        const char* shown;
    };
    // A bare "/" stands for an empty folder and an empty name, so nothing is selected. Slot 4 has
    // no path and falls back to the default preset.
    const Case cases[] = { { 7, "Factory/04_Frozen_Lake" }, { 0, "Studio/Bass_Chorus" }, { 2, "/" }, { 3, "/" }, { 4, "Factory/Default" } };
    for (const auto& c : cases)
    {
        juce::String folder, name;
        view->getSlotSelection (c.slot, folder, name);
        EXPECT_EQ (folder + "/" + name, c.shown) << c.slot;
    }
    // Slots 0, 4 and 7 are the three that found their preset; slots 2 and 3 leave no entry behind.
    EXPECT_EQ (view->exportSlots.size(), 3u);
    EXPECT_EQ (view->pathLabel.getText(), "Path: /media/pedal");
    EXPECT_EQ (view->pedalPath, "/media/pedal");
}

TEST_F (ExportView, FactoryDefaultsBringBackTheShippedChoicesAndKeepThePedalFolder)
{
    removeSettingsFile();
    writeUserPreset ("Hand Edited", 40);
    const auto view = open();
    // The shipped settings name no pedal folder, so restoring them must not wipe the one chosen
    // here.
    view->pedalPathChosen (juce::Array<juce::File> { home.folder });
    choose (*view, 0, idOf ("Studio", "Bass_Chorus"));
    // Slot 11 needs this preset. Restoring has to bring the file back before it rebuilds the
    // menus, or the choice would find nothing to select.
    owner.dataFile ("Factory").getChildFile ("11_Chorus" + ParameterIds::presetExtension).deleteFile();

    const auto rebuildsBefore = owner.rebuilds;
    view->restoreFactoryDefaults();
    EXPECT_EQ (owner.rebuilds, rebuildsBefore + 1);
    EXPECT_TRUE (owner.dataFile ("Factory").getChildFile ("11_Chorus" + ParameterIds::presetExtension).existsAsFile());

    juce::String folder, name;
    view->getSlotSelection (0, folder, name);
    EXPECT_EQ (folder + "/" + name, "Factory/00_Solar_Winds");
    view->getSlotSelection (11, folder, name);
    EXPECT_EQ (folder + "/" + name, "Factory/11_Chorus");
    EXPECT_EQ (view->pedalPath, home.folder.getFullPathName());
    EXPECT_EQ (view->pathLabel.getText(), "Path: " + home.folder.getFullPathName());
    // Slot 11 again holds 11_Chorus, which shares its algorithm with Bass_Chorus, so that preset
    // is open to the user bank although slot 0 no longer holds it.
    EXPECT_TRUE (isEnabled (view->slotCombos[30], idOf ("Studio", "Bass_Chorus")));
    // No VT or FX slot can carry an algorithm the pedal lacks, so the new menus keep it closed.
    EXPECT_FALSE (isEnabled (view->slotCombos[30], idOf ("User", "Hand Edited")));
}

TEST_F (ExportView, ACancelledFolderChoiceKeepsThePreviousFolder)
{
    const auto view = open();
    // An empty array is what a cancelled folder dialog hands over. It must neither set a path nor
    // clear one chosen earlier.
    view->pedalPathChosen (juce::Array<juce::File> {});
    EXPECT_EQ (view->pathLabel.getText(), "Path Not Set");

    view->pedalPathChosen (juce::Array<juce::File> { home.folder });
    view->pedalPathChosen (juce::Array<juce::File> {});
    EXPECT_EQ (view->pedalPath, home.folder.getFullPathName());
    EXPECT_EQ (view->pathLabel.getText(), "Path: " + home.folder.getFullPathName());
}

TEST_F (ExportView, ExportingSaysWhatHappened)
{
    const auto view = open();
    // Calls the button's own handler, which also checks that the button is connected to the
    // export. Without a folder the answer appears in pathMessage, while a finished export reports
    // in exportMessage.
    view->exportButton.onClick();
    EXPECT_TRUE (view->pathMessage.getText().contains ("no pedal folder is set")) << view->pathMessage.getText();

    const auto pedal = home.folder.getChildFile ("pedal");
    ASSERT_TRUE (pedal.createDirectory().wasOk());
    view->pedalPathChosen (juce::Array<juce::File> { pedal });
    view->exportToPedal();
    const auto said = view->exportMessage.getText();
    EXPECT_TRUE (said.startsWith ("Export done.")) << said;
    EXPECT_TRUE (said.contains (pedal.getChildFile (ParameterIds::knobsFileName).getFullPathName())) << said;

    const auto knobs = pedal.getChildFile (ParameterIds::knobsFileName).loadFileAsString();
    // The entry for slot 32 must be the last one: its position has to equal that of the last
    // "#Slot" in the file.
    EXPECT_EQ (knobs.indexOf ("#Slot \t\t32\n"), knobs.lastIndexOf ("#Slot"));
    // Index 3 counts from 0, so exactly three lines come before the entry for slot 0. This also
    // rules out a file without slots, where both searches above would give -1 and still agree.
    EXPECT_EQ (juce::StringArray::fromTokens (knobs, "\n", "").indexOf ("#Slot \t\t0"), 3);
}
