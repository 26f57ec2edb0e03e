#include "picture/CPreviewPropertyBar.h"

wxIMPLEMENT_CLASS(CPreviewPropertyBar, PropertyBar);

CPreviewPropertyBar::CPreviewPropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : PropertyBar(captionId, parent, firstPage)
{
}

CPreviewPropertyBar::~CPreviewPropertyBar() = default;

void CPreviewPropertyBar::AttachBitmapData(CBitmapData* settings)
{
    m_attached = settings;
    m_working = settings ? *settings : CBitmapData();
}

void CPreviewPropertyBar::DetachBitmapData()
{
    m_attached = nullptr;
    m_working = CBitmapData();
}

void CPreviewPropertyBar::ApplyChanges()
{
    ApplyPages();
    if (m_attached)
        *m_attached = m_working;
}

int CPreviewPropertyBar::IsPictureChanged() const
{
    return m_attached ? m_working.PictureSettingsDiffer(*m_attached) : 0;
}
