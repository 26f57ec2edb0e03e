/*
 * Lets the user pick one path and keeps the choice as a plain pointer, which starts as the
 * caller's path and moves to a library path when a row is selected. InitDialog loads the library
 * if needed, fills the list and selects a row, in that order. Row numbers serve as positions in
 * the library, so the list must keep the library's order and length. The pointer changes as soon
 * as a row is selected and Cancel does not restore it, so a caller should read it only after OK.
 */
#include "properties/CSelectPathDlg.h"

#include "dialogs/DialogHelp.h"
#include "controls/CPickListBox.h"
#include "paths/CPathPreviewWnd.h"
#include "program/ApplicationServices.h"
#include "program/ProgramGlobals.h"

#include "path/CBezierPath.h"
#include "path/CPath.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <cctype>
#include <string>

namespace {

// Gives null for a null path and for a path of another type, and the preview is then handed null.
CBezierPath* AsBezier(CPath* path)
{
    return dynamic_cast<CBezierPath*>(path);
}

// Works byte by byte, so a UTF-8 letter of several bytes is not folded as one character. The cast
// to unsigned char is needed because tolower is undefined for negative values.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

CSelectPathDlg::CSelectPathDlg(CPath* path, wxWindow* parent)
    : wxDialog(parent, kTemplateId, "Select Path", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_selectedPath(path)
{
    const auto at = [this](int x, int y, int w, int h) {
        return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
    };
    const auto place = [](wxWindow* window, const wxRect& r) { window->SetSize(r); };
    place(new wxStaticText(this, kInstalledLabelId, "Installed Paths"), at(14, 16, 120, 8));
    place(new wxListBox(this, kListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE), at(14, 27, 120, 124));
    place(new wxStaticText(this, kPreviewLabelId, "Preview"), at(153, 15, 120, 10));
    place(new wxButton(this, kPlaceholderId, ""), at(153, 27, 110, 94));
    auto* ok = new wxButton(this, wxID_OK, "OK");
    place(ok, at(151, 138, 50, 14));
    ok->SetDefault();
    place(new wxButton(this, wxID_CANCEL, "Cancel"), at(209, 137, 50, 14));
    SetClientSize(ConvertDialogToPixels(wxSize(280, 165)));
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangePaths(); }, kListId);
    BindDialogHelp(this);
}

CSelectPathDlg::~CSelectPathDlg()
{
    // The preview is a child window of the dialog and goes with it; only the wrapper around the
    // list is deleted by hand.
    delete m_list;
}

void CSelectPathDlg::InitDialog()
{
    if (m_created)
        return;
    m_list = new CPickListBox(this, kListId, 0, 0);
    // The preview takes the placeholder's place as a square as wide as it.
    if (wxWindow* placeholder = FindWindow(kPlaceholderId)) {
        const wxRect area = placeholder->GetRect();
        placeholder->Hide();
        m_preview = new CPathPreviewWnd;
        if (m_preview->Create(this, kPreviewId, wxRect(area.x, area.y, area.width, area.width))) {
            // All three parts scale with the width, so the direction of view is the same at any
            // size: a width of 300 gives (300, -300, 300).
            const double w = m_preview->GetClientSize().x;
            m_preview->SetViewVector(CVector(w, -w, w));
        }
    }
    if (g_pathLibrary.IsEmpty())
        TheApplication().LoadPaths();
    FillPathList();
    SelectCurrentPath();
    // OK takes the keys from the start: with no control focused, Esc and Return reached
    // nothing and the dialog could be left only with the mouse. (The list is not
    // focused: focusing it selects its first row, which would replace a path that is
    // not in the library.)
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();
    m_created = true;
}

void CSelectPathDlg::FillPathList()
{
    wxListBox* list = m_list->GetList();
    list->Clear();
    // GetNext returns the path at pos and moves pos on, to null after the last one, which ends the
    // loop.
    for (POSITION pos = g_pathLibrary.GetHeadPosition(); pos;)
        list->Append(wxString::FromUTF8(g_pathLibrary.GetNext(pos)->GetName()));
}

int CSelectPathDlg::SelectCurrentPath()
{
    wxListBox* list = m_list->GetList();
    const int count = static_cast<int>(list->GetCount());
    int index = -1;
    if (m_selectedPath) {
        // Finding the name at position 0 is a prefix test: "Circle" matches a row "circle 2". The
        // first match wins, and an empty name matches the first row.
        const std::string name = LowerCase(m_selectedPath->GetName());
        for (int i = 0; i < count && index < 0; ++i)
            if (LowerCase(list->GetString(i).ToStdString(wxConvUTF8)).rfind(name, 0) == 0)
                index = i;
        if (index < 0) {
            list->SetSelection(wxNOT_FOUND);
            // Setting the selection from code raises no list event, so the handler is called
            // directly. With no row selected it keeps the caller's path and previews that.
            OnSelChangePaths();
            return 0;
        }
    }
    if (index >= count)
        index = count - 1;
    // Reached with -1 only when there is no current path. An empty list keeps -1 and nothing is
    // selected.
    if (index < 0 && count > 0)
        index = 0;
    if (index >= 0)
        list->SetSelection(index);
    // On a match this also replaces the caller's path with the library path of that row, even if
    // the user never touches the list.
    OnSelChangePaths();
    return 1;
}

void CSelectPathDlg::OnSelChangePaths()
{
    const int selection = m_list ? m_list->GetList()->GetSelection() : wxNOT_FOUND;
    m_selectedIndex = selection == wxNOT_FOUND ? -1 : selection;
    if (m_selectedIndex < 0) {
        if (m_preview)
            m_preview->SetPath(AsBezier(m_selectedPath));
    } else if (!g_pathLibrary.IsEmpty()) {
        // The row number is used as the index into the library, which holds only while
        // FillPathList's order is unchanged.
        POSITION pos = g_pathLibrary.FindIndex(m_selectedIndex);
        if (pos)
            m_selectedPath = g_pathLibrary.GetAt(pos);
    } else {
        m_selectedIndex = -1;
    }
    if (m_selectedIndex >= 0 && m_selectedIndex < static_cast<int>(g_pathLibrary.GetCount()) && m_preview)
        m_preview->SetPath(AsBezier(m_selectedPath));
}
