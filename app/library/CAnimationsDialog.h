#pragma once
// The "Animations" page of the Setup sheet: the animation categories (folders of the
// Animations folder) and their sets with a playing preview of the chosen one, and the
// commands that change the library: new category, edit a set's names and preview camera,
// remove a set, move it to another category. Each change is written to the Animations
// folder at once, and then the sheet's Cancel becomes Close.
#include <wx/panel.h>

#include <memory>

class CAnimationPreviewWnd;
class CAnimationSet;
class CAnimationSetList;
class CPickListBox;
class wxListBox;

class CAnimationsDialog : public wxPanel {
public:
    static constexpr int kTemplateId = 500;
    static constexpr const char* kCaption = "Animations";
    enum : int {
        kCategoriesLabelId = 100,
        kCategoryListId = 101,
        kAnimationsLabelId = 102,
        kAnimationListId = 103,
        kNewCategoryId = 104,
        kMoveId = 105,
        kEditId = 106,
        kRemoveId = 107,
        kPreviewLabelId = 109,
        kPreviewPlaceId = 110,
        kPreviewId = 200,
    };

    explicit CAnimationsDialog(wxWindow* parent);
    ~CAnimationsDialog() override;

    void FillCategories();
    void FillAnimations();
    void OnCategoryChange();
    void OnAnimationChange();
    void OnNewCategory();
    void OnEdit();
    void OnRemove();
    void OnMove();

    CAnimationSetList* GetCurrentCategory() const { return m_category; }
    int GetCurrentCategoryIndex() const { return m_categoryIndex; }
    int GetCurrentAnimationIndex() const { return m_animationIndex; }
    // The set at the current index of the current category; none without one.
    CAnimationSet* GetCurrentSet() const;
    wxListBox* GetCategoryList() const;
    wxListBox* GetAnimationList() const;
    CAnimationPreviewWnd* GetPreview() const { return m_preview; }

private:
    // After a change that succeeded: the set becomes current in its category.
    void MakeCurrent(CAnimationSet* set);

    int m_categoryIndex = -1;
    int m_animationIndex = -1;
    CAnimationSetList* m_category = nullptr;
    CAnimationPreviewWnd* m_preview = nullptr;
    std::unique_ptr<CPickListBox> m_categories;
    std::unique_ptr<CPickListBox> m_animations;
};
