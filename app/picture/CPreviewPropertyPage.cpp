/*
 * Holds the picture settings being edited in one static record that the page objects share, beside
 * a pointer to the settings they came from. Attach copies the settings in and CommitToObject
 * copies them back. Detach forgets the pointer but leaves the working copy's last values in place.
 */
#include "picture/CPreviewPropertyPage.h"

#include "picturedata/CBitmapData.h"

wxIMPLEMENT_CLASS(CPreviewPropertyPage, ObjectPropertyPage);

namespace {

struct SharedSettings {
    CBitmapData working;
    CBitmapData* attached = nullptr;
    bool isAttached = false;
};

SharedSettings& Shared()
{
    static SharedSettings shared;
    return shared;
}

} // namespace

CPreviewPropertyPage::CPreviewPropertyPage(int templateId, unsigned captionId)
    : ObjectPropertyPage(templateId, captionId)
{
}

// Commits the whole shared copy, so calling it for a second page repeats the same assignment and
// clears that page's own modified flag.
int CPreviewPropertyPage::CommitToObject()
{
    if (!ControlsExist() || !IsSettingsAttached())
        return 0;
    *Shared().attached = Shared().working;
    SetModified(false);
    return 1;
}

void CPreviewPropertyPage::Attach(CBitmapData* settings)
{
    Shared().attached = settings;
    if (settings)
        Shared().working = *settings;
    Shared().isAttached = settings != nullptr;
}

void CPreviewPropertyPage::Detach()
{
    Shared().attached = nullptr;
    Shared().isAttached = false;
}

void CPreviewPropertyPage::RefreshColorIndex()
{
    if (Shared().attached)
        Shared().working.m_colorIndex = Shared().attached->m_colorIndex;
}

CBitmapData& CPreviewPropertyPage::WorkingCopy()
{
    return Shared().working;
}

CBitmapData* CPreviewPropertyPage::AttachedSettings()
{
    return Shared().attached;
}

bool CPreviewPropertyPage::IsSettingsAttached()
{
    return Shared().isAttached;
}

wxRect CPreviewPropertyPage::DialogRect(int x, int y, int w, int h) const
{
    return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
}
