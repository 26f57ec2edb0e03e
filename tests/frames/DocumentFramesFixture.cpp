/*
 * Builds a live main window with a document manager before each test and takes both down
 * afterwards. SetUp creates the manager, then the templates, then the window that hosts the
 * document frames; TearDown undoes this in the opposite direction. The helpers work on that shared
 * state and pump events after each action, so a test sees the settled result. The editing fixture
 * adds one open document, a font list and automatic answers to message boxes.
 */
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/PropertyBar.h"
#include "properties/PropertyPage.h"
#include "document/CKorvaneDoc.h"
#include "frames/CChildFrame.h"
#include "frames/CKVDocManager.h"
#include "frames/CKVDocTemplate.h"
#include "frames/CMainFrame.h"
#include "font/FontList.h"
#include "dialogs/AppMessageBox.h"

#include "support/ScreenCapture.h"

#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>

namespace framestest {

void DocumentFramesFixture::SetUp()
{
    WxSuiteTestOn::SetUp();
    // After a skip or fatal failure in the base, the pointers stay null, which TearDown and
    // CountChildFrames allow for.
    if (IsSkipped() || HasFatalFailure())
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    m_manager = new CKVDocManager;
    m_template = new CKVDocTemplate(m_manager, 129);
    // Registered second because File New takes the manager's first template, which has to be the
    // one in m_template.
    new CKVDocTemplate(m_manager, 990);
    m_main = new CMainFrame;
    ASSERT_TRUE(m_main->Create(m_manager, "Korvane", wxDefaultPosition, wxSize(1200, 900)));
    wxTheApp->SetTopWindow(m_main);
    m_main->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return m_main->IsShownOnScreen(); }));
}

void DocumentFramesFixture::TearDown()
{
    if (m_manager) {
        // Nothing of a test's documents is saved: no question about it.
        for (wxDocument* doc : m_manager->GetDocumentsVector())
            doc->Modify(false);
        // Documents close while the main window still exists, since their frames live inside it.
        m_manager->CloseDocuments(true);
        Settle();
    }
    if (m_main) {
        wxTheApp->SetTopWindow(nullptr);
        m_main->Destroy();
        // Destroying a top-level window is deferred, so events must run before the manager is
        // deleted.
        Settle();
    }
    delete m_manager;
    test::ProfileInTempDir::TearDown();
}

CKorvaneDoc* DocumentFramesFixture::NewDocument()
{
    auto* doc = dynamic_cast<CKorvaneDoc*>(m_template->OpenDocumentFile(wxString(), true));
    Settle();
    return doc;
}

CChildFrame* DocumentFramesFixture::Frame(CKorvaneDoc* doc, int mode)
{
    // Any mode other than 0 or 1 selects the preview view.
    wxView* view = mode == 0 ? doc->GetEditView() : mode == 1 ? doc->GetAnimationView() : doc->GetPreviewView();
    return view ? dynamic_cast<CChildFrame*>(view->GetFrame()) : nullptr;
}

namespace {

int Count(const wxWindow* window)
{
    // Counts the window itself, then its whole subtree: two open documents with three frames each
    // give 6.
    int count = dynamic_cast<const CChildFrame*>(window) ? 1 : 0;
    for (const wxWindow* child : window->GetChildren())
        count += Count(child);
    return count;
}

} // namespace

int DocumentFramesFixture::CountChildFrames() const
{
    return m_main ? Count(m_main) : 0;
}

void DocumentFramesFixture::Settle()
{
    test::Settle(std::chrono::milliseconds(100));
}

void DocumentFramesFixture::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(m_main);
    m_main->ProcessWindowEvent(event);
    Settle();
}

std::vector<std::string> DocumentFramesFixture::Tabs(const PropertyBar& bar)
{
    std::vector<std::string> tabs;
    for (int i = 0; i < bar.GetPageCount(); ++i)
        tabs.push_back(bar.GetPage(i)->GetCaption());
    return tabs;
}

void DocumentEditingFixture::SetUp()
{
    DocumentFramesFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    SetMessageBoxAnswerer([this](const std::string&, long style) {
        ++m_questions;
        return style & wxYES_NO ? wxNO : wxOK;
    });
    CreateFontList(0, nullptr);
    m_doc = NewDocument();
    ASSERT_NE(m_doc, nullptr);
    m_bar = m_main->GetPropertyBar();
    ASSERT_NE(m_bar, nullptr);
    m_bar->SetFontList(GetFontDataList());
}

void DocumentEditingFixture::TearDown()
{
    // The answerer captures this fixture, so it must not outlive it.
    SetMessageBoxAnswerer(nullptr);
    DocumentFramesFixture::TearDown();
}

} // namespace framestest
