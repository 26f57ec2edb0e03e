// Long work on the window's thread holds every other input off: a menu command, an
// accelerator, a tool-bar click, a drop from another program and a window close sent
// with real input while a job runs (the animation reel, an export, a print, a save, an
// open, an import, a material library generation, a text build, a picture render with
// its effects) start nothing inside it; the close comes once the job has stopped or
// ended. A stop asked for while a frame is anti-aliased, its motion blur accumulated or
// its effects applied ends the reel at the next step.
#include "picture/PictureDocument.h"
#include "picture/PictureEditorFixture.h"

#include "app/ProgramProcess.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "bars/CKVToolBar.h"
#include "picture/CFileExportBitmap.h"
#include "picture/DimensionEffects.h"
#include "picture/ParameterEffects.h"
#include "picturedata/CBitmapEffectList.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "library/StockMaterials.h"
#include "resources/AppStrings.h"
#include "ui/CProgressTextWindow.h"
#include "printing/CKorvanePrintDialog.h"
#include "views/CKVPreviewView.h"

#include "color/CNamedColorGroup.h"
#include "font/FontList.h"
#include "storage/CompoundFile.h"
#include "text/CStringObject.h"
#include "video/CompressionChoice.h"

#include "support/DuringWork.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"
#include "support/WxSession.h"

#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docview.h>

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace picturetest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class LongWork : public PictureEditorFixture {
protected:
    void SetUp() override
    {
        PictureEditorFixture::SetUp();
        // No message waits for a person: each is kept and answered No (or OK).
        SetMessageBoxAnswerer([this](const std::string& text, long style) {
            m_messages.push_back(text);
            return int(style & wxYES_NO ? wxNO : wxOK);
        });
    }
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        if (m_doc)
            m_doc->SetRenderInterrupt({});
        test::ForgetInputDuringWork();
        CKVPreviewView::SetExportDialogHook({});
        CKVPreviewView::SetPrintDialogHook({});
        CKVPreviewView::SetPrintFileHook({});
        platform::SetCompressionChoiceHook({});
        PictureEditorFixture::TearDown();
    }
public:
    std::vector<std::string> m_messages;
    CKorvaneDoc& Document() const { return *m_doc; }
    CKVPreviewView& PreviewView() const { return *m_view; }
    wxDocManager& Manager() const { return *m_manager; }
    using PictureEditorFixture::ShowPictureEditor;

protected:
    // The middle of the first enabled tool of the picture tool bar, on the screen.
    wxPoint FirstTool() const
    {
        CKVToolBar* tools = m_main->GetPreviewToolBar();
        for (size_t i = 0; tools && i < tools->GetToolCount(); ++i) {
            wxAuiToolBarItem* item = tools->FindToolByIndex(static_cast<int>(i));
            if (item && item->GetKind() != wxITEM_SEPARATOR && item->GetSizerItem() &&
                !(item->GetState() & wxAUI_BUTTON_STATE_DISABLED)) {
                const wxRect rect = item->GetSizerItem()->GetRect();
                return tools->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
            }
        }
        return wxDefaultPosition;
    }
    // The Cancel button of the status bar's progress.
    wxButton* ProgressCancel() const
    {
        CProgressTextWindow* progress = m_doc->GetProgressWindow();
        for (wxWindow* child : progress ? progress->GetChildren() : wxWindowList())
            if (auto* button = dynamic_cast<wxButton*>(child))
                return button;
        return nullptr;
    }
};

// What reaches the main window while the reel runs, and after it.
class ReelWitness {
public:
    explicit ReelWitness(wxWindow& main) : m_main(main)
    {
        m_main.Bind(wxEVT_MENU, &ReelWitness::OnCommand, this);
        m_main.Bind(wxEVT_CLOSE_WINDOW, &ReelWitness::OnClose, this);
    }
    ~ReelWitness()
    {
        m_main.Unbind(wxEVT_MENU, &ReelWitness::OnCommand, this);
        m_main.Unbind(wxEVT_CLOSE_WINDOW, &ReelWitness::OnClose, this);
    }
    ReelWitness(const ReelWitness&) = delete;
    ReelWitness& operator=(const ReelWitness&) = delete;

