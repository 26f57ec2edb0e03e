// The help book built beside the program: every help id that a window, a tool button, a
// property page's control or a dialog's control can send has a topic page or a pop-up
// text in the book's table, every page the table names is in the book, and the real help
// shows them (or says why it cannot).
#include "MainFrameFixture.h"

#include "animation/CAnimationSet.h"
#include "animation/CAnimationSetCategoryList.h"
#include "bars/CKVToolBar.h"
#include "bars/CScenesDlg.h"
#include "properties/CSelectPathDlg.h"
#include "properties/PropertyBar.h"
#include "properties/PropertyPage.h"
#include "color/CNamedColor.h"
#include "colors/CEditColorDlg.h"
#include "colors/CEditPaletteDlg.h"
#include "document/CKorvaneDoc.h"
#include "image/CLeadBitmap.h"
#include "colors/CColorPalette.h"
#include "library/CEditAnimationDlg.h"
#include "library/CEditMaterialDlg.h"
#include "library/CMoveCategoryDialog.h"
#include "library/CSaveAnimationDlg.h"
#include "material/CMaterial.h"
#include "path/CBezierPath.h"
#include "paths/CBezierPathEditorDialog.h"
#include "paths/CBezierPathEditorFrame.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "picture/CAddNoiseDlg.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffectList.h"
#include "picture/CEditEffectsListDlg.h"
#include "picture/CEmbossDlg.h"
#include "filedialogs/CFileBitmaps.h"
#include "picture/CFileExportBitmap.h"
#include "picture/CGammaCorrectDlg.h"
#include "picture/CRangeValueDlg.h"
#include "picture/CViewportZoomDlg.h"
#include "program/DialogIds.h"
#include "picturedata/CPrintData.h"
#include "printing/CKorvanePrintDialog.h"
#include "render/ExtentObject.h"
#include "dialogs/AppMessageBox.h"
#include "filedialogs/CFileImport.h"
#include "filedialogs/CFileManagement.h"
#include "shell/CKorvaneApp.h"
#include "support/AppHelpHooks.h"
#include "support/ScreenCapture.h"
#include "support/StandardErrorCapture.h"
#include "support/TestPaths.h"
#include "frames/CMainFrame.h"
#include "system/WinHelp.h"
#include "TestBuildPaths.h"

#include <wx/aui/auibar.h>
#include <wx/cshelp.h>
#include <wx/filesys.h>
#include <wx/html/helpdata.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kTutorialContext = 0x30000;

// Where a help id was sent from, for the failure messages.
using Sources = std::map<std::uint32_t, std::string>;

std::string Describe(const wxWindow* window)
{
    std::string text = window->GetClassInfo() ? wxString(window->GetClassInfo()->GetClassName()).utf8_string() : "window";
    const std::string label = window->GetLabel().utf8_string();
    if (!label.empty())
        text += " \"" + label.substr(0, 40) + "\"";
    return text;
}

void ForEachDescendant(wxWindow* window, const std::function<void(wxWindow*)>& visit)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        visit(child);
        ForEachDescendant(child, visit);
    }
}

// The descendants shown on the screen with a size, collected before any is clicked.
std::vector<wxWindow*> ShownDescendants(wxWindow* window)
{
    std::vector<wxWindow*> shown;
    ForEachDescendant(window, [&](wxWindow* child) {
        if (child->IsShownOnScreen() && child->GetSize().x > 0 && child->GetSize().y > 0)
            shown.push_back(child);
    });
    return shown;
}

wxPoint Middle(const wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return {size.x / 2, size.y / 2};
}

// A file dialog whose panel below the chooser is made without showing the dialog.
template <class Dialog> class WithPanel : public Dialog {
public:
    using Dialog::Dialog;
    wxWindow* MakePanel()
    {
        this->CreateExtraControl();
        return this->GetExtraControl();
    }
};

class HelpBookTest : public test::MainFrameFixture {
protected:
    void SetUp() override
    {
        test::MainFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_hooks = std::make_unique<test::AppHelpHooks>();
    }
    void TearDown() override
    {
        m_hooks.reset();
        test::MainFrameFixture::TearDown();
    }

    void Record(std::uint32_t id, const std::string& where)
    {
        if (!m_sources.count(id))
            m_sources[id] = where;
    }

