#include "ExportViewTestSupport.h"

namespace
{
int32_t userSlot (int n) { return ExportSlots::firstUserSlot + n; }

// The gap between a message and the control it reports on, and whether it lies in that control's
// column: directly below it, or beside it on its row.
bool liesNextTo (const juce::Component& message, const juce::Component& control)
{
    const auto below = message.getY() - control.getBottom();
    const bool sameColumn = message.getX() < control.getRight() && control.getX() < message.getRight();
    const auto beside = message.getX() - control.getRight();
    const bool sameRow = message.getY() < control.getBottom() && control.getY() < message.getBottom();
    return (sameColumn && below >= 0 && below <= 12) || (sameRow && beside >= 0 && beside <= 30);
}
} // namespace

TEST_F (ExportView, EachMessageStandsNextToTheControlWhoseActionItReports)
{
    removeSettingsFile();
    const auto view = open();
    for (const auto size : { juce::Point<int> (880, 960), juce::Point<int> (586, 640) })
    {
        view->setSize (size.x, size.y);
        struct Case
        {
            const char* what;
            const juce::Component& message;
            const juce::Component& control;
        };
        const Case cases[] = {
            { "the path's problem under the path", view->pathMessage, view->pathLabel },
            { "the export's result under its button", view->exportMessage, view->exportButton },
            { "the save's result under its button", view->saveMessage, view->saveSettingsButton },
            { "the user bank's clearings under its last row", view->userBankMessage, view->slotCombos[32] },
        };
        for (const auto& c : cases)
            EXPECT_TRUE (liesNextTo (c.message, c.control))
                << c.what << " at " << size.toString() << ": " << c.message.getBounds().toString() << " vs " << c.control.getBounds().toString();
    }

    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), "Export settings saved.");
    EXPECT_EQ (view->exportMessage.getText(), "") << "not under the Export button";
}

TEST_F (ExportView, APathMessageGoesWhenAFolderIsChosenAndAnExportThereSaysWhatItDid)
{
    const auto view = open();
    view->exportButton.onClick();
    EXPECT_EQ (view->pathMessage.getText(), "Nothing exported: no pedal folder is set.");
    EXPECT_EQ (view->exportMessage.getText(), "");

    const auto unplugged = home.folder.getChildFile ("unplugged");
    view->pedalPathChosen (juce::Array<juce::File> { unplugged });
    EXPECT_EQ (view->pathMessage.getText(), "") << "a folder is set now";
    view->exportToPedal();
    EXPECT_TRUE (view->pathMessage.getText().contains ("cannot be found")) << view->pathMessage.getText();

    // A cancelled choice changes nothing, so the message stays.
    view->pedalPathChosen (juce::Array<juce::File> {});
    EXPECT_TRUE (view->pathMessage.getText().contains ("cannot be found"));

    ASSERT_TRUE (unplugged.createDirectory().wasOk());
    view->exportToPedal();
    EXPECT_EQ (view->pathMessage.getText(), "") << "the folder is there now";
    EXPECT_TRUE (view->exportMessage.getText().startsWith ("Export done.")) << view->exportMessage.getText();

    // The pedal goes: the result of the earlier export gives way to the path's problem.
    ASSERT_TRUE (unplugged.deleteRecursively());
    view->exportToPedal();
    EXPECT_TRUE (view->pathMessage.getText().contains ("cannot be found"));
    EXPECT_EQ (view->exportMessage.getText(), "");
}

TEST_F (ExportView, ResultsGoWhenTheChoicesTheyDescribeChange)
{
    const auto pedal = home.folder.getChildFile ("pedal");
    ASSERT_TRUE (pedal.createDirectory().wasOk());
    const auto view = open();
    const auto flanger = idOf ("Factory", "12_Flanger");

    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        { "a slot's choice", [&] { choose (*view, 4, flanger); } },
        { "a user-bank slot's choice", [&] { choose (*view, userSlot (2), flanger); } },
        { "another pedal folder", [&] { view->pedalPathChosen (juce::Array<juce::File> { pedal }); } },
        { "the factory choices", [&] { view->factoryDefaultsButton.onClick(); } },
    };
    for (const auto& c : cases)
    {
        view->pedalPathChosen (juce::Array<juce::File> { pedal });
        view->exportButton.onClick();
        view->saveSettingsButton.onClick();
        ASSERT_TRUE (view->exportMessage.getText().startsWith ("Export done.")) << c.what;
        ASSERT_EQ (view->saveMessage.getText(), "Export settings saved.") << c.what;

        c.change();
        EXPECT_EQ (view->exportMessage.getText(), "") << c.what;
        EXPECT_EQ (view->saveMessage.getText(), "") << c.what;
    }

    // A failed save is replaced by the next one's outcome.
    const auto settings = owner.dataFile (ParameterIds::exportSettingsFileName);
    ASSERT_TRUE (settings.deleteFile() && settings.createDirectory().wasOk());
    view->saveSettingsButton.onClick();
    EXPECT_TRUE (view->saveMessage.getText().startsWith ("The export settings could not be saved")) << view->saveMessage.getText();
    ASSERT_TRUE (settings.deleteRecursively());
    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), "Export settings saved.");
}

TEST_F (ExportView, AUserSlotClearedByTheBankRuleIsNamedWithTheReasonUntilItIsChosenAgain)
{
    const auto view = openWithoutSettingsAndAUserChorus();
    const auto chorus = idOf ("Factory", "11_Chorus");
    const auto flanger = idOf ("Factory", "12_Flanger");
    const auto chorusName = owner.table.getAlgorithmNames()[chorusAlgorithm];

    choose (*view, 3, chorus);
    choose (*view, userSlot (4), idOf ("User", "Chorus Too"));
    choose (*view, userSlot (7), chorus);
    EXPECT_EQ (view->userBankMessage.getText(), "");

    choose (*view, 3, flanger);
    const auto said = view->userBankMessage.getText();
    EXPECT_EQ (said, "UD 5 cleared: Chorus Too uses " + chorusName + ", which no VT or FX slot uses now. "
                     "UD 8 cleared: 11_Chorus uses " + chorusName + ", which no VT or FX slot uses now.");

    // Choosing again in one of them leaves only the other.
    choose (*view, userSlot (4), flanger);
    EXPECT_EQ (view->userBankMessage.getText(), "UD 8 cleared: 11_Chorus uses " + chorusName + ", which no VT or FX slot uses now.");
    choose (*view, userSlot (7), flanger);
    EXPECT_EQ (view->userBankMessage.getText(), "");
}

TEST_F (ExportView, ASavedUserChoiceTheBankRuleClearsAtOpeningIsNamed)
{
    writeSettingsFile ("<Vetra3ExportSettings>"
                       "<combo index=\"0\" path=\"Factory/12_Flanger\"/>"
                       "<combo index=\"22\" path=\"Factory/12_Flanger\"/>"
                       "<combo index=\"32\" path=\"Factory/11_Chorus\"/>"
                       "</Vetra3ExportSettings>");
    const auto view = open();
    EXPECT_EQ (view->userSlots.count (userSlot (0)), 1u);
    EXPECT_EQ (view->userSlots.count (userSlot (10)), 0u);
    EXPECT_EQ (view->userBankMessage.getText(),
               "UD 11 cleared: 11_Chorus uses " + owner.table.getAlgorithmNames()[chorusAlgorithm] + ", which no VT or FX slot uses now.");

    // Reading the settings again starts afresh.
    view->factoryDefaultsButton.onClick();
    EXPECT_EQ (view->userBankMessage.getText(), "");
}
