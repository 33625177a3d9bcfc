#include "editor/presets/PresetMenu.h"

#include "editor/presets/PresetFileWriting.h"
#include "editor/presets/PresetLoading.h"
#include "editor/presets/PresetText.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "platform/Platform.h"
#include "processor/AfxProcessor.h"

#include <algorithm>

namespace
{
constexpr const char* actionsHeader = "Actions:";
constexpr const char* predefinedHeader = "Predefined presets";
constexpr const char* userHeader = "User presets:";
constexpr const char* saveDialogTitle = "Enter file name to save";

// Both steps try this many neighbours before they give up.
constexpr int stepTries = 4;

// The framework's item order of a combo: items of sub-menus included, headers, separators and
// sub-menu titles (identifier 0) left out.
template <typename Visit>
void forEachItem (const juce::ComboBox& combo, Visit&& visit)
{
    const auto* root = const_cast<juce::ComboBox&> (combo).getRootMenu();
    for (juce::PopupMenu::MenuItemIterator items (*root, true); items.next();)
        if (const auto& item = items.getItem(); item.itemID != 0)
            if (! visit (item))
                return;
}

juce::String itemText (const juce::ComboBox& combo, int id)
{
    juce::String text;
    forEachItem (combo, [&] (const juce::PopupMenu::Item& item)
    {
        if (item.itemID != id)
            return true;
        text = item.text;
        return false;
    });
    return text;
}

bool holdsAnyPreset (const juce::ComboBox& combo)
{
    bool found = false;
    forEachItem (combo, [&] (const juce::PopupMenu::Item& item)
    {
        found = item.itemID > PresetMenuIds::rescanPresets;
        return ! found;
    });
    return found;
}

// A block holds as many identifiers as the step between blocks; a folder with more presets than
// that lists only those that fit, so no item takes another folder's identifier.
int itemsThatFit (int32_t baseId, int count)
{
    const auto room = PresetMenuIds::blockOf (baseId) + PresetMenuIds::blockSize - baseId;
    return std::min (count, room);
}

juce::String joined (const juce::String& path, const juce::String& name)
{
    return path + ParameterIds::pathSeparator + name;
}
} // namespace

const char* const PresetMenu::saveAsText = "Save As...";
const char* const PresetMenu::rescanText = "Rescan Presets";

PresetMenu::PresetMenu (AfxProcessor& processorToUse,
                        juce::ComboBox& combo,
                        std::vector<PresetMenuFolder>& folders,
                        juce::String& lastName,
                        std::unique_ptr<juce::FileChooser>& chooser,
                        TellUser tell,
                        AskToReplace ask)
    : processor (processorToUse),
      presetCombo (combo),
      presetMenuFolders (folders),
      lastPresetName (lastName),
      saveChooser (chooser),
      tellUser (std::move (tell)),
      askToReplace (std::move (ask))
{
}

PresetMenu::AskToReplace PresetMenu::askInAlertWindow (juce::Component& beside)
{
    // The question is drawn by the window's look and centred over the window; it closes with the
    // window, whose look it uses and whose menu would take its answer.
    struct OpenQuestion
    {
        ~OpenQuestion() { delete alert.getComponent(); }
        juce::Component::SafePointer<juce::AlertWindow> alert;
    };
    auto open = std::make_shared<OpenQuestion>();
    juce::Component::SafePointer<juce::Component> component (&beside);
    return [component, open] (const juce::File& existing, std::function<void (bool)> answer)
    {
        if (component == nullptr)
            return;
        auto& look = component->getLookAndFeel();
        // The last button is the one that Escape presses and gives 0.
        auto* alert = look.createAlertWindow ("Replace preset?",
                                              "\"" + existing.getFileName() + "\" already exists. Replace it?",
                                              "Replace", "Cancel", {}, juce::MessageBoxIconType::QuestionIcon, 2,
                                              component.getComponent());
        alert->setLookAndFeel (&look);
        // A question still open gives way to the new one; its answer is no.
        delete open->alert.getComponent();
        open->alert = alert;
        alert->enterModalState (true, juce::ModalCallbackFunction::create ([answer] (int result) { answer (result == 1); }),
                                true);
    };
}