    // The help a click on a window sends in context help (Shift+F1, then the click), at a
    // window point; 0 when none was sent.
    std::uint32_t ClickHelp(wxWindow* window, const wxPoint& at)
    {
        const std::size_t before = m_hooks->calls.size();
        wxCommandEvent begin(wxEVT_MENU, CMainFrame::ID_CONTEXT_HELP);
        begin.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(begin);
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(at);
        click.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(click);
        test::PumpUntil([&] { return m_hooks->calls.size() > before; });
        return m_hooks->calls.size() > before ? m_hooks->calls.back().data : 0;
    }

    // The help F1 sends with the focus on a window, when the window takes the focus.
    void FocusHelp(wxWindow* window, const std::string& where)
    {
        if (!window->IsFocusable())
            return;
        window->SetFocus();
        if (wxWindow::FindFocus() != window)
            return;
        const std::size_t before = m_hooks->calls.size();
        wxCommandEvent help(wxEVT_MENU, CMainFrame::ID_HELP);
        help.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(help);
        for (std::size_t i = before; i < m_hooks->calls.size(); ++i)
            Record(m_hooks->calls[i].data, where);
    }

    void RecordClick(wxWindow* window, const wxPoint& at, const std::string& where)
    {
        if (const std::uint32_t id = ClickHelp(window, at))
            Record(id, where);
        else
            ADD_FAILURE() << "no help for a click: " << where;
    }

    // A Shift+F1 click on the middle of every window of the main window as it stands
    // and F1 with the focus on it, a click on every button of the tool bars, and on every
    // control of every page of the property bars.
    void WalkMainWindow(const std::string& state)
    {
        for (wxWindow* window : ShownDescendants(m_frame)) {
            RecordClick(window, Middle(window), state + ": click on " + Describe(window));
            FocusHelp(window, state + ": F1 on " + Describe(window));
            if (auto* tools = dynamic_cast<CKVToolBar*>(window)) {
                for (size_t i = 0; i < tools->GetToolCount(); ++i) {
                    wxAuiToolBarItem* tool = tools->FindToolByIndex(static_cast<int>(i));
                    if (!tool || tool->GetKind() == wxITEM_SEPARATOR || !tool->GetSizerItem())
                        continue;
                    const wxRect rect = tool->GetSizerItem()->GetRect();
                    RecordClick(tools, rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2),
                                state + ": button \"" + tool->GetLabel().utf8_string() + "\"");
                }
            }
        }
        std::vector<PropertyBar*> bars;
        ForEachDescendant(m_frame, [&](wxWindow* window) {
            if (auto* bar = dynamic_cast<PropertyBar*>(window); bar && bar->IsShownOnScreen())
                bars.push_back(bar);
        });
        for (PropertyBar* bar : bars) {
            // The pages of a selected text or animation are hidden without one.
            const std::vector<PropertyPage*> hidden = bar->GetHiddenPages();
            for (PropertyPage* page : hidden)
                bar->ShowPage(page);
            for (int index = 0; index < bar->GetPageCount(); ++index) {
                PropertyPage* page = bar->GetPage(index);
                bar->ActivatePage(page);
                test::Settle(std::chrono::milliseconds(50));
                FocusHelp(page, state + ": F1 on page " + Describe(page));
                for (wxWindow* control : ShownDescendants(page))
                    RecordClick(control, Middle(control),
                                state + ": click on " + Describe(control) + " of page " + Describe(page));
            }
        }
    }

    void ShowEveryBar()
    {
        for (int id : {CMainFrame::ID_PROPERTY_BAR, CMainFrame::ID_SCENE_BAR, CMainFrame::ID_SELECTED_BAR,
                       CMainFrame::ID_LIGHTING_BAR, CMainFrame::ID_CAMERA_BAR, CMainFrame::ID_ANIMATION_TIME_LINE_BAR,
                       CMainFrame::ID_ANIMATION_TOOLBAR, CMainFrame::ID_ANIMATION_PROPERTY_BAR,
                       CMainFrame::ID_PICTURE_PROPERTY_BAR, CMainFrame::ID_PICTURE_TOOLBAR,
                       CMainFrame::ID_ANIMATION_PLAY_TOOLBAR})
            if (wxWindow* bar = m_frame->FindBar(id))
                m_frame->ShowControlBar(bar, true);
        test::Settle(std::chrono::milliseconds(200));
    }

    // The help of the dialog itself and of each of its controls, as F1 on it sends it.
    void WalkDialog(wxWindow* dialog, const std::string& name)
    {
        std::vector<wxWindow*> windows{dialog};
        ForEachDescendant(dialog, [&](wxWindow* window) { windows.push_back(window); });
        for (wxWindow* window : windows) {
            const std::size_t before = m_hooks->calls.size();
            wxHelpEvent help(wxEVT_HELP, window->GetId(), wxGetMousePosition(), wxHelpEvent::Origin_Keyboard);
            help.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(help);
            for (std::size_t i = before; i < m_hooks->calls.size(); ++i)
                Record(m_hooks->calls[i].data, name + ": F1 on " + Describe(window));
        }
    }

    std::unique_ptr<test::AppHelpHooks> m_hooks;
    Sources m_sources;
};

