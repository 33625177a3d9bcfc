/*
 * Lets the user choose a preset for each slot of the VT, FX and UD banks, and saves these choices
 * to a settings file or exports them to the pedal's folder. The selectors hold what is shown;
 * exportSlots (VT and FX) and userSlots (UD) hold the same choices with their algorithms. Saving
 * reads the selectors, exporting reads the two maps, so both must change together.
 * fillPresetCombos has to run before loadExportSettings, which looks presets up in the menus, and
 * updateItemAvailability after it, to apply the user bank's rule.
 */
#include "editor/export/ComponentForExportAlgorythms.h"

#include "algorithms/AlgorithmTable.h"
#include "editor/export/ExportSettingsFile.h"
#include "editor/export/ExportWindowOwner.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "platform/Platform.h"

#include <VetraResources.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <set>
#include <unordered_map>

namespace
{
namespace Colours
{
const juce::Colour rightPanel { 0xff272727 };
const juce::Colour vtBar { 0xff1a76b9 };
const juce::Colour fxBar { 0xffea212d };
const juce::Colour udBar { 0xff912d8e };
const juce::Colour button { 0xff333333 };
const juce::Colour buttonOn { 0xff404040 };
const juce::Colour buttonText { 0xffffffff };
const juce::Colour goodNews { 0xffb8e0b0 };
const juce::Colour badNews { 0xffff9c8c };
} // namespace Colours

// Design units of the 880 x 960 layout.
constexpr int bankHeight = 312;
// A bank is its heading and its rows: 312 - 48 leaves 264 units, room for 11 rows of 24. Changing
// one of these heights moves every bank below the first.
constexpr int headingHeight = 48;
constexpr int rowHeight = 24;
constexpr int numberX = 0;
constexpr int numberWidth = 48;
constexpr int comboX = 48;
constexpr int columnWidth = 260;
constexpr int algorithmX = 332;
// The bars end where the algorithm column does, 332 + 260 = 592, and the right panel begins there.
// At the design width it gets 880 - 592 = 288 units, so the 192-unit picture has 48 on either
// side.
constexpr int barWidth = 592;
constexpr int rightWidth = 192;
constexpr int pictureHeight = 240;
// The least room between the right column and the panel's edges.
constexpr int columnMargin = 12;
constexpr int buttonHeight = 48;
// Below the user bank's last row: which of its slots the bank rule cleared.
constexpr int userBankMessageY = 936;

// Font heights in design units; textHeight scales them and keeps them from falling below the
// smallest readable size.
constexpr float headingFontHeight = 20.0f;
constexpr float numberFontHeight = 16.0f;
constexpr float noteFontHeight = 13.5f;
constexpr float noteHorizontalScale = 0.94f;
constexpr float buttonFontHeight = 15.0f;
// The framework's own text height of labels, which the algorithm and path labels keep wherever
// their rows are high enough for it.
constexpr float labelFontHeight = 15.0f;
// Long paths in a message are narrowed this far before they are cut.
constexpr float messageHorizontalScale = 0.7f;
// The texts of the right column keep no side margins of their own: they line up with the buttons.
const juce::BorderSize<int> columnTextBorder { 1, 0, 1, 0 };

const char* const userSectionHeader = "User presets:";
const char* const pathPrefix = "Path: ";
const char* const savedText = "Export settings saved.";
} // namespace

