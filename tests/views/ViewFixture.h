#pragma once
// A document with two bevelled texts shown by a view in a test frame of its own, made
// through a document template as the program's child frames make them.
#include "views/ViewsFixture.h"

#include "document/CKorvaneDoc.h"
#include "views/CKorvaneView.h"

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace viewstest {

// A template that puts the view's window in a given frame.
class FrameTemplate : public wxDocTemplate {
public:
    FrameTemplate(wxDocManager* manager, wxClassInfo* viewClass);
    wxView* CreateView(wxDocument* doc, long flags = 0) override;
    wxFrame* m_frame = nullptr;
};

class ViewFixture : public ViewsFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The view class the test shows; the scene editor's by default.
    virtual wxClassInfo* ViewClass() const;

    // Renders the scene once, as a paint does, and returns the window's picture.
    wxImage Paint();
    // The window's picture as it stands.
    wxImage Picture();
    // Sends a command (a menu id) to the view as the frame would.
    void Command(int id);
    // The check and enable state the view gives a command.
    bool Checked(int id);
    bool Enabled(int id);
    // The pixel of the window under a text's middle.
    wxPoint TextPoint(int index);
    // A window point on a text's letters (an exact pick there hits the text), searched
    // outwards from its middle.
    wxPoint OnLetters(int index);

    CKorvaneDoc* m_doc = nullptr;
    CKorvaneView* m_view = nullptr;
    wxFrame* m_frame = nullptr;
    C3DObject* m_texts[2] = {};
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
};

// How many pixels of a picture region differ from a colour.
int CountDiffering(const wxImage& image, const wxRect& region, const wxColour& colour);
// How many pixels differ between two pictures of the same size.
int CountDiffering(const wxImage& a, const wxImage& b);

} // namespace viewstest
