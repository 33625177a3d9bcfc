#include "editor/window/GenericEditor.h"

#include "processor/AfxProcessor.h"

// The preset selector's places in the window. Until the preset menu exists they do nothing but
// let the changed mark show afresh in a new window.
void GenericEditor::rebuildPresetMenu() {}

void GenericEditor::syncPresetCombo() { afxProcessor.presetChangedShown = 0; }

void GenericEditor::selectPreviousPreset() {}

void GenericEditor::selectNextPreset() {}

void GenericEditor::presetComboChanged() {}

void GenericEditor::launchSavePresetChooser() {}