void PresetMenu::rebuildPresetMenu()
{
    const auto& library = processor.manager.presetLibrary;
    std::vector<PresetFolderRecord> records;
    library.scanPresetFolders (records);
    presetMenuFolders.clear();
    for (auto& record : records)
        presetMenuFolders.emplace_back (std::move (record));

    // Straight on the root menu, so the selection, its text and the placeholder stay until the
    // next synchronisation.
    auto& root = *presetCombo.getRootMenu();
    root.clear();
    root.addSectionHeader (actionsHeader);
    root.addItem (PresetMenuIds::saveAs, saveAsText);
    root.addItem (PresetMenuIds::rescanPresets, rescanText);
    root.addSeparator();
    root.addSectionHeader (predefinedHeader);

    juce::StringArray userNames;
    for (auto& folder : presetMenuFolders)
    {
        folder.presetNames = PresetLibrary::listPresetNames (joined (library.dataFolder, folder.folderName));
        if (folder.folderName.equalsIgnoreCase (ParameterIds::userFolderName))
        {
            userNames = folder.presetNames;
            continue;
        }

        folder.subMenu.clear();
        const auto count = itemsThatFit (folder.baseId, folder.presetNames.size());
        for (int i = 0; i < count; ++i)
            folder.subMenu.addItem (folder.baseId + i, folder.presetNames[i]);
        root.addSubMenu (folder.folderName, folder.subMenu, true);
    }

    root.addSeparator();
    root.addSectionHeader (userHeader);
    const auto userCount = itemsThatFit (PresetMenuIds::userBase, userNames.size());
    for (int i = 0; i < userCount; ++i)
        root.addItem (PresetMenuIds::userBase + i, userNames[i]);
    root.addSeparator();
}

void PresetMenu::syncPresetCombo()
{
    lastPresetName = processor.presetName;
    auto id = findPresetItemId (presetCombo, processor.presetName, processor.presetFolder);
    if (id == -1)
        processor.presetChanged = 1;

    const auto changed = processor.presetChanged.load();
    if (changed == 2)
    {
        presetCombo.setTextWhenNothingSelected (processor.presetName);
        presetCombo.setTextWhenNoChoicesAvailable (processor.presetName);
        id = 0;
    }
    else if (changed == 1)
    {
        processor.presetChangedShown = 0;
    }

    presetCombo.setSelectedId (id, juce::dontSendNotification);
}

int32_t PresetMenu::findPresetItemId (const juce::ComboBox& combo, const juce::String& name, const juce::String& folder) const
{
    const auto record = std::find_if (presetMenuFolders.begin(), presetMenuFolders.end(),
                                       [&] (const PresetMenuFolder& f) { return f.folderName == folder; });
    if (record == presetMenuFolders.end())
        return -1;

    // The folder's block runs from its first identifier to the last one of the same block.
    const auto first = record->baseId;
    const auto last = PresetMenuIds::blockOf (first) + (PresetMenuIds::blockSize - 1);

    int32_t found = -1;
    forEachItem (combo, [&] (const juce::PopupMenu::Item& item)
    {
        if (item.itemID < first || item.itemID > last || item.text != name)
            return true;
        found = item.itemID;
        return false;
    });
    return found;
}

void PresetMenu::stepTo (int index)
{
    presetCombo.setSelectedId (presetCombo.getItemId (index), juce::sendNotificationAsync);
}

void PresetMenu::selectPreviousPreset()
{
    // With no preset in the menu there is nothing to step to; the actions are never stepped onto.
    if (! holdsAnyPreset (presetCombo))
        return;

    const auto count = presetCombo.getNumItems();
    auto n = presetCombo.getSelectedItemIndex();
    for (int tries = 0; tries < stepTries; ++tries)
    {
        if (--n < 0)
            n = count - 1;
        if (presetCombo.getItemId (n) > PresetMenuIds::rescanPresets)
            break;
    }
    stepTo (n);
}

void PresetMenu::selectNextPreset()
{
    if (! holdsAnyPreset (presetCombo))
        return;

    const auto count = presetCombo.getNumItems();
    auto n = presetCombo.getSelectedItemIndex();
    for (int tries = 0; tries < stepTries; ++tries)
    {
        n = n + 1 < count ? n + 1 : 2;
        if (presetCombo.getItemId (n) > PresetMenuIds::rescanPresets)
            break;
    }
    stepTo (n);
}

