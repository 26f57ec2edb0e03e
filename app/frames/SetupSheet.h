#pragma once
// The Setup sheet ("Drawing Components"): the library pages in one modal property
// sheet, opened on one of them. The pages a build of the program has are shown in this
// order: Animations, Colors, Materials, Palettes, Paths, Templates.
class wxWindow;

enum SetupPage : int {
    kSetupAnimations = 0,
    kSetupColors = 1,
    kSetupMaterials = 2,
    kSetupPalettes = 3,
    kSetupPaths = 4,
    kSetupTemplates = 5,
};

// Runs the sheet on the page (when the sheet has it); the sheet's answer, wxID_OK or
// wxID_CANCEL.
int RunSetupSheet(wxWindow* parent, int page);
