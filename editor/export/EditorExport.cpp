#include "editor/export/EditorExport.h"

#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/ExportWindowOwner.h"

namespace
{
const juce::Colour windowBackground { 0xff1a1a1a };
constexpr int minimumWidth = 586;
constexpr int minimumHeight = 640;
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

    auto view = std::make_unique<ComponentForExportAlgorythms> (owner);
    view->setSize (ComponentForExportAlgorythms::designWidth, ComponentForExportAlgorythms::designHeight);
    auto& filled = *view;
    window->setContentOwned (view.release(), true);

    window->centreWithSize (EditorExport::designWidth, EditorExport::designHeight);
    window->setResizable (true, true);
    window->setResizeLimits (minimumWidth, minimumHeight, EditorExport::designWidth, EditorExport::designHeight);
    window->setVisible (true);

    filled.fillPresetCombos();
    filled.loadExportSettings();
    filled.updateItemAvailability();
    return window;
}
