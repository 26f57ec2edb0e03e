#include "bars/SceneToolbar.h"

wxIMPLEMENT_CLASS(SceneToolbar, CKVControlBar);

SceneToolbar::SceneToolbar() = default;

SceneToolbar::~SceneToolbar() = default;

bool SceneToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    return CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId);
}

void SceneToolbar::SetCamera(CCameraObject* camera)
{
    if (camera == m_camera)
        return;
    m_camera = camera;
    EnableControls(camera != nullptr);
    UpdatePreview();
}

void SceneToolbar::EnableControls(bool enable)
{
    m_controlsEnabled = enable;
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
}

void SceneToolbar::UpdatePreview()
{
    Refresh(false);
}
