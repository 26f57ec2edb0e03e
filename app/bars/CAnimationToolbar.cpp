#include "bars/CAnimationToolbar.h"

#include "bars/CAnimationPropertyBar.h"

#include "animation/CAnimationParameters.h"

#include <wx/event.h>

wxIMPLEMENT_CLASS(CAnimationToolbar, CKVControlBar);

CAnimationToolbar::CAnimationToolbar() = default;

CAnimationToolbar::~CAnimationToolbar() = default;

bool CAnimationToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    return CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId);
}

bool CAnimationToolbar::HasRunTime() const
{
    return m_parameters && m_parameters->GetTotalTime() > 0.0;
}

void CAnimationToolbar::SetAnimationParameters(CAnimationParameters* parameters, double fraction)
{
    m_parameters = parameters;
    m_fraction = fraction;
    Enable(HasRunTime());
    if (!parameters)
        SetObject(nullptr);
    Refresh(false);
}

void CAnimationToolbar::SetObject(C3DObject* object)
{
    m_object = object;
    if (m_propertyBar) {
        if (object)
            m_propertyBar->SetObject(object);
        else
            m_propertyBar->ClearObject();
    }
    if (!object)
        Enable(HasRunTime());
    Refresh(false);
}

void CAnimationToolbar::RefreshTimeLine()
{
    Enable(HasRunTime());
    Refresh(false);
}

void CAnimationToolbar::RefreshRows()
{
    if (m_object)
        Refresh(false);
}

// The time line that holds the key times is not part of the bar yet, so no key time
// lies beyond the cursor: the steps do nothing and their commands stay disabled.
void CAnimationToolbar::GoToNextKeyFrame() {}

void CAnimationToolbar::GoToPreviousKeyFrame() {}

void CAnimationToolbar::UpdateNextKeyFrame(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

void CAnimationToolbar::UpdatePreviousKeyFrame(wxUpdateUIEvent& event)
{
    event.Enable(false);
}
