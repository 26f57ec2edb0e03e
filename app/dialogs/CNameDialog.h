#pragma once
// A modal dialog that asks for one name, with a caption chosen by the caller. It takes
// any text, an empty one too: the caller decides what names it accepts.
#include <wx/dialog.h>

#include <string>

class CNameDialog : public wxDialog {
public:
    enum : int {
        IDD = 590,
        labelId = 100,
        nameId = 101,
    };

    // The caption is the string with this id when the id is above 0; otherwise the
    // dialog keeps its own caption, "Name".
    explicit CNameDialog(unsigned captionId, wxWindow* parent = nullptr);

    // The name: shown in the edit field when the dialog opens, and after OK what the
    // user entered there.
    std::string m_name;
    std::string m_caption;

    // The edit field's text and m_name: into the field when the dialog opens
    // (TransferDataToWindow), out of it when OK is pressed (TransferDataFromWindow).
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void DoDataExchange(bool saving);
    // Puts the name into the field and, when there is one, the caption on the window.
    void OnInitDialog(wxInitDialogEvent& event);
};
