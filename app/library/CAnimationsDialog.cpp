/*
 * Runs the page on which the user browses, edits, removes and moves the library's animation sets.
 * The selection lives in m_category, m_categoryIndex and m_itemIndex, and GetCurrentSet turns it
 * into the set that the commands work on. A removal or a move deals with the file first and
 * touches the lists in g_animationCategories only if that succeeded, so a failure leaves the
 * library in memory as it was. An edit changes the set in the dialog, then writes it, and only
 * then puts it in its new place in the order. MakeCurrent finds the set's new index and refills
 * the list after an edit or a move.
 */
#include "library/CAnimationsDialog.h"

#include "animation/CAnimationSetCategoryList.h"
#include "controls/CancelToClose.h"
#include "library/AnimationFiles.h"
#include "library/CAnimationPreviewWnd.h"
#include "library/CEditAnimationDlg.h"
#include "library/CMoveCategoryDialog.h"
#include "dialogs/LibraryFileRemoval.h"
#include "library/PreviewPanButtons.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/listbox.h>

namespace {

constexpr unsigned kRemoveQuestion = 3043;
const wxSize kPlaceholderSize(150, 160);

// A negative index or one without a category gives nullptr, so callers must check the answer.
CAnimationSetList* CategoryAt(int index)
{
    const POSITION pos = index >= 0 ? g_animationCategories.FindIndex(index) : nullptr;
    return pos ? g_animationCategories.GetAt(pos) : nullptr;
}

} // namespace

CAnimationsDialog::CAnimationsDialog(wxWindow* parent) : CCategoryPage(parent, kTemplateId, kCaption)
{
    LayOut({kCategoriesLabelId, kCategoryListId, kAnimationsLabelId, kAnimationListId, kPreviewLabelId}, "Animations",
           new wxButton(this, kPreviewPlaceId, "", wxDefaultPosition, kPlaceholderSize),
           {{kNewCategoryId, "New Category..."}, {kEditId, "Edit ..."}, {kRemoveId, "Remove"}, {kMoveId, "Move..."}});
    // The preview takes the placeholder's place in the layout, square.
    m_preview = PlacePreview(this, kPreviewPlaceId, kPreviewId);
    // The lists are filled only once m_preview exists, because OnItemChange uses it without a
    // check.
    FillCategories();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewCategory(); }, kNewCategoryId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kEditId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(); }, kMoveId);
}

CAnimationsDialog::~CAnimationsDialog() = default;

CAnimationSet* CAnimationsDialog::GetCurrentSet() const
{
    // The position is looked up on every call, as an index stays usable when sets are inserted or
    // removed while a stored position might not.
    const POSITION pos = m_category && m_itemIndex >= 0 ? m_category->FindIndex(m_itemIndex) : nullptr;
    return pos ? m_category->GetAt(pos) : nullptr;
}

std::vector<std::string> CAnimationsDialog::CategoryNames() const
{
    std::vector<std::string> names;
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;)
        names.push_back(g_animationCategories.GetNext(pos)->GetName());
    return names;
}

std::vector<std::string> CAnimationsDialog::ItemNames() const
{
    std::vector<std::string> names;
    if (m_category)
        for (POSITION pos = m_category->GetHeadPosition(); pos;)
            names.push_back(m_category->GetNext(pos)->GetName());
    return names;
}

bool CAnimationsDialog::TakeCategory(int index)
{
    m_category = CategoryAt(index);
    return m_category != nullptr;
}

void CAnimationsDialog::OnItemChange()
{
    TakeItemSelection();
    CAnimationSet* set = GetCurrentSet();
    if (set) {
        m_preview->SetAnimationSet(set, 1);
        // StartAnimation does nothing while the preview holds no set, so the set has to be given
        // first.
        m_preview->StartAnimation();
    } else {
        m_preview->StopAnimation();
        m_preview->SetAnimationSet(nullptr, 0);
    }
    // With no selection, or a set that is not editable, all three commands are greyed out. New
    // Category stays available.
    const bool editable = set && set->IsEditable();
    for (int id : {kEditId, kRemoveId, kMoveId})
        FindWindow(id)->Enable(editable);
}

void CAnimationsDialog::MakeCurrent(CAnimationSet* set)
{
    // The index is searched anew, since sorting or moving may have changed it. Without a category
    // it becomes -1, meaning no selection.
    m_itemIndex = m_category ? m_category->WhichIndex(set) : -1;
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
    // A category just made holds no sets, so no item is selected when the lists are refilled.
    m_itemIndex = -1;
    FillCategories();
    CancelToClose(this);
}

void CAnimationsDialog::OnEdit()
{
    CAnimationSet* set = GetCurrentSet();
    if (!set)
        return;
    // An edit that cannot be written comes back in the dialog as the user left it, to be
    // changed, saved again or cancelled; a cancel then takes the set back to what its
    // file holds, so that the list and the files keep telling the same story.
    const CAnimationSet before(*set);
    // The flag is false on the first pass and true after each failed write. A cancel on the first
    // pass leaves the set alone; a cancel after a failure has to undo the changes an earlier OK
    // left in it, which is why the copy is taken before the loop.
    for (bool refused = false;; refused = true) {
        CEditAnimationDlg dialog(set, this);
        if (dialog.ShowModal() != kIdOk) {
            if (refused)
                *set = before;
            m_preview->SetAnimationSet(set, 1);
            m_preview->StartAnimation();
            return;
        }
        if (WriteAnimationSetFile(m_category->GetName(), set, this))
            break;
    }
    // Its new name may belong elsewhere in the category's order.
    m_category->RemoveAt(m_category->Find(set));
    // The set was taken out just above, so it is not in the list twice. If no alphabetical place
    // is accepted, it goes to the end; otherwise it would be in no list at all.
    if (!m_category->InsertAlphabetically(set))
        m_category->AddTail(set);
    MakeCurrent(set);
}

void CAnimationsDialog::OnRemove()
{
    CAnimationSet* set = GetCurrentSet();
    if (!set || AppMessageBoxId(kRemoveQuestion, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The file goes first: if it cannot be removed, the set stays in the list, matching what is on
    // disk.
    if (!RemoveLibraryFile(set->GetFilename(), this))
        return;
    m_preview->SetAnimationSet(nullptr, 0);
    // The list lets go of the set before it is deleted, so no pointer to freed memory remains in
    // it.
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
    // Choosing the category the set is already in changes nothing and writes no file.
    if (target == m_categoryIndex || !set || !category)
        return;
    // The set is written into the target's folder while it is still in the old list, so a refused
    // write can simply return.
    if (!WriteAnimationSetFile(category->GetName(), set, this))
        return;
    m_category->RemoveAt(m_category->Find(set));
    // The set leaves the old list before m_category changes. From here the target is the current
    // category, which MakeCurrent needs to find the set's index there.
    m_category = category;
    m_categoryIndex = target;
    GetCategoryList()->SetSelection(target);
    if (!category->InsertAlphabetically(set))
        category->AddTail(set);
    MakeCurrent(set);
}
