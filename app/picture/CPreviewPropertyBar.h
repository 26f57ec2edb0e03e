#pragma once
// The property bar of the picture editor, "Preview Property Tools": the General and
// Specific pages edit a working copy of the attached picture settings, which Apply
// commits into them. The picture view attaches the document's settings when it is
// activated and detaches them while an animation plays; attaching other settings first
// offers to apply the edits made so far.
#include "properties/PropertyBar.h"

#include <memory>

class CBitmapData;
class DocumentApply;
class CPreviewGeneralSettingsPage;
class CPreviewSpecificSettingsPage;

class CPreviewPropertyBar : public PropertyBar {
    wxDECLARE_CLASS(CPreviewPropertyBar);

public:
    CPreviewPropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~CPreviewPropertyBar() override;

    // Settings already attached only take their colour index again (1). Otherwise offers
    // to apply the edits, detaches, and attaches `settings` with both pages loaded: 1, or
    // 0 for none.
    int AttachBitmapData(CBitmapData* settings);
    // Forgets the settings and clears both pages.
    void DetachBitmapData();
    CBitmapData* GetBitmapData() const { return m_attached; }

    // With a page modified and settings attached, asks whether to apply the edits (905).
    // Yes sends Apply Now, which has applied them when this returns: 1. Otherwise the
    // pages' modified flags are cleared: 0.
    int QueryApplyChanges();
    // Apply Now as one command for the document to run: it answers whether the rendered
    // picture changes, then its Apply is ApplyChanges.
    std::unique_ptr<DocumentApply> MakeApply();
    // The pages write the working copy, which is committed into the attached settings;
    // false (nothing committed) when the shown page refused a value.
    bool ApplyChanges();
    // Non-zero when the working copy differs from the attached settings in a setting
    // that changes the rendered picture.
    int IsPictureChanged() const;
    // Shows the colour index picked in the picture view, without marking a page modified.
    void RefreshColorIndex();

    CPreviewGeneralSettingsPage* GetGeneralPage() const { return m_general.get(); }
    CPreviewSpecificSettingsPage* GetSpecificPage() const { return m_specific.get(); }

    static constexpr unsigned kQueryApplyMessage = 905;

private:
    CBitmapData* m_attached = nullptr;
    std::unique_ptr<CPreviewGeneralSettingsPage> m_general;
    std::unique_ptr<CPreviewSpecificSettingsPage> m_specific;
};
