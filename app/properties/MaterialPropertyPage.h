#pragma once
// The "Material" page of the scene editor's property bar: the surface slots of the
// selected text and the library material bound to each. Dropping a material from the
// gallery onto the page's swatch binds it to the chosen slot in the page's working
// array; Apply binds every slot of the text to its working material.
#include "properties/StringPropertyPage.h"
#include "material/CMaterialArray.h"

#include <memory>

class CMaterialSwatchWnd;
class CPickListBox;
class wxCommandEvent;
class wxListBox;

class MaterialPropertyPage : public StringPropertyPage {
    wxDECLARE_CLASS(MaterialPropertyPage);

public:
    static constexpr int kTemplateId = 25000;
    enum : int {
        kSurfaceListId = 101,
        kCategoryLabelId = 110,
        kCategoryId = 111,
        kNameLabelId = 112,
        kNameId = 113,
        kSwatchId = 114,
        kSwatchPlaceholderId = 115,
        kSurfacesBoxId = 200,
        kMaterialBoxId = 202,
    };

    MaterialPropertyPage();
    ~MaterialPropertyPage() override;

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // The working array is kept current at every change: nothing to write.
    void OnOK() override {}

    // Lists the attached text's surface slots and takes their materials as the working
    // array; the current slot stays when it exists, else the first.
    void FillSurfaces();
    // Shows the current slot's working material: its category, its name and its picture.
    void ShowSurfaceMaterial();
    // After the library or a drop changed materials: the slots and their materials again.
    void RefreshMaterials();

    int GetSurfaceCount() const { return m_surfaceCount; }
    int GetCurrentSurface() const { return m_current; }
    CMaterial* GetWorkingMaterial(int index) const;
    CMaterialSwatchWnd* GetSwatch() const { return m_swatch; }
    wxListBox* GetSurfaceList() const;

protected:
    std::string LayoutTitle() const override { return "Material"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void OnSurfaceChange(wxCommandEvent& event);
    void OnSwatchChange(wxCommandEvent& event);

    int m_surfaceCount = 0;
    int m_current = 0;
    CMaterialArray m_working;
    std::unique_ptr<CPickListBox> m_list;
    CMaterialSwatchWnd* m_swatch = nullptr;
};
