#include "editor/export/EditorExport.h"

#include "editor/export/ComponentForExportAlgorythms.h"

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

    window->centreWithSize (ComponentForExportAlgorythms::designWidth, ComponentForExportAlgorythms::designHeight);
    window->setResizable (true, true);
    window->setResizeLimits (minimumWidth, minimumHeight, ComponentForExportAlgorythms::designWidth,
                             ComponentForExportAlgorythms::designHeight);
    window->setVisible (true);

    filled.fillPresetCombos();
    filled.loadExportSettings();
    filled.updateItemAvailability();
    return window;
}
