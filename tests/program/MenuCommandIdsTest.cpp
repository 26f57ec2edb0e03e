// Commands above wx's id range reach their handlers from any menu through stand-in ids.
#include "paths/PathEditorMenus.h"
#include "program/MenuCommandIds.h"

#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <functional>
#include <memory>

namespace {

// Every item of the menu and its submenus, depth first.
void ForEachItem(const wxMenu& menu, const std::function<void(const wxMenuItem&)>& visit)
{
    // A submenu's own item is visited before the items inside it, so callers that want just the
    // selectable items have to filter it out.
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        visit(*item);
        if (item->GetSubMenu())
            ForEachItem(*item->GetSubMenu(), visit);
    }
}

} // namespace

TEST(MenuCommandIds, StandInsRoundTripAndStayInWxRange)
{
    for (int command : {100, 32767 - 1, 32768, 32929, 33279, 57344, 57612, 57855}) {
        const int id = menuids::MenuIdOf(command);
        EXPECT_GT(id, 0) << command;
        EXPECT_LT(id, 0x7FFF) << command;
        EXPECT_EQ(menuids::CommandOf(id), command);
    }
    EXPECT_EQ(menuids::MenuIdOf(40000), -1);
}

// Real menus and a frame that handles their commands.
class MenuCommandIdsInMenus : public test::WxSuiteTest {};

TEST_F(MenuCommandIdsInMenus, PathEditorMenusCarryOnlyIdsWxTakes)
{
    for (const std::unique_ptr<wxMenu>& menu : {std::unique_ptr<wxMenu>(CreatePathEditorViewMenu()),
                                                 std::unique_ptr<wxMenu>(CreatePathEditorEditMenu())})
        ForEachItem(*menu, [](const wxMenuItem& item) {
            if (!item.IsSubMenu() && !item.IsSeparator()) {
                EXPECT_LT(item.GetId(), 0x7FFF) << item.GetItemLabelText();
            }
        });
}

TEST_F(MenuCommandIdsInMenus, ForwardedStandInsReachTheCommandsHandlers)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "menus");
    menuids::ForwardStandIns(frame);
    constexpr int kCommand = 57634;
    int chosen = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { chosen = event.GetId(); }, kCommand);
    frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); }, kCommand);

    wxCommandEvent menuEvent(wxEVT_MENU, menuids::MenuIdOf(kCommand));
    frame->ProcessWindowEvent(menuEvent);
    EXPECT_EQ(chosen, kCommand);
    wxUpdateUIEvent update(menuids::MenuIdOf(kCommand));
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetChecked());
    EXPECT_TRUE(update.GetChecked());
    DestroyAndWait(frame);
}