    bool inReel = false;
    std::vector<int> commandsInReel;
    int commandsAfter = 0;
    int closesInReel = 0;
    int closesAfter = 0;
    Clock::time_point closedAt;

private:
    // A command is kept from running: inside the work it would start a second job inside
    // the first, which today waits for ever on what the first one holds.
    void OnCommand(wxCommandEvent& event)
    {
        if (inReel)
            commandsInReel.push_back(event.GetId());
        else
            ++commandsAfter;
    }
    // The main window stays for the next tests: its close is counted and refused.
    void OnClose(wxCloseEvent& event)
    {
        if (inReel) {
            ++closesInReel;
        } else if (closesAfter++ == 0) {
            closedAt = Clock::now();
        }
        if (event.CanVeto())
            event.Veto();
    }

    wxWindow& m_main;
};

std::string At(wxPoint point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// The xdotool command that drags with the left button from `from` to `to` in steps, as
// a hand does, so that the drop target sees the drag move over it.
std::string DragCommand(wxPoint from, wxPoint to)
{
    std::string drag = "xdotool mousemove " + At(from) + " sleep 0.3 mousedown 1 sleep 0.3";
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i)
        drag += " mousemove " + At(from + (to - from) * i / steps) + " sleep 0.15";
    return drag + " sleep 0.3 mouseup 1 sleep 0.5";
}

// Another program's window at `at` on the screen that offers `file` to drag from it.
class DragSource {
public:
    DragSource(const fs::path& file, wxPoint at)
        : m_program(KORVANE_DRAG_SOURCE, {file.string(), std::to_string(at.x), std::to_string(at.y)})
    {
        const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        m_shown = display &&
                  programtest::WaitForShownWindow(display.get(), "Drag Source", m_program.Pid(), std::chrono::seconds(20));
        test::Settle(std::chrono::milliseconds(300));
    }
    bool Shown() const { return m_shown; }

private:
    programtest::Program m_program;
    bool m_shown = false;
};

// Real input, sent by another thread while this one is inside the reel: File > Export
// Animation chosen with the keyboard, the Print Frame accelerator, a click on a tool of
// the picture tool bar, a file dragged from another program onto the main window, the
// window manager's close of the main window, and at last a click on the progress's
// Cancel, whose time it records.
std::thread SendInputDuringReel(wxPoint toolButton, wxPoint dragFrom, wxPoint dropAt, unsigned long mainWindow,
                                wxPoint cancel, std::atomic<Clock::rep>& cancelledAt)
{
    return std::thread([=, &cancelledAt] {
        std::system("xdotool sleep 0.6 key alt+f sleep 0.4 key x sleep 0.4 key ctrl+p sleep 0.4");
        std::system(("xdotool mousemove " + At(toolButton) + " sleep 0.2 click 1 sleep 0.4").c_str());
        std::system(DragCommand(dragFrom, dropAt).c_str());
        if (Display* display = XOpenDisplay(nullptr)) {
            programtest::SendDeleteWindow(display, mainWindow);
            XCloseDisplay(display);
        }
        std::system(("xdotool sleep 0.5 mousemove " + At(cancel) + " sleep 0.2 click 1").c_str());
        cancelledAt = Clock::now().time_since_epoch().count();
    });
}