// Every id has an entry, every named page is in the book, and no entry is empty. With
// KORVANE_HELP_ID_LIST set, the ids and where they came from are written to that file.
void ExpectEveryIdInTheBook(const Sources& sources)
{
    const std::string book = KORVANE_HELP_BOOK;
    ASSERT_TRUE(platform::CanOpenHelpBook(book)) << book;
    if (const char* list = std::getenv("KORVANE_HELP_ID_LIST")) {
        std::ofstream out(list);
        for (const auto& [id, where] : sources) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", id);
            out << hex << '\t' << (platform::FindHelpEntry(book, id) ? "ok" : "MISSING") << '\t' << where << '\n';
        }
    }
    for (const auto& [id, where] : sources) {
        const auto entry = platform::FindHelpEntry(book, id);
        if (!entry) {
            ADD_FAILURE() << "help id " << std::hex << id << " has no entry; sent by " << where;
            continue;
        }
        EXPECT_FALSE(entry->page.empty() && entry->popup.empty()) << std::hex << id << " from " << where;
        if (!entry->page.empty()) {
            EXPECT_TRUE(platform::HelpBookHasFile(book, entry->page))
                << "page " << entry->page << " of id " << std::hex << id << " is not in the book";
        }
    }
}

TEST_F(HelpBookTest, EveryWindowButtonAndPageControlHasATopic)
{
    ShowEveryBar();
    WalkMainWindow("no document");
    CKorvaneDoc* doc = OpenDocument();
    ASSERT_NE(doc, nullptr);
    for (int mode = 0; mode < 3; ++mode) {
        ActivateFrame(doc, mode);
        ShowEveryBar();
        WalkMainWindow("mode " + std::to_string(mode));
    }
    Record(kTutorialContext, "Start Tutorial");
    EXPECT_GT(m_sources.size(), 40u);
    ExpectEveryIdInTheBook(m_sources);
}