// Builds the fixed parts only: the selectors have no items until fillPresetCombos runs, and no
// saved choice is read before loadExportSettings. The owner and its preset library are kept as
// plain pointers, so both must outlive this component.
ComponentForExportAlgorythms::ComponentForExportAlgorythms (ExportWindowOwner& owner)
    : presetLibrary (&owner.getPresetLibrary()),
      editor (&owner),
      vtBankHeading ({}, "VT (Vetra) Bank Presets"),
      vtAlgorithmHeading ({}, "Algorithm"),
      fxBankHeading ({}, "FX (Effects) Bank Presets"),
      fxAlgorithmHeading ({}, "Algorithm"),
      udBankHeading ({}, "UD (User Defined) Bank Presets "),
      udBankNote ({}, "ONLY VT and FX Algorithms"),
      pedalNote ({}, "These settings are only valid for\nthe Marrow Bay Vetra III pedal"),
      exportButton ("Export Settings To Vetra III "),
      setPathButton ("Set Path To Vetra III"),
      saveSettingsButton ("Save Export Settings"),
      factoryDefaultsButton ("Factory Defaults"),
      pathLabel ({}, "Path Not Set")
{
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        auto& combo = slotCombos[static_cast<size_t> (slot)];
        combo.setJustificationType (juce::Justification::centredLeft);
        combo.setTextWhenNothingSelected ("Select Correct Preset");
        combo.setTextWhenNoChoicesAvailable ("empty");
        combo.setLookAndFeel (&exportLookAndFeel);
        addAndMakeVisible (combo);

        auto& algorithmLabel = algorithmLabels[static_cast<size_t> (slot)];
        algorithmLabel.setText ("Default", juce::dontSendNotification);
        addAndMakeVisible (algorithmLabel);

        auto& numberLabel = slotNumberLabels[static_cast<size_t> (slot)];
        // Slots are counted through all banks, but the numbers shown start again at 1 in each: the
        // slot with index bankSize is the second bank's number 1.
        numberLabel.setText (juce::String (slot % ExportSlots::bankSize + 1), juce::dontSendNotification);
        numberLabel.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (numberLabel);
    }

    const std::pair<juce::TextButton*, std::function<void()>> buttons[] = {
        { &exportButton, [this] { exportToPedal(); } },
        { &setPathButton, [this] { choosePedalPath(); } },
        { &saveSettingsButton, [this] { saveExportSettings(); } },
        { &factoryDefaultsButton, [this] { restoreFactoryDefaults(); } },
    };
    for (const auto& [button, action] : buttons)
    {
        addAndMakeVisible (*button);
        button->setColour (juce::TextButton::buttonColourId, Colours::button);
        button->setColour (juce::TextButton::buttonOnColourId, Colours::buttonOn);
        button->setColour (juce::TextButton::textColourOffId, Colours::buttonText);
        button->setColour (juce::TextButton::textColourOnId, Colours::buttonText);
        button->onClick = action;
        button->setLookAndFeel (&buttonLookAndFeel);
    }

    for (auto* heading : { &vtBankHeading, &vtAlgorithmHeading, &fxBankHeading, &fxAlgorithmHeading, &udBankHeading, &udBankNote })
        addAndMakeVisible (*heading);
    pathLabel.setBorderSize (columnTextBorder);
    addAndMakeVisible (pathLabel);
    pedalNote.setBorderSize (columnTextBorder);
    addAndMakeVisible (pedalNote);

    for (auto* message : { &pathMessage, &exportMessage, &saveMessage })
    {
        message->setJustificationType (juce::Justification::topLeft);
        message->setBorderSize (columnTextBorder);
        message->setMinimumHorizontalScale (messageHorizontalScale);
        addAndMakeVisible (*message);
    }
    userBankMessage.setJustificationType (juce::Justification::centredLeft);
    userBankMessage.setMinimumHorizontalScale (messageHorizontalScale);
    addAndMakeVisible (userBankMessage);

    pedalPicture = juce::ImageCache::getFromMemory (VetraResources::V3, VetraResources::V3Size);
}

// The selectors and buttons only borrow the look-and-feel members. Letting go of them here means
// that none still points to one that has been destroyed, whatever order the members are declared
// in.
ComponentForExportAlgorythms::~ComponentForExportAlgorythms()
{
    for (auto& combo : slotCombos)
        combo.setLookAndFeel (nullptr);
    for (auto* button : { &exportButton, &setPathButton, &saveSettingsButton, &factoryDefaultsButton })
        button->setLookAndFeel (nullptr);
}

