/*
 * Hosts the animation time line inside a docking bar and keeps the object, parameters and property
 * bar that callers attach, passing each on to the time line. Create has to succeed before the time
 * line has a window; EnableTimeLine tests for that window and does nothing without it. SetObject,
 * SetAnimationParameters and RefreshTimeLine each decide by their own rule whether the time line
 * is enabled, so the last one to run wins. The key-frame calls go straight through to the time
 * line.
 */
#include "timeline/CAnimationToolbar.h"

#include "properties/CAnimationPropertyBar.h"

#include "animation/CAnimationParameters.h"

#include <wx/event.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CAnimationToolbar, CKVControlBar);

CAnimationToolbar::CAnimationToolbar() = default;

// The time line is a member: its destructor takes it off the bar's children before the
// bar's own window goes.
CAnimationToolbar::~CAnimationToolbar() = default;

bool CAnimationToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    m_size = std::max(size, kMinimumSize);
    // The smallest size, 192, gives a bar of 588 by 204 pixels around a time line of 576 by 192.
    const int width = 3 * m_size + 12;
    const int height = m_size + 12;
    m_minWidth = m_size + 12;
    m_minHeight = m_size + 12;
    m_width = width;
    m_height = height;
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, width, height), style, barId))
        return false;
    SetSize(width, height);
    SetBarStyle(GetBarStyle() | kStyleToolTips | kStyleFlyBy | kStyleSizeDynamic);
    m_timeLine.Create(this, wxRect(5, 5, 3 * m_size, m_size), CAnimationTimeLine::kControlId);
    m_timeLine.SetCurrentTime(0.0);
    m_timeLine.Enable(false);
    m_created = true;
    Bind(wxEVT_SIZE, &CAnimationToolbar::OnSize, this);
    return true;
}

void CAnimationToolbar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_created)
        return;
    m_width = event.GetSize().x;
    m_height = event.GetSize().y;
    const wxSize client = GetClientSize();
    m_timeLine.SetSize(std::max(0, client.x - 10), std::max(0, client.y - 10));
}

void CAnimationToolbar::SetPropertyBar(CAnimationPropertyBar* bar)
{
    m_propertyBar = bar;
    m_timeLine.SetPropertyBar(bar);
}

void CAnimationToolbar::SetAnimationParameters(CAnimationParameters* parameters, double fraction)
{
    m_parameters = parameters;
    EnableTimeLine(parameters && parameters->GetTotalTime() > 0.0);
    m_timeLine.SetAnimationParameters(parameters, fraction);
}

double CAnimationToolbar::GetCurrentFraction() const
{
    // With the cursor at 1.5 of a run time of 6 the result is 0.25; the test keeps a zero run time
    // out of the division.
    const double total = m_timeLine.GetTotalTime();
    return total != 0.0 ? m_timeLine.GetCurrentTime() / total : 0.0;
}

int CAnimationToolbar::SetObject(C3DObject* object)
{
    m_object = object;
    if (object) {
        EnableTimeLine(true);
        m_timeLine.SetObject(object);
        // While no property bar is attached, 1 stands in for its answer.
        return m_propertyBar ? m_propertyBar->SetObject(object) : 1;
    }
    const int result = m_propertyBar ? m_propertyBar->ClearObject() : 1;
    m_timeLine.SetObject(nullptr);
    EnableTimeLine(m_parameters != nullptr);
    return result;
}

void CAnimationToolbar::RefreshTimeLine()
{
    // Without parameters the enabled state stays as it was, and only the repaint is done.
    if (m_parameters)
        EnableTimeLine(m_parameters->GetTotalTime() > 0.0);
    m_timeLine.Refresh();
}

void CAnimationToolbar::RefreshRows()
{
    if (m_object)
        m_timeLine.Rebuild(true);
}

void CAnimationToolbar::EnableTimeLine(bool enable)
{
    if (m_timeLine.GetHandle())
        m_timeLine.Enable(enable);
}

void CAnimationToolbar::GoToNextKeyFrame()
{
    m_timeLine.GoToNextKeyFrame();
}

void CAnimationToolbar::GoToPreviousKeyFrame()
{
    m_timeLine.GoToPreviousKeyFrame();
}

void CAnimationToolbar::UpdateNextKeyFrame(wxUpdateUIEvent& event)
{
    m_timeLine.UpdateNextKeyFrame(event);
}

void CAnimationToolbar::UpdatePreviousKeyFrame(wxUpdateUIEvent& event)
{
    m_timeLine.UpdatePreviousKeyFrame(event);
}
