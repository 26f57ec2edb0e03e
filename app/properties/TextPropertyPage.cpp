/*
 * Edits the words, font and justification of the attached text and runs two popup windows, a
 * character picker and a font sample. A picked font and typed words enter the shared working copy
 * at once, while the justification waits in m_justification until OnOK. CommitToObject then copies
 * the working copy into the attached text. Filling the font list needs both the controls and a
 * font list, so OnInitDialog and SetFontList each call FillFontBox. While kLoading is set, changes
 * to the text box are not taken as edits.
 */
#include "properties/TextPropertyPage.h"

#include "properties/TextPageControls.h"
#include "controls/CCharacterGridWnd.h"
#include "controls/CFontComboBox.h"
#include "controls/CImageButton.h"
#include "controls/CTextEdit.h"
#include "controls/ControlNotify.h"
#include "controls/FaceFont.h"
#include "controls/FieldMessage.h"
#include "font/CFontDataList.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "controls/CFontSampleWnd.h"
#include "text/CTextObject.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(TextPropertyPage, StringPropertyPage);

using textpage::DialogRect;

namespace {

constexpr unsigned kEmptyTextNotAllowed = 502;
// The picture buttons' kind: a toggle, checked and unchecked by the page.
constexpr long kToggleButton = 9;

// The position is the justification value: 0 left, 1 center, 2 right. m_justify uses the same
// order.
const int kJustifyIds[3] = {TextPropertyPage::kJustifyLeftId, TextPropertyPage::kJustifyCenterId,
                            TextPropertyPage::kJustifyRightId};

} // namespace

TextPropertyPage::TextPropertyPage() : StringPropertyPage(kTemplateId, 0) {}

TextPropertyPage::~TextPropertyPage()
{
    if (!ControlsExist())
        return;
    // The font box is told to forget the sample before that window is destroyed, so it is not left
    // with a pointer to it.
    if (m_fontBox)
        m_fontBox->SetSampleWnd(nullptr);
    if (m_sample)
        m_sample->Destroy();
    if (m_picker)
        m_picker->Destroy();
    delete m_textBox;
}

wxTextCtrl* TextPropertyPage::GetTextBox() const
{
    return m_textBox ? m_textBox->GetEdit() : nullptr;
}

// Returns null for an id that belongs to none of the four picture buttons.
CImageButton* TextPropertyPage::GetButton(int id) const
{
    for (int i = 0; i < 3; ++i) {
        if (kJustifyIds[i] == id)
            return m_justify[i];
    }
    return id == kCharacterSelectId ? m_characterSelect : nullptr;
}

// Lays out only the font list and the text box. The picture buttons are placed in OnInitDialog, in
// pixels, from the text box's actual rectangle.
void TextPropertyPage::CreateLayout()
{
    const auto at = [this](int x, int y, int w, int h) { return DialogRect(this, x, y, w, h); };
    const wxRect fontLabel = at(6, 4, 80, 9);
    new wxStaticText(this, kFontLabelId, "Font", fontLabel.GetPosition(), fontLabel.GetSize());
    // The owner-drawn font list takes this item's place.
    const wxRect font = at(6, 13, 188, 14);
    new wxChoice(this, kFontId, font.GetPosition(), font.GetSize());
    const wxRect textLabel = at(6, 30, 80, 9);
    new wxStaticText(this, kTextLabelId, "Edit Text", textLabel.GetPosition(), textLabel.GetSize());
    const wxRect text = at(6, 39, 188, 34);
    new wxTextCtrl(this, kTextId, "", text.GetPosition(), text.GetSize(), wxTE_MULTILINE);
    SetSize(ConvertDialogToPixels(wxSize(200, 98)));
}