// Rounds to the nearest pixel. Positions and sizes are rounded separately, so errors do not add up
// down the rows, though neighbours may differ by a pixel: at scale 0.7 a row at 48 starts at 34
// and is 17 high, while the next, at 72, starts at 50.
int ComponentForExportAlgorythms::scaled (float value) const
{
    return static_cast<int> (std::roundf (value * scale));
}

int ComponentForExportAlgorythms::scaled (int value) const
{
    return scaled (static_cast<float> (value));
}

// In design units, before scaling. The first slot of the second bank gives 1 * 312 + 48 = 360 and
// the one after it 384; the third bank's first gives 672.
int ComponentForExportAlgorythms::rowY (int32_t slot)
{
    const auto bank = slot / ExportSlots::bankSize;
    return bank * bankHeight + headingHeight + rowHeight * (slot % ExportSlots::bankSize);
}

float ComponentForExportAlgorythms::textHeight (float designUnits) const
{
    return std::max (minimumTextHeight, static_cast<float> (scaled (designUnits)));
}

// Measures texts with the fonts of the current size and limits the result by rightPanel, so
// resized must have set all of these before it calls this.
int ComponentForExportAlgorythms::rightColumnWidth() const
{
    // The design's column where its texts fit; wider where the smallest text needs more room, as
    // far as the panel allows.
    int needed = scaled (rightWidth);
    for (const auto* button : { &exportButton, &setPathButton, &saveSettingsButton, &factoryDefaultsButton })
        needed = std::max (needed, buttonLookAndFeel.getWidthToFit (button->getButtonText()));
    for (const auto& line : juce::StringArray::fromLines (pedalNote.getText()))
        needed = std::max (needed, static_cast<int> (std::ceil (pedalNote.getFont().getStringWidthFloat (line)))
                                       + pedalNote.getBorderSize().getLeftAndRight());
    // The outer limit matters in a very narrow view, where the panel less its two margins would be
    // negative.
    return std::max (0, std::min (needed, rightPanel.getWidth() - 2 * scaled (columnMargin)));
}

