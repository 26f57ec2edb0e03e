#include "bars/LightingToolbar.h"

wxIMPLEMENT_CLASS(LightingToolbar, CKVControlBar);

LightingToolbar::LightingToolbar() = default;

LightingToolbar::~LightingToolbar() = default;

bool LightingToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    return CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId);
}

void LightingToolbar::SetCamera(CCameraObject* camera)
{
    if (camera == m_camera)
        return;
    m_camera = camera;
    EnableControls(camera != nullptr);
    UpdateLightControls();
}

void LightingToolbar::EnableControls(bool enable)
{
    m_controlsEnabled = enable;
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
}

void LightingToolbar::UpdateLightControls()
{
    Refresh(false);
}
