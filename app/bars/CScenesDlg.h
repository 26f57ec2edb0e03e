#pragma once
// The "Scenes" dialog: saves the camera's current view under a name, restores a named
// view or deletes one. Named views live in the scene's saved-view list.
#include <wx/dialog.h>

class CCameraObject;
class wxComboBox;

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

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxComboBox* m_name = nullptr;
};
