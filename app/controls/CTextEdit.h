#pragma once
// An edit field of a dialog taken over by the program (see CDialogControl.h).
#include "controls/CDialogControl.h"

#include <functional>

class wxKeyEvent;
class wxString;
class wxTextCtrl;

class CTextEdit : public CDialogControl {
public:
    CTextEdit(wxWindow* parent, int id, int tabFlag);

    // The edit field; none while unbound or when the item is no edit field.
    wxTextCtrl* GetEdit() const;

protected:
    // The keys a field that filters what is typed still takes as every edit field does:
    // Ctrl+A selects the whole text; Ctrl+V pastes only text that `accepts` takes in place
    // of the selection; the other Ctrl and Alt combinations (copy, cut, undo, the menus'
    // shortcuts), Return and Escape (the dialog's default and cancel buttons), Tab (the
    // dialog's focus, unless the field keeps Tab) and keys that type nothing go on to the
    // field and its dialog. True when the key was one of
    // them and is dealt with.
    bool HandleEditingKey(wxKeyEvent& event, const std::function<bool(const wxString&)>& accepts) const;
    // The text the field would hold with `inserted` in place of its selection.
    wxString TextWith(const wxString& inserted) const;
};
