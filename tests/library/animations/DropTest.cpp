// A preview's drag payload dropped on a text in the animation view: what the string and
// its characters hold afterwards for each of the four toggle states.
#include "AnimLibFixture.h"
#include "views/ViewFixture.h"

#include "animation/CAnimationSet.h"
#include "animation/CAnimationSetCategoryList.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "library/CAnimationPaletteBar.h"
#include "library/CAnimationPaletteWnd.h"
#include "library/CAnimationPreviewWnd.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "views/CKVAnimationView.h"
#include "views/ViewDropTarget.h"

#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <memory>
#include <string>

namespace animlib_test {
namespace {

class DropOnText : public AnimationViewTest {
protected:
    // What an object's own set holds: R for a rotation, T for a translation, in order.
    static std::string Holds(C3DObject& object)
    {
        std::string kinds;
        const CAnimationList* list = object.GetAnimationSet().GetAnimationList();
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            CAnimation* animation = list->GetNext(pos);
            kinds += dynamic_cast<CRotationAnimation*>(animation) ? "R" : "T";
        }
        return kinds;
    }
};

TEST_F(DropOnText, TheFourToggleStatesOnAStringAndItsCharacters)
{
    struct Case {
        int mode, target;
        std::string string, characters;
    };
    // Each object starts with a translation of its own; the dropped set is one rotation.
    const Case cases[] = {
        {2, 1, "R", "T"},
        {2, 2, "T", "R"},
        {1, 1, "TR", "T"},
        {1, 2, "T", "TR"},
    };
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    auto* preview = new CAnimationPreviewWnd;
    ASSERT_TRUE(preview->Create("preview", 0, wxRect(0, 0, 84, 84), m_frame, wxID_ANY));
    preview->SetAnimationSet(set.get(), 0);
    C3DObject& text = *m_texts[1];
    ASSERT_GT(text.GetChildren().GetCount(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", target " << c.target);
        text.ClearAllAnimationSets(1);
        text.GetAnimationSet().AddAnimation(new CTranslationAnimation);
        for (POSITION pos = text.GetChildren().GetHeadPosition(); pos;)
            text.GetChildren().GetNext(pos)->GetAnimationSet().AddAnimation(new CTranslationAnimation);
        g_animationDropMode = c.mode;
        g_animationDropTarget = c.target;
        const std::vector<unsigned char> payload = preview->DragPayload();
        const std::vector<unsigned char> tail(payload.end() - 8, payload.end());
        EXPECT_EQ(tail, (std::vector<unsigned char>{std::uint8_t(c.mode), 0, 0, 0, std::uint8_t(c.target), 0, 0, 0}));

        PayloadDrop drop(payload);
        const wxPoint point = OnLetters(1);
        EXPECT_EQ(m_view->OnDragOver(drop, 0, point), wxDragCopy);
        m_view->OnDrop(drop, wxDragCopy, point);
        EXPECT_EQ(Holds(text), c.string);
        for (POSITION pos = text.GetChildren().GetHeadPosition(); pos;)
            EXPECT_EQ(Holds(*text.GetChildren().GetNext(pos)), c.characters);
        EXPECT_EQ(Holds(*m_texts[0]), "") << "the other text is left alone";
    }
    preview->Destroy();
    g_animationDropMode = 2;
    g_animationDropTarget = 1;
}

// xdotool presses on a gallery preview, moves onto a text of the animation view in steps
// and releases, from another process, while this one runs the drag and the drop. The
// gallery bar is hidden when its frame first shows and shown afterwards, as the program
// shows it only in the animation editor: its previews must take clicks all the same.
SERIAL_TEST_F(DropOnText, AGalleryPreviewDraggedOntoATextWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    g_animationDropMode = 2;
    g_animationDropTarget = 1;
    auto* category = new CAnimationSetList(10);
    category->SetName("Moves");
    g_animationCategories.AddTail(category);
    category->AddTail(RotationSet("Spin"));
    auto* shelf = new wxFrame(nullptr, wxID_ANY, "Gallery", wxPoint(kWidth + 40, 0), wxSize(300, 260));
    auto* bar = new CAnimationPaletteBar;
    ASSERT_TRUE(bar->Create(shelf, 100, 0, 1110));
    bar->Hide();
    shelf->Show();
    test::Settle(std::chrono::milliseconds(200));
    bar->Show();
    bar->SetSize(280, 240);
    CAnimationPreviewWnd* preview = bar->GetGallery()->GetPreview(0);
    ASSERT_TRUE(test::PumpUntil([&] { return preview->IsShownOnScreen(); }));
    test::Settle(std::chrono::milliseconds(300));

    C3DObject& text = *m_texts[1];
    text.ClearAllAnimationSets(1);
    const wxPoint from = preview->ClientToScreen(wxPoint(40, 40));
    const wxPoint to = m_view->GetCanvas()->ClientToScreen(OnLetters(1));
    test::RealDrag drag(from, to, 8);
    const bool dropped = test::PumpUntil([&] { return !Holds(text).empty(); });
    drag.Finish();
    EXPECT_TRUE(dropped) << "the dropped set reached the text";
    EXPECT_EQ(Holds(text), "R");
    EXPECT_EQ(Holds(*m_texts[0]), "") << "the other text is left alone";
    EXPECT_EQ(m_doc->GetAnimationParameters()->GetTotalTime(), 2.0) << "a document without a run time gets one";
    shelf->Destroy();
    test::Settle(std::chrono::milliseconds(100));
    theApp.FreeAnimationSets();
}

} // namespace
} // namespace animlib_test
