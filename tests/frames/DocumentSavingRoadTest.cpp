// Nothing of a document's work is lost between its windows and its file: Exit asks every
// "save changes?" question before any document closes, so that Cancel at any of them
// leaves every document open with its edits; Save As refuses the file another window
// shows; and a save over a file another program changed since asks first. The questions
// are the toolkit's own message boxes, answered with real keys.
#include "frames/DocumentFramesFixture.h"

#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "document/CKorvaneDoc.h"
#include "scene/CSceneObject.h"
#include "frames/CKVDocTemplate.h"
#include "frames/CMainFrame.h"
#include "support/ChooserInput.h"
#include "support/ModalSequence.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace framestest {
namespace {

using Sequence = test::ModalSequence;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DocumentSavingRoad : public DocumentFramesFixture {
protected:
    void SetUp() override
    {
        DocumentFramesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program's name, which its message boxes carry.
        wxTheApp->SetAppDisplayName("Korvane");
        // The choosers open in the test's folder: a name answered there is never saved in
        // the current folder, which the fresh profile's empty last folder would give.
        m_lastFolder = g_lastFilesFolder;
        g_lastFilesFolder = m_home.Path().string();
    }
    void TearDown() override
    {
        g_lastFilesFolder = m_lastFolder;
        DocumentFramesFixture::TearDown();
    }

    // A document with an object added to its scene; saved as `file` in the profile's
    // folder first when a name is given (then changed again by the object).
    CKorvaneDoc* ChangedDocument(const std::string& file = {})
    {
        CKorvaneDoc* doc = NewDocument();
        if (!doc)
            return nullptr;
        if (!file.empty()) {
            // Saved before: no summary sheet is asked for.
            doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
            EXPECT_TRUE(doc->DoSave((m_home.Path() / file).string(), true));
        }
        AddObject(doc);
        return doc;
    }

    // Without undo snapshots a document counts as changed while its settings are.
    static void AddObject(CKorvaneDoc* doc)
    {
        doc->GetScene()->AddChild(new C3DObject);
        doc->Flags() |= CKorvaneDoc::kSettingsChanged;
        doc->SceneChanged();
        EXPECT_TRUE(doc->IsModified());
    }

    // A command of the main window's File menu chosen with the keyboard, Alt+F and the
    // item's letter, while the dialogs it shows are answered; then waits until they all
    // closed.
    void FileMenu(char letter, Sequence& dialogs)
    {
        m_main->Raise();
        m_main->SetFocus();
        Settle();
        wxUIActionSimulator input;
        const wxRect area = m_main->GetDocumentArea()->GetScreenRect();
        input.MouseMove(area.GetTopLeft() + wxPoint(area.width / 2, area.height / 2));
        Settle();
        test::PressKey('f', wxMOD_ALT);
        Settle();
        test::PressKey(letter);
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             !dialogs.Finished() && std::chrono::steady_clock::now() < deadline;)
            test::Settle(std::chrono::milliseconds(50));
        std::string shown;
        for (const auto& dialog : dialogs.AllShown())
            shown += "[" + dialog.title + "] " + dialog.message + "\n";
        EXPECT_TRUE(dialogs.Finished()) << shown;
        std::printf("shown:\n%s", shown.c_str());
        Settle();
    }

    std::vector<std::string> OpenNames() const
    {
        std::vector<std::string> names;
        for (wxDocument* doc : m_manager->GetDocumentsVector())
            names.push_back(doc->GetUserReadableName().utf8_string());
        return names;
    }

    // The number of objects of the scene of a document file, as a new document reads it.
    static int ObjectsInFile(const fs::path& path)
    {
        CKorvaneDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(path.string())));
        return doc.GetScene()->GetChildCount();
    }

    std::string m_lastFolder;
};

// Exit with three changed documents: No for the first, Cancel for the second. Nothing
// closes, and the first keeps its edits and its changed state. Exit again: Yes for the
// first, No for the second, Yes for the unnamed third, whose name is then cancelled: the
// first is saved, and still nothing closes, the second still changed.
SERIAL_TEST_F(DocumentSavingRoad, ExitAsksEveryQuestionFirstAndACancelLeavesEveryDocumentWithRealInput)
{
    CKorvaneDoc* first = ChangedDocument("matdoc.kvn");
    CKorvaneDoc* second = ChangedDocument();
    CKorvaneDoc* third = ChangedDocument();
    ASSERT_TRUE(first && second && third);
    ASSERT_EQ(OpenNames(), (std::vector<std::string>{"matdoc.kvn", "Korvane2", "Korvane3"}));
    ASSERT_EQ(first->GetScene()->GetChildCount(), 1);

    {
        Sequence questions({{Sequence::Key('n', wxMOD_ALT)}, {Sequence::Key(WXK_ESCAPE)}});
        FileMenu('x', questions);
        EXPECT_EQ(questions.Messages(), (std::vector<std::string>{"Do you want to save changes to matdoc.kvn?",
                                                                   "Do you want to save changes to Korvane2?"}));
    }
    EXPECT_TRUE(m_main->IsShown());
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"matdoc.kvn", "Korvane2", "Korvane3"}));
    EXPECT_EQ(m_main->GetDocumentArea()->GetPageCount(), 3u);
    for (CKorvaneDoc* doc : {first, second, third})
        EXPECT_TRUE(doc->IsModified()) << doc->GetUserReadableName();
    EXPECT_EQ(first->GetScene()->GetChildCount(), 1) << "the edits of the document answered No stay";
    EXPECT_EQ(ObjectsInFile(m_home.Path() / "matdoc.kvn"), 0);

    {
        Sequence questions({{Sequence::Key(WXK_RETURN)},
                            {Sequence::Key('n', wxMOD_ALT)},
                            {Sequence::Key(WXK_RETURN)},
                            {Sequence::Key(WXK_ESCAPE)}});
        FileMenu('x', questions);
        ASSERT_EQ(questions.AllShown().size(), 4u);
        EXPECT_EQ(questions.AllShown()[2].message, "Do you want to save changes to Korvane3?");
        EXPECT_EQ(questions.AllShown()[3].title, "Save As");
    }
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"matdoc.kvn", "Korvane2", "Korvane3"}));
    EXPECT_FALSE(first->IsModified()) << "answered Yes, saved";
    EXPECT_EQ(ObjectsInFile(m_home.Path() / "matdoc.kvn"), 1);
    EXPECT_TRUE(second->IsModified()) << "a round that ended without closing drops no changes";
    EXPECT_TRUE(third->IsModified());
}

