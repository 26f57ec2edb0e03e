// The Material page of the scene editor's property bar: the text's surface slots, drops
// on the page's swatch changing only the working array until Apply, and slots whose
// material is not in the library.
#include "MaterialsFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/MaterialPropertyPage.h"
#include "properties/PropertyBar.h"
#include "font/CFontDataList.h"
#include "font/FontList.h"
#include "library/CMaterialSwatchWnd.h"
#include "library/MaterialDragData.h"
#include "material/CSurfaceMaterial.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "dialogs/AppMessageBox.h"
#include "text/CStringObject.h"
#include "scene/C3DObjectStack.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

using materials_test::MaterialsTest;

namespace {

// Each test starts with a text whose surface slots all hold Oak, selected in a bar whose Material
// page is active and has its controls. Ash is in the library too, but bound to no slot, so a slot
// that shows it can only have got it from a drop.
class MaterialPage : public MaterialsTest {
protected:
    void SetUp() override
    {
        MaterialsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the frame and host windows are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("DejaVu Sans");
        ASSERT_TRUE(face);
        m_camera.AttachScene(&m_scene);
        m_text.AttachExternalUndoStack(&m_undo);
        m_text.SetFontData(GetFontDataList()->GetAt(face));
        m_text.SetName("Hi");
        m_text.SetDefined();
        m_oak = AddMaterial("Wood", "Oak");
        m_ash = AddMaterial("Wood", "Ash");
        for (int i = 0; i < m_text.GetSurfaceMaterialCount(); ++i)
            m_text.SetSurfaceIndexMaterial(i, m_oak);
        m_bar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, m_frame, 0);
        ASSERT_TRUE(m_bar->Create(m_host, 0x4100, 59425));
        m_bar->SetCamera(&m_camera);
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_bar->ApplyChanges(); }, PropertyBar::kApplyId);
        // Set before the selection, so that a message box asked through the answerer gets No
        // instead of waiting for a user.
        SetMessageBoxAnswerer([](const std::string&, long) { return wxNO; });
        ASSERT_EQ(m_bar->SetSelection(&m_text), 1);
        m_page = m_bar->GetMaterialPage();
        ASSERT_TRUE(m_bar->SetActivePage(m_bar->GetPageIndex(m_page)));
        ASSERT_TRUE(m_page->ControlsExist());
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that returned early, when the bar is still null. The
        // bar lets go of the text and camera before the base TearDown frees the materials.
        if (m_bar)
            m_bar->DetachAll();
        m_text.AttachExternalUndoStack(nullptr);
        MaterialsTest::TearDown();
    }
    // Selects a slot as a click would. SetSelection on a wxListBox sends no event, so the listbox
    // event is built by hand. ProcessEvent handles it before returning, so the page can be checked
    // straight after.
    void ChooseSlot(int index)
    {
        wxListBox* list = m_page->GetSurfaceList();
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    std::string Label(int id) const { return m_page->FindWindow(id)->GetLabel().utf8_string(); }

    CSceneObject m_scene;
    CCameraObject m_camera;
    C3DObjectStack m_undo;
    CStringObject m_text;
    CMaterial* m_oak = nullptr;
    CMaterial* m_ash = nullptr;
    CommonPropertyBar* m_bar = nullptr;
    MaterialPropertyPage* m_page = nullptr;
};

} // namespace

TEST_F(MaterialPage, ADropChangesOnlyTheChosenSlotUntilApply)
{
    const int slots = m_text.GetSurfaceMaterialCount();
    // Two slots are the least that can show a drop on slot 1 leaving slot 0 alone.
    ASSERT_GE(slots, 2);
    EXPECT_EQ(m_page->GetSurfaceCount(), slots);
    EXPECT_EQ(int(m_page->GetSurfaceList()->GetCount()), slots);
    EXPECT_EQ(m_page->GetSurfaceList()->GetString(0).utf8_string(), m_text.GetSurfaceIndexMaterial(0)->GetName());
    EXPECT_EQ(Label(MaterialPropertyPage::kCategoryId), "Wood");
    EXPECT_EQ(Label(MaterialPropertyPage::kNameId), "Oak");

    ChooseSlot(1);
    // A name the library does not have changes nothing.
    EXPECT_TRUE(m_page->GetSwatch()->DropPayload(StoreMaterialPayload("Elm", 2)));
    // DropPayload returned true for the unknown name as well, so only the modified flag tells a
    // drop that did nothing from one that took effect.
    EXPECT_FALSE(m_page->IsModified());
    EXPECT_TRUE(m_page->GetSwatch()->DropPayload(StoreMaterialPayload("Ash", 2)));
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_EQ(m_page->GetWorkingMaterial(1), m_ash);
    EXPECT_EQ(Label(MaterialPropertyPage::kNameId), "Ash");
    // The two arrays must differ at slot 1 only: with three slots the text still has Oak, Oak, Oak
    // while the page's working array has Oak, Ash, Oak.
    for (int i = 0; i < slots; ++i) {
        EXPECT_EQ(m_text.GetSurfaceIndexMaterial(i)->GetMaterial(), m_oak) << i;
        EXPECT_EQ(m_page->GetWorkingMaterial(i), i == 1 ? m_ash : m_oak) << i;
    }
    // Another slot shows its own material; back again, the dropped one.
    ChooseSlot(0);
    EXPECT_EQ(m_page->GetSwatch()->GetMaterial(), m_oak);
    ChooseSlot(1);
    EXPECT_EQ(m_page->GetSwatch()->GetMaterial(), m_ash);

    m_bar->ApplyChanges();
    EXPECT_FALSE(m_page->IsModified());
    for (int i = 0; i < slots; ++i)
        EXPECT_EQ(m_text.GetSurfaceIndexMaterial(i)->GetMaterial(), i == 1 ? m_ash : m_oak) << i;
}

TEST_F(MaterialPage, ASlotOutsideTheLibraryShowsNothingAndKeepsItsBinding)
{
    // A material on the stack that is never put in a category, so the library cannot find it.
    CMaterial stray;
    stray.SetName("Stray");
    m_text.SetSurfaceIndexMaterial(0, &stray);
    // The slot was bound directly on the text after the page had taken its selection, so the page
    // has to read the materials again.
    m_page->RefreshMaterials();
    ChooseSlot(0);
    EXPECT_EQ(Label(MaterialPropertyPage::kCategoryId), "");
    EXPECT_EQ(Label(MaterialPropertyPage::kNameId), "");
    EXPECT_EQ(m_page->GetSwatch()->GetMaterial(), nullptr);
    ChooseSlot(1);
    ASSERT_TRUE(m_page->GetSwatch()->DropPayload(StoreMaterialPayload("Ash", 1)));
    m_bar->ApplyChanges();
    // Applying a change to slot 1 must not write the empty display of slot 0 back as a missing
    // material.
    EXPECT_EQ(m_text.GetSurfaceIndexMaterial(0)->GetMaterial(), &stray);
    EXPECT_EQ(m_text.GetSurfaceIndexMaterial(1)->GetMaterial(), m_ash);
    // The text outlives this function and the stray material does not, so slot 0 goes back to Oak
    // before its pointer would dangle.
    m_text.SetSurfaceIndexMaterial(0, m_oak);
}
