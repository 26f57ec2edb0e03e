// The document file dialog under the X display: the preview and six statistics of a
// saved document, nothing for a file of another kind, the older program's preview; the
// open and save prompt's filter, extension and last folder.
#include "DocumentFixture.h"

#include "controls/CImagePreviewButton.h"
#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/DocumentFilePreview.h"
#include "resources/AppStrings.h"
#include "filedialogs/CDocumentFilePanel.h"
#include "filedialogs/CFileImport.h"
#include "filedialogs/CFileManagement.h"
#include "shell/CKorvaneApp.h"
#include "dialogs/FileDialogButton.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "program/ProgramGlobals.h"
#include "document/CSummaryPage.h"

#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "support/ChooserInput.h"
#include "support/ProfileInTempDir.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/WxSuiteTest.h"

#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/statbmp.h>
#include <wx/timer.h>

#include <cstring>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Gives each test a wx frame to parent its dialogs and a temporary folder for its files. The files
// are made only by the tests that call MakeFiles, since the filter and picture tests need none.
class FileDialog : public test::WxSuiteTestOn<test::ProfileInTempDir, test::WxSpan::Process> {
protected:
    void SetUp() override
    {
        WxSuiteTestOn::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it is checked
        // here before a window is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "File dialogs", wxDefaultPosition, wxSize(300, 200));
        m_frame->Show();
    }
    void TearDown() override
    {
        // The frame is still null when SetUp returned early.
        if (m_frame)
            m_frame->Destroy();
        test::ProfileInTempDir::TearDown();
    }

    // Files to choose: a saved document with its preview, a text file and a file of the
    // older program with only its older preview.
    void MakeFiles()
    {
        doctest::MessageLog log;
        doctest::ViewedDocument viewed;
        ASSERT_TRUE(viewed.doc->OnNewDocument());
        // DoSave is expected to record this author as the one who last saved, which is where the
        // preview and statistics tests look for the name.
        viewed.doc->GetSummaryInfo()->SetAuthor("Ada Lovelace");
        // Not new: the first save of a new document asks for its summary.
        viewed.doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
        m_document = (m_dir / "scene.kvn").string();
        ASSERT_TRUE(viewed.doc->DoSave(m_document, true));
        m_text = (m_dir / "notes.txt").string();
        // The content is plain text, so neither the preview reader nor the summary reader has
        // anything to find in it.
        doctest::WriteFile(m_text, test::Bytes{'n', 'o', 't', 'e', 's'});
        m_older = (m_dir / "older.kvn").string();
        // This file gets a picture under its root and no summary, so the two readers must give
        // different results for it: an image from one and null from the other.
        auto file = platform::CompoundFile::Create(m_older);
        CMemoryMappedDIB dib;
        // The size is wider than high and unlike the 200 wide preview of the saved document, so a
        // test can tell which picture it was given.
        ASSERT_TRUE(dib.Create(120, 90, 96, 96, 24, ""));
        dib.Clear(0x0000C0); // red, as 0x00BBGGRR
        ASSERT_TRUE(dib.SaveToStorage(&file->Root(), "Preview"));
        file->Commit();
    }

    test::TempDir m_dir;
    wxFrame* m_frame = nullptr;
    std::string m_document;
    std::string m_text;
    std::string m_older;
};

} // namespace