void TextPropertyPage::OnInitDialog()
{
    m_textBox = new CTextEdit(this, kTextId, 0);
    m_fontBox = new CFontComboBox(this, kFontId);
    // The buttons stand in a row 5 pixels below the text box, right-aligned with it.
    const wxRect text = FindWindow(kTextId)->GetRect();
    // GetBottom is the last pixel row inside the box: if that is 109, the first row below is 110
    // and the buttons start at 115.
    const int top = text.GetBottom() + 1 + 5;
    int right = text.GetRight() + 1;
    const char* const captions[3] = {"JUSTIFYLEFT", "JUSTIFYCENTER", "JUSTIFYRIGHT"};
    // Runs from right to left, moving the right edge by one button each time, so the buttons read
    // left, center, right on the page.
    for (int i = 2; i >= 0; --i) {
        m_justify[i] = new CImageButton;
        m_justify[i]->Create(captions[i], kToggleButton, wxRect(right - kButtonWidth, top, kButtonWidth, kButtonHeight),
                             this, kJustifyIds[i]);
        m_justify[i]->AutoLoad();
        right -= kButtonWidth;
    }
    m_characterSelect = new CImageButton;
    // Stands 28 pixels to the left of the justification buttons; after the loop, right is the left
    // edge of that group.
    m_characterSelect->Create("CHARACTERSEL", kToggleButton,
                              wxRect(right - 28 - kButtonWidth, top, kButtonWidth, kButtonHeight), this,
                              kCharacterSelectId);
    m_characterSelect->AutoLoad();

    if (m_fontBox->GetHandle()) {
        m_fontBox->Bind(wxEVT_COMBOBOX, &TextPropertyPage::OnFontChanged, this);
        m_fontBox->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { OpenFontSample(); });
        m_fontBox->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent&) { CloseFontSample(); });
    }
    Bind(wxEVT_TEXT, &TextPropertyPage::OnTextChanged, this, kTextId);
    // Bound without an id; OnButton tells the buttons apart.
    Bind(wxEVT_BUTTON, &TextPropertyPage::OnButton, this);
    Bind(KV_EVT_COMMAND, &TextPropertyPage::OnPickerNotify, this, kPickerId);
    // Must be set before FillFontBox, which returns at once without it.
    m_pageFlags |= kControlsExist;
    FillFontBox();
}

// May be called before or after the controls exist. The page keeps the pointer and does not delete
// the list, so the list must stay alive while the page uses it.
void TextPropertyPage::SetFontList(CFontDataList* list)
{
    m_fontList = list;
    FillFontBox();
}

void TextPropertyPage::FillFontBox()
{
    if (!ControlsExist() || !m_fontBox->GetHandle())
        return;
    // Emptied even when there is no list, so that no faces of a former list remain.
    m_fontBox->Clear();
    if (!m_fontList)
        return;
    for (POSITION pos = m_fontList->GetHeadPosition(); pos;)
        m_fontBox->AddFace(m_fontList->GetNext(pos));
    CTextObject& text = WorkingText();
    int index = m_fontBox->FindFace(text.GetFontData());
    // A text without a face takes the system's plain sans face (never merely the first
    // in the list, which may be a face of symbols). A face this machine lacks (a document
    // made elsewhere) stays the text's face, shown as no selection, until the user picks
    // another: an Apply of other edits must not swap the document's font.
    if (!text.GetFontData() && m_fontBox->GetCount() > 0) {
        CFontData* face = m_fontList->GetDefaultFace();
        index = m_fontBox->FindFace(face);
        // When the default face is not in the box, the first entry is taken after all, so the text
        // does get a face.
        if (index < 0)
            index = 0;
        // Stored in the working copy without marking the page modified, since the user has changed
        // nothing.
        text.SetFontData(m_fontBox->GetFace(index));
    }
    m_fontBox->SetSelection(index);
}

int TextPropertyPage::LoadControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    EnableControls(true);
    const CTextObject& text = WorkingText();
    if (m_fontBox->GetHandle())
        m_fontBox->SetSelection(m_fontBox->FindFace(text.GetFontData()));
    ShowFace(text.GetFontData());
    if (wxTextCtrl* box = GetTextBox()) {
        // ChangeValue raises no text event, so loading does not pass through OnTextChanged.
        box->ChangeValue(wxString::FromUTF8(text.GetName()));
        box->SetFocus();
    }
    // The pending choice starts from the text's own justification, so an OnOK without a click
    // writes back the same value.
    m_justification = text.GetJustification();
    CheckJustification(m_justification);
    m_pageFlags &= ~kLoading;
    return 1;
}

// Clears the controls but not the working copy, whose settings a newly created text starts from.
int TextPropertyPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    if (wxTextCtrl* box = GetTextBox())
        box->ChangeValue(wxString());
    if (m_fontBox->GetHandle())
        m_fontBox->SetSelection(wxNOT_FOUND);
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    return 1;
}

int TextPropertyPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    for (int id : {kFontLabelId, kTextLabelId, kFontId, kTextId})
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
    for (CImageButton* button : {m_justify[0], m_justify[1], m_justify[2], m_characterSelect})
        button->Enable(enable);
    return 1;
}

// The font is not written here, because OnFontChanged and FillFontBox have already put it into the
// working copy.
void TextPropertyPage::OnOK()
{
    if (!CanEdit())
        return;
    CTextObject& text = WorkingText();
    if (wxTextCtrl* box = GetTextBox())
        text.SetName(box->GetValue().utf8_string());
    text.SetJustification(m_justification);
}

