/*
 * Builds the scene that view tests run against, a document with two texts shown by a view in a 640
 * by 400 frame, and gives tests ways to drive and inspect it. SetUp makes the document first, then
 * the frame, and passes both to the template, which creates the view and ties the three together.
 * With an OpenGL canvas, SetUp ends by painting once, and TextPoint and OnLetters work from the
 * matrices such a drawing leaves. TearDown takes everything apart in the reverse direction, and
 * copes with a SetUp that stopped early.
 */
#include "views/ViewFixture.h"

#include "views/CKVEditView.h"

#include "font/FontList.h"
#include "scene/CCameraObject.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"

#include <GL/glu.h>
#include <wx/glcanvas.h>

namespace viewstest {

FrameTemplate::FrameTemplate(wxDocManager* manager, wxClassInfo* viewClass)
    : wxDocTemplate(manager, "Korvane", "*.kvd", "", "kvd", "Korvane Document", "Korvane View",
                    CLASSINFO(CKorvaneDoc), viewClass)
{
}

// m_frame must be set before this runs, as the view gets its frame ahead of OnCreate. A null
// result means no view was made or its OnCreate refused.
wxView* FrameTemplate::CreateView(wxDocument* doc, long flags)
{
    wxView* view = DoCreateView();
    if (!view)
        return nullptr;
    view->SetDocument(doc);
    view->SetFrame(m_frame);
    if (!view->OnCreate(doc, flags)) {
        delete view;
        return nullptr;
    }
    return view;
}

wxClassInfo* ViewFixture::ViewClass() const
{
    return CLASSINFO(CKVEditView);
}

void ViewFixture::SetUp()
{
    ViewsFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
    // tested here.
    if (IsSkipped() || HasFatalFailure())
        return;
    // One manager serves all tests of the process, while each test gets a template of its own.
    static wxDocManager* manager = new wxDocManager;
    auto* docTemplate = new FrameTemplate(manager, ViewClass());

    CreateFontList(0, nullptr);
    const POSITION face = GetFontDataList()->FindName("Liberation Serif");
    ASSERT_NE(face, nullptr) << "the test fonts are installed";
    m_doc = new CKorvaneDoc;
    // TearDown finds the template again through the document.
    m_doc->SetDocumentTemplate(docTemplate);
    const char* strings[2] = {"Kv", "3D"};
    for (int i = 0; i < 2; ++i) {
        auto* text = new CStringObject;
        text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName(strings[i]);
        text->SetSize(CVector(1.0, 1.0, 0.3));
        text->SetCornerStyle(CTextObject::BevelCorners);
        text->SetCornerDepth(0.04f);
        ASSERT_EQ(text->ConstructObjectGeometry(nullptr), 1);
        text->SetTranslation(CVector(i == 0 ? -0.9 : 0.9, 0.0, 0.0));
        m_doc->GetScene()->AddChild(text);
        text->AttachExternalUndoStack(m_doc->GetUndoStack());
        m_texts[i] = text;
    }
    m_frame = new wxFrame(nullptr, wxID_ANY, "View");
    m_frame->SetClientSize(kWidth, kHeight);
    docTemplate->m_frame = m_frame;
    m_view = static_cast<CKorvaneView*>(docTemplate->CreateView(m_doc));
    ASSERT_NE(m_view, nullptr);
    m_frame->Show();
    wxGLCanvas* canvas = m_view->GetCanvas();
    if (!canvas) {
        // A view without an OpenGL window (the picture view).
        m_doc->GetCamera()->ZoomExtents(0.0);
        return;
    }
    // Showing a window takes effect through the event loop, so events are pumped until the canvas
    // has its final size; the projection and camera size set next depend on it.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return canvas->IsShownOnScreen() && canvas->GetClientSize() == wxSize(kWidth, kHeight); }));
    m_view->UpdateProjection();
    m_doc->GetCamera()->SetScaledSize(kWidth, kHeight);
    m_doc->GetCamera()->ZoomExtents(0.0);
    Paint();
}

void ViewFixture::TearDown()
{
    // Read now, because the document is gone by the time the template is deleted.
    wxDocTemplate* docTemplate = m_doc ? m_doc->GetDocumentTemplate() : nullptr;
    // Clearing the modified flag keeps wx from asking to save when the last view closes.
    if (m_doc)
        m_doc->Modify(false);
    // The document goes with its last view.
    if (m_view)
        delete m_view;
    else
        delete m_doc;
    delete docTemplate;
    m_view = nullptr;
    m_doc = nullptr;
    if (m_frame) {
        // Destroy only queues a frame for deletion, so events are pumped until no top-level window
        // is left for the next test to meet.
        m_frame->Destroy();
        test::PumpUntil([] { return wxTopLevelWindows.empty(); });
    }
    ViewsFixture::TearDown();
}

wxImage ViewFixture::Paint()
{
    m_view->OnDraw(nullptr);
    return Picture();
}

wxImage ViewFixture::Picture()
{
    return ReadWindowPixels(*m_view->GetCanvas(), *m_view->GetDrawContext());
}

void ViewFixture::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    m_view->ProcessEvent(event);
}

