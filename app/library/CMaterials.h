#pragma once
// The "Materials" page of the Setup sheet: the material categories and their materials
// with a preview, and the commands that change the library: new category (a folder),
// add, edit, remove, copy and move a material. Each change is written to the Materials
// folder at once, and then the sheet's Cancel becomes Close.
#include "library/CCategoryPage.h"

#include <memory>

class CImagePreviewButton;
class CMaterial;
class CMaterialList;

class CMaterials : public CCategoryPage {
public:
    static constexpr int kTemplateId = 560;
    static constexpr const char* kCaption = "Materials";
    enum : int {
        kMaterialListId = 101,
        kAddId = 102,
        kEditId = 103,
        kRemoveId = 104,
        kPreviewId = 106,
        kCategoryListId = 107,
        kCopyId = 109,
        kNewCategoryId = 110,
        kMoveId = 111,
    };

    explicit CMaterials(wxWindow* parent);
    ~CMaterials() override;

    void FillMaterials() { FillItems(); }
    void OnMaterialChange() { OnItemChange(); }
    void OnItemChange() override;
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnCopy();
    void OnMove();
    void OnNewCategory();

    CMaterialList* GetCurrentCategory() const { return m_category; }
    int GetCurrentMaterialIndex() const { return m_itemIndex; }
    // The material at the current index of the current category; none without one.
    CMaterial* GetCurrentMaterial() const;
    wxListBox* GetMaterialList() const { return GetItemList(); }
    CImagePreviewButton* GetPreview() const { return m_preview.get(); }

private:
    std::vector<std::string> CategoryNames() const override;
    std::vector<std::string> ItemNames() const override;
    bool TakeCategory(int index) override;
    void ShowPreview(CMaterial* material);
    // After a change that succeeded: the material becomes current in its category.
    void MakeCurrent(CMaterial* material);

    CMaterialList* m_category = nullptr;
    std::unique_ptr<CImagePreviewButton> m_preview;
};
