#pragma once
// The "Animations" page of the Setup sheet: the animation categories (folders of the
// Animations folder) and their sets with a playing preview of the chosen one, and the
// commands that change the library: new category, edit a set's names and preview camera,
// remove a set, move it to another category. Each change is written to the Animations
// folder at once, and then the sheet's Cancel becomes Close.
#include "library/CCategoryPage.h"

class CAnimationPreviewWnd;
class CAnimationSet;
class CAnimationSetList;

class CAnimationsDialog : public CCategoryPage {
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

    void FillAnimations() { FillItems(); }
    void OnAnimationChange() { OnItemChange(); }
    void OnItemChange() override;
    void OnNewCategory();
    void OnEdit();
    void OnRemove();
    void OnMove();

    CAnimationSetList* GetCurrentCategory() const { return m_category; }
    int GetCurrentAnimationIndex() const { return m_itemIndex; }
    // The set at the current index of the current category; none without one.
    CAnimationSet* GetCurrentSet() const;
    wxListBox* GetAnimationList() const { return GetItemList(); }
    CAnimationPreviewWnd* GetPreview() const { return m_preview; }

private:
    std::vector<std::string> CategoryNames() const override;
    std::vector<std::string> ItemNames() const override;
    bool TakeCategory(int index) override;
    // After a change that succeeded: the set becomes current in its category.
    void MakeCurrent(CAnimationSet* set);

    CAnimationSetList* m_category = nullptr;
    CAnimationPreviewWnd* m_preview = nullptr;
};
