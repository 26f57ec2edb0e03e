#pragma once
// What the benchmarks that drive the program's views in a window share: a document
// template that puts the view's window in the bench's own frame, and a pump that lets the
// toolkit run its pending and idle work for a while.
#include "controls/CGLWnd.h"
#include "document/CKorvaneDoc.h"
#include "views/CKVEditView.h"

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <chrono>
#include <thread>

namespace benchwindows {

// A template that puts the view's window (a scene editor's unless told) in the bench's frame.
class FrameTemplate : public wxDocTemplate {
public:
    explicit FrameTemplate(wxDocManager* manager, wxClassInfo* viewClass = CLASSINFO(CKVEditView))
        : wxDocTemplate(manager, "Korvane", "*.kvd", "", "kvd", "Korvane Document", "Korvane View",
                        CLASSINFO(CKorvaneDoc), viewClass)
    {
    }
    wxView* CreateView(wxDocument* doc, long flags) override
    {
        wxView* view = DoCreateView();
        view->SetDocument(doc);
        view->SetFrame(m_frame);
        view->OnCreate(doc, flags);
        return view;
    }
    wxFrame* m_frame = nullptr;
};

// Runs the toolkit's pending events and idle work for the given time.
inline void Pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A mouse event of this type at a client point, the left button down for every type but
// the release, handed to the window's handlers.
inline void SendMouse(wxWindow* window, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Waits until the OpenGL window's drawing is done.
inline void FinishDrawing(CGLWnd* window)
{
    if (window->MakeCurrent()) {
        glFinish();
        CGLWnd::ReleaseCurrent();
    }
}

} // namespace benchwindows
