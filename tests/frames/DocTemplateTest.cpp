// The document template: a document opens in its three frames at once, the scene
// editor's in front; a document that fails to open leaves nothing behind.
#include "frames/DocumentFramesFixture.h"
#include "support/TestPaths.h"

#include "properties/CAnimationPropertyBar.h"
#include "timeline/CAnimationToolbar.h"
#include "bars/CameraToolbar.h"
#include "properties/CommonPropertyBar.h"
#include "bars/LightingToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "document/CKorvaneDoc.h"
#include "dialogs/AppMessageBox.h"
#include "filedialogs/CFileManagement.h"
#include "frames/CChildFrame.h"
#include "frames/CKVAnimationChildFrame.h"
#include "frames/CKVDocTemplate.h"
#include "frames/CKVPreviewChildFrame.h"
#include "frames/CMainFrame.h"
#include "views/CKVAnimationView.h"
#include "views/CKVEditView.h"
#include "views/CKVPreviewView.h"

#include <wx/aui/auibook.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/simplebook.h>

#include <fstream>
#include <string>
#include <vector>

namespace framestest {
namespace {

// The camera each bar of the scene editor shows.
std::vector<CCameraObject*> SceneEditorCameras(CMainFrame& main)
{
    return {main.GetPropertyBar()->GetCamera(), main.GetSceneBar()->GetCamera(), main.GetSelectedBar()->GetCamera(),
            main.GetLightingBar()->GetCamera(), main.GetCameraBar()->GetCamera()};
}

class DocTemplate : public DocumentFramesFixture {
protected:
    // The document is in front: its scene editor's frame active, the document manager's
    // current document, its camera in every bar of the scene editor.
    void ExpectInFront(CKorvaneDoc* doc)
    {
        EXPECT_TRUE(Frame(doc, 0)->IsActive());
        EXPECT_EQ(m_manager->GetCurrentDocument(), doc);
        for (CCameraObject* camera : SceneEditorCameras(*m_main))
            EXPECT_EQ(camera, doc->GetCamera());
    }
};

TEST_F(DocTemplate, ANewDocumentComesInItsThreeFramesWithTheSceneEditorInFront)
{
    ASSERT_EQ(m_main->SetEditorMode(2), 1);
    CKorvaneDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_main->GetEditorMode(), 0);
    EXPECT_EQ(m_main->GetBusyDocument(), nullptr);

    // The views in their order, each in the frame of its mode, all in one tab.
    EXPECT_NE(dynamic_cast<CKVEditView*>(doc->GetEditView()), nullptr);
    EXPECT_NE(dynamic_cast<CKVAnimationView*>(doc->GetAnimationView()), nullptr);
    EXPECT_NE(dynamic_cast<CKVPreviewView*>(doc->GetPreviewView()), nullptr);
    CChildFrame* frames[3] = {Frame(doc, 0), Frame(doc, 1), Frame(doc, 2)};
    ASSERT_TRUE(frames[0] && frames[1] && frames[2]);
    EXPECT_EQ(typeid(*frames[0]), typeid(CChildFrame));
    EXPECT_NE(dynamic_cast<CKVAnimationChildFrame*>(frames[1]), nullptr);
    EXPECT_NE(dynamic_cast<CKVPreviewChildFrame*>(frames[2]), nullptr);
    auto* book = dynamic_cast<wxSimplebook*>(frames[0]->GetParent());
    ASSERT_NE(book, nullptr);
    wxAuiNotebook* area = m_main->GetDocumentArea();
    ASSERT_EQ(area->GetPageCount(), 1u);
    EXPECT_EQ(area->GetPage(0), book);
    EXPECT_EQ(area->GetPageText(0), "Korvane1");
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(book->FindPage(frames[mode]), mode);

    // Only the scene editor's frame is active and shown; it has its title.
    EXPECT_TRUE(frames[0]->IsActive());
    EXPECT_FALSE(frames[1]->IsActive());
    EXPECT_FALSE(frames[2]->IsActive());
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_TRUE(frames[0]->IsShownOnScreen());
    EXPECT_FALSE(frames[1]->IsShownOnScreen());
    EXPECT_FALSE(frames[2]->IsShownOnScreen());
    EXPECT_EQ(CChildFrame::GetActiveChildFrame(), frames[0]);
    EXPECT_EQ(m_manager->GetCurrentDocument(), doc);
    EXPECT_EQ(frames[0]->GetWindowTitle(), "Korvane1 - Scene Editor");
    EXPECT_EQ(frames[1]->GetWindowTitle(), "Korvane1 - Animation Editor");
    EXPECT_EQ(frames[2]->GetWindowTitle(), "Korvane1 - Export, Print, Preview and Effects Editor");

