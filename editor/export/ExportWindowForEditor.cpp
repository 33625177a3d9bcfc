/*
 * Opens the export window for a plug-in window through an adapter that forwards its requests to
 * the live editor and processor. The adapter serves the new window while it is filled, then passes
 * into its ownership. It holds the editor by reference, so the editor must outlive the window.
 */
#include "editor/export/EditorExport.h"

#include "editor/export/ExportWindowOwner.h"
#include "editor/window/GenericEditor.h"
#include "processor/AfxProcessor.h"

namespace
{
// The plug-in window as the export window sees it.
class EditorAsExportOwner final : public ExportWindowOwner
{
public:
    explicit EditorAsExportOwner (GenericEditor& owner) : editor (owner) {}

    PresetLibrary& getPresetLibrary() override { return editor.afxProcessor.manager.presetLibrary; }
    AlgorithmTable& getAlgorithmTable() override { return editor.afxProcessor.manager.algorithmTable; }
    const std::vector<PresetMenuFolder>& getPresetMenuFolders() const override { return editor.presetMenuFolders; }

    int32_t findPresetItemId (const juce::ComboBox& combo, const juce::String& name, const juce::String& folder) const override
    {
        return editor.findPresetItemId (combo, name, folder);
    }

    void rebuildPresetMenu() override { editor.rebuildPresetMenu(); }
    double getHostTempo() const override { return editor.getHostTempo(); }

    juce::Rectangle<int> getUserArea() const override
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        // An editor that is not showing has no dependable screen position, so the primary display
        // is used.
        const auto* display = editor.isShowing() ? displays.getDisplayForRect (editor.getScreenBounds())
                                                 : displays.getPrimaryDisplay();
        return display != nullptr ? display->userArea : juce::Rectangle<int>();
    }

private:
    GenericEditor& editor;
};
} // namespace

std::unique_ptr<EditorExport> createExportWindow (GenericEditor& editor)
{
    auto owner = std::make_unique<EditorAsExportOwner> (editor);
    auto window = createExportWindow (*owner);
    // Moving the pointer leaves the adapter at its address, so what the window stored while being
    // built stays valid.
    window->keepOwner (std::move (owner));
    return window;
}