// Calls the two loaders directly, without a dialog. Each returns a raw pointer that the test takes
// over in a unique_ptr, with null meaning that the file has nothing of that kind.
TEST_F(FileDialog, PreviewReadersTakeTheDocumentsAndTheOlderPreviewAndNothingElse)
{
    MakeFiles();
    std::unique_ptr<CMipmapImage> preview(LoadDocumentPreviewImage(m_document));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 200.0f);
    std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(m_document));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetLastAuthor(), "Ada Lovelace");
    EXPECT_NE(info->GetOpenTime(), 0u);

    std::unique_ptr<CMipmapImage> older(LoadDocumentPreviewImage(m_older));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->GetWidth(), 120.0f);
    EXPECT_EQ(older->GetHeight(), 90.0f);
    // The result is wrapped even where null is expected, so that an object returned by mistake is
    // freed when the check fails.
    EXPECT_EQ(std::unique_ptr<CDocSummaryInfo>(LoadDocumentSummaryInfo(m_older)), nullptr);

    // Three ways to have no document: a file of another kind, a path that does not exist and an
    // empty path. Both loaders must answer each with null.
    for (const std::string& other : {m_text, (m_dir / "missing.kvn").string(), std::string()}) {
        EXPECT_EQ(std::unique_ptr<CMipmapImage>(LoadDocumentPreviewImage(other)), nullptr) << other;
        EXPECT_EQ(std::unique_ptr<CDocSummaryInfo>(LoadDocumentSummaryInfo(other)), nullptr) << other;
    }
}

// ShowModal blocks until the dialog ends, so the looking is done by a timer that fires inside its
// event loop. What the panel showed is copied into a map and checked after the dialog has closed.
TEST_F(FileDialog, ChooserShowsPreviewAndStatisticsOfADocumentAndNothingForOtherFiles)
{
    MakeFiles();
    CFileManagement dialog(true, "kvn", "", CFileManagement::kOfnFileMustExist,
                           "Korvane Files (*.kvn)|*.kvn|All Files (*.*)|*", m_frame);
    dialog.SetDirectory(wxString::FromUTF8(m_dir.Path().string()));
    struct Shown {
        bool preview = false;
        std::vector<std::string> fields;
        wxRect drawn;
    };
    std::map<std::string, Shown> shown;
    // The order here fixes the indexes used in the checks below: fields[0] is the last author,
    // fields[1] the revision, and so on to fields[5], the image count.
    const int ids[] = {CFileManagement::kSavedById,  CFileManagement::kRevisionId,  CFileManagement::kEditingTimeId,
                       CFileManagement::kCreatedId, CFileManagement::kPageCountId, CFileManagement::kImageCountId};
    const auto look = [&](const std::string& name, const std::string& path) {
        CDocumentFilePanel* panel = dialog.GetPanel();
        ASSERT_NE(panel, nullptr);
        // The path is handed to the dialog directly instead of being selected in the list. The
        // wait after it gives the panel time to load and paint before its state is read.
        dialog.FileNameChanged(path);
        test::Settle(std::chrono::milliseconds(400));
        Shown& s = shown[name];
        s.preview = panel->GetPreview().HasPicture();
        s.drawn = panel->GetPreview().GetDrawnRect();
        for (int id : ids)
            s.fields.push_back(panel->GetFieldText(id));
        test::CaptureWindow(*panel, "file_management_" + name + ".png");
        test::CaptureScreen("file_management_screen_" + name + ".png");
    };
    wxTimer timer;
    // The timer fires once for each start, so this handler cannot run again while look is waiting.
    // If the dialog is not up yet, it tries again 100 ms later.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog.IsShown()) {
            timer.StartOnce(100);
            return;
        }
        // The order matters. The document fills the picture and all six fields, so the text file
        // after it proves that they are cleared, and the older file then proves that a picture can
        // return without statistics.
        look("document", m_document);
        look("text", m_text);
        look("older", m_older);
        dialog.EndModal(wxID_CANCEL);
    });
    timer.StartOnce(1500);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);

    const Shown& document = shown["document"];
    EXPECT_TRUE(document.preview);
    ASSERT_EQ(document.fields.size(), 6u);
    EXPECT_EQ(document.fields[0], "Ada Lovelace");
    EXPECT_EQ(document.fields[1], "1");
    EXPECT_EQ(document.fields[2], "0 min");
    // The creation time depends on when the test runs, so it is only checked to be present.
    EXPECT_FALSE(document.fields[3].empty()) << "created";
    EXPECT_EQ(document.fields[4], "1");
    EXPECT_EQ(document.fields[5], "2");
    EXPECT_EQ(shown["text"].preview, false);
    // A vector built with 6 holds six empty strings: the fields are still there, each with no
    // text.
    EXPECT_EQ(shown["text"].fields, std::vector<std::string>(6));
    EXPECT_TRUE(shown["older"].preview);
    EXPECT_EQ(shown["older"].fields, std::vector<std::string>(6)) << "the older file has no summary";
    EXPECT_GT(shown["older"].drawn.width, shown["older"].drawn.height) << "the 120 x 90 picture fitted";
}

