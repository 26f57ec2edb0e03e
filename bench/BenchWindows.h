#pragma once
// What the benchmarks that drive the program's views in a window share: a document
// template that puts the view's window in the bench's own frame, a pump that lets the
// toolkit run its pending and idle work for a while, and the bevelled texts they draw.
#include "controls/CGLWnd.h"
#include "document/CKorvaneDoc.h"
#include "font/FontList.h"
#include "render/CGLMemoryDIB.h"
#include "render/CProjection.h"
#include "scene/CCameraObject.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"
#include "views/CKVEditView.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdlib>
#include <string>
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

// A document on a frame template, or none without a display.
inline CKorvaneDoc* NewBenchDocument(FrameTemplate*& docTemplate)
{
    if (!std::getenv("DISPLAY"))
        return nullptr;
    docTemplate = new FrameTemplate(new wxDocManager);
    auto* doc = new CKorvaneDoc;
    doc->SetDocumentTemplate(docTemplate);
    return doc;
}

// The face the benches' texts are in, from the program's font list; none when this
// machine lacks it.
inline CFontData* BenchFace()
{
    CreateFontList(0, nullptr);
    const POSITION face = GetFontDataList()->FindName("Liberation Serif");
    return face ? GetFontDataList()->GetAt(face) : nullptr;
}

// Line `line` of a bench text: `count` letters, shifted from line to line.
inline std::string BenchLine(int line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += char('A' + (line * 7 + i) % 26);
    return text;
}

// A text in the face, 0.3 deep with bevelled corners, its geometry built; none when the
// build fails.
inline CStringObject* BevelledText(CFontData* face, const std::string& text)
{
    auto* string = new CStringObject;
    string->SetFontData(face);
    string->SetName(text);
    string->SetSize(CVector(1.0, 1.0, 0.3));
    string->SetCornerStyle(CTextObject::BevelCorners);
    string->SetCornerDepth(0.04f);
    if (string->ConstructObjectGeometry(nullptr) != 1) {
        delete string;
        return nullptr;
    }
    return string;
}

// Adds `lines` bevelled texts of `perLine` letters to the document's scene, one below the
// other; the first text, or none when a build fails.
inline CStringObject* AddBevelledLines(CKorvaneDoc* doc, CFontData* face, int lines, int perLine)
{
    CStringObject* first = nullptr;
    for (int line = 0; line < lines; ++line) {
        CStringObject* string = BevelledText(face, BenchLine(line, perLine));
        if (!string)
            return nullptr;
        string->SetTranslation(CVector(0.0, -1.2 * line, 0.0));
        doc->GetScene()->AddChild(string);
        first = first ? first : string;
    }
    return first;
}

// Makes the memory picture a bench compares its window's work with: 24-bit, one band, so a
// render into it is one pass of the same size. False when it cannot be made so.
inline bool CreateOneBandPicture(CGLMemoryDIB& dib, const CProjection& projection)
{
    return dib.Create(projection, 24, 1) && dib.GetBandingRows() == 1.0 && dib.GetBandingColumns() == 1.0;
}

// Skips the benchmark when its stage could not be set up; true when it was skipped.
inline bool SkipUnlessReady(benchmark::State& state, bool ready)
{
    if (!ready)
        state.SkipWithError("no display, fonts or window");
    return !ready;
}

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

// Shows the document's scene editor view in a frame of its own whose client area is the
// given size, once the window is on screen at that size, with the camera framing the scene
// at that size; the view, or none when the template makes none.
inline CKVEditView* ShowEditView(FrameTemplate* docTemplate, CKorvaneDoc* doc, const char* title, int width,
                                 int height)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title);
    frame->SetClientSize(width, height);
    docTemplate->m_frame = frame;
    auto* view = static_cast<CKVEditView*>(docTemplate->CreateView(doc, 0));
    frame->Show();
    if (!view)
        return nullptr;
    for (int i = 0;
         i < 200 && !(view->GetCanvas()->IsShownOnScreen() && view->GetCanvas()->GetClientSize() == wxSize(width, height));
         ++i)
        Pump(10);
    view->UpdateProjection();
    CCameraObject* camera = doc->GetCamera();
    camera->SetScaledSize(width, height);
    camera->ZoomExtents(0.0);
    return view;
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
