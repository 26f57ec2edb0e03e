#include "library/CAnimationsDialog.h"

#include "animation/CAnimationSetCategoryList.h"
#include "controls/CPickListBox.h"
#include "controls/CancelToClose.h"
#include "library/AnimationFiles.h"
#include "library/CAnimationPreviewWnd.h"
#include "library/CEditAnimationDlg.h"
#include "library/CMoveCategoryDialog.h"
#include "library/ListIndex.h"
#include "library/PreviewPanButtons.h"
#include "picture/DialogIds.h"
#include "shell/AppMessageBox.h"
#include "shell/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kRemoveQuestion = 3043;
const wxSize kPlaceholderSize(150, 160);

CAnimationSetList* CategoryAt(int index)
{
    const POSITION pos = index >= 0 ? g_animationCategories.FindIndex(index) : nullptr;
    return pos ? g_animationCategories.GetAt(pos) : nullptr;
}

} // namespace

CAnimationsDialog::CAnimationsDialog(wxWindow* parent) : wxPanel(parent, kTemplateId)
{
    SetName(kCaption);
    auto* categories = new wxBoxSizer(wxVERTICAL);
    categories->Add(new wxStaticText(this, kCategoriesLabelId, "Categories"), 0, wxBOTTOM, 2);
    categories->Add(new wxListBox(this, kCategoryListId, wxDefaultPosition, wxSize(160, 200)), 1, wxEXPAND);
    auto* animations = new wxBoxSizer(wxVERTICAL);
    animations->Add(new wxStaticText(this, kAnimationsLabelId, "Animations"), 0, wxBOTTOM, 2);
    animations->Add(new wxListBox(this, kAnimationListId, wxDefaultPosition, wxSize(180, 200)), 1, wxEXPAND);
    auto* preview = new wxBoxSizer(wxVERTICAL);
    preview->Add(new wxStaticText(this, kPreviewLabelId, "Preview"), 0, wxBOTTOM, 2);
    preview->Add(new wxButton(this, kPreviewPlaceId, "", wxDefaultPosition, kPlaceholderSize));
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(categories, 0, wxEXPAND | wxRIGHT, 8);
    lists->Add(animations, 0, wxEXPAND | wxRIGHT, 8);
    lists->Add(preview);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> captions[] = {
        {kNewCategoryId, "New Category..."}, {kEditId, "Edit ..."}, {kRemoveId, "Remove"}, {kMoveId, "Move..."}};
    for (const auto& [id, caption] : captions)
        buttons->Add(new wxButton(this, id, caption), 0, wxRIGHT, 4);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(lists, 1, wxEXPAND | wxALL, 10);
    all->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);

    // The preview takes the placeholder's place in the layout, square.
    wxWindow* placeholder = FindWindow(kPreviewPlaceId);
    m_preview = new CAnimationPreviewWnd;
    m_preview->Create("preview", 0, SquareOf(placeholder->GetRect()), this, kPreviewId);
    m_preview->SetMinSize(m_preview->GetSize());
    GetSizer()->Replace(placeholder, m_preview, true);
    placeholder->Hide();
    Layout();

    m_categories = std::make_unique<CPickListBox>(this, kCategoryListId, 0, 0);
    m_animations = std::make_unique<CPickListBox>(this, kAnimationListId, 0, 0);
    m_categoryIndex = -1;
    m_animationIndex = -1;
    FillCategories();

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnCategoryChange(); }, kCategoryListId);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnAnimationChange(); }, kAnimationListId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewCategory(); }, kNewCategoryId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kEditId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(); }, kMoveId);
}

CAnimationsDialog::~CAnimationsDialog() = default;

wxListBox* CAnimationsDialog::GetCategoryList() const
{
    return m_categories->GetList();
}

wxListBox* CAnimationsDialog::GetAnimationList() const
{
    return m_animations->GetList();
}

CAnimationSet* CAnimationsDialog::GetCurrentSet() const
{
    const POSITION pos = m_category && m_animationIndex >= 0 ? m_category->FindIndex(m_animationIndex) : nullptr;
    return pos ? m_category->GetAt(pos) : nullptr;
}

void CAnimationsDialog::FillCategories()
{
    wxListBox* list = GetCategoryList();
    list->Clear();
    m_category = nullptr;
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;)
        list->Append(wxString::FromUTF8(g_animationCategories.GetNext(pos)->GetName()));
    m_categoryIndex = ClampListIndex(m_categoryIndex, int(list->GetCount()));
    m_category = CategoryAt(m_categoryIndex);
    if (m_categoryIndex >= 0)
        list->SetSelection(m_categoryIndex);
    FillAnimations();
}