// The filter is built from the template list alone, so no dialog is opened. A template without a
// description is left out, and the extension comes from the first template in the list.
TEST_F(FileDialog, PromptFilterHoldsEveryTemplateThenAllFilesAndTheFirstExtension)
{
    // The manager owns the templates created with it and deletes them when it goes out of scope,
    // so the raw pointers below are never freed here.
    wxDocManager manager;
    wxDocTemplate* documents = new wxDocTemplate(&manager, "Korvane Files (*.kvn)", "*.kvn", "", "kvn",
                                                 "Korvane Document", "Korvane View", CLASSINFO(CKorvaneDoc), nullptr);
    wxDocTemplate* templates = new wxDocTemplate(&manager, "Korvane Templates (*.kvt)", "*.kvt", "", "kvt",
                                                 "Korvane Template", "Korvane View", CLASSINFO(CKorvaneDoc), nullptr);
    wxDocTemplate* unnamed = new wxDocTemplate(&manager, "", "*.x", "", "x", "Other", "Other View",
                                               CLASSINFO(CKorvaneDoc), nullptr);
    std::string extension;
    // The unnamed template stands between the other two, so the expected text also proves that
    // skipping it leaves no empty entry or doubled separator.
    EXPECT_EQ(CKorvaneApp::DocumentFilter({documents, unnamed, templates}, &extension),
              "Korvane Files (*.kvn)|*.kvn|Korvane Templates (*.kvt)|*.kvt|" + LoadAppString(61442) + "|*");
    EXPECT_EQ(extension, "kvn");
    // The same string is passed again while it still holds "kvn", so the call must overwrite it
    // with "kvt".
    EXPECT_EQ(CKorvaneApp::DocumentFilter({templates}, &extension),
              "Korvane Templates (*.kvt)|*.kvt|" + LoadAppString(61442) + "|*");
    EXPECT_EQ(extension, "kvt");
}

// Runs each kind of chooser in turn, copies its side picture and accept caption while it is shown,
// and compares them after it has closed.
TEST_F(FileDialog, ChoosersShowTheirSidePictureAndOkCaption)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<wxFileDialog>()> make;
        unsigned picture;
        std::string caption;
    };
    const std::string filter = "Korvane Files (*.kvn)|*.kvn";
    // Each case holds a function rather than a dialog, so a chooser is created only when its turn
    // comes and is destroyed before the next one.
    const Case cases[] = {
        {"open", [&] { return std::make_unique<CFileManagement>(true, "kvn", "", 0, filter, m_frame); },
         CFileManagement::kOpenPicture, "gtk-open"}, // the toolkit's own "Open"
        {"save with a caption",
         [&] {
             auto dialog = std::make_unique<CFileManagement>(false, "kvn", "", 0, filter, m_frame);
             // The ampersand marks the shortcut letter in wx and GTK marks it with an underscore,
             // so "&Add" is read back from the button as "_Add".
             dialog->SetButtonCaption("&Add");
             return dialog;
         },
         CFileManagement::kSavePicture, "_Add"},
        {"import", [&] { return std::make_unique<CFileImport>(true, "3ds", "", 0, "", m_frame); },
         CFileImport::kSidePicture, "Import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<wxFileDialog> dialog = c.make();
        wxImage shown;
        std::string caption;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!dialog->IsShown()) {
                timer.StartOnce(100);
                return;
            }
            test::Settle(std::chrono::milliseconds(300));
            // When there is no extra control or no bitmap with this id, the image stays invalid
            // and the IsOk check after the dialog reports it.
            if (wxWindow* extra = dialog->GetExtraControl())
                if (auto* side = dynamic_cast<wxStaticBitmap*>(extra->FindWindow(CFileManagement::kSidePictureId)))
                    shown = side->GetBitmap().ConvertToImage();
            caption = GetAcceptButtonCaption(*dialog);
            dialog->EndModal(wxID_CANCEL);
        });
        timer.StartOnce(500);
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
        EXPECT_EQ(caption, c.caption);
        // The picture in the system's colours, pixel for pixel.
        const wxImage expected = LoadSysColorBitmap(c.picture).ConvertToImage();
        ASSERT_TRUE(expected.IsOk());
        ASSERT_TRUE(shown.IsOk());
        // The sizes must match before the bytes are compared, since memcmp reads the same length
        // from both images. wxImage keeps three bytes for each pixel, hence the factor 3.
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        EXPECT_EQ(std::memcmp(shown.GetData(), expected.GetData(), std::size_t(shown.GetWidth()) * shown.GetHeight() * 3), 0);
    }
    // Each form has its own picture.
    const wxImage open = LoadSysColorBitmap(CFileManagement::kOpenPicture).ConvertToImage();
    const wxImage save = LoadSysColorBitmap(CFileManagement::kSavePicture).ConvertToImage();
    EXPECT_NE(std::memcmp(open.GetData(), save.GetData(), std::size_t(open.GetWidth()) * open.GetHeight() * 3), 0);
}

