// Files dropped on the main window by the real pointer: a document file dragged from
// another window opens as a document, and the drop is a copy even when the source
// offers a move, so that the source never deletes the file it dragged.
#include "frames/DocumentFramesFixture.h"

#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "dialogs/AppMessageBox.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace framestest {
namespace {

class FileDrop : public DocumentEditingFixture {
protected:
    void TearDown() override
    {
        if (m_source)
            m_source->Destroy();
        test::Settle(std::chrono::milliseconds(100));
        std::filesystem::remove_all(m_folder);
        DocumentEditingFixture::TearDown();
    }
    // The document saved as a file of the test's folder, as an existing document
    // (without the first save's summary sheet).
    std::filesystem::path SavedDocument(const char* name)
    {
        std::filesystem::create_directories(m_folder);
        const std::filesystem::path saved = m_folder / name;
        m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
        EXPECT_TRUE(m_doc->OnSaveDocument(wxString::FromUTF8(saved.string())));
        return saved;
    }
    // Another window beside the main one that drags `file` when pressed, offering a
    // move; m_result gets the drag's result, and m_dragging says whether it still runs.
    void ShowSource(const std::filesystem::path& file)
    {
        m_main->Move(0, 0);
        m_source = new wxFrame(nullptr, wxID_ANY, "Files");
        m_source->SetClientSize(200, 200);
        m_source->Move(m_main->GetSize().x + 20, 0);
        m_panel = new wxWindow(m_source, wxID_ANY);
        m_panel->Bind(wxEVT_LEFT_DOWN, [this, file](wxMouseEvent&) {
            wxFileDataObject files;
            files.AddFile(wxString::FromUTF8(file.string()));
            wxDropSource drag(files, m_panel);
            m_dragging = true;
            m_result = drag.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
            m_dragging = false;
        });
        m_source->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return m_panel->IsShownOnScreen() && m_panel->GetClientSize().x > 0; }));
        test::Settle(std::chrono::milliseconds(200));
    }
    // Drags from the source onto the middle of the main window with the real pointer,
    // and pumps until `done` holds.
    void DragOntoMainWindow(const std::function<bool()>& done)
    {
        const wxPoint from = m_panel->ClientToScreen(wxPoint(100, 100));
        const wxPoint to =
            m_main->ClientToScreen(wxPoint(m_main->GetClientSize().x / 2, m_main->GetClientSize().y / 2));
        test::RealDrag drag(from, to, 10);
        EXPECT_TRUE(test::PumpUntil(done));
        drag.Finish();
    }

    // A folder of this run's own: suites of other builds may run beside this one.
    test::TempDir m_temp;
    std::filesystem::path m_folder = m_temp.Path();
    wxFrame* m_source = nullptr;
    wxWindow* m_panel = nullptr;
    wxDragResult m_result = wxDragError;
    bool m_dragging = false;
};

SERIAL_TEST_F(FileDrop, ADocumentFileDroppedOnTheMainWindowOpensAndStaysWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    const std::filesystem::path saved = SavedDocument("saved.kvn");
    const std::filesystem::path dropped = m_folder / "dropped.kvn";
    std::filesystem::copy_file(saved, dropped, std::filesystem::copy_options::overwrite_existing);
    const std::size_t before = m_manager->GetDocuments().size();

    ShowSource(dropped);
    DragOntoMainWindow([&] { return m_manager->GetDocuments().size() == before + 1; });
    EXPECT_TRUE(test::PumpUntil([&] { return m_result != wxDragError; }));
    EXPECT_EQ(m_result, wxDragCopy) << "the source was told the file was copied, never moved";
    EXPECT_TRUE(std::filesystem::exists(dropped));
    auto* opened = dynamic_cast<CKorvaneDoc*>(m_manager->GetDocuments().back());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::filesystem::path(opened->GetFilename().utf8_string()).filename(), "dropped.kvn");
    test::CaptureWindow(*m_main, "file_drop.png");
}

// A dropped file that cannot be opened (here a truncated document) says so once the drop
// is over: the program that dragged it is never held until the user answers.
SERIAL_TEST_F(FileDrop, ADamagedFileDroppedSaysSoAfterTheSourceIsReleasedWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    const std::filesystem::path saved = SavedDocument("whole.kvn");
    const std::filesystem::path damaged = m_folder / "damaged.kvn";
    std::filesystem::copy_file(saved, damaged, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(damaged, std::filesystem::file_size(saved) / 2);
    const std::size_t before = m_manager->GetDocuments().size();

    std::vector<std::string> messages;
    bool sourceHeld = false;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        sourceHeld = sourceHeld || m_dragging;
        return wxOK;
    });
    ShowSource(damaged);
    DragOntoMainWindow([&] { return !messages.empty(); });
    SetMessageBoxAnswerer({});
    EXPECT_EQ(m_result, wxDragCopy);
    EXPECT_FALSE(sourceHeld) << "the message waited for while the source's drag was still running";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Error Loading File:", 0), 0u) << messages[0];
    EXPECT_EQ(m_manager->GetDocuments().size(), before);
}

} // namespace
} // namespace framestest