void PresetMenu::presetComboChanged()
{
    const auto id = presetCombo.getSelectedId();
    if (id == PresetMenuIds::saveAs)
    {
        launchSavePresetChooser();
        return;
    }
    if (id == PresetMenuIds::rescanPresets)
    {
        rebuildPresetMenu();
        syncPresetCombo();
        return;
    }

    const auto name = itemText (presetCombo, id);
    const auto folder = PresetLibrary::folderForMenuId (presetMenuFolders, id);
    const auto file = juce::File (joined (joined (processor.manager.presetLibrary.dataFolder, folder),
                                          name + ParameterIds::presetExtension));

    // Whatever keeps the preset from loading leaves the processor with the preset that was current,
    // and the combo goes back to it.
    const auto outcome = name.isEmpty() ? PresetLoading::Outcome::missing
                                        : PresetLoading::loadPresetFile (processor, file);
    if (outcome != PresetLoading::Outcome::loaded)
    {
        if (name.isNotEmpty())
            tellUser ("Preset \"" + file.getFileName() + "\" "
                      + (outcome == PresetLoading::Outcome::missing ? "is gone: rescan the presets."
                                                                    : "could not be loaded."));
        syncPresetCombo();
        return;
    }

    lastPresetName = name;
    processor.setPresetName (name);
    processor.setPresetFolder (folder);
    // After the parameters changed, so the marks their changes left are cleared.
    processor.presetChanged = 0;
    presetCombo.setSelectedId (id, juce::dontSendNotification);
    if (auto* editor = presetCombo.getParentComponent())
        editor->repaint();
}

juce::File PresetMenu::prepareSaveDialog()
{
    auto& library = processor.manager.presetLibrary;
    library.prepareUserDataFolder();

    // The name may come from a state a host restored; only a plain file name goes into the path.
    return juce::File (joined (library.userFolder, juce::File::createLegalFileName (lastPresetName)));
}

void PresetMenu::launchSavePresetChooser()
{
    saveChooser = std::make_unique<juce::FileChooser> (saveDialogTitle, prepareSaveDialog(),
                                                       juce::String ("*") + ParameterIds::presetExtension, true);

    juce::WeakReference<PresetMenu> self (this);
    saveChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [self] (const juce::FileChooser& chooser)
                              {
                                  if (self != nullptr)
                                      self->savePresetToChosenFile (chooser);
                              });
    if (auto* window = presetCombo.getParentComponent())
        Platform::placeFileDialogOver (saveDialogTitle, *window);
}

void PresetMenu::savePresetToChosenFile (const juce::FileChooser& chooser)
{
    const auto results = chooser.getResults();
    savePresetToFile (results.isEmpty() ? juce::File() : results.getReference (0));
}

void PresetMenu::savePresetToFile (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
    {
        syncPresetCombo();
        return;
    }

    const auto target = PresetFileWriting::withPresetExtension (chosen);

    // The dialog asked about the name as typed; the name with the extension added may be another
    // preset's, which is not replaced without asking either.
    if (target != chosen && target.exists())
    {
        juce::WeakReference<PresetMenu> self (this);
        askToReplace (target, [self, target] (bool replace)
                      {
                          if (self == nullptr)
                              return;
                          if (replace)
                              self->writePreset (target);
                          else
                              self->syncPresetCombo();
                      });
        return;
    }

    writePreset (target);
}

void PresetMenu::writePreset (const juce::File& target)
{
    const auto text = PresetText::createPresetText (processor);
    if (! text.has_value() || ! PresetFileWriting::replaceWithText (target, *text))
    {
        // The name and folder are taken only for a preset that exists on disk as written.
        tellUser ("Preset \"" + target.getFileName() + "\" could not be saved.");
        syncPresetCombo();
        return;
    }

    processor.setPresetName (PresetLibrary::presetNameFromPath (target.getFullPathName()));
    processor.setPresetFolder (target.getParentDirectory().getFileName());
    processor.presetChanged = 0;
    rebuildPresetMenu();
    syncPresetCombo();
}
