// The View page through the main window: with nothing selected the Property Tools bar
// edits the view (Apply greyed until a change); Box, then Apply, repaints the scene
// editor's view as boxes, and Render, then Apply, brings back the very same solid
// picture. The projection commands check their menu items after the camera.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/ViewSettingsPage.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "frames/CKVDocTemplate.h"
#include "frames/CMainFrame.h"
#include "scene/CCameraObject.h"
#include "program/MenuCommandIds.h"
#include "support/GLWindowPixels.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"
#include "views/CKVEditView.h"
#include "TestBuildPaths.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

namespace framestest {
namespace {

class ViewPageRoad : public DocumentEditingFixture {
protected:
    void SetUp() override
    {
        DocumentEditingFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_view = dynamic_cast<CKVEditView*>(m_doc->GetEditView());
        ASSERT_NE(m_view, nullptr);
    }

    // The view's picture once the paint that follows an edit has run.
    wxImage PictureAfterRepaint(unsigned long rendersBefore)
    {
        EXPECT_TRUE(test::PumpUntil([&] { return m_view->GetRenderCount() > rendersBefore; }))
            << "the view was not painted again";
        return test::ReadWindowPixels(*m_view->GetCanvas(), *m_view->GetDrawContext());
    }
    static void Save(const wxImage& image, const std::string& name)
    {
        std::filesystem::create_directories(KORVANE_TEST_OUTPUT);
        image.SaveFile(std::string(KORVANE_TEST_OUTPUT) + "/" + name, wxBITMAP_TYPE_PNG);
    }
    static int CountUnlike(const wxImage& image, const wxColour& colour)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += image.GetRed(x, y) != colour.Red() || image.GetGreen(x, y) != colour.Green()
                         || image.GetBlue(x, y) != colour.Blue();
        return count;
    }
    static bool SamePixels(const wxImage& a, const wxImage& b)
    {
        return a.GetSize() == b.GetSize()
               && std::equal(a.GetData(), a.GetData() + std::size_t(a.GetWidth()) * a.GetHeight() * 3, b.GetData());
    }
    // A real click in the middle of a window.
    static void ClickOn(wxWindow* window, const wxPoint& offset = wxDefaultPosition)
    {
        const wxRect rect = window->GetScreenRect();
        const wxPoint at = offset == wxDefaultPosition ? rect.GetPosition() + rect.GetSize() / 2
                                                       : rect.GetPosition() + offset;
        wxUIActionSimulator mouse;
        mouse.MouseMove(at);
        Settle();
        mouse.MouseClick();
        Settle();
    }
    bool MenuChecked(int command) const
    {
        m_main->GetMenuBar()->UpdateMenus();
        const wxMenuItem* item = m_main->GetMenuBar()->FindItem(menuids::MenuIdOf(command));
        return item && item->IsChecked();
    }

    CKVEditView* m_view = nullptr;
};

SERIAL_TEST_F(ViewPageRoad, BoxThenApplyDrawsBoxesAndRenderBringsTheTextBackWithRealInput)
{
    // A text on the scene, applied; then a click on the background deselects it.
    Command(ID_EDIT_CREATE_TEXT);
    ASSERT_NE(m_doc->GetSelection(), nullptr);
    Command(PropertyBar::kApplyId);
    ClickOn(m_view->GetCanvas(), wxPoint(4, 4));
    ASSERT_EQ(m_doc->GetSelection(), nullptr) << "the click on the background deselected the text";
    EXPECT_EQ(Tabs(*m_bar), (std::vector<std::string>{"View", "Background"}));
    ViewSettingsPage* page = m_bar->GetViewPage();
    EXPECT_EQ(m_bar->GetActivePage(), page);
    EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled()) << "nothing is changed yet";

    unsigned long renders = m_view->GetRenderCount();
    m_view->Redraw();
    const wxImage solid = PictureAfterRepaint(renders);
    ASSERT_TRUE(solid.IsOk());
    Save(solid, "view_page_solid.png");
    const wxColour background(solid.GetRed(2, 2), solid.GetGreen(2, 2), solid.GetBlue(2, 2));
    const int solidPixels = CountUnlike(solid, background);
    ASSERT_GT(solidPixels, 500) << "the text is drawn";