void ComponentForExportAlgorythms::resized()
{
    // The design's proportions at every size: the banks end at the foot of the view however wide
    // it is, and extra width or height goes to the right panel.
    scale = std::min (static_cast<float> (getWidth()) / static_cast<float> (designWidth),
                      static_cast<float> (getHeight()) / static_cast<float> (designHeight));
    const auto place = [this] (juce::Component& component, int x, int y, int w, int h)
    { component.setBounds (scaled (x), scaled (y), scaled (w), scaled (h)); };

    const std::pair<juce::Label*, juce::Label*> headings[] = {
        { &vtBankHeading, &vtAlgorithmHeading }, { &fxBankHeading, &fxAlgorithmHeading }, { &udBankHeading, &udBankNote }
    };
    const auto headingFont = juce::Font (textHeight (headingFontHeight), juce::Font::bold);
    for (size_t bank = 0; bank < std::size (headings); ++bank)
    {
        const int y = static_cast<int> (bank) * bankHeight;
        place (*headings[bank].first, comboX, y, columnWidth, headingHeight);
        place (*headings[bank].second, algorithmX, y, columnWidth, headingHeight);
        headings[bank].first->setFont (headingFont);
        headings[bank].second->setFont (headingFont);
        // Kept for paint, which fills these rectangles and does no layout itself.
        bankBars[bank] = { scaled (0), scaled (y), scaled (barWidth), scaled (headingHeight) };
    }

    const auto numberFont = juce::Font (textHeight (numberFontHeight));
    const auto rowPixels = static_cast<float> (scaled (rowHeight));
    // A 24-pixel row would allow 22, so the upper limit of 15 applies; in rows lower than 17
    // pixels the text shrinks with the row, down to minimumTextHeight. std::clamp requires that
    // this minimum is not above labelFontHeight.
    const auto rowFont = juce::Font (std::clamp (rowPixels - 2.0f, minimumTextHeight, labelFontHeight));
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        const auto i = static_cast<size_t> (slot);
        const int y = rowY (slot);
        place (slotNumberLabels[i], numberX, y, numberWidth, rowHeight);
        place (slotCombos[i], comboX, y, columnWidth, rowHeight);
        place (algorithmLabels[i], algorithmX, y, columnWidth, rowHeight);
        slotNumberLabels[i].setFont (numberFont);
        algorithmLabels[i].setFont (rowFont);
    }

    const auto messageFont = juce::Font (textHeight (noteFontHeight));
    place (userBankMessage, comboX, userBankMessageY, barWidth - comboX, rowHeight);
    userBankMessage.setFont (messageFont);

    const int panelX = scaled (barWidth);
    // The panel takes whatever width the scaled banks leave. A view of 1100 x 960 has scale 1,
    // limited by its height, so the panel is 1100 - 592 = 508 wide.
    rightPanel = { panelX, 0, getWidth() - panelX, getHeight() };
    const int pictureWidth = scaled (rightWidth);
    // The picture keeps its scaled size and is only centred: at the design size the panel's centre
    // is 736, which puts the picture's left edge at 640.
    pictureArea = juce::Rectangle<int> (rightPanel.getCentreX() - pictureWidth / 2, scaled (0), pictureWidth, scaled (pictureHeight)).toFloat();

    // Slightly narrowed, the note's longer line keeps to the picture's width at the design size.
    pedalNote.setFont (messageFont.withHorizontalScale (noteHorizontalScale));
    pathLabel.setFont (rowFont);
    for (auto* message : { &pathMessage, &exportMessage, &saveMessage })
        message->setFont (messageFont);
    // Must come before rightColumnWidth below, which asks this look-and-feel how wide the buttons'
    // texts are.
    buttonLookAndFeel.setFontHeight (textHeight (buttonFontHeight));

    // The right column from top to bottom, in design units. No part reaches into the next:
    // exportMessage, for one, ends at 504 + 248 = 752, before the save button at 768. A part made
    // higher needs those below it moved.
    const struct
    {
        juce::Component* part;
        int y;
        int height;
    } column[] = {
        { &pedalNote, pictureHeight, 48 },
        { &setPathButton, 312, buttonHeight },
        { &pathLabel, 360, rowHeight },
        { &pathMessage, 384, 56 },
        { &exportButton, 448, buttonHeight },
        { &exportMessage, 504, 248 },
        { &saveSettingsButton, 768, buttonHeight },
        { &saveMessage, 816, 48 },
        { &factoryDefaultsButton, 864, buttonHeight },
    };
    const int width = rightColumnWidth();
    const int x = rightPanel.getCentreX() - width / 2;
    for (const auto& row : column)
        row.part->setBounds (x, scaled (row.y), width, scaled (row.height));
}

void ComponentForExportAlgorythms::paint (juce::Graphics& g)
{
    g.setColour (Colours::rightPanel);
    g.fillRect (rightPanel);

    if (pedalPicture.isValid())
        g.drawImage (pedalPicture, pictureArea, juce::RectanglePlacement::stretchToFit);

    // In the order in which resized fills bankBars: VT, FX, UD.
    const juce::Colour barColours[] = { Colours::vtBar, Colours::fxBar, Colours::udBar };
    for (size_t bank = 0; bank < bankBars.size(); ++bank)
    {
        g.setColour (barColours[bank]);
        g.fillRect (bankBars[bank]);
    }
}

// An algorithm outside the table gives an empty text, and so does every algorithm until
// fillPresetCombos has fetched the names. Callers that need something to show must provide it, as
// showClearedUserSlots does with the number.
juce::String ComponentForExportAlgorythms::algorithmName (int32_t algorithm) const
{
    return juce::isPositiveAndBelow (algorithm, algorithmNames.size()) ? algorithmNames[algorithm] : juce::String();
}

