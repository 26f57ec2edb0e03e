/*
 * Runs a modal wizard whose pages sit in a book control and in a parallel list with the same
 * indexes. Button clicks go to the Press methods, which check the current button flags, ask the
 * active page's hooks and then move through GoTo and SetActivePage or end the dialog. Pages must
 * be added before RunModal, which opens the first one.
 */
#include "dialogs/WizardSheet.h"

#include "dialogs/PageHelp.h"
#include "dialogs/SheetPage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/simplebook.h>
#include <wx/statline.h>

WizardSheet::WizardSheet(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    m_book = new wxSimplebook(this, wxID_ANY);
    m_back = new wxButton(this, wxID_BACKWARD, "< &Back");
    m_next = new wxButton(this, wxID_FORWARD, "&Next >");
    m_finish = new wxButton(this, wxID_APPLY, "Finish");
    m_cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(m_back, 0, wxRIGHT, 2);
    buttons->Add(m_next, 0, wxRIGHT, 2);
    buttons->Add(m_finish, 0, wxRIGHT, 8);
    buttons->Add(m_cancel);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(m_book, 1, wxEXPAND | wxALL, 8);
    all->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(all);
    SetEscapeId(wxID_CANCEL);
    // No button stands for OK; PressFinish ends the dialog with wxID_OK itself.
    SetAffirmativeId(wxID_NONE);

    m_back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressBack(); });
    m_next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressNext(); });
    m_finish->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressFinish(); });
    SetWizardButtons(kNext);
    BindPageHelp(this, [this] {
        const SheetPage* page = GetActivePage();
        return page ? page->GetTemplateId() : 0;
    });
}

wxWindow* WizardSheet::GetPageParent() const
{
    return m_book;
}

void WizardSheet::AddPage(SheetPage* page)
{
    m_book->AddPage(page, page->GetCaption());
    m_pages.push_back(page);
}

SheetPage* WizardSheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[std::size_t(index)] : nullptr;
}

SheetPage* WizardSheet::GetActivePage() const
{
    return GetPage(m_active);
}

int WizardSheet::RunModal()
{
    Fit();
    Centre();
    // With no pages the wizard is not shown and counts as cancelled.
    if (!SetActivePage(0))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

bool WizardSheet::SetActivePage(int index)
{
    SheetPage* page = GetPage(index);
    if (!page)
        return false;
    // Set before OnSetActive, so that a hook calling back into the sheet finds its own page
    // active.
    m_active = index;
    m_book->ChangeSelection(std::size_t(index));
    page->OnSetActive();
    return true;
}

void WizardSheet::SetWizardButtons(int flags)
{
    m_flags = flags;
    // For example kBack | kDisabledFinish (1 + 8 = 9) enables Back, hides Next and shows Finish
    // greyed.
    const bool finishShown = (flags & (kFinish | kDisabledFinish)) != 0;
    m_back->Enable((flags & kBack) != 0);
    m_next->Show(!finishShown);
    m_next->Enable((flags & kNext) != 0);
    m_finish->Show(finishShown);
    m_finish->Enable((flags & kFinish) != 0);
    Layout();
    if (finishShown && m_finish->IsEnabled())
        m_finish->SetDefault();
    else if (m_next->IsEnabled())
        m_next->SetDefault();
}

void WizardSheet::CancelToClose()
{
    m_cancel->SetLabel("Close");
    Layout();
}

int WizardSheet::IndexOfTemplate(int templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[std::size_t(i)]->GetTemplateId() == templateId)
            return i;
    return -1;
}

void WizardSheet::GoTo(int target, int step)
{
    if (target == SheetPage::kStayOnPage)
        return;
    // From page 0 a default Back gives -1, and an unknown template id gives -1 as well;
    // SetActivePage refuses both and the shown page stays.
    const int index = target == SheetPage::kDefaultPage ? m_active + step : IndexOfTemplate(target);
    SetActivePage(index);
}

void WizardSheet::PressBack()
{
    SheetPage* page = GetActivePage();
    if (!page || !(m_flags & kBack))
        return;
    // Back does not call OnKillActive, so a value out of range does not hold the user on the page.
    GoTo(page->OnWizardBack(), -1);
}

void WizardSheet::PressNext()
{
    SheetPage* page = GetActivePage();
    // OnKillActive comes last, so the page is not asked to confirm its values when the flags
    // already rule Next out.
    if (!page || !(m_flags & kNext) || (m_flags & (kFinish | kDisabledFinish)) || !page->OnKillActive())
        return;
    GoTo(page->OnWizardNext(), +1);
}

void WizardSheet::PressFinish()
{
    SheetPage* page = GetActivePage();
    if (!page || !(m_flags & kFinish) || !page->OnKillActive())
        return;
    if (page->OnWizardFinish())
        EndModal(wxID_OK);
}
