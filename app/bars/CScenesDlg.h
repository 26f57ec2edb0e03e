#pragma once
// The "Scenes" dialog: saves the camera's current view under a name, restores a named
// view or deletes one. Named views live in the scene's saved-view list.
//
// It also holds the help handler that the program's dialogs share: the help key (F1)
// or the title bar's help over a control asks the help for the pop-up of that control,
// numbered (0x8000 | the dialog's template id) << 16 | the control id. A dialog's window
// id is its template id.
#include <wx/dialog.h>

#include <functional>

class CCameraObject;
class wxComboBox;
class wxHelpEvent;

class CScenesDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 610;
    enum : int {
        kNameId = 1337,
        kAddId = 1112,
        kRestoreId = 1340,
        kDeleteId = 1335,
        kCloseId = 2,
    };

    explicit CScenesDlg(wxWindow* parent);

    // The camera whose views are edited, set before the dialog runs; may be none.
    CCameraObject* m_camera = nullptr;

    wxComboBox* GetNameBox() const { return m_name; }
    // Empties the list and adds the name of every saved view of the camera's scene.
    void FillList();

    // The shared help handler: the pop-up of the control the help event is for.
    static void OnHelpInfo(wxHelpEvent& event);
    // The help context of a dialog's control, as OnHelpInfo asks for it.
    using HelpContextOf = std::function<unsigned(int controlId)>;
    // Binds the help handler to a dialog; a dialog whose topics are numbered otherwise
    // gives its own numbering.
    static void BindHelp(wxWindow* dialog, HelpContextOf contextOf = {});
    // Makes a press of F1 in the dialog the help event of the focused control: GTK has
    // no help key of its own.
    static void BindHelpKey(wxWindow* dialog);

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxComboBox* m_name = nullptr;
};