// Rebuilds the names, the catalogue and every selector's menu from the owner's current preset
// folders. It restores no choices and applies no rule: the callers' next steps do that, once the
// items exist.
void ComponentForExportAlgorythms::fillPresetCombos()
{
    presetCatalogue.clear();
    algorithmNames = editor->getAlgorithmTable().getAlgorithmNames();

    // One menu for all the selectors. The catalogue needs every preset's algorithm, which means
    // reading every preset file: once is enough.
    juce::PopupMenu menu;
    juce::StringArray userPresets;
    for (const auto& folder : editor->getPresetMenuFolders())
    {
        // A preset's menu id is its folder's base id plus its position, so the third preset of a
        // folder has baseId + 2. updateItemAvailability finds the menu items again by this id.
        for (int k = 0; k < folder.presetNames.size(); ++k)
            presetCatalogue.push_back ({ 0, folder.baseId + k, folder.folderName, folder.presetNames[k],
                                         presetLibrary->readPresetAlgorithm (folder.presetNames[k], folder.folderName) });

        // The user folder gets no submenu: its presets are listed directly below the others, under
        // a header of their own.
        if (folder.folderName.equalsIgnoreCase (ParameterIds::userFolderName))
            userPresets = folder.presetNames;
        else
            menu.addSubMenu (folder.folderName, folder.subMenu, true);
    }

    if (menu.getNumItems() > 0)
        menu.addSeparator();
    menu.addSectionHeader (userSectionHeader);
    // These ids must be the same as the user folder's baseId + k in the catalogue. Otherwise
    // updateItemAvailability would not recognise the items and would leave them enabled whatever
    // their algorithm.
    for (int i = 0; i < userPresets.size(); ++i)
        menu.addItem (PresetMenuIds::userBase + i, userPresets[i], true, false);
    menu.addSeparator();

    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        auto& combo = slotCombos[static_cast<size_t> (slot)];
        // A copy in one piece, rather than item by item, spares each selector the menu's growing.
        *combo.getRootMenu() = menu;
        combo.onChange = [this, slot] { slotChanged (slot); };
    }
}

// Both texts come back empty when nothing is selected, which the selector reports as id 0. The
// folder is worked out from the id, since the item's text is the preset's name alone.
void ComponentForExportAlgorythms::getSlotSelection (int32_t slot, juce::String& folder, juce::String& name) const
{
    const auto& combo = slotCombos[static_cast<size_t> (slot)];
    const auto id = combo.getSelectedId();
    folder = id != 0 ? PresetLibrary::folderForMenuId (editor->getPresetMenuFolders(), id) : juce::String();
    const auto index = combo.indexOfItemId (id);
    name = index >= 0 ? combo.getItemText (index) : juce::String();
}

// Records a choice the selector already shows: it reads the preset's algorithm from its file,
// replaces the slot's entry and shows the algorithm's name. The selector itself is not touched, so
// callers set it first.
void ComponentForExportAlgorythms::showSlotChoice (int32_t slot, int32_t menuId, const juce::String& folder, const juce::String& name)
{
    const auto algorithm = presetLibrary->readPresetAlgorithm (name, folder);
    ExportSlotEntry entry { slot, menuId, folder, name, algorithm };
    // The maps are kept apart because they play different parts: the algorithms in exportSlots
    // decide which presets the user bank may hold, those in userSlots do not.
    auto& slots = ExportSlots::isUserSlot (slot) ? userSlots : exportSlots;
    slots[slot] = std::move (entry);
    algorithmLabels[static_cast<size_t> (slot)].setText (algorithmName (algorithm), juce::dontSendNotification);
}

// Runs when the user picks a preset. The choice has to be recorded before updateItemAvailability,
// which works from the maps and would otherwise judge the user bank by the previous choice.
void ComponentForExportAlgorythms::slotChanged (int32_t slot)
{
    juce::String folder, name;
    getSlotSelection (slot, folder, name);
    showSlotChoice (slot, slotCombos[static_cast<size_t> (slot)].getSelectedId(), folder, name);
    choicesChanged();
    // A new choice in a slot makes the notice about its clearing out of date; notices for other
    // slots stay.
    if (clearedUserSlots.erase (slot) > 0)
        showClearedUserSlots();
    updateItemAvailability();
}

