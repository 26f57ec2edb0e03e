#pragma once
// The base of the picture editor's property pages. All of them edit one working copy of
// the document's picture settings, shared by the class: every control writes it at
// once, and the bar's Apply commits it into the attached settings.
#include "properties/ObjectPropertyPage.h"

class CBitmapData;

class CPreviewPropertyPage : public ObjectPropertyPage {
    wxDECLARE_CLASS(CPreviewPropertyPage);

public:
    CPreviewPropertyPage(int templateId, unsigned captionId);

    // The controls wrote the working copy already: nothing to take, and the modified
    // flag stays until the commit.
    void OnOK() override {}
    // Copies the whole working copy into the attached settings and clears the modified
    // flag; 1, or 0 when the controls do not exist or nothing is attached.
    int CommitToObject() override;

    // Remembers the settings and copies them into the working copy.
    static void Attach(CBitmapData* settings);
    static void Detach();
    // Copies the attached settings' colour index into the working copy.
    static void RefreshColorIndex();
    static CBitmapData& WorkingCopy();
    static CBitmapData* AttachedSettings();
    static bool IsSettingsAttached();

protected:
    bool IsKindAttached() const override { return IsSettingsAttached(); }
    // Dialog units to pixels, for the pages' layouts.
    wxRect DialogRect(int x, int y, int w, int h) const;
};
