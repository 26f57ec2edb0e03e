// Two documents of the main window seen and used together: the Window menu's list of the
// open documents, Tile Side by Side and Merge Into Tabs, and a text dragged by the real
// pointer from one document's view to the other's, over the other's tab (which comes
// forward while the drag hovers) or straight across when they stand side by side.
#include "frames/DocumentFramesFixture.h"

#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "frames/CMainFrame.h"
#include "properties/PropertyBar.h"
#include "scene/CSceneObject.h"
#include "program/MenuCommandIds.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"
#include "views/CKVEditView.h"

#include <wx/aui/auibook.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>

#include <cstdlib>
#include <vector>

namespace framestest {
namespace {

class WindowMenuRoad : public DocumentEditingFixture {
protected:
    static CKVEditView* EditView(CKorvaneDoc* doc) { return dynamic_cast<CKVEditView*>(doc->GetEditView()); }
    // A point of the view's window on the object (an exact pick there hits it).
    static wxPoint OnObject(CKVEditView* view, C3DObject* object)
    {
        const wxSize size = view->GetCanvas()->GetClientSize();
        const wxPoint centre(size.x / 2, size.y / 2);
        for (int radius = 0; radius < size.x / 2; radius += 4)
            for (int dy = -radius; dy <= radius; dy += 4)
                for (int dx = -radius; dx <= radius; dx += 4) {
                    int part = -1;
                    if (view->PickObjectAt(centre.x + dx, centre.y + dy, &part) == object)
                        return centre + wxPoint(dx, dy);
                }
        ADD_FAILURE() << "no point of the view picks the object";
        return centre;
    }
    // The Window menu of the menu bar that shows now.
    wxMenu* WindowMenu()
    {
        wxMenu* menu = nullptr;
        m_main->GetMenuBar()->FindItem(menuids::MenuIdOf(CMainFrame::ID_NEXT_WINDOW), &menu);
        return menu;
    }
    // The texts of the Window menu's items after its fixed commands.
    std::vector<std::string> ListedDocuments()
    {
        m_main->UpdateWindowMenu();
        std::vector<std::string> items;
        wxMenu* menu = WindowMenu();
        for (size_t i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
            const wxMenuItem* item = menu->FindItemByPosition(i);
            if (item->IsCheckable())
                items.push_back((item->IsChecked() ? "* " : "") + item->GetItemLabel().utf8_string());
        }
        return items;
    }
    int ChildCount(CKorvaneDoc* doc) { return doc->GetScene()->GetChildCount(); }
};

SERIAL_TEST_F(WindowMenuRoad, DocumentsListedTiledAndMergedAndATextDraggedAcrossWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    CKorvaneDoc* first = m_doc;
    Command(ID_EDIT_CREATE_TEXT);
    Command(PropertyBar::kApplyId);
    C3DObject* text = first->GetSelection();
    ASSERT_NE(text, nullptr);
    CKorvaneDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    wxAuiNotebook* area = m_main->GetDocumentArea();
    ASSERT_EQ(area->GetPageCount(), 2u);
    ASSERT_EQ(m_main->GetActiveKorvaneDocument(), second);

    // The list names both documents, the active one checked; choosing one brings it forward.
    const std::string firstName = first->GetUserReadableName().utf8_string();
    const std::string secondName = second->GetUserReadableName().utf8_string();
    EXPECT_EQ(ListedDocuments(), (std::vector<std::string>{"&1 " + firstName, "* &2 " + secondName}));
    wxMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    const wxMenuItem* firstItem = menu->FindItemByPosition(menu->GetMenuItemCount() - 2);
    wxCommandEvent choose(wxEVT_MENU, firstItem->GetId());
    m_main->ProcessWindowEvent(choose);
    Settle();
    EXPECT_EQ(m_main->GetActiveKorvaneDocument(), first);

    // A drag of the first document's text up to the second's tab, a hover there, then
    // down into the second's view: the tab came forward and the text landed there.
    Command(CKVEditView::ID_ENABLE_DRAG_DROP);
    CKVEditView* firstView = EditView(first);
    CKVEditView* secondView = EditView(second);
    ASSERT_TRUE(test::PumpUntil([&] { return firstView->GetCanvas()->IsShownOnScreen(); }));
    test::Settle(std::chrono::milliseconds(300));
    const wxPoint from = firstView->GetCanvas()->ClientToScreen(OnObject(firstView, text));
    const wxRect firstCanvas = firstView->GetCanvas()->GetScreenRect();
    // The second document's tab, found along the tab strip.
    wxPoint tab = wxDefaultPosition;
    for (wxWindow* child : area->GetChildren())
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child)) {
            for (int x = 2; x < tabs->GetClientSize().x && tab == wxDefaultPosition; x += 4) {
                wxWindow* page = nullptr;
                if (tabs->TabHitTest(x, tabs->GetClientSize().y / 2, &page) && page == area->GetPage(1))
                    tab = tabs->ClientToScreen(wxPoint(x + 10, tabs->GetClientSize().y / 2));
            }
        }
    ASSERT_NE(tab, wxDefaultPosition) << "the second document's tab is on screen";
    const wxPoint into = firstCanvas.GetPosition() + wxPoint(firstCanvas.width / 2, firstCanvas.height / 2);
    const int before = ChildCount(second);
    {
        test::RealDrag drag({from, tab, into}, 8);
        const bool dropped = test::PumpUntil([&] { return ChildCount(second) == before + 1; });
        drag.Finish();
        EXPECT_TRUE(dropped) << "the text reached the second document over its tab";
    }
    EXPECT_EQ(m_main->GetActiveKorvaneDocument(), second) << "the hovered tab came forward";
    EXPECT_TRUE(test::PumpUntil([&] { return text->IsDeleted(); })) << "moved, the text left the first document";