    // The next document is numbered on and comes to the front in a tab of its own.
    CKorvaneDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(area->GetPageCount(), 2u);
    EXPECT_EQ(area->GetSelection(), 1);
    EXPECT_EQ(area->GetPageText(1), "Korvane2");
    EXPECT_TRUE(Frame(second, 0)->IsActive());
    EXPECT_FALSE(frames[0]->IsActive());
    EXPECT_EQ(m_template->GetUntitledCount(), 2);
}

TEST_F(DocTemplate, AModeSwitchAndAFrameActivationBringTheMatchingFrameToTheFront)
{
    CKorvaneDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    auto* book = dynamic_cast<wxSimplebook*>(Frame(doc, 0)->GetParent());
    ASSERT_NE(book, nullptr);

    // The main window's mode activates the document's frame of that mode.
    ASSERT_EQ(m_main->SetEditorMode(1), 1);
    Settle();
    EXPECT_TRUE(Frame(doc, 1)->IsActive());
    EXPECT_FALSE(Frame(doc, 0)->IsActive());
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(m_manager->GetCurrentView(), doc->GetAnimationView());

    // A frame that is activated reports its mode to the main window.
    Frame(doc, 2)->MDIActivate();
    Settle();
    EXPECT_EQ(m_main->GetEditorMode(), 2);
    EXPECT_EQ(book->GetSelection(), 2);
    EXPECT_TRUE(Frame(doc, 2)->IsShownOnScreen());
    EXPECT_FALSE(Frame(doc, 1)->IsActive());

    // While the document is busy (being opened or closed) its frames leave the mode be.
    m_main->SetBusyDocument(doc);
    Frame(doc, 0)->MDIActivate();
    EXPECT_EQ(m_main->GetEditorMode(), 2);
    EXPECT_TRUE(Frame(doc, 0)->IsActive());
    m_main->SetBusyDocument(nullptr);
}

TEST_F(DocTemplate, ANewDocumentHasNoFileUntilSavedAndItsTabAndTitlesFollowTheSavedName)
{
    CKorvaneDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // No file name of its own: Save must ask for one rather than write "unnamed1" in
    // whatever folder the program runs in.
    EXPECT_TRUE(doc->GetFilename().empty());
    EXPECT_EQ(doc->GetUserReadableName(), "Korvane1");

    // The first save of a new document asks for its summary: answered OK here.
    struct AnswerDialogs : wxModalDialogHook {
        AnswerDialogs() { Register(); }
        ~AnswerDialogs() override { Unregister(); }
        int Enter(wxDialog*) override { return wxID_OK; }
        void Exit(wxDialog*) override {}
    } answer;
    const std::string path = (m_home.Path() / "Logo.kvn").string();
    ASSERT_TRUE(doc->DoSave(path, true));
    Settle();
    EXPECT_EQ(doc->GetFilename().utf8_string(), path);
    wxAuiNotebook* area = m_main->GetDocumentArea();
    ASSERT_EQ(area->GetPageCount(), 1u);
    EXPECT_EQ(area->GetPageText(0), "Logo.kvn");
    EXPECT_EQ(Frame(doc, 0)->GetWindowTitle(), "Logo.kvn - Scene Editor");
    EXPECT_EQ(Frame(doc, 2)->GetWindowTitle(), "Logo.kvn - Export, Print, Preview and Effects Editor");
    EXPECT_EQ(m_main->GetTitle(), "Logo.kvn - Korvane");

    // A copy saved elsewhere keeps the document's own name.
    ASSERT_TRUE(doc->DoSave((m_home.Path() / "Copy.kvn").string(), false));
    Settle();
    EXPECT_EQ(area->GetPageText(0), "Logo.kvn");
    EXPECT_EQ(doc->GetFilename().utf8_string(), path);
}

// A file that is missing, or there but no document, opens nothing; the document that
// was in front stays there, its frame active and its camera in the scene editor's bars.
TEST_F(DocTemplate, AFailedOpenLeavesNoFrameAndNoDocument)
{
    CKorvaneDoc* kept = NewDocument();
    ASSERT_NE(kept, nullptr);
    const std::size_t tabs = m_main->GetDocumentArea()->GetPageCount();
    const int frames = CountChildFrames();
    ASSERT_EQ(frames, 3);
    const test::TempDir dir;
    const std::string damaged = (dir / "damaged.kvn").string();
    std::ofstream(damaged, std::ios::binary) << std::string(4096, 'Z');

    for (const std::string& path : {std::string("/nonexistent/folder/missing.kvn"), damaged}) {
        SCOPED_TRACE(path);
        wxLogNull quiet; // the framework reports the unreadable file in its log
        // The reader tells the user the file cannot be read: answered here, not by a person.
        std::vector<std::string> messages;
        SetMessageBoxAnswerer([&](const std::string& text, long) {
            messages.push_back(text);
            return wxOK;
        });
        wxDocument* failed = m_template->OpenDocumentFile(path, true);
        SetMessageBoxAnswerer({});
        Settle();
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(failed, nullptr);
        EXPECT_EQ(m_main->GetDocumentArea()->GetPageCount(), tabs);
        EXPECT_EQ(CountChildFrames(), frames);
        ASSERT_EQ(m_manager->GetDocuments().GetCount(), 1u);
        EXPECT_EQ(m_manager->GetDocuments().GetFirst()->GetData(), kept);
        EXPECT_EQ(m_main->GetBusyDocument(), nullptr);
        EXPECT_EQ(m_main->GetEditorMode(), 0);
        ExpectInFront(kept);
    }
}

// A document closed behind the one in front (its tab's close button) leaves the bars with
// the document in front.
TEST_F(DocTemplate, ClosingADocumentBehindLeavesTheBarsWithTheOneInFront)
{
    CKorvaneDoc* behind = NewDocument();
    CKorvaneDoc* front = NewDocument();
    ASSERT_TRUE(behind && front);
    ASSERT_TRUE(Frame(front, 0)->IsActive());
    ASSERT_TRUE(m_manager->CloseDocument(behind, true));
    Settle();
    ExpectInFront(front);
}

TEST_F(DocTemplate, ClosingADocumentTakesItsFramesAndItsTabAway)
{
    CKorvaneDoc* first = NewDocument();
    CKorvaneDoc* second = NewDocument();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(CountChildFrames(), 6);
    ASSERT_TRUE(m_manager->CloseDocument(second, true));
    Settle();
    EXPECT_EQ(CountChildFrames(), 3);
    ASSERT_EQ(m_main->GetDocumentArea()->GetPageCount(), 1u);
    EXPECT_EQ(m_manager->GetDocuments().GetCount(), 1u);
    // The remaining document's frame comes to the front as the active one.
    EXPECT_TRUE(Frame(first, 0)->IsActive());
    EXPECT_EQ(m_manager->GetCurrentDocument(), first);
    ASSERT_TRUE(m_manager->CloseDocument(first, true));
    Settle();
    EXPECT_EQ(CountChildFrames(), 0);
    EXPECT_EQ(m_main->GetDocumentArea()->GetPageCount(), 0u);
    EXPECT_EQ(m_manager->GetCurrentView(), nullptr);
}

TEST_F(DocTemplate, TheCloseButtonOfADocumentsTabClosesTheDocument)
{
    CKorvaneDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    wxAuiNotebook* area = m_main->GetDocumentArea();
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, area->GetId());
    close.SetSelection(0);
    close.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(close);
    // The tab is not torn from its document: the document closes and takes it along.
    EXPECT_FALSE(close.IsAllowed());
    Settle();
    EXPECT_EQ(m_manager->GetDocuments().GetCount(), 0u);
    EXPECT_EQ(area->GetPageCount(), 0u);
    EXPECT_EQ(CountChildFrames(), 0);
}

