// Files dropped on the main window by the real pointer: a document file dragged from
// another window opens as a document, and the drop is a copy even when the source
// offers a move, so that the source never deletes the file it dragged.
#include "frames/DocumentFramesFixture.h"

#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <filesystem>

namespace framestest {
namespace {

using FileDrop = DocumentEditingFixture;

TEST_F(FileDrop, ADocumentFileDroppedOnTheMainWindowOpensAndStaysWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-file-drop";
    std::filesystem::create_directories(folder);
    const std::filesystem::path saved = folder / "saved.kvn";
    const std::filesystem::path dropped = folder / "dropped.kvn";
    // Saved as an existing document, without the first save's summary sheet.
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    ASSERT_TRUE(m_doc->OnSaveDocument(wxString::FromUTF8(saved.string())));
    std::filesystem::copy_file(saved, dropped, std::filesystem::copy_options::overwrite_existing);
    const std::size_t before = m_manager->GetDocuments().size();

    // Another window that drags the file, offering a move.
    m_main->Move(0, 0);
    auto* source = new wxFrame(nullptr, wxID_ANY, "Files");
    source->SetClientSize(200, 200);
    source->Move(m_main->GetSize().x + 20, 0);
    auto* panel = new wxWindow(source, wxID_ANY);
    wxDragResult result = wxDragError;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        wxFileDataObject files;
        files.AddFile(wxString::FromUTF8(dropped.string()));
        wxDropSource drag(files, panel);
        result = drag.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
    });
    source->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return panel->IsShownOnScreen() && panel->GetClientSize().x > 0; }));
    test::Settle(std::chrono::milliseconds(200));

    const wxPoint from = panel->ClientToScreen(wxPoint(100, 100));
    const wxPoint to = m_main->ClientToScreen(wxPoint(m_main->GetClientSize().x / 2, m_main->GetClientSize().y / 2));
    {
        test::RealDrag drag(from, to, 10);
        EXPECT_TRUE(test::PumpUntil([&] { return m_manager->GetDocuments().size() == before + 1; }));
        drag.Finish();
    }
    EXPECT_TRUE(test::PumpUntil([&] { return result != wxDragError; }));
    EXPECT_EQ(result, wxDragCopy) << "the source was told the file was copied, never moved";
    EXPECT_TRUE(std::filesystem::exists(dropped));
    auto* opened = dynamic_cast<CKorvaneDoc*>(m_manager->GetDocuments().back());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::filesystem::path(opened->GetFilename().utf8_string()).filename(), "dropped.kvn");
    test::CaptureWindow(*m_main, "file_drop.png");
    source->Destroy();
    test::Settle(std::chrono::milliseconds(100));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace framestest