// Keeps the rule that a user slot holds only a preset whose algorithm some VT or FX slot uses. If
// those slots use algorithms 3 and 7, presets of 5 are disabled in the user selectors, and a user
// slot holding one is emptied. With no VT or FX choice at all, every catalogued preset is
// disabled. One pass is enough, since emptying user slots does not change the algorithms in use.
void ComponentForExportAlgorythms::updateItemAvailability()
{
    std::set<int32_t> usedAlgorithms;
    for (const auto& [slot, entry] : exportSlots)
        usedAlgorithms.insert (entry.algorithm);

    std::unordered_map<int32_t, bool> enabledById;
    enabledById.reserve (presetCatalogue.size());
    for (const auto& preset : presetCatalogue)
        enabledById[preset.menuId] = usedAlgorithms.count (preset.algorithm) > 0;

    // One walk through each menu: the selector's own look-up by id walks the whole menu, so
    // enabling the presets one id at a time grows with the square of their number.
    bool clearedAny = false;
    for (int32_t slot = ExportSlots::firstUserSlot; slot < slotCount; ++slot)
    {
        auto& combo = slotCombos[static_cast<size_t> (slot)];
        const auto selected = combo.getSelectedId();
        bool selectedClosed = false;
        // The second argument makes the walk enter the submenus, where the presets outside the
        // user folder are.
        for (juce::PopupMenu::MenuItemIterator it (*combo.getRootMenu(), true); it.next();)
        {
            auto& item = it.getItem();
            // Separators, headers and the submenus' own entries are not in the catalogue and stay
            // as they are.
            const auto rule = enabledById.find (item.itemID);
            if (rule == enabledById.end())
                continue;
            item.isEnabled = rule->second;
            selectedClosed = selectedClosed || (! item.isEnabled && item.itemID == selected);
        }

        if (selectedClosed)
        {
            const auto entry = userSlots.find (slot);
            // Name and algorithm are copied for the notice before the entry is erased below.
            if (entry != userSlots.end())
                clearedUserSlots[slot] = { entry->second.name, entry->second.algorithm };
            // Without a notification, slotChanged does not run: it would enter this method again
            // and erase the notice just recorded for the slot.
            combo.setSelectedId (0, juce::dontSendNotification);
            algorithmLabels[static_cast<size_t> (slot)].setText ({}, juce::dontSendNotification);
            // The export reads this map, so an entry left here would still be exported although
            // the selector shows nothing.
            userSlots.erase (slot);
            clearedAny = true;
        }
    }

    if (clearedAny)
    {
        choicesChanged();
        showClearedUserSlots();
    }
}

// Writes the whole line anew from clearedUserSlots, so it can be called after any change to that
// map; with an empty map it blanks the line.
void ComponentForExportAlgorythms::showClearedUserSlots()
{
    juce::StringArray said;
    for (const auto& [slot, cleared] : clearedUserSlots)
    {
        const auto name = algorithmName (cleared.algorithm);
        said.add (ExportSlots::slotName (slot) + " cleared: " + cleared.preset + " uses "
                  + (name.isNotEmpty() ? name : "algorithm " + juce::String (cleared.algorithm))
                  + ", which no VT or FX slot uses now.");
    }
    showMessage (userBankMessage, said.joinIntoString (" "), false);
}

void ComponentForExportAlgorythms::choosePedalPath()
{
    // juce::File expects an absolute path. For anything else the dialog gets an empty start and
    // opens where the system chooses.
    const auto start = juce::File::isAbsolutePath (presetLibrary->userFolder) ? juce::File (presetLibrary->userFolder) : juce::File();
    constexpr const char* title = "Select Export Folder";
    // launchAsync returns while the dialog is still open, so the chooser has to be a member: a
    // local one would be destroyed at the end of this method.
    pathChooser = std::make_unique<juce::FileChooser> (title, start, juce::String(), true);
    pathChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                              [this] (const juce::FileChooser& chooser) { pedalPathChosen (chooser); });
    Platform::placeFileDialogOver (title, *getTopLevelComponent());
}

