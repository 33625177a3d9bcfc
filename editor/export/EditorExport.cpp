#include "editor/export/EditorExport.h"

#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/ExportWindowOwner.h"
#include "editor/export/ExportWindowPlacement.h"

namespace
{
const juce::Colour windowBackground { 0xff1a1a1a };
} // namespace

EditorExport::EditorExport (ExportWindowOwner& owner)
    : juce::DocumentWindow ("Vetra III export", windowBackground, juce::DocumentWindow::allButtons, true),
      editor (&owner)
{
}

EditorExport::~EditorExport()
{
    setVisible (false);
    // The view goes while what it reads is still there.
    clearContentComponent();
}

void EditorExport::keepOwner (std::unique_ptr<ExportWindowOwner> owner)
{
    keptOwner = std::move (owner);
}

void EditorExport::closeButtonPressed()
{
    setVisible (false);
}

ComponentForExportAlgorythms& EditorExport::getView() const
{
    return *static_cast<ComponentForExportAlgorythms*> (getContentComponent());
}

std::unique_ptr<EditorExport> createExportWindow (ExportWindowOwner& owner)
{
    auto window = std::make_unique<EditorExport> (owner);

    using View = ComponentForExportAlgorythms;
    auto view = std::make_unique<View> (owner);
    auto& filled = *view;
    window->setContentOwned (view.release(), true);
    window->setResizable (true, true);

    // The limits are the view's, the smallest lowered on a display too small for it: the title bar
    // and the border come on top, so the last rows are never under the frame.
    const auto frame = window->getContentComponentBorder();
    const auto placement = ExportWindowPlacement::place (
        owner.getUserArea(), frame, { View::designWidth, View::designHeight, View::minimumWidth, View::minimumHeight });
    window->setResizeLimits (placement.minimumWidth, placement.minimumHeight,
                             View::designWidth + frame.getLeftAndRight(), View::designHeight + frame.getTopAndBottom());
    window->setBounds (placement.window);
    window->setVisible (true);

    filled.fillPresetCombos();
    filled.loadExportSettings();
    filled.updateItemAvailability();
    return window;
}
