#pragma once
// The "Text" page: the font of the selected text (a list of the program's faces, with a
// sample of the highlighted face while the list is dropped down), its string (several
// lines, shown in the chosen face), its justification, and the character picker that
// inserts characters the keyboard does not offer.
#include "properties/StringPropertyPage.h"

#include <wx/font.h>

#include <cstddef>

class CCharacterGridWnd;
class CFontComboBox;
class CFontData;
class CFontDataList;
class CFontSampleWnd;
class CImageButton;
class CTextEdit;
class wxCommandEvent;
class wxTextCtrl;

class TextPropertyPage : public StringPropertyPage {
    wxDECLARE_CLASS(TextPropertyPage);

public:
    static constexpr int kTemplateId = 2001;
    enum : int {
        kFontLabelId = 100,
        kFontId = 101,
        kTextLabelId = 102,
        kTextId = 103,
        kCharacterSelectId = 105,
        kJustifyLeftId = 140,
        kJustifyCenterId = 141,
        kJustifyRightId = 142,
        kPickerId = 199,
    };
    // The picture buttons' size, and the heights of the edit box's font and of the sample.
    static constexpr int kButtonWidth = 24;
    static constexpr int kButtonHeight = 22;
    static constexpr int kDisplayFontHeight = 20;
    static constexpr int kSampleHeight = 56;
    static constexpr int kPickerWidth = 200;

    // The most characters a text may hold. Each character becomes a solid letter of
    // some tens of kilobytes in memory, so a long document pasted into the box would
    // otherwise take the machine's memory; this is as much as the older system's text
    // box held.
    static constexpr std::size_t kLongestText = 32767;
    // Whether a text of `length` characters is longer than kLongestText; when it is,
    // says so at `field` (which may be null).
    static bool RefuseLongText(wxTextCtrl* field, std::size_t length);

    TextPropertyPage();
    ~TextPropertyPage() override;

    int ClearControls() override;
    // Writes the page into the text. An empty text, or one longer than kLongestText, is
    // refused with a message and the text keeps its string; the rest is written.
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // Writes the string and the justification into the working copy; the modified flag
    // stays.
    void OnOK() override;

    // The program's faces (not owned); the font box shows them.
    void SetFontList(CFontDataList* list);

    // Opens the character picker beside the text box, or closes it when it is open.
    void ToggleCharacterPicker();
    // Inserts a picked code after the text box's selection end and closes the picker.
    void InsertCharacter(int code);
    // Opens and closes the sample of the font box's highlighted face (the box's drop-down
    // and close-up).
    void OpenFontSample();
    void CloseFontSample();
    // Places the sample one pixel below the dropped list.
    void PlaceFontSample();

    CFontComboBox* GetFontBox() const { return m_fontBox; }
    wxTextCtrl* GetTextBox() const;
    CCharacterGridWnd* GetCharacterPicker() const { return m_picker; }
    CFontSampleWnd* GetFontSample() const { return m_sample; }
    CImageButton* GetButton(int id) const;
    int GetJustification() const { return m_justification; }
    // The font the text box shows its string in; invalid while it has the default.
    const wxFont& GetDisplayFont() const { return m_displayFont; }

protected:
    std::string LayoutTitle() const override { return "Text"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void FillFontBox();
    // Shows the text box's string in this face (the default font when the face cannot
    // be made) and regrids the open picker in it.
    void ShowFace(CFontData* face);
    void CheckJustification(int justification);
    void CloseCharacterPicker();

    void OnFontChanged(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnPickerNotify(wxCommandEvent& event);

    CFontComboBox* m_fontBox = nullptr;
    CTextEdit* m_textBox = nullptr;
    CImageButton* m_justify[3] = {};
    CImageButton* m_characterSelect = nullptr;
    int m_justification = 0;
    CFontDataList* m_fontList = nullptr;
    wxFont m_displayFont;
    CCharacterGridWnd* m_picker = nullptr;
    CFontSampleWnd* m_sample = nullptr;
};
