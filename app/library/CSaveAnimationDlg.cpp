/*
 * Plays an animation set in a preview and, on Save, writes a renamed copy of the previewed set to
 * a category's folder, then puts the set read back from that file into g_animationCategories. The
 * constructor builds the controls and then runs OnInitDialog, which attaches the wrappers and
 * handlers to them by id. m_categoryIndex links the category box to the save: both treat it as a
 * position in g_animationCategories, with -1 for no category.
 */
#include "library/CSaveAnimationDlg.h"

#include "animation/CAnimationSetCategoryList.h"
#include "dialogs/DialogHelp.h"
#include "controls/CDialogComboBox.h"
#include "controls/CTextEdit.h"
#include "library/AnimationFiles.h"
#include "dialogs/LibraryWriteFailure.h"
#include "library/CAnimationPreviewWnd.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

constexpr unsigned kSaveFailed = 3046;
constexpr unsigned kNameInUse = 3047;

} // namespace

CSaveAnimationDlg::CSaveAnimationDlg(const CAnimationSet* set, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Save Animation"), m_set(set),
      m_categoryIndex(g_animationCategories.IsEmpty() ? -1 : 0)
{
    auto* fields = new wxFlexGridSizer(3, 4, 8);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, kCategoryLabelId, "Category"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxChoice(this, kCategoryId, wxDefaultPosition, wxSize(220, -1)), 1, wxEXPAND);
    fields->Add(new wxButton(this, kNewCategoryId, "New Category..."));
    fields->Add(new wxStaticText(this, kNameLabelId, "Name"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxTextCtrl(this, kNameId, "", wxDefaultPosition, wxSize(220, -1)), 1, wxEXPAND);
    fields->AddSpacer(0);
    fields->Add(new wxStaticText(this, kDisplayNameLabelId, "Display Name"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxTextCtrl(this, kDisplayNameId, "", wxDefaultPosition, wxSize(220, -1)), 1, wxEXPAND);
    fields->AddSpacer(0);

    wxSizer* lower = PreviewAndButtons(this, kPreviewLabelId, kPreviewPlaceId, "Save");
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(fields, 0, wxEXPAND | wxALL, 10);
    all->Add(lower, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);
    Centre();
    // Called directly once all controls exist, because it looks them up by their ids.
    OnInitDialog();
}

CSaveAnimationDlg::~CSaveAnimationDlg() = default;

wxChoice* CSaveAnimationDlg::GetCategoryBox() const
{
    return dynamic_cast<wxChoice*>(FindWindow(kCategoryId));
}

void CSaveAnimationDlg::OnInitDialog()
{
    // The camera that frames the sample text, not one the set may carry.
    m_preview = SetUpAnimationDialog(this, {kPreviewPlaceId, kPreviewId, kNameId, kDisplayNameId}, m_set, 0,
                                     &m_panButtons, &m_name, &m_displayName);
    m_category = std::make_unique<CDialogComboBox>(this, kCategoryId, 0);
    // Sets the button's first state by hand, as the text events are bound only below. It needs
    // m_name and m_displayName, which SetUpAnimationDialog has filled in above.
    UpdateSave();
    FillCategories();

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSave(); }, kNameId);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSave(); }, kDisplayNameId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_categoryIndex = GetCategoryBox()->GetSelection(); }, kCategoryId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewCategory(); }, kNewCategoryId);
    // The handler does not skip the event, so the dialog's own OK handling does not run and a
    // refused save can keep the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, kIdOk);
    BindDialogHelp(this, [](int id) { return DialogHelpContext(kTemplateId, id); });
}

void CSaveAnimationDlg::FillCategories()
{
    wxChoice* box = GetCategoryBox();
    box->Clear();
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;)
        box->Append(wxString::FromUTF8(g_animationCategories.GetNext(pos)->GetName()));
    if (m_categoryIndex >= 0)
        box->SetSelection(m_categoryIndex);
}

void CSaveAnimationDlg::UpdateSave()
{
    FindWindow(kIdOk)->Enable(!m_name->GetEdit()->IsEmpty() && !m_displayName->GetEdit()->IsEmpty());
}

void CSaveAnimationDlg::OnNewCategory()
{
    bool made = false;
    const int index = NewAnimationCategory(this, &made);
    // A negative index means no category came of it, and the present choice stays. Otherwise the
    // box is filled again, since a new category can shift the rows after it.
    if (index < 0)
        return;
    m_categoryIndex = index;
    FillCategories();
}

void CSaveAnimationDlg::OnOK()
{
    // The names are set on a copy, so the preview's set keeps its own, and each early return below
    // simply discards the copy.
    auto set = std::make_unique<CAnimationSet>(*m_preview->GetAnimationSet(1));
    set->SetName(m_name->GetEdit()->GetValue().utf8_string());
    set->SetDisplayName(m_displayName->GetEdit()->GetValue().utf8_string());
    const POSITION at = m_categoryIndex >= 0 ? g_animationCategories.FindIndex(m_categoryIndex) : nullptr;
    if (!at) {
        EndModal(kIdOk);
        return;
    }
    CAnimationSetList* category = g_animationCategories.GetAt(at);
    const POSITION same = category->FindName(set->GetName());
    CAnimationSet* replaced = same ? category->GetAt(same) : nullptr;
    // Asked only when the category already has a set of this name. Any answer but Yes returns to
    // the name field with its text selected, ready to be typed over, and nothing has been written
    // yet.
    if (replaced && AppMessageBoxId(kNameInUse, wxYES_NO | wxICON_WARNING, this) != wxYES) {
        m_name->GetEdit()->SetFocus();
        m_name->GetEdit()->SelectAll();
        return;
    }
    // A set of another name whose file name is the same keeps its file.
    const std::string path = AnimationSetFilePath(category->GetName(), *set);
    const bool another = IsAnotherSetsFile(path, replaced);
    // The order matters: when the path belongs to another set, SaveAs is not called and that file
    // is not overwritten. The flag then tells the two failures apart for the message.
    if (another || !set->SaveAs(path.c_str())) {
        if (another)
            AppMessageBoxId(kSaveFailed, wxOK | wxICON_WARNING, this);
        else
            ShowLibraryWriteFailure("Error: Save Failed", path, this);
        m_name->GetEdit()->SetFocus();
        return;
    }
    // The old set leaves the library only after the new file is written, so a failed save keeps
    // it. It is taken off the list before it is deleted, so the list never holds a dangling
    // pointer.
    if (replaced) {
        category->RemoveAt(category->Find(replaced));
        delete replaced;
    }
    // The library receives the set as loaded from the file, not the copy in memory, which is
    // deleted on return. Ownership passes to the category only if the insertion succeeds;
    // otherwise the unique_ptr deletes the loaded set.
    std::unique_ptr<CAnimationSet> loaded(dynamic_cast<CAnimationSet*>(CNamedObject::Load(path.c_str())));
    if (loaded && category->InsertAlphabetically(loaded.get()))
        loaded.release();
    // The preview is stopped while its window still exists, before the modal loop ends.
    m_preview->StopAnimation();
    EndModal(kIdOk);
}