// Each prompt blocks until its chooser closes, so a driver made beforehand runs the listed steps
// meanwhile. The steps store what they see in locals, which are checked once the prompt has
// returned.
SERIAL_TEST_F(FileDialog, PromptOpensSavesAndCancelsThroughTheRealChooserWithRealInput)
{
    MakeFiles();
    wxDocManager manager;
    // The prompts below are not handed this manager, yet the filter is expected to list both of
    // its templates, so it has to live until the last prompt is done.
    new wxDocTemplate(&manager, "Korvane Files (*.kvn)", "*.kvn", "", "kvn", "Korvane Document", "Korvane View",
                      CLASSINFO(CKorvaneDoc), nullptr);
    new wxDocTemplate(&manager, "Korvane Templates (*.kvt)", "*.kvt", "", "kvt", "Korvane Template", "Korvane View",
                      CLASSINFO(CKorvaneDoc), nullptr);
    // The last folder is a global that the prompts read, so its value is kept here and put back at
    // the end for whatever runs next in the process.
    const std::string oldFolder = g_lastFilesFolder;
    std::unique_ptr<test::ChooserDriver> driver;
    // Captures the driver variable by reference, so the same helper serves all three drivers. It
    // gives null if the dialog being driven is not a CFileManagement.
    const auto chooser = [&] { return dynamic_cast<CFileManagement*>(driver->Dialog()); };

    // Open: the chooser starts in the last folder with every template's filter; the
    // document's path is typed and taken with Return.
    g_lastFilesFolder = m_dir.Path().string();
    std::string wildcard;
    std::string folder;
    std::string title;
    bool open = false;
    driver = std::make_unique<test::ChooserDriver>(std::vector<std::function<void()>>{
        [&] {
            ASSERT_NE(chooser(), nullptr);
            wildcard = chooser()->GetWildcard().utf8_string();
            folder = chooser()->GetDirectory().utf8_string();
            title = chooser()->GetTitle().utf8_string();
            open = chooser()->IsOpenForm();
        },
        [&] {
            test::PointAt(*chooser());
            test::TypeText(m_document);
        },
        [&] { test::PressKey(WXK_RETURN); },
    });
    std::string chosen;
    EXPECT_TRUE(theApp.PromptFileName(chosen, 61440, CFileManagement::kOfnFileMustExist, true, nullptr));
    EXPECT_EQ(chosen, m_document);
    EXPECT_TRUE(open);
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(folder, m_dir.Path().string());
    EXPECT_EQ(wildcard, "Korvane Files (*.kvn)|*.kvn|Korvane Templates (*.kvt)|*.kvt|" + LoadAppString(61442) + "|*");
    EXPECT_EQ(g_lastFilesFolder, m_dir.Path().string());

    // Save: a name without its extension, in the last folder, gets the first template's
    // extension; that folder stays the last one.
    test::TempDir other;
    // A folder other than the one just used, so that the saved path can only be right if the
    // prompt reads the global again.
    g_lastFilesFolder = other.Path().string();
    driver = std::make_unique<test::ChooserDriver>(std::vector<std::function<void()>>{
        [&] {
            ASSERT_NE(chooser(), nullptr);
            open = chooser()->IsOpenForm();
            title = chooser()->GetTitle().utf8_string();
            test::PointAt(*chooser());
        },
        [&] { test::PressKey(WXK_RETURN); },
    });
    // The name goes in through the same string that receives the result. Return alone accepts it,
    // so "Logo" comes back as the full path of Logo.kvn in the other folder.
    chosen = "Logo";
    EXPECT_TRUE(theApp.PromptFileName(chosen, 61441, 0, false, nullptr));
    EXPECT_FALSE(open);
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(chosen, (other.Path() / "Logo.kvn").string());
    EXPECT_EQ(g_lastFilesFolder, other.Path().string());

    // Cancel: nothing chosen, nothing changed.
    driver = std::make_unique<test::ChooserDriver>(std::vector<std::function<void()>>{
        [&] { test::PointAt(*chooser()); },
        [&] { test::PressKey(WXK_ESCAPE); },
    });
    // A value no chooser would return, so any write to the string on cancel would show.
    chosen = "Kept";
    g_lastFilesFolder = m_dir.Path().string();
    EXPECT_FALSE(theApp.PromptFileName(chosen, 61440, CFileManagement::kOfnFileMustExist, true, nullptr));
    EXPECT_EQ(chosen, "Kept");
    EXPECT_EQ(g_lastFilesFolder, m_dir.Path().string());
    driver.reset();
    g_lastFilesFolder = oldFolder;
}