// Returns true when the text is refused, after telling the user at the field. A text of exactly
// kLongestText characters is accepted.
bool TextPropertyPage::RefuseLongText(wxTextCtrl* field, std::size_t length)
{
    if (length <= kLongestText)
        return false;
    TellAtField(field, "The text may hold at most " + std::to_string(kLongestText) + " characters; it holds " +
                           std::to_string(length) + ".");
    return true;
}

int TextPropertyPage::CommitToObject()
{
    CTextObject* target = AttachedText();
    if (!CanEdit() || !target)
        return 0;
    const CTextObject& text = WorkingText();
    target->SetFontData(text.GetFontData());
    // Counts characters rather than the bytes of the UTF-8 name: "é" takes two bytes there but
    // counts as one.
    const std::size_t length = wxString::FromUTF8(text.GetName()).length();
    // An empty or overlong name is reported and the attached text keeps its former one. The font
    // and justification are committed all the same.
    if (text.GetName().empty())
        AppMessageBoxId(kEmptyTextNotAllowed, wxOK | wxICON_INFORMATION, this);
    else if (RefuseLongText(GetTextBox(), length)) {
    } else
        target->SetName(text.GetName());
    // The lines are laid out again by the new justification at once (the rebuild after
    // the commit), not only at the next change that happens to rebuild the text.
    if (target->GetJustification() != text.GetJustification()) {
        // Invalidated only when the value differs, so an Apply that leaves the justification alone
        // does not force a new layout from here.
        target->SetJustification(text.GetJustification());
        target->SetGeometryInvalid();
    }
    SetModified(false);
    return 1;
}

void TextPropertyPage::ShowFace(CFontData* face)
{
    // Reset first, so that no face, or one without a display font, leaves the box in the page's
    // own font rather than in the previous face.
    m_displayFont = wxFont();
    if (face && face->CreateDisplayFont(kDisplayFontHeight))
        m_displayFont = FaceFont(*face, kDisplayFontHeight);
    if (wxTextCtrl* box = GetTextBox()) {
        // A multi-line box takes a new font by writing its text again, which would move
        // the caret to the end and report a change: the selection is kept.
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        // The flags are saved and put back whole because LoadControls calls this with kLoading
        // already set; simply clearing the flag would end its loading too early.
        const std::uint32_t flags = m_pageFlags;
        m_pageFlags |= kLoading;
        box->SetFont(m_displayFont.IsOk() ? m_displayFont : GetFont());
        m_pageFlags = flags;
        box->SetSelection(from, to);
    }
    // An open picker follows the new face, so its characters match the text box.
    if (m_picker)
        m_picker->SetFont(face);
}

// Exactly one button is checked for 0, 1 or 2; any other value leaves all three unchecked.
void TextPropertyPage::CheckJustification(int justification)
{
    for (int i = 0; i < 3; ++i)
        m_justify[i]->SetCheck(i == justification ? 1 : 0);
}

void TextPropertyPage::OnFontChanged(wxCommandEvent&)
{
    if (!IsTextAttached())
        return;
    CFontData* face = m_fontBox->GetFace(m_fontBox->GetSelection());
    // Stored at once, so a commit finds the new face without OnOK having to read the list.
    WorkingText().SetFontData(face);
    ShowFace(face);
    SetModified(true);
}

// Keeps the working copy's name in step with typing, which is where OpenFontSample takes its
// sample text from.
void TextPropertyPage::OnTextChanged(wxCommandEvent&)
{
    if (!IsTextAttached() || IsLoading())
        return;
    if (wxTextCtrl* box = GetTextBox())
        WorkingText().SetName(box->GetValue().utf8_string());
    SetModified(true);
}

void TextPropertyPage::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    for (int i = 0; i < 3; ++i) {
        if (id == kJustifyIds[i]) {
            m_justification = i;
            // All three states are set anew, so clicking the button that is already checked leaves
            // it checked.
            CheckJustification(i);
            SetModified(true);
            return;
        }
    }
    if (id == kCharacterSelectId) {
        ToggleCharacterPicker();
        return;
    }
    // Clicks from buttons this page does not know go on to other handlers.
    event.Skip();
}

