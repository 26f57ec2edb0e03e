// A material dragged by the real pointer from the Material Gallery onto a text of the
// scene editor's view: the highlight box while it hovers over the text, the text's
// surfaces taking the material (every surface, or the one under the pointer with Drop
// Surfaces off), the background left alone, and one undo step taking it back.
#include "views/RedMaterialViewFixture.h"

#include "library/CMaterialGridWnd.h"
#include "library/CMaterialPaletteBar.h"
#include "library/CMaterialSwatchWnd.h"
#include "scene/CSceneObject.h"
#include "program/ProgramGlobals.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "views/CKVEditView.h"

#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <memory>

namespace {

class GalleryToView : public viewstest::RedMaterialViewFixture {
protected:
    void TearDown() override
    {
        if (m_shelf)
            m_shelf->Destroy();
        test::Settle(std::chrono::milliseconds(100));
        g_materialDropMode = 2;
        viewstest::RedMaterialViewFixture::TearDown();
    }
    // The gallery in a frame of its own beside the view, its first swatch on screen.
    CMaterialSwatchWnd* ShowGallery()
    {
        m_shelf = new wxFrame(nullptr, wxID_ANY, "Gallery", wxPoint(kWidth + 40, 0), wxSize(300, 260));
        auto* bar = new CMaterialPaletteBar;
        if (!bar->Create(m_shelf, 100, 0, 1120))
            return nullptr;
        m_shelf->Show();
        bar->SetSize(280, 240);
        CMaterialSwatchWnd* swatch = bar->GetGrid()->GetCellCount() > 0 ? bar->GetGrid()->GetCell(0) : nullptr;
        if (!swatch || !test::PumpUntil([&] { return swatch->IsShownOnScreen(); }))
            return nullptr;
        test::Settle(std::chrono::milliseconds(300));
        return swatch;
    }
    wxFrame* m_shelf = nullptr;
};

} // namespace

// xdotool presses on the gallery's swatch, moves onto a text of the view in steps and
// releases, from another process, while this one runs the drag and the drop.
SERIAL_TEST_F(GalleryToView, AMaterialDraggedOntoATextWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    struct Case {
        int mode;
        bool everySurface;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(testing::Message() << "drop mode " << c.mode);
        g_materialDropMode = c.mode;
        if (m_shelf)
            m_shelf->Destroy();
        m_shelf = nullptr;
        CMaterialSwatchWnd* swatch = ShowGallery();
        ASSERT_NE(swatch, nullptr);
        C3DObject* text = m_texts[1];
        const int slots = text->GetSurfaceMaterials().GetSize();
        ASSERT_GT(slots, 1);
        ASSERT_EQ(SlotsWithRed(text), 0);
        m_doc->SelectObject(nullptr);
        const CColor background = m_doc->GetScene()->GetBackgroundColor();
        const int undoBefore = m_doc->GetUndoStack()->GetCount();

        const wxPoint from = swatch->ClientToScreen(wxPoint(40, 40));
        const wxPoint to = m_view->GetCanvas()->ClientToScreen(OnLetters(1));
        // The drag runs its own event loop: a timer looks at the view while it hovers,
        // and repaints it once, as the drag's picture crossing the window makes it do.
        const wxImage plain = Paint();
        bool highlighted = false;
        int boxPixels = -1;
        wxTimer look;
        look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (m_view->GetDropHighlight() != text || highlighted)
                return;
            highlighted = true;
            boxPixels = viewstest::CountDiffering(Paint(), plain);
        });
        look.Start(20);
        test::RealDrag drag(from, to, 8);
        const bool dropped = test::PumpUntil([&] {
            return SlotsWithRed(text) > 0 || m_doc->GetScene()->GetBackgroundColor().GetRed() != background.GetRed();
        });
        drag.Finish();
        look.Stop();
        EXPECT_TRUE(dropped) << "the drop did something";
        EXPECT_TRUE(highlighted) << "the text's box showed while the material hovered over it";
        EXPECT_GT(boxPixels, 200) << "the box stays on a repaint while the material hovers";
        EXPECT_EQ(SlotsWithRed(text), c.everySurface ? slots : 1);
        EXPECT_EQ(SlotsWithRed(m_texts[0]), 0) << "the other text is left alone";
        EXPECT_FLOAT_EQ(m_doc->GetScene()->GetBackgroundColor().GetRed(), background.GetRed())
            << "the background is left alone";
        EXPECT_EQ(m_view->GetDropHighlight(), nullptr);

        // One undo step takes the drop back, the text's snapshot and its characters' alike.
        wxCommandEvent undo(wxEVT_MENU, 57643);
        m_doc->ProcessEvent(undo);
        EXPECT_EQ(SlotsWithRed(text), 0);
        EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undoBefore);
    }
}
