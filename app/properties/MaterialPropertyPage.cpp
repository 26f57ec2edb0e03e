/*
 * Shows the surface slots of the attached text in a list and the chosen slot's material in a drop
 * target beside it. FillSurfaces copies the text's materials into m_working, and
 * ShowSurfaceMaterial displays the entry at m_current. A drop or an edit on the swatch replaces
 * that entry and marks the page modified; the text itself changes when CommitToObject writes the
 * whole array back. List row, m_working index and surface index are the same number throughout, so
 * the three must be filled together.
 */
#include "properties/MaterialPropertyPage.h"

#include "properties/TextPageControls.h"
#include "controls/CPickListBox.h"
#include "controls/ControlNotify.h"
#include "library/CMaterialSwatchWnd.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "program/ProgramGlobals.h"
#include "text/CTextObject.h"

#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(MaterialPropertyPage, StringPropertyPage);

using textpage::DialogRect;

MaterialPropertyPage::MaterialPropertyPage() : StringPropertyPage(kTemplateId, 0) {}

MaterialPropertyPage::~MaterialPropertyPage() = default;

void MaterialPropertyPage::CreateLayout()
{
    const auto at = [this](int x, int y, int w, int h) { return DialogRect(this, x, y, w, h); };
    const wxRect surfaces = at(4, 2, 94, 90);
    const wxRect material = at(102, 2, 94, 90);
    new wxStaticBox(this, kSurfacesBoxId, " Surfaces ", surfaces.GetPosition(), surfaces.GetSize());
    new wxStaticBox(this, kMaterialBoxId, " Material ", material.GetPosition(), material.GetSize());
    const wxRect list = at(10, 12, 82, 74);
    new wxListBox(this, kSurfaceListId, list.GetPosition(), list.GetSize());
    const wxRect swatch = at(108, 12, 36, 36);
    new wxWindow(this, kSwatchPlaceholderId, swatch.GetPosition(), swatch.GetSize());
    const struct {
        int id;
        const char* text;
        wxRect rect;
    } labels[] = {
        {kCategoryLabelId, "Category", at(108, 52, 82, 9)},
        {kCategoryId, "", at(112, 61, 80, 9)},
        {kNameLabelId, "Name", at(108, 71, 82, 9)},
        {kNameId, "", at(112, 80, 80, 9)},
    };
    // The fixed size and the ellipsis matter for the category and name texts, whose labels are
    // replaced later: a long name is cut short instead of growing over the group box.
    for (const auto& label : labels)
        new wxStaticText(this, label.id, label.text, label.rect.GetPosition(), label.rect.GetSize(),
                         wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    SetSize(ConvertDialogToPixels(wxSize(200, 98)));
}

// The layout holds a plain window where the swatch goes; the real swatch is created here on the
// same rectangle, takes that window's place in the tab order, and the plain window is hidden.
void MaterialPropertyPage::OnInitDialog()
{
    m_list = std::make_unique<CPickListBox>(this, kSurfaceListId, 0, 0);
    wxWindow* placeholder = FindWindow(kSwatchPlaceholderId);
    m_swatch = new CMaterialSwatchWnd;
    m_swatch->Create("material", 0, placeholder->GetRect(), this, kSwatchId);
    m_swatch->MoveAfterInTabOrder(placeholder);
    m_swatch->m_flags |= CMaterialSwatchWnd::acceptsDrops;
    placeholder->Hide();
    Bind(wxEVT_LISTBOX, &MaterialPropertyPage::OnSurfaceChange, this, kSurfaceListId);
    Bind(KV_EVT_COMMAND, &MaterialPropertyPage::OnSwatchChange, this, kSwatchId);
    // Must be set before the first fill, because ShowSurfaceMaterial returns at once while the bit
    // is missing.
    m_pageFlags |= kControlsExist;
    FillSurfaces();
    ShowSurfaceMaterial();
}

wxListBox* MaterialPropertyPage::GetSurfaceList() const
{
    return m_list ? m_list->GetList() : nullptr;
}

// An index out of range gives null, the same answer as a slot without a material, so callers may
// pass a list selection of -1.
CMaterial* MaterialPropertyPage::GetWorkingMaterial(int index) const
{
    return index >= 0 && index < m_working.GetSize() ? m_working.GetAt(index) : nullptr;
}

// Reads everything again from the text, so changes in m_working that were not committed are
// dropped. Without a text the count is 0 and both the list and the array end up empty.
void MaterialPropertyPage::FillSurfaces()
{
    CTextObject* text = AttachedText();
    m_surfaceCount = text ? text->GetSurfaceMaterialCount() : 0;
    m_working.RemoveAll();
    wxListBox* list = GetSurfaceList();
    if (list)
        list->Clear();
    for (int i = 0; i < m_surfaceCount; ++i) {
        CSurfaceMaterial* slot = text->GetSurfaceIndexMaterial(i);
        // A missing slot still gets an empty row and a null entry; skipping it would shift every
        // later row against its surface index.
        if (list)
            list->Append(wxString::FromUTF8(slot ? slot->GetName() : std::string()));
        m_working.Add(slot ? slot->GetMaterial() : nullptr);
    }
    // With 3 surfaces a current slot of 2 stays, while 5 or -1 becomes 0. Selecting the row from
    // code sends no list event, so callers run ShowSurfaceMaterial themselves.
    if (m_current < 0 || m_current >= m_surfaceCount)
        m_current = 0;
    if (list && m_current < int(list->GetCount()))
        list->SetSelection(m_current);
}

void MaterialPropertyPage::ShowSurfaceMaterial()
{
    if (!ControlsExist())
        return;
    CMaterial* material = m_surfaceCount > 0 ? GetWorkingMaterial(m_current) : nullptr;
    CMaterialList* category =
        material && g_materialCategories ? g_materialCategories->FindMaterialCategory(material) : nullptr;
    // A material that belongs to no category is displayed as none, but its entry in m_working
    // stays and is still committed.
    if (!category)
        material = nullptr;
    FindWindow(kCategoryId)->SetLabel(category ? wxString::FromUTF8(category->GetName()) : wxString());
    FindWindow(kNameId)->SetLabel(material ? wxString::FromUTF8(material->GetName()) : wxString());
    m_swatch->SetMaterial(material);
}

void MaterialPropertyPage::RefreshMaterials()
{
    if (!CanEdit())
        return;
    FillSurfaces();
    ShowSurfaceMaterial();
}

int MaterialPropertyPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    // Just the highlight goes: m_current is kept, so a later load can return to the same slot if
    // it exists.
    GetSurfaceList()->SetSelection(wxNOT_FOUND);
    m_swatch->SetMaterial(nullptr);
    EnableControls(false);
    return 1;
}