SERIAL_TEST_F(LongWork, AReelRunsNoOtherCommandDropOrCloseInsideItAndClosesAfterItsCancelWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    programtest::IgnoreXErrors();
    // Hundreds of anti-aliased frames: far longer than the input takes, until Cancel.
    SetPicture(*m_doc, 200, 150);
    m_doc->GetBitmapData()->m_antiAliasing = 3;
    m_doc->GetAnimationParameters()->SetFrameRate(25);
    m_doc->GetAnimationParameters()->SetTotalTime(60.0);
    m_main->Move(0, 0);
    ShowPictureEditor();
    m_main->Raise();
    Settle();

    // A document file in another program's window beside the main one.
    test::TempDir folder;
    const fs::path file = folder / "dropped.kvn";
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    ASSERT_TRUE(m_doc->OnSaveDocument(wxString::FromUTF8(file.string())));
    m_doc->Modify(false);
    const wxPoint source(m_main->GetSize().x + 40, 40);
    const DragSource dragSource(file, source);
    ASSERT_TRUE(dragSource.Shown());

    // Where the input goes: a tool of the picture tool bar, the middle of the main
    // window, and the Cancel button that the reel's progress shows.
    const wxPoint tool = FirstTool();
    ASSERT_NE(tool, wxDefaultPosition) << "the picture tool bar shows a tool";
    const wxPoint middle = m_main->ClientToScreen(wxPoint(m_main->GetClientSize().x / 2, m_main->GetClientSize().y / 2));
    // The progress and its Cancel show where they will stand during the reel.
    int dummy = 0;
    m_doc->BeginProgress(true, &dummy);
    m_doc->SetProgressText("Generating Frame 1 of 1501");
    Settle();
    wxButton* cancel = ProgressCancel();
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->IsShownOnScreen());
    const wxPoint cancelAt = cancel->ClientToScreen(wxPoint(cancel->GetClientSize().x / 2, cancel->GetClientSize().y / 2));
    m_doc->EndProgress();
    Settle();

    const std::size_t documents = m_manager->GetDocuments().size();
    const int sceneObjects = m_doc->GetScene()->GetChildCount();
    ReelWitness witness(*m_main);
    std::atomic<Clock::rep> cancelledAt{0};
    std::thread input =
        SendInputDuringReel(tool, source + wxPoint(80, 80), middle, test::XWindowOf(*m_main), cancelAt, cancelledAt);
    witness.inReel = true;
    m_view->OnGenerateAnimation();
    witness.inReel = false;
    const Clock::time_point returned = Clock::now();
    // What the drop would have opened has opened by now if it ran inside the reel.
    const std::size_t documentsAfterReel = m_manager->GetDocuments().size();
    input.join();

    EXPECT_TRUE(witness.commandsInReel.empty()) << witness.commandsInReel.size()
                                                << " commands ran inside the reel, the first " << witness.commandsInReel.front();
    EXPECT_EQ(documentsAfterReel, documents) << "the drop opened a document inside the reel";
    EXPECT_EQ(witness.closesInReel, 0) << "the close came inside the reel";
    // Cancel stopped the reel: nothing partial stays.
    EXPECT_EQ(CKVPreviewView::s_cancel, 1);
    EXPECT_EQ(m_view->GetPreviewFlags() & (CKVPreviewView::kFramesReady | CKVPreviewView::kGenerating), 0u);
    ASSERT_NE(cancelledAt.load(), 0);
    // A bound for a stalled reel, not the reel's speed: the frame in progress is small.
    EXPECT_LT(returned - Clock::time_point(Clock::duration(cancelledAt.load())), std::chrono::seconds(5));

    // Once the reel is over the close comes at once, and nothing else that was sent.
    EXPECT_TRUE(test::PumpUntil([&] { return witness.closesAfter > 0; })) << "the close was lost";
    EXPECT_LT(witness.closedAt - returned, std::chrono::seconds(1));
    test::Settle(std::chrono::milliseconds(500));
    EXPECT_EQ(witness.closesAfter, 1);
    EXPECT_EQ(witness.commandsAfter, 0) << "refused input ran after the reel";
    EXPECT_EQ(m_manager->GetDocuments().size(), documents) << "the refused drop opened a document later";
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetScene()->GetChildCount(), sceneObjects);
}