    // Ctrl+Z in the first document brings the moved text back there; the second keeps its copy.
    m_main->ProcessWindowEvent(choose);
    Settle();
    ASSERT_EQ(m_main->GetActiveKorvaneDocument(), first);
    m_main->Raise();
    firstView->GetCanvas()->SetFocus();
    Settle();
    ASSERT_EQ(std::system("xdotool key ctrl+z"), 0);
    EXPECT_TRUE(test::PumpUntil([&] { return !text->IsDeleted(); })) << "Undo brings the moved text back";
    EXPECT_EQ(ChildCount(second), before + 1);

    // Side by side: both views on screen at once, the first left of the second.
    Command(CMainFrame::ID_WINDOW_TILE_SIDE_BY_SIDE);
    Settle();
    EXPECT_EQ(m_main->CountDocumentTabSets(), 2);
    ASSERT_TRUE(test::PumpUntil([&] {
        return firstView->GetCanvas()->IsShownOnScreen() && secondView->GetCanvas()->IsShownOnScreen();
    }));
    test::PumpUntil([&] {
        return !firstView->GetCanvas()->GetScreenRect().Intersects(secondView->GetCanvas()->GetScreenRect());
    });
    test::Settle(std::chrono::milliseconds(300));
    const wxRect left = firstView->GetCanvas()->GetScreenRect();
    const wxRect right = secondView->GetCanvas()->GetScreenRect();
    EXPECT_FALSE(left.Intersects(right));
    EXPECT_LT(left.GetRight(), right.GetLeft());

    // Straight across from one view to the other: the second's copy goes back.
    C3DObject* arrived = second->GetScene()->GetTailChild();
    wxCommandEvent enable(wxEVT_MENU, CKVEditView::ID_ENABLE_DRAG_DROP);
    secondView->ProcessEvent(enable);
    const int firstBefore = ChildCount(first);
    {
        test::RealDrag drag(secondView->GetCanvas()->ClientToScreen(OnObject(secondView, arrived)),
                            left.GetPosition() + wxPoint(left.width / 2, left.height / 2), 10);
        const bool dropped = test::PumpUntil([&] { return ChildCount(first) == firstBefore + 1; });
        drag.Finish();
        EXPECT_TRUE(dropped) << "the text went back across";
    }

    // Back into one tab set, both documents still there.
    Command(CMainFrame::ID_WINDOW_MERGE_TABS);
    Settle();
    EXPECT_EQ(m_main->CountDocumentTabSets(), 1);
    EXPECT_EQ(area->GetPageCount(), 2u);
    first->Modify(false);
    second->Modify(false);
}

} // namespace
} // namespace framestest
