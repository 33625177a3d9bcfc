#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ComponentForExportAlgorythms;
class ExportWindowOwner;
class GenericEditor;

// The export window. Its close button only hides it: the plug-in window owns it and replaces it
// with a new one at the next opening.
class EditorExport : public juce::DocumentWindow
{
public:
    explicit EditorExport (ExportWindowOwner& owner);
    ~EditorExport() override;

    void closeButtonPressed() override;

    ComponentForExportAlgorythms& getView() const;

    // Makes the window the keeper of what stands for its plug-in window.
    void keepOwner (std::unique_ptr<ExportWindowOwner> owner);

    ExportWindowOwner* editor;

private:
    std::unique_ptr<ExportWindowOwner> keptOwner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorExport)
};

// A new export window for the plug-in window `owner`, built, filled from the preset menu and the
// saved choices, and visible.
std::unique_ptr<EditorExport> createExportWindow (ExportWindowOwner& owner);

// The same for the plug-in window's configuration button.
std::unique_ptr<EditorExport> createExportWindow (GenericEditor& editor);