// A long job, with what it needs answered and what it leaves: `stops` when the close
// (taken as the job's Cancel) stops it, else the job runs to its end and the close comes
// after it; `opens` the documents it opens. `check` sees what the job left and puts the
// document back as it was for the next job.
struct Job {
    const char* name;
    bool stops;
    std::size_t opens;
    std::function<void(LongWork& test, const fs::path& folder)> prepare;
    std::function<void(LongWork& test, const fs::path& folder)> run;
    std::function<void(LongWork& test, const fs::path& folder)> check;
};

// A stopped export or print leaves no file.
void NothingWritten(LongWork&, const fs::path& folder)
{
    EXPECT_EQ(CKVPreviewView::s_cancel, 1) << "the close stopped the job";
    EXPECT_TRUE(fs::is_empty(folder)) << "the stopped job left a file";
}

// The jobs in an order in which each leaves what the next needs: the exports take the
// reel's frames, which a text build and a render with effects make anew.
std::vector<Job> LongJobs()
{
    return {
        {"an AVI export", true, 0,
         [](LongWork& test, const fs::path& folder) {
             test.Document().GetBitmapData()->m_pictureType = CBitmapData::typeAvi;
             platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
                 o.compressor = "rawvideo";
                 return true;
             });
             CKVPreviewView::SetExportDialogHook([folder](CFileExportBitmap& dialog, std::string& path) {
                 path = (folder / "movie.avi").string();
                 dialog.Accept("movie", path, false);
                 return int(wxID_OK);
             });
         },
         [](LongWork& test, const fs::path&) { test.PreviewView().OnExportAnimation(); }, NothingWritten},
        {"a print to a file", true, 0,
         [](LongWork&, const fs::path& folder) {
             CKVPreviewView::SetPrintDialogHook([](CKorvanePrintDialog& dialog) {
                 dialog.InitDialog();
                 auto* list = dynamic_cast<wxChoice*>(dialog.FindWindow(CKorvanePrintDialog::IDC_PRINTER_LIST));
                 list->SetSelection(int(list->GetCount()) - 1);
                 dialog.OnPrinterChange();
                 return int(wxID_OK);
             });
             CKVPreviewView::SetPrintFileHook([folder](std::string& file) {
                 file = (folder / "printed.pdf").string();
                 return true;
             });
         },
         [](LongWork& test, const fs::path&) { test.PreviewView().OnFilePrint(); }, NothingWritten},
        {"a document save", false, 0, [](LongWork&, const fs::path&) {},
         [](LongWork& test, const fs::path& folder) {
             EXPECT_TRUE(test.Document().OnSaveDocument(wxString::FromUTF8((folder / "saved.kvn").string())));
         },
         [](LongWork& test, const fs::path& folder) {
             EXPECT_EQ(platform::CompoundFile::Probe((folder / "saved.kvn").string()),
                       platform::CompoundFile::FileKind::compound);
             EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "a scratch file stayed";
             EXPECT_FALSE(test.Document().IsModified());
         }},
        {"a document open", false, 1,
         [](LongWork& test, const fs::path& folder) {
             ASSERT_TRUE(test.Document().DoSave((folder / "opened.kvn").string(), false));
         },
         [](LongWork& test, const fs::path& folder) {
             EXPECT_NE(test.Manager().CreateDocument(wxString::FromUTF8((folder / "opened.kvn").string()), wxDOC_SILENT),
                       nullptr);
         },
         [](LongWork& test, const fs::path& folder) {
             auto* opened = dynamic_cast<wxDocument*>(test.Manager().GetDocuments().GetLast()->GetData());
             ASSERT_NE(opened, nullptr);
             ASSERT_NE(opened, &test.Document());
             EXPECT_EQ(fs::path(opened->GetFilename().utf8_string()), folder / "opened.kvn");
             EXPECT_FALSE(opened->IsModified());
             EXPECT_TRUE(test.Manager().CloseDocument(opened, true));
             test.ShowPictureEditor();
         }},
        {"a 3D Studio import", false, 0, [](LongWork&, const fs::path&) {},
         [](LongWork& test, const fs::path&) {
             EXPECT_EQ(test.Document().Import3DStudioFile(test::FixturePath("3ds/wedge.3ds").string()), 1);
         },
         [](LongWork& test, const fs::path&) {
             // The import added its object, selected, and nothing else.
             C3DObject* imported = test.Document().GetSelection();
             ASSERT_NE(imported, nullptr);
             EXPECT_EQ(imported->GetChildCount(), 2);
             test.Document().ClearSelection();
             test.Document().GetScene()->RemoveChild(imported);
             delete imported;
         }},
        {"a material library generation", false, 0,
         [](LongWork&, const fs::path& folder) { g_materialsFolder = folder.string(); },
         [](LongWork&, const fs::path&) {
             CNamedColorGroup colors(1, "Test");
             for (int i = 0; i < 24; ++i) {
                 CNamedColor color("Test " + std::to_string(i));
                 color.SetDiffuseColor(CColor(float(i) / 24, 0.5f, 0.25f, 0.0f, 1.0f));
                 colors.Add(color);
             }
             GenerateStockMaterialGroup(&colors, "Test Colors", "Test", nullptr);
         },
         [](LongWork&, const fs::path& folder) {
             g_materialsFolder.clear();
             EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Test Colors"), fs::directory_iterator()), 12);
         }},
        {"a text build", true, 0,
         [](LongWork& test, const fs::path&) {
             CreateFontList(0, nullptr);
             const POSITION face = GetFontDataList()->FindName("DejaVu Sans");
             ASSERT_NE(face, nullptr);
             auto* text = new CStringObject;
             text->SetFontData(GetFontDataList()->GetAt(face));
             text->SetName(std::string(300, 'W'));
             text->SetCornerStyle(CTextObject::BevelCorners);
             text->SetCornerDepth(0.05f);
             text->SetConstructionThreads(1);
             test.Document().GetScene()->AddChild(text);
             text->AttachExternalUndoStack(test.Document().GetUndoStack());
             test.Document().SelectObject(text);
         },
         [](LongWork& test, const fs::path&) { test.Document().ApplySceneSettings(); },
         [](LongWork& test, const fs::path&) {
             auto* text = dynamic_cast<CStringObject*>(test.Document().GetSelection());
             ASSERT_NE(text, nullptr);
             EXPECT_TRUE(text->IsGeometryInvalid()) << "the build ran to its end";
             test.Document().ClearSelection();
             test.Document().GetScene()->RemoveChild(text);
             delete text;
         }},
        {"a picture render with anti-aliasing and effects", true, 0,
         [](LongWork& test, const fs::path&) {
             test.Document().GetBitmapData()->m_antiAliasing = 3;
             test.Document().GetBitmapEffectList()->AddTail(new CBlurEffect);
             test.Document().GetBitmapEffectList()->AddTail(new CEmbossEffect);
         },
         [](LongWork& test, const fs::path&) { EXPECT_EQ(test.PreviewView().GeneratePreviewFrame(), 1); },
         [](LongWork& test, const fs::path&) {
             EXPECT_FALSE(test.PreviewView().GetWorkingPicture().IsAllocated()) << "the render ran to its end";
             EXPECT_NE(test.Document().GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
             test.Document().GetBitmapEffectList()->RemoveAll();
             test.Document().GetBitmapData()->m_antiAliasing = 0;
         }},
    };
}

