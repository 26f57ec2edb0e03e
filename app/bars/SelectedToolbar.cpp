#include "bars/SelectedToolbar.h"

wxIMPLEMENT_CLASS(SelectedToolbar, CKVControlBar);

SelectedToolbar::SelectedToolbar() = default;

SelectedToolbar::~SelectedToolbar() = default;

bool SelectedToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    return CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId);
}

void SelectedToolbar::SetSelection(C3DObject* object)
{
    m_selection = object;
    if (object && m_camera)
        EnableControls(true);
    else if (!object)
        EnableControls(false);
    UpdatePreview();
}

void SelectedToolbar::EnableControls(bool enable)
{
    m_controlsEnabled = enable;
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
}

void SelectedToolbar::UpdatePreview()
{
    Refresh(false);
}
