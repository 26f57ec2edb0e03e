#include "bars/CameraToolbar.h"

#include "render/CCameraObject.h"

#include <cmath>

wxIMPLEMENT_CLASS(CameraToolbar, CKVControlBar);

CameraToolbar::CameraToolbar() = default;

CameraToolbar::~CameraToolbar() = default;

bool CameraToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    return CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId);
}

void CameraToolbar::SetCamera(CCameraObject* camera)
{
    if (camera == m_camera)
        return;
    m_camera = camera;
    m_controlsEnabled = camera != nullptr;
    for (wxWindow* child : GetChildren())
        child->Enable(m_controlsEnabled);
    if (camera && camera->IsProjectionOrthographic())
        SetOrthographic();
    else
        SetPerspective();
    UpdateLensLength();
}

void CameraToolbar::SetOrthographic()
{
    if (!m_camera)
        return;
    m_lensEnabled = false;
    Refresh(false);
}

void CameraToolbar::SetPerspective()
{
    if (!m_camera)
        return;
    m_lensEnabled = true;
    Refresh(false);
}

void CameraToolbar::UpdateLensLength()
{
    if (!m_camera)
        return;
    m_lensPosition = static_cast<int>(m_camera->GetProjection().GetLensLength());
    Refresh(false);
}

int CameraToolbar::GetLensSliderPos() const
{
    return m_camera ? m_lensPosition : 0;
}

void CameraToolbar::BeginLensChange()
{
    if (m_camera)
        m_lensChangeStart = m_lensPosition;
}