void ComponentForExportAlgorythms::pedalPathChosen (const juce::FileChooser& chooser)
{
    pedalPathChosen (chooser.getResults());
}

void ComponentForExportAlgorythms::pedalPathChosen (const juce::Array<juce::File>& results)
{
    // A cancelled dialog gives no results; the path chosen before, if any, then stays.
    if (results.isEmpty() || results.getFirst() == juce::File())
        return;
    pedalPath = results.getFirst().getFullPathName();
    pathLabel.setText (pathPrefix + pedalPath, juce::dontSendNotification);
    // What was said here concerned the previous path.
    pathMessage.setText ({}, juce::dontSendNotification);
    choicesChanged();
}

// Replaces the recorded choices with those of the settings file. The menus must be filled already,
// and the caller has to run updateItemAvailability afterwards, as the user bank's rule is not
// applied here.
void ComponentForExportAlgorythms::loadExportSettings()
{
    exportSlots.clear();
    userSlots.clear();
    clearedUserSlots.clear();
    showClearedUserSlots();

    const auto file = ExportSettingsFile::location (presetLibrary->dataFolder);
    const auto contents = ExportSettingsFile::read (file);
    // A missing file is a first opening; anything else the reader turns away is the user's.
    unreadSettings = contents.has_value() || ! file.exists() ? UnreadSettings::none
                     : file.isDirectory()                   ? UnreadSettings::folder
                                                            : UnreadSettings::file;
    choicesChanged();
    // Nothing could be read: the maps stay empty, and the pedal's path and its label stay as they
    // were.
    if (! contents.has_value())
        return;

    for (const auto& choice : contents->choices)
    {
        // The slot is used as an index unchecked, so the reader must deliver only slots from 0 to
        // slotCount - 1.
        auto& combo = slotCombos[static_cast<size_t> (choice.slot)];
        const auto id = editor->findPresetItemId (combo, choice.name, choice.folder);
        // The preset is no longer in the menu, for example because its file was deleted; the slot
        // gets no entry and the others still load.
        if (id < 0)
            continue;
        // No notification, because slotChanged would apply the user bank's rule to a half-loaded
        // set and could empty a user slot before the VT or FX choice that permits it has been
        // read.
        combo.setSelectedId (id, juce::dontSendNotification);
        showSlotChoice (choice.slot, id, choice.folder, choice.name);
    }

    if (contents->pedalLocation.has_value())
    {
        pedalPath = *contents->pedalLocation;
        pathLabel.setText (pathPrefix + pedalPath, juce::dontSendNotification);
        pathMessage.setText ({}, juce::dontSendNotification);
    }

    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        slotCombos[static_cast<size_t> (slot)].repaint();
        algorithmLabels[static_cast<size_t> (slot)].repaint();
    }
    pathLabel.repaint();
}

// Writes a path for every slot, taken from the selectors rather than the maps; a slot without a
// choice passes an empty folder and name. What happens to a file already there depends on what
// loadExportSettings found.
void ComponentForExportAlgorythms::saveExportSettings()
{
    ExportSettingsFile::SlotPaths paths;
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        juce::String folder, name;
        getSlotSelection (slot, folder, name);
        paths[static_cast<size_t> (slot)] = ExportSettingsFile::presetPath (folder, name);
    }

    const auto file = ExportSettingsFile::location (presetLibrary->dataFolder);
    const auto notSaved = "The export settings could not be saved to " + file.getFullPathName() + ".";
    if (unreadSettings == UnreadSettings::none)
    {
        const bool saved = file != juce::File() && ExportSettingsFile::write (file, paths, pedalPath);
        showMessage (saveMessage, saved ? savedText : notSaved, saved);
        return;
    }

    // What is said stays short enough for the window's smallest size, where a path would not fit.
    const auto outcome = ExportSettingsFile::writeKeepingEarlier (file, paths, pedalPath);
    // The failed backup is asked about first, since it has its own message and would otherwise be
    // reported as a general failure to write.
    if (outcome.backupFailed)
        showMessage (saveMessage, "Not saved: the unreadable file cannot be moved to " + outcome.backup.getFileName() + ".", false);
    else if (! outcome.written)
        showMessage (saveMessage, file.isDirectory() ? "Not saved: a folder named " + file.getFileName() + " is in the way." : notSaved, false);
    else
        showMessage (saveMessage, outcome.backedUp ? savedText + (" The unreadable file is kept as " + outcome.backup.getFileName() + ".") : savedText,
                     true);

    // Once written, the file is readable and the backup holds what was not: later saves replace
    // the file as any other and leave that backup alone.
    if (outcome.written)
        unreadSettings = UnreadSettings::none;
}