TEST_F(DocTemplate, ActivationHandsTheDocumentToTheBarsAndClosingDetachesEverything)
{
    ASSERT_TRUE(m_main->GetPropertyBar() && m_main->GetSceneBar() && m_main->GetSelectedBar() &&
                m_main->GetLightingBar() && m_main->GetCameraBar() && m_main->GetAnimationPropertyBar() &&
                m_main->GetAnimationTimeLineBar());
    CKorvaneDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    for (CCameraObject* camera : SceneEditorCameras(*m_main))
        EXPECT_EQ(camera, first->GetCamera());
    // The bars follow the document in front, and that one only.
    EXPECT_EQ(m_main->GetFrontDocument(), first);
    CKorvaneDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    for (CCameraObject* camera : SceneEditorCameras(*m_main))
        EXPECT_EQ(camera, second->GetCamera());
    EXPECT_EQ(m_main->GetFrontDocument(), second);

    // Back to the first document's tab, as a click on it does; then its animation editor.
    m_main->GetDocumentArea()->SetSelection(0);
    Settle();
    EXPECT_TRUE(Frame(first, 0)->IsActive());
    EXPECT_EQ(m_main->GetFrontDocument(), first);
    for (CCameraObject* camera : SceneEditorCameras(*m_main))
        EXPECT_EQ(camera, first->GetCamera());
    ASSERT_EQ(m_main->SetEditorMode(1), 1);
    Settle();
    EXPECT_EQ(m_main->GetAnimationPropertyBar()->GetCamera(), first->GetCamera());
    EXPECT_EQ(m_main->GetAnimationPropertyBar()->GetAnimationParameters(), first->GetAnimationParameters());
    EXPECT_EQ(m_main->GetAnimationTimeLineBar()->GetAnimationParameters(), first->GetAnimationParameters());

    // Closing the document leaves nothing of it in any bar; the other document comes to
    // the front in the same mode with its own.
    ASSERT_TRUE(m_manager->CloseDocument(first, true));
    Settle();
    EXPECT_TRUE(Frame(second, 1)->IsActive());
    EXPECT_EQ(m_main->GetFrontDocument(), second);
    EXPECT_EQ(m_main->GetAnimationPropertyBar()->GetCamera(), second->GetCamera());
    EXPECT_EQ(m_main->GetAnimationTimeLineBar()->GetAnimationParameters(), second->GetAnimationParameters());
    ASSERT_TRUE(m_manager->CloseDocument(second, true));
    Settle();
    EXPECT_EQ(m_main->GetFrontDocument(), nullptr);
    for (CCameraObject* camera : SceneEditorCameras(*m_main))
        EXPECT_EQ(camera, nullptr);
    EXPECT_EQ(m_main->GetSelectedBar()->GetSelection(), nullptr);
    EXPECT_EQ(m_main->GetAnimationPropertyBar()->GetCamera(), nullptr);
    EXPECT_EQ(m_main->GetAnimationPropertyBar()->GetAnimationParameters(), nullptr);
    EXPECT_EQ(m_main->GetAnimationTimeLineBar()->GetAnimationParameters(), nullptr);
}