// File > Save As onto the file another window shows, its name typed into the chooser:
// refused with a message naming the file and the window; the file keeps what that window
// saved, and the new document keeps its own name and changes.
SERIAL_TEST_F(DocumentSavingRoad, SaveAsOntoAFileAnotherWindowShowsIsRefusedWithRealInput)
{
    CKorvaneDoc* shown = NewDocument();
    ASSERT_NE(shown, nullptr);
    shown->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    const fs::path file = m_home.Path() / "logo.kvn";
    ASSERT_TRUE(shown->DoSave(file.string(), true));
    const std::string saved = ReadBytes(file);
    CKorvaneDoc* other = ChangedDocument();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(m_main->GetActiveKorvaneDocument(), other);

    // The chooser's name field offers "Korvane2.kvn" with only "Korvane2" selected: typed
    // over, the name would keep its extension ("logo.kvn.kvn"), so the whole field is
    // selected first. A name that exists brings the chooser's own question, "already
    // exists ... replace it?", inside the chooser: Return takes its Replace.
    Sequence dialogs({{Sequence::Key('a', wxMOD_CONTROL), Sequence::Type(file.string()), Sequence::Key(WXK_RETURN),
                       Sequence::Key(WXK_RETURN)},
                      {Sequence::Key(WXK_RETURN)}});
    FileMenu('a', dialogs);
    ASSERT_EQ(dialogs.AllShown().size(), 2u);
    EXPECT_EQ(dialogs.AllShown()[0].title, "Save As");
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], "Error Saving File:\n\nThe file\n" + file.string() +
                                         "\nis open in the window \"logo.kvn\".\n\nClose that window first, or save "
                                         "this document under another name.");
    EXPECT_TRUE(ReadBytes(file) == saved) << "the file keeps what the other window saved";
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"logo.kvn", "Korvane2"}));
    EXPECT_TRUE(other->GetFilename().empty()) << other->GetFilename();
    EXPECT_TRUE(other->IsModified());
}

// A file written by another program since the document read or saved it: Save asks
// whether to replace it, No keeps the other program's file and the document's changes,
// Yes saves. A file nobody else touched is saved without a question.
TEST_F(DocumentSavingRoad, ASaveOverAFileAnotherProgramChangedAsksFirst)
{
    std::vector<std::string> asked;
    int answer = wxNO;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        asked.push_back(text);
        return answer;
    });
    const fs::path file = m_home.Path() / "card.kvn";
    CKorvaneDoc* doc = ChangedDocument("card.kvn");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Save());
    EXPECT_TRUE(asked.empty()) << "nobody else wrote the file";

    const std::string question = "Warning: File Changed\n\nThe file\n" + file.string() +
                                 "\nhas been changed by another program since it was %s here.\n\nWould you like "
                                 "to replace it with this document?";
    const auto asking = [&](const char* since) {
        std::string text = question;
        return text.replace(text.find("%s"), 2, since);
    };
    const std::string other = "written by another program";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << other;
    AddObject(doc);
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(asked, std::vector<std::string>{asking("saved")});
    EXPECT_TRUE(ReadBytes(file) == other) << "the other program's file stays";
    EXPECT_TRUE(doc->IsModified());

    answer = wxYES;
    asked.clear();
    EXPECT_TRUE(doc->Save());
    EXPECT_EQ(asked, std::vector<std::string>{asking("saved")});
    EXPECT_EQ(ObjectsInFile(file), 2);
    asked.clear();
    AddObject(doc);
    EXPECT_TRUE(doc->Save());
    EXPECT_TRUE(asked.empty()) << "the file is as this document left it";

    // Opened from the file: the same question, since it was opened.
    doc->Modify(false);
    m_manager->CloseDocument(doc, true);
    Settle();
    auto* opened = dynamic_cast<CKorvaneDoc*>(m_template->OpenDocumentFile(wxString::FromUTF8(file.string()), true));
    ASSERT_NE(opened, nullptr);
    Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    { std::ofstream(file, std::ios::binary | std::ios::app) << "more"; }
    answer = wxNO;
    EXPECT_FALSE(opened->Save());
    EXPECT_EQ(asked, std::vector<std::string>{asking("opened")});
    SetMessageBoxAnswerer({});
}

} // namespace
} // namespace framestest
