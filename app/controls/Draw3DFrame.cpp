/*
 * Draws the edge as one ring of lines, or two when sunken, and puts the device context's pen and
 * raster operation back afterwards.
 */
#include "controls/Draw3DFrame.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

void Draw3DFrame(const wxRect& rect, wxDC& dc, bool sunken)
{
    const wxPen oldPen = dc.GetPen();
    const wxRasterOperationMode oldMode = dc.GetLogicalFunction();
    // Plain copying makes the system colours appear as they are, whatever mode the caller had set.
    dc.SetLogicalFunction(wxCOPY);
    const auto pen = [](wxSystemColour colour) { return wxPen(wxSystemSettings::GetColour(colour)); };
    // Inclusive corners.
    int left = rect.GetLeft(), top = rect.GetTop(), right = rect.GetRight(), bottom = rect.GetBottom();

    dc.SetPen(pen(sunken ? wxSYS_COLOUR_BTNSHADOW : wxSYS_COLOUR_3DDKSHADOW));
    dc.DrawLine(left, bottom, left, top);
    dc.DrawLine(left, top, right, top);
    dc.SetPen(pen(wxSYS_COLOUR_BTNHIGHLIGHT));
    dc.DrawLine(right, top, right, bottom);
    // A line omits its end pixel, so it must run to left - 1 to cover the bottom left corner. This
    // repaints the corner the first line began on, which therefore ends up highlighted.
    dc.DrawLine(right, bottom, left - 1, bottom);
    if (sunken) {
        // Moving all four sides in by one pixel puts the second ring directly inside the first.
        ++left, ++top, --right, --bottom;
        dc.SetPen(pen(wxSYS_COLOUR_3DDKSHADOW));
        dc.DrawLine(left, bottom, left, top);
        dc.DrawLine(left, top, right, top);
        dc.SetPen(pen(wxSYS_COLOUR_3DLIGHT));
        dc.DrawLine(right, top, right, bottom);
        dc.DrawLine(right, bottom, left - 1, bottom);
    }
    dc.SetLogicalFunction(oldMode);
    dc.SetPen(oldPen);
}

void Draw3DFrame(wxWindow* window, wxDC& dc, bool sunken)
{
    if (window)
        Draw3DFrame(wxRect(window->GetClientSize()), dc, sunken);
}
