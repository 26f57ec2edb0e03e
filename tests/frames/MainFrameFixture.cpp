#include "MainFrameFixture.h"

#include "bars/DockLayoutChanged.h"
#include "document/CKorvaneDoc.h"
#include "support/ScreenCapture.h"

#include <wx/aui/auibook.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/simplebook.h>

namespace test {

namespace {

// A view whose frame is one page of the document's book.
class PageView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

} // namespace

void MainFrameFixture::SetUp()
{
    WxSuiteTestOn::SetUp();
    // A skip or fatal failure in the base only ends the base's own SetUp, so it is checked again
    // here.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_manager = std::make_unique<wxDocManager>();
    MakeFrame();
    ASSERT_NE(m_frame, nullptr);
}

void MainFrameFixture::TearDown()
{
    DestroyFrame();
    // DestroyFrame returns early when there is no window, so documents still open are closed here.
    if (m_manager)
        m_manager->CloseDocuments(true);
    m_manager.reset();
    ProfileInTempDir::TearDown();
}

CMainFrame* MainFrameFixture::MakeFrame()
{
    DestroyFrame();
    auto* frame = new CMainFrame;
    if (!frame->Create(m_manager.get(), "Korvane", wxDefaultPosition, wxSize(1000, 700))) {
        frame->Destroy();
        return nullptr;
    }
    frame->Show();
    Settle(std::chrono::milliseconds(300));
    m_frame = frame;
    return frame;
}

void MainFrameFixture::DestroyFrame()
{
    if (!m_frame)
        return;
    // The documents' frames live in the main window: their documents close first.
    if (m_manager)
        m_manager->CloseDocuments(true);
    m_frame->Destroy();
    m_frame = nullptr;
    // wxWidgets deletes a top-level window later, from the event loop, so events are pumped until
    // the old one is gone.
    PumpUntil([] { return GetMainFrame() == nullptr; });
}

CKorvaneDoc* MainFrameFixture::OpenDocument()
{
    auto* doc = new CKorvaneDoc;
    m_manager->AddDocument(doc);
    m_frame->SetEditorMode(CMainFrame::modeScene);
    m_frame->SetBusyDocument(doc);
    auto* book = new wxSimplebook(m_frame->GetDocumentArea());
    for (int mode = 0; mode < 3; ++mode)
        book->AddPage(new wxPanel(book), wxEmptyString);
    m_frame->GetDocumentArea()->AddPage(book, "Untitled", true);
    for (int mode = 0; mode < 3; ++mode) {
        auto* view = new PageView;
        // The frame is set before the view joins the document, because BookOf reaches the book
        // through the view's frame.
        view->SetFrame(book->GetPage(static_cast<size_t>(mode)));
        view->SetDocument(doc);
        // Each frame becomes active as it is made.
        ActivateFrame(doc, mode);
    }
    doc->ActivateEditFrame();
    m_frame->SetBusyDocument(nullptr);
    return doc;
}

wxSimplebook* MainFrameFixture::BookOf(CKorvaneDoc* doc) const
{
    wxView* view = doc->GetEditView();
    return view ? dynamic_cast<wxSimplebook*>(view->GetFrame()->GetParent()) : nullptr;
}

void MainFrameFixture::ActivateFrame(CKorvaneDoc* doc, int mode)
{
    wxSimplebook* book = BookOf(doc);
    if (!book)
        return;
    wxAuiNotebook* area = m_frame->GetDocumentArea();
    const int tab = area->GetPageIndex(book);
    if (tab != wxNOT_FOUND && area->GetSelection() != tab)
        area->SetSelection(static_cast<size_t>(tab));
    GetMainFrame()->SetEditorMode(mode);
}

void MainFrameFixture::ClickModeTab(int mode)
{
    wxNotebook* tabs = m_frame->GetModeTabs();
    // The strip's own selection is not moved here: with tab 2 current, mode 2 sends 2 as both new
    // and old page.
    wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, tabs->GetId(), mode, tabs->GetSelection());
    event.SetEventObject(tabs);
    tabs->GetEventHandler()->ProcessEvent(event);
}

} // namespace test