// Leaves the new-document flag set, unlike MakeFiles, so that DoSave brings up the summary sheet.
// A modal hook answers it without the sheet being shown.
TEST_F(FileDialog, TheFirstSaveRecordsTheAuthorTypedInTheSummarySheetAsLastSavedBy)
{
    // The summary sheet of a new document's first save is answered by typing an author.
    struct TypeAuthor : wxModalDialogHook {
        // While registered, the hook is entered before any modal dialog opens. A result other than
        // wxID_NONE becomes the dialog's answer and keeps it from being shown.
        TypeAuthor() { Register(); }
        ~TypeAuthor() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            // A dialog without the author field is cancelled, so that an unexpected one cannot
            // block the test. It is not counted in answered.
            auto* author = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CSummaryPage::IDC_AUTHOR));
            if (!author)
                return wxID_CANCEL;
            author->SetValue("Ada Lovelace");
            // The sheet never runs, so no OK button moves the typed text into its data. The
            // transfer has to be asked for on the page that holds the field.
            author->GetParent()->TransferDataFromWindow();
            ++answered;
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
        int answered = 0;
    } answer;
    // The hook above is declared before the document and so outlives it, which means a dialog
    // raised while the document is torn down is answered too.
    doctest::MessageLog log;
    doctest::ViewedDocument viewed;
    ASSERT_TRUE(viewed.doc->OnNewDocument());
    const std::string path = (m_dir / "first.kvn").string();
    ASSERT_TRUE(viewed.doc->DoSave(path, true));
    // One save must ask for the summary exactly once.
    EXPECT_EQ(answer.answered, 1);
    std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(path));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetAuthor(), "Ada Lovelace");
    // The author typed during the save must also be the one recorded as last saving, so the sheet
    // has to be answered before that name is taken.
    EXPECT_EQ(info->GetLastAuthor(), "Ada Lovelace");
    EXPECT_EQ(info->GetRevisionNumber(), "1");
}
