/*
 * Builds the Path Editor form and runs the edit on m_copy, which the view rescales to its own
 * units while the frame is created. Button, menu and text events arrive at the dialog; it deals
 * with the names and OK itself and passes editor commands on to the frame. OnOK checks the name,
 * makes a second copy, turns that one back into path units and gives it to the keeper or, without
 * a keeper, to m_path. A keeper therefore has to be set before OK is pressed, and a refused OK can
 * simply be tried again.
 */
#include "paths/CBezierPathEditorDialog.h"

#include "dialogs/DialogHelp.h"
#include "controls/CTextEdit.h"
#include "path/CBezierPath.h"
#include "paths/CBezierPathEditorFrame.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "paths/PathEditorMenus.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "program/MenuCommandIds.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// The dialog's layout, in pixels of its client area.
const wxRect kEditorArea(8, 96, 444, 366);
// The editor area ends at x = 8 + 444 = 452 and y = 96 + 366 = 462, so this leaves 8 pixels to its
// right and 38 below. Change the two together.
const wxSize kClientSize(460, 500);

} // namespace

// A null path starts the edit from an empty one. The frame gets m_copy and not the path itself, so
// nothing done in the view reaches the caller's path before OK.
CBezierPathEditorDialog::CBezierPathEditorDialog(CBezierPath* path, int index, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Path Editor"), m_path(path),
      m_copy(std::make_unique<CBezierPath>(path ? *path : CBezierPath())), m_index(index)
{
    SetClientSize(kClientSize);
    auto* viewMenu = new wxButton(this, IDC_VIEW_MENU, "&View", wxPoint(4, 2), wxSize(64, 26), wxBORDER_NONE);
    new wxButton(this, IDC_EDIT_MENU, "&Edit", wxPoint(70, 2), wxSize(64, 26), wxBORDER_NONE);
    new wxStaticText(this, 1314, "Name", wxPoint(8, 40));
    new wxTextCtrl(this, IDC_NAME, "", wxPoint(110, 36), wxSize(220, -1));
    new wxStaticText(this, 1379, "Display Name", wxPoint(8, 70));
    new wxTextCtrl(this, IDC_DISPLAY_NAME, "", wxPoint(110, 66), wxSize(220, -1));
    auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(356, 34), wxSize(96, -1));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(356, 64), wxSize(96, -1));
    ok->SetDefault();
    new wxStaticBox(this, IDC_EDITOR_AREA, "", kEditorArea.GetPosition(), kEditorArea.GetSize());
    viewMenu->MoveBeforeInTabOrder(FindWindow(IDC_NAME));

    // The editor frame takes the group box's place.
    m_frame = new CBezierPathEditorFrame(m_copy.get());
    // Without a frame the dialog still opens with its name fields. That is why later uses of
    // m_frame test it for null first.
    if (!m_frame->Create(this, kFrameId, kEditorArea)) {
        m_frame->Destroy();
        m_frame = nullptr;
    }

    m_nameEdit = new CTextEdit(this, IDC_NAME, 0);
    m_displayNameEdit = new CTextEdit(this, IDC_DISPLAY_NAME, 0);
    if (!m_copy->GetName().empty())
        m_nameEdit->GetEdit()->ChangeValue(wxString::FromUTF8(m_copy->GetName()));
    if (!m_copy->GetDisplayName().empty())
        m_displayNameEdit->GetEdit()->ChangeValue(wxString::FromUTF8(m_copy->GetDisplayName()));
    // ChangeValue sends no wxEVT_TEXT and the handlers are bound only further down, so the
    // button's first state has to be set by hand here.
    UpdateOkButton();
    m_nameEdit->GetEdit()->SetFocus();

    Bind(wxEVT_TEXT, &CBezierPathEditorDialog::OnNameChanged, this, IDC_NAME);
    Bind(wxEVT_TEXT, &CBezierPathEditorDialog::OnNameChanged, this, IDC_DISPLAY_NAME);
    Bind(wxEVT_BUTTON, &CBezierPathEditorDialog::OnButton, this);
    // The editor's menus carry stand-in ids for its commands, which lie above wx's range.
    menuids::ForwardStandIns(this);
    // Both handlers cover the whole id range of the editor's commands, so a new command inside the
    // range needs no binding of its own.
    Bind(wxEVT_MENU, &CBezierPathEditorDialog::OnMenuCommand, this, kPathCommandFirst, kPathCommandLast);
    Bind(wxEVT_UPDATE_UI, &CBezierPathEditorDialog::OnMenuUpdate, this, kPathCommandFirst, kPathCommandLast);
    Bind(wxEVT_MENU_HIGHLIGHT, &CBezierPathEditorDialog::OnMenuHighlight, this);
    Bind(wxEVT_MENU_CLOSE, &CBezierPathEditorDialog::OnMenuClose, this);
    // The help key over a control pops up that control's topic.
    BindDialogHelp(this, [](int control) { return DialogHelpContext(IDD, control); });
}