// Each kind of long job under real input: each job is held at its first drawing while
// another thread sends File > Export Animation with the keyboard, the Print Frame
// accelerator, a click on a tool of the picture tool bar, a file dragged from another
// program onto the main window and the window manager's close of the main window, so
// that all of it meets the job however fast the machine is. Nothing runs inside the job:
// no command, no drop, no close. The close stops a job that has a Cancel and waits for
// the end of one that has not; either way it comes once, within a second after the job,
// and nothing else that was sent runs then. Each job changes only what it is for.
SERIAL_TEST_F(LongWork, EachLongJobRunsNoCommandDropOrCloseInsideItAndClosesAfterItWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    programtest::IgnoreXErrors();
    SetPicture(*m_doc, 200, 150);
    m_doc->GetAnimationParameters()->SetFrameRate(25);
    m_doc->GetAnimationParameters()->SetTotalTime(4.0);
    m_main->Move(0, 0);
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    ASSERT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    test::TempDir dropFolder;
    const fs::path dropped = dropFolder / "dropped.kvn";
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    ASSERT_TRUE(m_doc->OnSaveDocument(wxString::FromUTF8(dropped.string())));
    const wxPoint source(m_main->GetSize().x + 40, 40);
    const DragSource dragSource(dropped, source);
    ASSERT_TRUE(dragSource.Shown());

    const std::size_t documents = m_manager->GetDocuments().size();
    for (const Job& job : LongJobs()) {
        SCOPED_TRACE(job.name);
        test::TempDir folder;
        job.prepare(*this, folder.Path());
        ASSERT_FALSE(HasFatalFailure());
        m_doc->Modify(false);
        m_main->Raise();
        Settle();
        const wxPoint tool = FirstTool();
        ASSERT_NE(tool, wxDefaultPosition);
        const wxPoint middle = m_main->ClientToScreen(wxPoint(m_main->GetClientSize().x / 2, m_main->GetClientSize().y / 2));
        const int sceneObjects = m_doc->GetScene()->GetChildCount();
        CKVPreviewView::s_cancel = 0;

        ReelWitness witness(*m_main);
        const unsigned long mainWindow = test::XWindowOf(*m_main);
        std::atomic<bool> held{false};
        test::HoldWorkWhileSending([&] {
            held = true;
            std::system(("xdotool key alt+f sleep 0.3 key x sleep 0.3 key ctrl+p sleep 0.3 mousemove " + At(tool) +
                         " sleep 0.2 click 1 sleep 0.3")
                            .c_str());
            std::system(DragCommand(source + wxPoint(80, 80), middle).c_str());
            if (Display* display = XOpenDisplay(nullptr)) {
                programtest::SendDeleteWindow(display, mainWindow);
                XCloseDisplay(display);
            }
            // What was sent reaches this program's connection before the job goes on.
            std::system("xdotool sleep 0.5");
        }, [&] {
            // A job with a Cancel is met where its Cancel shows.
            const wxButton* cancel = ProgressCancel();
            return !job.stops || (cancel && cancel->IsShown());
        });
        m_messages.clear();
        witness.inReel = true;
        job.run(*this, folder.Path());
        witness.inReel = false;
        const Clock::time_point returned = Clock::now();
        const std::size_t documentsAfterJob = m_manager->GetDocuments().size();
        test::ForgetInputDuringWork();

        ASSERT_TRUE(held) << "the job drew no progress";
        EXPECT_TRUE(witness.commandsInReel.empty()) << witness.commandsInReel.size() << " commands ran inside the job";
        EXPECT_EQ(witness.closesInReel, 0) << "the close came inside the job";
        EXPECT_TRUE(m_messages.empty()) << "the job asked: " << m_messages.front();
        EXPECT_EQ(documentsAfterJob, documents + job.opens) << "the drop opened a document inside the job";
        if (job.stops) {
            EXPECT_EQ(m_doc->GetScene()->GetChildCount(), sceneObjects);
        }
        EXPECT_TRUE(test::PumpUntil([&] { return witness.closesAfter > 0; })) << "the close was lost";
        EXPECT_LT(witness.closedAt - returned, std::chrono::seconds(1));
        test::Settle(std::chrono::milliseconds(500));
        EXPECT_EQ(witness.closesAfter, 1);
        EXPECT_EQ(witness.commandsAfter, 0) << "refused input ran after the job";
        EXPECT_EQ(m_manager->GetDocuments().size(), documents + job.opens) << "the refused drop opened a document later";
        job.check(*this, folder.Path());
        EXPECT_EQ(m_manager->GetDocuments().size(), documents);
    }
    m_doc->Modify(false);
}