void CAnimationsDialog::FillAnimations()
{
    wxListBox* list = GetAnimationList();
    list->Clear();
    if (m_category) {
        for (POSITION pos = m_category->GetHeadPosition(); pos;)
            list->Append(wxString::FromUTF8(m_category->GetNext(pos)->GetName()));
        m_animationIndex = ClampListIndex(m_animationIndex, int(list->GetCount()));
        if (m_animationIndex >= 0)
            list->SetSelection(m_animationIndex);
    }
    OnAnimationChange();
}

void CAnimationsDialog::OnCategoryChange()
{
    m_categoryIndex = GetCategoryList()->GetSelection();
    m_category = CategoryAt(m_categoryIndex);
    if (!m_category)
        m_categoryIndex = -1;
    FillAnimations();
}

void CAnimationsDialog::OnAnimationChange()
{
    m_animationIndex = GetAnimationList()->GetSelection();
    if (m_animationIndex >= 0 && !m_category)
        m_animationIndex = -1;
    CAnimationSet* set = GetCurrentSet();
    if (set) {
        m_preview->SetAnimationSet(set, 1);
        m_preview->StartAnimation();
    } else {
        m_preview->StopAnimation();
        m_preview->SetAnimationSet(nullptr, 0);
    }
    const bool editable = set && set->IsEditable();
    for (int id : {kEditId, kRemoveId, kMoveId})
        FindWindow(id)->Enable(editable);
}

void CAnimationsDialog::MakeCurrent(CAnimationSet* set)
{
    m_animationIndex = m_category ? m_category->WhichIndex(set) : -1;
    FillAnimations();
    CancelToClose(this);
}

void CAnimationsDialog::OnNewCategory()
{
    bool made = false;
    const int index = NewAnimationCategory(this, &made);
    if (index < 0)
        return;
    m_categoryIndex = index;
    if (!made) {
        // The category exists: it is shown, and nothing is made.
        GetCategoryList()->SetSelection(index);
        OnCategoryChange();
        return;
    }
    m_animationIndex = -1;
    FillCategories();
    CancelToClose(this);
}

void CAnimationsDialog::OnEdit()
{
    CAnimationSet* set = GetCurrentSet();
    if (!set)
        return;
    // The set as it was: a failed write takes it back, so that the list and the files
    // keep telling the same story.
    const CAnimationSet before(*set);
    CEditAnimationDlg dialog(set, this);
    if (dialog.ShowModal() != kIdOk) {
        m_preview->SetAnimationSet(set, 1);
        m_preview->StartAnimation();
        return;
    }
    if (!WriteAnimationSetFile(m_category->GetName(), set, this)) {
        *set = before;
        m_preview->SetAnimationSet(set, 1);
        m_preview->StartAnimation();
        return;
    }
    // Its new name may belong elsewhere in the category's order.
    m_category->RemoveAt(m_category->Find(set));
    if (!m_category->InsertAlphabetically(set))
        m_category->AddTail(set);
    MakeCurrent(set);
}

void CAnimationsDialog::OnRemove()
{
    CAnimationSet* set = GetCurrentSet();
    if (!set || AppMessageBoxId(kRemoveQuestion, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (!set->GetFilename().empty()) {
        std::error_code error;
        fs::remove(set->GetFilename(), error);
    }
    m_preview->SetAnimationSet(nullptr, 0);
    m_category->RemoveAt(m_category->Find(set));
    delete set;
    FillAnimations();
    CancelToClose(this);
}

void CAnimationsDialog::OnMove()
{
    CMoveCategoryDialog dialog(&g_animationCategories, m_categoryIndex, this);
    if (dialog.ShowModal() != kIdOk)
        return;
    const int target = dialog.GetChosenIndex();
    CAnimationSet* set = GetCurrentSet();
    CAnimationSetList* category = CategoryAt(target);
    if (target == m_categoryIndex || !set || !category)
        return;
    if (!WriteAnimationSetFile(category->GetName(), set, this))
        return;
    m_category->RemoveAt(m_category->Find(set));
    m_category = category;
    m_categoryIndex = target;
    GetCategoryList()->SetSelection(target);
    if (!category->InsertAlphabetically(set))
        category->AddTail(set);
    MakeCurrent(set);
}
