#pragma once
// The property bar of the picture editor: the docking bar whose pages edit the picture
// settings of the document. The pages work on a copy of the attached settings, which
// Apply commits into them. Its pages and the attaching come with the picture editor.
#include "bars/PropertyBar.h"
#include "picture/CBitmapData.h"

class CPreviewPropertyBar : public PropertyBar {
    wxDECLARE_CLASS(CPreviewPropertyBar);

public:
    CPreviewPropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~CPreviewPropertyBar() override;

    // The settings the pages edit: the working copy takes them.
    void AttachBitmapData(CBitmapData* settings);
    // Forgets the attached settings and clears the working copy.
    void DetachBitmapData();
    CBitmapData* GetBitmapData() const { return m_attached; }
    CBitmapData& GetWorkingCopy() { return m_working; }

    // Apply Now of the picture editor: the pages write the working copy, which is then
    // committed into the attached settings.
    void ApplyChanges();
    // Non-zero when the working copy differs from the attached settings in a setting
    // that changes the rendered picture.
    int IsPictureChanged() const;

private:
    CBitmapData* m_attached = nullptr;
    CBitmapData m_working;
};