TEST_F(DocTemplate, FileNewThroughTheDocumentManagerUsesTheFirstTemplate)
{
    wxCommandEvent command(wxEVT_MENU, wxID_NEW);
    m_main->GetEventHandler()->ProcessEvent(command);
    Settle();
    ASSERT_EQ(m_manager->GetDocuments().GetCount(), 1u);
    auto* doc = dynamic_cast<CKorvaneDoc*>(m_manager->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocumentTemplate(), m_template);
    EXPECT_EQ(CountChildFrames(), 3);
}

TEST_F(DocTemplate, FileOpenAsksThroughTheProgramsOwnPromptAndACancelOpensNothing)
{
    // The chooser is answered Cancel here; what matters is which chooser comes.
    struct CancelChooser : wxModalDialogHook {
        CancelChooser() { Register(); }
        ~CancelChooser() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            ++seen;
            if (auto* chooser = dynamic_cast<CFileManagement*>(dialog)) {
                programs = true;
                open = chooser->IsOpenForm();
                title = chooser->GetTitle().utf8_string();
            }
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
        int seen = 0;
        bool programs = false;
        bool open = false;
        std::string title;
    } cancel;
    wxCommandEvent command(wxEVT_MENU, wxID_OPEN);
    m_main->GetEventHandler()->ProcessEvent(command);
    Settle();
    ASSERT_EQ(cancel.seen, 1);
    EXPECT_TRUE(cancel.programs);
    EXPECT_TRUE(cancel.open);
    EXPECT_EQ(cancel.title, "Open");
    EXPECT_EQ(m_manager->GetDocuments().GetCount(), 0u);
    EXPECT_EQ(CountChildFrames(), 0);
}

TEST_F(DocTemplate, TheMainWindowsTitleNamesTheActiveDocumentAndMarksUnsavedChanges)
{
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "Korvane");
    CKorvaneDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "Korvane1 - Korvane");
    first->Modify(true);
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "*Korvane1 - Korvane");
    CKorvaneDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "Korvane2 - Korvane");
    Frame(first, 0)->MDIActivate();
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "*Korvane1 - Korvane");
    first->Modify(false);
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "Korvane1 - Korvane");
    ASSERT_TRUE(m_manager->CloseDocument(first, true));
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "Korvane2 - Korvane");
    ASSERT_TRUE(m_manager->CloseDocument(second, true));
    Settle();
    EXPECT_EQ(m_main->GetTitle(), "Korvane");
}

} // namespace
} // namespace framestest
