#pragma once
// The "Path Editor" dialog: names a path and edits a working copy of it in the editor
// frame; only OK writes the result back into the path it was given (or hands it to a
// keeper that writes its file, the dialog staying open when that fails). GTK dialogs carry
// no menu bar, so the dialog's "&View" and "&Edit" menus hang from a strip of two flat
// buttons; their commands and update handlers go through the dialog, the frame and the
// view, and their help texts show in the frame's message pane.
#include <wx/dialog.h>

#include <functional>
#include <memory>

class CBezierPath;
class CBezierPathEditorFrame;
class CTextEdit;
class wxButton;

class CBezierPathEditorDialog : public wxDialog {
public:
    enum : int {
        IDD = 530,
        IDC_EDITOR_AREA = 1288,
        IDC_NAME = 1315,
        IDC_DISPLAY_NAME = 1378,
        IDC_VIEW_MENU = 1001,
        IDC_EDIT_MENU = 1002,
        kFrameId = 100,
    };

    // The path to edit (not owned) and its index in the path library, -1 for a path
    // that is not listed yet.
    CBezierPathEditorDialog(CBezierPath* path, int index, wxWindow* parent);
    ~CBezierPathEditorDialog() override;

    // Takes the finished path at OK in place of writing it into the path given: answers
    // whether it took it (its file was written). A refusal, which the keeper has told the
    // user about, leaves the dialog open with the edit, to be kept by another OK or
    // cancelled.
    using Keeper = std::function<bool(const CBezierPath& finished)>;
    void SetKeeper(Keeper keeper) { m_keeper = std::move(keeper); }

    // OK: checks the name, purges deleted points from a copy of the working copy, scales
    // it back into path units and keeps it. False, with the dialog left open and the
    // working copy as it was, when the name or the keeper refuses it.
    bool OnOK();
    // Ends the dialog and closes the view's Point Properties with it.
    void EndModal(int retCode) override;

    CBezierPathEditorFrame* GetFrame() const { return m_frame; }
    CBezierPath* GetWorkingCopy() const { return m_copy.get(); }
    wxButton* GetOkButton() const;

private:
    void OnNameChanged(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnMenuUpdate(wxUpdateUIEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void PopupEditorMenu(int button);
    void UpdateOkButton();

    CBezierPath* m_path = nullptr;
    std::unique_ptr<CBezierPath> m_copy;
    Keeper m_keeper;
    int m_index = -1;
    CBezierPathEditorFrame* m_frame = nullptr;
    CTextEdit* m_nameEdit = nullptr;
    CTextEdit* m_displayNameEdit = nullptr;
};