// Opens the picker, or closes it if it is open. The character button's check mark is set to match
// on each of these paths.
void TextPropertyPage::ToggleCharacterPicker()
{
    if (!CanEdit())
        return;
    if (m_picker) {
        CloseCharacterPicker();
        return;
    }
    wxTextCtrl* box = GetTextBox();
    if (!box)
        return;
    const wxRect text = box->GetScreenRect();
    m_picker = new CCharacterGridWnd;
    // In screen coordinates: the picker sits left of the text box with two pixels between them,
    // level with its top and three times as high.
    const wxRect rect(text.GetLeft() - 2 - kPickerWidth, text.GetTop(), kPickerWidth, 3 * text.height);
    if (!m_picker->Create(0, rect, this, kPickerId)) {
        // After a failed creation the pointer is cleared too, so the next click tries again
        // instead of closing a window that never opened.
        m_picker->Destroy();
        m_picker = nullptr;
        m_characterSelect->SetCheck(0);
        return;
    }
    m_picker->SetFont(WorkingText().GetFontData());
    m_characterSelect->SetCheck(1);
}

void TextPropertyPage::CloseCharacterPicker()
{
    if (m_picker) {
        // Deleted once its own handling (a pick, a loss of focus) has ended.
        m_picker->Destroy();
        // Cleared at once although the window may live a little longer, so that later calls treat
        // the picker as closed.
        m_picker = nullptr;
    }
    m_characterSelect->SetCheck(0);
}

// Puts the character after the selection and replaces nothing: with "bc" selected in "abcd",
// picking X gives "abcXd" and "bc" stays selected. With no selection it goes in at the caret.
void TextPropertyPage::InsertCharacter(int code)
{
    wxTextCtrl* box = GetTextBox();
    if (!box || !CanEdit())
        return;
    long start = 0, end = 0;
    box->GetSelection(&start, &end);
    const wxString value = box->GetValue();
    const wxString inserted = value.Left(static_cast<size_t>(end)) +
                              wxString::FromUTF8(CCharacterGridWnd::CharacterText(code)) +
                              value.Mid(static_cast<size_t>(end));
    box->ChangeValue(inserted);
    box->SetFocus();
    box->SetSelection(start, end);
    box->ShowPosition(end);
    // ChangeValue raises no text event, so the name and the modified flag are set here instead of
    // by OnTextChanged.
    WorkingText().SetName(inserted.utf8_string());
    SetModified(true);
    CloseCharacterPicker();
}

// The event's integer says what happened in the picker. A pick is ignored once m_picker has been
// cleared, as the window may still report before it is deleted.
void TextPropertyPage::OnPickerNotify(wxCommandEvent& event)
{
    if (event.GetInt() == CCharacterGridWnd::kPicked) {
        if (m_picker)
            InsertCharacter(m_picker->GetSelectedCharacter());
    } else if (event.GetInt() == CCharacterGridWnd::kCloseRequest) {
        CloseCharacterPicker();
    }
}

void TextPropertyPage::OpenFontSample()
{
    // Any earlier sample goes first, so there is at most one at a time.
    CloseFontSample();
    if (!m_fontBox || !m_fontBox->GetHandle())
        return;
    m_sample = new CFontSampleWnd;
    // Only the size counts here, as wide as the font box; PlaceFontSample sets the position before
    // the window is shown.
    if (!m_sample->Create(0, wxRect(0, 0, m_fontBox->GetSize().x, kSampleHeight), this)) {
        m_sample->Destroy();
        m_sample = nullptr;
        return;
    }
    m_sample->SetSampleText(WorkingText().GetName());
    PlaceFontSample();
    m_sample->Show();
    m_fontBox->SetSampleWnd(m_sample);
    // The list takes its final place as it opens: the sample follows it then.
    CallAfter([this] { PlaceFontSample(); });
}

void TextPropertyPage::PlaceFontSample()
{
    // The placement queued by OpenFontSample can run after the list has closed again; the sample
    // is then gone and there is nothing to place.
    if (!m_sample || !m_fontBox)
        return;
    // One pixel below the dropped list, at its left edge.
    wxWindow* popup = m_fontBox->GetPopupWindow();
    // Until the dropped list is on screen, the font box's own rectangle stands in for it.
    const wxRect list = popup && popup->IsShown() ? popup->GetScreenRect() : m_fontBox->GetScreenRect();
    m_sample->Move(list.GetLeft(), list.GetBottom() + 1 + 1);
    m_sample->Raise();
}

// Can be called with no sample open. The font box drops its pointer first, then the window is
// hidden so that it disappears even if its deletion comes later.
void TextPropertyPage::CloseFontSample()
{
    if (m_fontBox)
        m_fontBox->SetSampleWnd(nullptr);
    if (m_sample) {
        m_sample->Hide();
        m_sample->Destroy();
        m_sample = nullptr;
    }
}