int MaterialPropertyPage::LoadControls()
{
    if (!CanEdit())
        return 1;
    m_pageFlags |= kLoading;
    EnableControls(true);
    FillSurfaces();
    ShowSurfaceMaterial();
    m_pageFlags &= ~kLoading;
    return 1;
}

int MaterialPropertyPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    for (int id : {kSurfacesBoxId, kMaterialBoxId, kCategoryLabelId, kNameLabelId, kSurfaceListId})
        FindWindow(id)->Enable(enable);
    m_swatch->Enable(enable);
    return 1;
}

// Writes every slot counted by the last FillSurfaces, changed or not, and passes null for slots
// without a material. With no text it returns 0 and leaves the modified flag as it was.
int MaterialPropertyPage::CommitToObject()
{
    CTextObject* text = AttachedText();
    if (!CanEdit() || !text)
        return 0;
    for (int i = 0; i < m_surfaceCount; ++i)
        text->SetSurfaceIndexMaterial(i, GetWorkingMaterial(i));
    SetModified(false);
    return 1;
}

void MaterialPropertyPage::OnSurfaceChange(wxCommandEvent&)
{
    // With nothing selected this becomes -1, which shows no material and makes OnSwatchChange
    // store nothing.
    m_current = GetSurfaceList()->GetSelection();
    ShowSurfaceMaterial();
}

void MaterialPropertyPage::OnSwatchChange(wxCommandEvent& event)
{
    const int code = event.GetInt();
    if (code != kNotifyMaterialDropped && code != kNotifyMaterialEdited) {
        event.Skip();
        return;
    }
    // The array takes the new material before the display is refreshed, because
    // ShowSurfaceMaterial sets the swatch from the array and would otherwise put the old material
    // back.
    if (m_current >= 0 && m_current < m_working.GetSize())
        m_working.SetAt(m_current, m_swatch->GetMaterial());
    ShowSurfaceMaterial();
    SetModified(true);
}