    // Box, then Apply: the camera draws boxes, and the view shows far fewer pixels of
    // the text, in other places than before.
    ClickOn(page->FindWindow(ViewSettingsPage::kBoxId), wxPoint(6, 6));
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(test::PumpUntil([&] { return m_bar->GetApplyButton()->IsEnabled(); }));
    renders = m_view->GetRenderCount();
    ClickOn(m_bar->GetApplyButton());
    EXPECT_EQ(m_doc->GetCamera()->GetCameraFlags() & 0xFFu, std::uint32_t(CCameraObject::ModeExtentsBox));
    const wxImage boxes = PictureAfterRepaint(renders);
    Save(boxes, "view_page_boxes.png");
    const int boxPixels = CountUnlike(boxes, background);
    EXPECT_GT(boxPixels, 0) << "the boxes are drawn";
    EXPECT_LT(boxPixels, solidPixels / 2) << "boxes, not solid letters";
    EXPECT_TRUE(test::PumpUntil([&] { return !m_bar->GetApplyButton()->IsEnabled(); }));

    // Render, then Apply: the solid text again, pixel for pixel.
    ClickOn(page->FindWindow(ViewSettingsPage::kRenderId), wxPoint(6, 6));
    renders = m_view->GetRenderCount();
    ClickOn(m_bar->GetApplyButton());
    EXPECT_EQ(m_doc->GetCamera()->GetCameraFlags() & 0xFFu, std::uint32_t(CCameraObject::ModeRender));
    const wxImage again = PictureAfterRepaint(renders);
    Save(again, "view_page_render_again.png");
    EXPECT_TRUE(SamePixels(again, solid)) << "the solid text is back as it was";
    EXPECT_EQ(m_questions, 0);
}

TEST_F(ViewPageRoad, AnOpenedDocumentShowsItsOwnViewSettings)
{
    // A document saved in outline mode without shadows, then opened again beside it:
    // the View page shows what the opened document's camera holds, not a new camera's.
    CCameraObject* camera = m_doc->GetCamera();
    camera->SetDrawingModeIndex(2);
    camera->SetCameraFlags(camera->GetCameraFlags() & ~std::uint32_t(CCameraObject::ShowShadows));
    const std::filesystem::path folder = std::filesystem::path(KORVANE_TEST_OUTPUT) / "view_page_open";
    std::filesystem::create_directories(folder);
    const std::filesystem::path saved = folder / "outline.kvd";
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    ASSERT_TRUE(m_doc->OnSaveDocument(wxString::FromUTF8(saved.string())));
    m_doc->Modify(false);
    ASSERT_TRUE(m_manager->CloseDocuments(true));
    Settle();

    auto* opened = dynamic_cast<CKorvaneDoc*>(m_template->OpenDocumentFile(wxString::FromUTF8(saved.string()), 0));
    ASSERT_NE(opened, nullptr);
    Settle();
    ASSERT_EQ(opened->GetCamera()->GetDrawingModeIndex(), 2);
    ASSERT_EQ(opened->GetSelection(), nullptr);
    ViewSettingsPage* page = m_bar->GetViewPage();
    EXPECT_EQ(m_bar->GetCamera(), opened->GetCamera());
    auto checked = [&](int id) {
        auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
        return radio && radio->GetValue();
    };
    EXPECT_TRUE(checked(ViewSettingsPage::kOutlineId)) << "the page shows outline mode";
    EXPECT_FALSE(checked(ViewSettingsPage::kRenderId));
    auto* shadows = dynamic_cast<wxCheckBox*>(page->FindWindow(ViewSettingsPage::kShadowsId));
    ASSERT_NE(shadows, nullptr);
    EXPECT_FALSE(shadows->GetValue()) << "the page shows the shadows off";
    EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled()) << "nothing is changed";
    std::filesystem::remove_all(folder);
}

TEST_F(ViewPageRoad, ProjectionCommandsCheckTheirMenuItemsAfterTheCamera)
{
    EXPECT_TRUE(MenuChecked(CKVEditView::ID_PERSPECTIVE));
    EXPECT_FALSE(MenuChecked(CKVEditView::ID_ORTHOGRAPHIC));
    Command(CKVEditView::ID_ORTHOGRAPHIC);
    EXPECT_TRUE(m_doc->GetCamera()->IsProjectionOrthographic());
    EXPECT_FALSE(MenuChecked(CKVEditView::ID_PERSPECTIVE));
    EXPECT_TRUE(MenuChecked(CKVEditView::ID_ORTHOGRAPHIC));
    Command(CKVEditView::ID_PERSPECTIVE);
    EXPECT_TRUE(MenuChecked(CKVEditView::ID_PERSPECTIVE));
    EXPECT_FALSE(MenuChecked(CKVEditView::ID_ORTHOGRAPHIC));
}

} // namespace
} // namespace framestest