bool ViewFixture::Checked(int id)
{
    // As a menu or tool bar takes it: wx applies a check only from a handled update.
    wxUpdateUIEvent event(id);
    const bool handled = m_view->ProcessEvent(event);
    return handled && event.GetSetChecked() && event.GetChecked();
}

bool ViewFixture::Enabled(int id)
{
    wxUpdateUIEvent event(id);
    m_view->ProcessEvent(event);
    // Unlike a check, an item whose update nobody answers counts as enabled.
    return !event.GetSetEnabled() || event.GetEnabled();
}

wxPoint ViewFixture::TextPoint(int index)
{
    // The text's bounds centre projected through the last drawing's matrices.
    CCameraObject* camera = m_doc->GetCamera();
    C3DObject* text = m_texts[index];
    const CTransform transform = text->AccumulateTransformations(0, camera);
    const CSVector c = text->GetBoundsCenter();
    double x = 0, y = 0, z = 0;
    const GLint* viewport = camera->GetViewport();
    gluProject(c.x, c.y, c.z, transform.GetCompositeMatrix(), camera->GetProjectionMatrix(), viewport, &x, &y, &z);
    // The viewport is the drawable's, in device pixels; the window point is in window
    // pixels.
    const double scale = m_view->GetCanvas()->GetContentScaleFactor();
    // OpenGL counts rows from the bottom, the window from the top. With a viewport 800 high, scale
    // 2 and y 400, the row is 400 - 1 - 200 = 199.
    return wxPoint(int(x / scale), int(viewport[3] / scale) - 1 - int(y / scale));
}

// The middle may fall in a gap between letters, so squares of growing radius are tried in steps of
// two pixels: the centre alone, then 9 points, up to radius 58. If none hits, the test is marked
// failed but goes on with the centre.
wxPoint ViewFixture::OnLetters(int index)
{
    const wxPoint centre = TextPoint(index);
    for (int radius = 0; radius < 60; radius += 2)
        for (int dy = -radius; dy <= radius; dy += 2)
            for (int dx = -radius; dx <= radius; dx += 2) {
                int part = -1;
                if (m_view->PickObjectAt(centre.x + dx, centre.y + dy, &part) == m_texts[index])
                    return wxPoint(centre.x + dx, centre.y + dy);
            }
    ADD_FAILURE() << "no point of text " << index << " picks it";
    return centre;
}

int CountDiffering(const wxImage& image, const wxRect& region, const wxColour& colour)
{
    // GetBottom and GetRight are inclusive, hence the + 1: a 40 by 40 region at 0,0 covers 0 to
    // 39. Nothing is clipped, so the region must lie inside the image.
    int count = 0;
    for (int y = region.y; y < region.GetBottom() + 1; ++y)
        for (int x = region.x; x < region.GetRight() + 1; ++x)
            if (image.GetRed(x, y) != colour.Red() || image.GetGreen(x, y) != colour.Green() ||
                image.GetBlue(x, y) != colour.Blue())
                ++count;
    return count;
}

int CountDiffering(const wxImage& a, const wxImage& b)
{
    // Pictures of unequal size count as wholly different, by the first one's pixels: 640 by 400
    // gives 256000.
    if (a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight();
    // A pixel adds one at most, however many of its channels differ; alpha is not compared.
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                     a.GetBlue(x, y) != b.GetBlue(x, y);
    return count;
}

} // namespace viewstest