// The body runs while m_copy still exists. Left to wx, the frame would be deleted as a child
// window in the base class destructor, after m_copy is gone, so it is deleted by hand here.
CBezierPathEditorDialog::~CBezierPathEditorDialog()
{
    delete m_nameEdit;
    delete m_displayNameEdit;
    // The frame and its view go before the working copy they edit.
    if (m_frame)
        delete m_frame;
}

wxButton* CBezierPathEditorDialog::GetOkButton() const
{
    return dynamic_cast<wxButton*>(FindWindow(wxID_OK));
}

// OK can be pressed only while both names have text. It runs once at construction and then on each
// change of either field.
void CBezierPathEditorDialog::UpdateOkButton()
{
    if (wxButton* ok = GetOkButton())
        ok->Enable(!m_nameEdit->GetEdit()->GetValue().empty() && !m_displayNameEdit->GetEdit()->GetValue().empty());
}

void CBezierPathEditorDialog::OnNameChanged(wxCommandEvent& event)
{
    UpdateOkButton();
    event.Skip();
}

// Works in three steps: check the name, finish a copy, hand the copy over. Each refusal returns
// before EndModal, so the dialog stays open.
bool CBezierPathEditorDialog::OnOK()
{
    const std::string name = m_nameEdit->GetEdit()->GetValue().utf8_string();
    // Shows the message, puts the focus back in the name field and gives false, so that a check
    // can refuse in a single return statement.
    auto refuse = [&](unsigned message) {
        AppMessageBoxId(message, wxOK | wxICON_INFORMATION, this);
        m_nameEdit->GetEdit()->SetFocus();
        return false;
    };
    if (name.empty())
        return refuse(IDS_PATH_NAME_REQUIRED);
    // The index counts along with the list, null entries included, so that it can be compared with
    // m_index. A path at index 2 may keep its own name, while the same name at index 0 or 1 is
    // refused. With m_index at -1 no entry is exempt.
    int index = 0;
    for (POSITION pos = g_pathLibrary.GetHeadPosition(); pos; ++index) {
        const CPath* other = g_pathLibrary.GetNext(pos);
        if (other && other->GetName() == name && index != m_index)
            return refuse(IDS_PATH_NAME_IN_USE);
    }
    // The working copy stays as the view shows it until the dialog ends, so that a path
    // the keeper refuses can be edited on.
    CBezierPath finished(*m_copy);
    finished.DeleteDeletedPointsFromList();
    finished.SetName(name);
    finished.SetDisplayName(m_displayNameEdit->GetEdit()->GetValue().utf8_string());
    if (m_frame)
        m_frame->ScaleToPathUnits(finished);
    // The keeper comes first: when one is set, m_path is not written here, even if it is not null.
    if (m_keeper) {
        if (!m_keeper(finished))
            return false;
    } else if (m_path) {
        *m_path = finished;
    }
    EndModal(wxID_OK);
    return true;
}

// OK and Cancel both pass through this override, Cancel by way of wxDialog's own button handling,
// so Point Properties is closed either way.
void CBezierPathEditorDialog::EndModal(int retCode)
{
    // Point Properties edits the working copy: it does not outlive the editing.
    if (CBezierPathEditorView* view = m_frame ? m_frame->GetView() : nullptr)
        if (CPointPropertiesDialog* properties = view->GetPointProperties())
            properties->OnCancel();
    wxDialog::EndModal(retCode);
}

// The OK event is not skipped: wxDialog's own handler would otherwise close the dialog even after
// OnOK had refused. Cancel falls to the default case and is left to wxDialog.
void CBezierPathEditorDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_OK:
        OnOK();
        break;
    case IDC_VIEW_MENU:
    case IDC_EDIT_MENU:
        PopupEditorMenu(event.GetId());
        break;
    default:
        event.Skip();
        break;
    }
}

// PopupMenu returns only when the menu has closed, so the unique_ptr keeps the menu alive for as
// long as it shows. It opens at the button's lower left corner: a button at (4, 2) that is 26 high
// puts it at (4, 28).
void CBezierPathEditorDialog::PopupEditorMenu(int button)
{
    std::unique_ptr<wxMenu> menu(button == IDC_VIEW_MENU ? CreatePathEditorViewMenu() : CreatePathEditorEditMenu());
    const wxWindow* strip = FindWindow(button);
    PopupMenu(menu.get(), strip->GetPosition() + wxPoint(0, strip->GetSize().y));
}

void CBezierPathEditorDialog::OnMenuCommand(wxCommandEvent& event)
{
    if (!m_frame || !m_frame->RouteCommand(event.GetId()))
        event.Skip();
}

void CBezierPathEditorDialog::OnMenuUpdate(wxUpdateUIEvent& event)
{
    if (!m_frame || !m_frame->RouteUpdate(event))
        event.Skip();
}

void CBezierPathEditorDialog::OnMenuHighlight(wxMenuEvent& event)
{
    if (m_frame)
        m_frame->ShowMessage(event.GetMenuId() > 0 ? CommandStatusText(menuids::CommandOf(event.GetMenuId())) : std::string());
}

void CBezierPathEditorDialog::OnMenuClose(wxMenuEvent& event)
{
    if (m_frame)
        m_frame->ShowMessage(std::string());
    event.Skip();
}
