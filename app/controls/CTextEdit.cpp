#include "controls/CTextEdit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

CTextEdit::CTextEdit(wxWindow* parent, int id, int tabFlag)
    : CDialogControl(parent, id, tabFlag)
{
}

wxTextCtrl* CTextEdit::GetEdit() const
{
    return dynamic_cast<wxTextCtrl*>(GetWindow());
}

wxString CTextEdit::TextWith(const wxString& inserted) const
{
    wxTextCtrl* edit = GetEdit();
    if (!edit)
        return inserted;
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    const wxString current = edit->GetValue();
    return current.Left(static_cast<size_t>(from)) + inserted + current.Mid(static_cast<size_t>(to));
}

namespace {

// The text on the clipboard; empty when it holds none.
wxString ClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

} // namespace

bool CTextEdit::HandleEditingKey(wxKeyEvent& event, const std::function<bool(const wxString&)>& accepts) const
{
    const int key = event.GetKeyCode();
    const wxChar typed = event.GetUnicodeKey();
    if (event.ControlDown() && !event.AltDown()) {
        // A Ctrl combination arrives as its control character (1 for Ctrl+A).
        if (key == WXK_CONTROL_A || key == 'A' || key == 'a') {
            if (wxTextCtrl* edit = GetEdit())
                edit->SelectAll();
            return true;
        }
        if (key == WXK_CONTROL_V || key == 'V' || key == 'v') {
            if (GetEdit() && accepts(TextWith(ClipboardText())))
                event.Skip();
            else
                wxBell();
            return true;
        }
        event.Skip();
        return true;
    }
    if (event.AltDown() || typed == WXK_NONE || typed == WXK_BACK || key == WXK_RETURN || key == WXK_NUMPAD_ENTER
        || key == WXK_ESCAPE) {
        event.Skip();
        return true;
    }
    if (key == WXK_TAB || key == WXK_NUMPAD_TAB) {
        // Tab and Shift+Tab move the dialog's focus: the toolkit does that only with a key
        // no handler kept. A field with the Tab flag has sent the key to its parent.
        if (!GetTabFlag())
            event.Skip();
        return true;
    }
    return false;
}