// The order matters: the presets are extracted before the owner's menu is rebuilt, the selectors
// are filled from that menu, and the saved choices are then looked up in the selectors. The
// choices come from the settings file; there is no built-in set of them here.
void ComponentForExportAlgorythms::restoreFactoryDefaults()
{
    presetLibrary->extractAll();
    editor->rebuildPresetMenu();
    fillPresetCombos();
    loadExportSettings();
    // The new menus offer every preset again; the user bank's rule must hold for them too.
    updateItemAvailability();
}

std::string ComponentForExportAlgorythms::createSlotBlock (int32_t slot, const PedalExport::PatchOfAlgorithm& patchOfAlgorithm)
{
    const auto& entry = PedalExport::entryOf (slot, exportSlots, userSlots);
    return PedalExport::createSlotBlock (slot, entry, patchOfAlgorithm, presetLibrary->dataFolder, editor->getHostTempo());
}

// Collects the path, tempo and time once, so that one export uses the same values for all its
// slots, and passes on the maps as they stand. Choices need not be saved first.
void ComponentForExportAlgorythms::exportToPedal()
{
    PedalExportRequest request;
    request.pedalPath = pedalPath;
    request.dataFolder = presetLibrary->dataFolder;
    request.algorithmTable = &editor->getAlgorithmTable();
    request.hostTempo = editor->getHostTempo();
    request.time = std::time (nullptr);

    const auto result = PedalExport::exportToPedal (request, exportSlots, userSlots);
    // A folder that is not there is the path's problem, said beside it; what an export into the
    // folder did is said under the button.
    const auto pathProblem = ! result.pedalPathChosen ? "Nothing exported: no pedal folder is set."
                             : ! result.pedalFolderFound ? "Nothing exported: this folder cannot be found. Is the pedal connected?"
                                                         : juce::String();
    // Both messages are set every time, so that an empty text removes what an earlier export left
    // in either place.
    showMessage (pathMessage, pathProblem, false);
    showMessage (exportMessage, pathProblem.isEmpty() ? result.describe() : juce::String(), result.succeeded());
}

void ComponentForExportAlgorythms::showMessage (juce::Label& message, const juce::String& text, bool good)
{
    message.setColour (juce::Label::textColourId, good ? Colours::goodNews : Colours::badNews);
    message.setText (text, juce::dontSendNotification);
}

// Gives an empty text when there is nothing to warn about, which choicesChanged uses to blank the
// save message.
juce::String ComponentForExportAlgorythms::unreadSettingsNotice() const
{
    const auto file = ExportSettingsFile::location (presetLibrary->dataFolder);
    switch (unreadSettings)
    {
        case UnreadSettings::file:
            return "Saved settings unreadable. A save keeps the file as " + PedalExport::backupOf (file).getFileName() + ".";
        case UnreadSettings::folder:
            return "Cannot read or save settings: a folder " + file.getFileName() + " is in the way.";
        case UnreadSettings::none:
            break;
    }
    return {};
}

// To be called whenever a choice or the pedal's path changes: the result of an earlier export or
// save no longer describes what the window shows.
void ComponentForExportAlgorythms::choicesChanged()
{
    exportMessage.setText ({}, juce::dontSendNotification);
    // Until a save has dealt with it, what the settings' reading found stays what the save is about.
    showMessage (saveMessage, unreadSettingsNotice(), false);
}