TEST_F(HelpBookTest, EveryControlOfEveryDialogHasATopicOrAPopUp)
{
    wxWindow* parent = m_frame;
    {
        CScenesDlg dialog(parent);
        WalkDialog(&dialog, "Scenes");
    }
    {
        CSelectPathDlg dialog(nullptr, parent);
        WalkDialog(&dialog, "Select Path");
    }
    CAnimationSet set;
    set.SetName("Spin");
    {
        CSaveAnimationDlg dialog(&set, parent);
        WalkDialog(&dialog, "Save Animation Set");
    }
    {
        CEditAnimationDlg dialog(&set, parent);
        WalkDialog(&dialog, "Edit Animation");
    }
    CMaterial material;
    material.SetName("Oak");
    {
        CEditMaterialDlg dialog(&material, 0, parent);
        WalkDialog(&dialog, "Edit Material");
    }
    CAnimationSetCategoryList categories;
    {
        CMoveCategoryDialog dialog(&categories, 0, parent);
        WalkDialog(&dialog, "Move to Category");
    }
    CBezierPath path;
    path.SetName("Swirl");
    {
        CBezierPathEditorDialog dialog(&path, -1, parent);
        WalkDialog(&dialog, "Path Editor");
        // Point Properties opens beside the editor's view, which is on the screen by then,
        // as in the program; placing it writes nothing on stderr.
        dialog.Show();
        EXPECT_TRUE(test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
        test::StandardErrorCapture errors;
        CBezierPathEditorView* view = dialog.GetFrame()->GetView();
        view->RunCommand(ID_PATH_POINT_PROPERTIES);
        test::Settle(std::chrono::milliseconds(100));
        EXPECT_EQ(errors.Text(), "");
        CPointPropertiesDialog* properties = view->GetPointProperties();
        EXPECT_NE(properties, nullptr) << "Point Properties did not open";
        if (properties)
            WalkDialog(properties, "Point Properties");
    }
    CLeadBitmap frame;
    ExtentObject extents;
    {
        auto* dialog = new CKorvanePrintDialog(&frame, &extents, CPrintData(), false,
                                               CKorvanePrintDialog::kHidePrintToFile, parent);
        dialog->InitDialog();
        WalkDialog(dialog, "Print");
        dialog->Destroy();
    }
    CBitmapEffectList effects;
    {
        CEditEffectsListDlg dialog(&effects, parent);
        WalkDialog(&dialog, "Effects List");
    }
    {
        WithPanel<CFileBitmaps> dialog(true, nullptr, nullptr, 6, nullptr, parent);
        WalkDialog(&dialog, "Open Picture");
        if (wxWindow* panel = dialog.MakePanel())
            WalkDialog(panel, "Open Picture's panel");
    }
    CBitmapData settings;
    for (int animation : {0, 1}) {
        WithPanel<CFileExportBitmap> dialog(false, nullptr, settings, animation, 6, nullptr, parent);
        WalkDialog(&dialog, "Export");
        if (wxWindow* panel = dialog.MakePanel())
            WalkDialog(panel, "Export's panel");
    }
    {
        CGammaCorrectDlg dialog(1.0f, parent);
        WalkDialog(&dialog, "Gamma Correct");
    }
    {
        CViewportZoomDlg dialog(1.0, 0, parent);
        WalkDialog(&dialog, "Zoom View Port");
    }
    for (unsigned caption = 1300; caption <= 1308; ++caption) {
        CRangeValueDlg dialog(0, 100, 50, caption, caption == 1308 ? 1508 : 0, caption == 1308 ? 1509 : 0, parent);
        WalkDialog(&dialog, "Effect " + std::to_string(caption));
    }
    {
        CAddNoiseDlg dialog(10, 0, parent);
        WalkDialog(&dialog, "Add Noise");
    }
    {
        CEmbossDlg dialog(10, 0, parent);
        WalkDialog(&dialog, "Emboss");
    }
    {
        CNamedColor color;
        CEditColorDlg dialog(parent, color, 0);
        WalkDialog(&dialog, "Edit Color");
    }
    {
        CColorPalette palette(16, "Mine");
        CEditPaletteDlg dialog(&palette, parent);
        WalkDialog(&dialog, "Edit Palette");
    }
    EXPECT_GT(m_sources.size(), 100u);
    ExpectEveryIdInTheBook(m_sources);
}

// The document file dialogs' panels below the chooser: every control, and the dialog
// itself (the help of the chooser's own controls), has a pop-up text of its own.
TEST_F(HelpBookTest, EveryControlOfTheFileDialogsPanelsHasAPopUp)
{
    for (const bool open : {true, false}) {
        WithPanel<CFileManagement> dialog(open, "kvn", "", 0, "", m_frame);
        const std::string name = open ? "Open" : "Save As";
        WalkDialog(&dialog, name);
        wxWindow* panel = dialog.MakePanel();
        ASSERT_NE(panel, nullptr);
        WalkDialog(panel, name + "'s panel");
    }
    {
        WithPanel<CFileImport> dialog(true, "3ds", "", 0, "", m_frame);
        WalkDialog(&dialog, "Import");
        wxWindow* panel = dialog.MakePanel();
        ASSERT_NE(panel, nullptr);
        WalkDialog(panel, "Import's panel");
    }
    {
        WithPanel<CFileBitmaps> dialog(true, nullptr, nullptr, 6, nullptr, m_frame);
        WalkDialog(&dialog, "Open Picture");
        wxWindow* panel = dialog.MakePanel();
        ASSERT_NE(panel, nullptr);
        WalkDialog(panel, "Open Picture's panel");
    }
    const CBitmapData settings;
    {
        WithPanel<CFileExportBitmap> dialog(false, nullptr, settings, 1, 6, nullptr, m_frame);
        WalkDialog(&dialog, "Export");
        wxWindow* panel = dialog.MakePanel();
        ASSERT_NE(panel, nullptr);
        WalkDialog(panel, "Export's panel");
    }
    EXPECT_TRUE(m_sources.count(DialogHelpContext(CFileBitmaps::kTemplateId, CFileBitmaps::kPreviewId)));
    EXPECT_TRUE(m_sources.count(DialogHelpContext(CFileExportBitmap::kTemplateId, CFileExportBitmap::kIndividualFramesId)));
    // The dialog and its side picture, each form's preview and six statistics.
    for (const std::uint32_t id :
         {DialogHelpContext(CFileImport::kTemplateId, 0), DialogHelpContext(CFileImport::kTemplateId, 500),
          DialogHelpContext(CFileManagement::kOpenTemplate, CFileManagement::kPreviewId),
          DialogHelpContext(CFileManagement::kSaveTemplate, CFileManagement::kImageCountId)})
        EXPECT_TRUE(m_sources.count(id)) << std::hex << id << " was not asked for";
    ExpectEveryIdInTheBook(m_sources);
    for (const auto& [id, where] : m_sources) {
        const auto entry = platform::FindHelpEntry(KORVANE_HELP_BOOK, id);
        EXPECT_TRUE(entry && !entry->popup.empty()) << std::hex << id << " has no pop-up; sent by " << where;
    }
}

// The real help opens the book's pages and pop-ups, and tells the user when the book is
// missing or has no topic for an id: a help command never does nothing.
TEST_F(HelpBookTest, TheRealHelpShowsTopicsAndSaysWhenItCannot)
{
    const std::string book = KORVANE_HELP_BOOK;
    EXPECT_TRUE(platform::HelpBookHasFile(book, "index.html"));
    EXPECT_TRUE(platform::HelpBookHasFile(book, "Korvane.hhc"));
    EXPECT_TRUE(platform::HelpBookHasFile(book, "Korvane.hhk"));
    ASSERT_TRUE(platform::FindHelpEntry(book, kTutorialContext));
    EXPECT_EQ(platform::FindHelpEntry(book, kTutorialContext)->page, "tutorial.html");
    EXPECT_FALSE(platform::FindHelpEntry(book, 0x7FFFFFFF));

    // The help window's search finds words of the pages, in pages that the contents list.
    {
        ASSERT_TRUE(platform::CanOpenHelpBook(book)); // the zip handler is there from here on
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(wxString::FromUTF8(book)));
        const auto search = [&](const char* word) {
            std::set<std::string> found;
            wxHtmlSearchStatus status(&data, word, false, true);
            while (status.IsActive())
                if (status.Search() && status.GetCurItem()) {
                    const std::string page = status.GetCurItem()->page.utf8_string();
                    found.insert(page.substr(page.find_last_of(":/") + 1));
                }
            return found;
        };
        const std::set<std::string> bounce = search("Bounce");
        EXPECT_TRUE(bounce.count("setup-paths.html") && bounce.count("dlg-select-path.html")) << bounce.size();
        EXPECT_TRUE(search("Esc").count("keys.html"));
        EXPECT_TRUE(search("Hello").count("tutorial.html"));
        EXPECT_TRUE(search("zyzzyva").empty());
    }

    // Whatever the help window reports goes to the test's output and fails the test,
    // instead of waiting in a message box.
    struct FailOnLog : wxLog {
        void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
        {
            if (level <= wxLOG_Warning)
                ADD_FAILURE() << "the help reported: " << text.utf8_string();
        }
    };
    wxLog* before = wxLog::SetActiveTarget(new FailOnLog);

    // The program looks for its book beside itself: the test program gets a copy there.
    const std::string own = theApp.GetHelpFilePath();
    std::error_code error;
    fs::copy_file(book, own, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << own;
    theApp.SetHelpViewer(nullptr);
    std::vector<std::string> told;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        told.push_back(text);
        return wxOK;
    });
    const struct {
        bool bookThere;
        std::uint32_t id;
        bool shown;
        std::string says;
    } cases[] = {
        {true, 0x20000 + 128, true, ""},
        {true, kTutorialContext, true, ""},
        {true, 0x7FFFFFFF, false, "has no topic for this item (help ID 2147483647)"},
        {false, 0x20000 + 128, false, "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.bookThere ? "" : " without the book"));
        if (!c.bookThere) {
            platform::WinHelp(own, platform::HELP_QUIT, 0);
            fs::remove(own, error);
        }
        told.clear();
        EXPECT_EQ(theApp.WinHelp(c.id, platform::HELP_CONTEXT), c.shown);
        if (c.says.empty()) {
            EXPECT_TRUE(told.empty()) << told.front();
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(c.says), std::string::npos) << told[0];
        }
    }
    // The tutorial says so too.
    told.clear();
    theApp.OnHelpTutorial();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot be opened"), std::string::npos) << told[0];
    SetMessageBoxAnswerer(nullptr);
    delete wxLog::SetActiveTarget(before);
}

} // namespace