// Where a stop is asked for inside a frame: the check at which the progress shows this.
struct StopPoint {
    const char* name;
    const char* stage;
    std::function<bool(const CProgressTextWindow& progress)> reached;
    int nth; // the stop comes at the nth check of the stage
};

class ReelStop : public LongWork, public ::testing::WithParamInterface<StopPoint> {};

// A stop asked for during a 4x anti-aliased, motion-blurred reel frame with two effects
// (as the Cancel button sets the progress's flag while the work draws) ends the reel at
// the next check: no step of the work runs after it. The checks come between the bands
// of a render, the frames of the motion blur's accumulation, the rows of the
// anti-aliasing shrink and the effects; none of them lasts long.
TEST_P(ReelStop, NoStepRunsAfterTheStop)
{
    const StopPoint& point = GetParam();
    SetPicture(*m_doc, 320, 180);
    m_doc->GetBitmapData()->m_antiAliasing = 3;
    CAnimationParameters& animation = *m_doc->GetAnimationParameters();
    animation.SetFrameRate(10);
    animation.SetTotalTime(1.0);
    animation.SetMotionBlurSupported();
    animation.SetDoMotionBlur();
    animation.SetCyclicLoopAnimation();
    animation.SetMotionBlurDecayRate(4);
    m_doc->GetBitmapEffectList()->AddTail(new CBlurEffect);
    m_doc->GetBitmapEffectList()->AddTail(new CEmbossEffect);
    ShowPictureEditor();
    const CProgressTextWindow* progress = m_doc->GetProgressWindow();
    ASSERT_NE(progress, nullptr);

    int checks = 0;
    int matched = 0;
    int stoppedAt = 0;
    m_doc->SetRenderInterrupt([&] {
        ++checks;
        if (!stoppedAt && point.reached(*progress) && ++matched == point.nth) {
            CKVPreviewView::s_cancel = 1;
            stoppedAt = checks;
        }
        return false;
    });
    const int rendered = m_view->GetRenderCount();
    m_view->OnGenerateAnimation();
    m_doc->SetRenderInterrupt({});

    ASSERT_GT(stoppedAt, 0) << "no check came " << point.stage;
    EXPECT_LE(checks - stoppedAt, 1) << "steps ran after the stop " << point.stage;
    EXPECT_LE(m_view->GetRenderCount() - rendered, 11);
    EXPECT_EQ(CKVPreviewView::s_cancel, 1);
    EXPECT_EQ(m_view->GetPreviewFlags() & (CKVPreviewView::kFramesReady | CKVPreviewView::kGenerating), 0u);
    m_doc->Modify(false);
}

bool MainText(const CProgressTextWindow& progress, unsigned id)
{
    return progress.GetDisplayText() == LoadAppString(id);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ReelStop,
    ::testing::Values(
        StopPoint{"MotionBlur", "in the motion blur's accumulation before the first frame",
                  [](const CProgressTextWindow& p) { return MainText(p, CKVPreviewView::kGeneratingFirstFrameBlur); }, 2},
        StopPoint{"AntiAliasing", "in the anti-aliasing shrink",
                  [](const CProgressTextWindow& p) { return p.GetSecondaryDisplayText() == LoadAppString(565); }, 3},
        StopPoint{"Effects", "between the effects",
                  [](const CProgressTextWindow& p) { return p.GetSecondaryDisplayText() == CBlurEffect().GetProgressText(); },
                  1}),
    [](const ::testing::TestParamInfo<StopPoint>& info) { return std::string(info.param.name); });

} // namespace
} // namespace picturetest
