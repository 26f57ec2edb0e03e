/*
 * Lets one wizard page step through the template objects of the document's scene. Becoming active
 * collects the objects and shows the first; Back and Next store the field's text and move the
 * index, but keep the wizard on this page. The index, the count and the shown object change
 * together in that cycle, and the text must be stored before another object is shown. Geometry is
 * left alone until Finish, which rebuilds the objects once all names are in place.
 */
#include "shell/CTemplateQueryPage.h"

#include "properties/TextPropertyPage.h"
#include "controls/CImagePreviewButton.h"
#include "controls/CTextEdit.h"
#include "document/CKorvaneDoc.h"
#include "font/CFontData.h"
#include "image/CMipmapImage.h"
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"
#include "scene/SceneTemplate.h"
#include "shell/NewFileWizard.h"
#include "text/CTextObject.h"

#include "fonts/Font.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CTemplateQueryPage::CTemplateQueryPage(wxWindow* parent, CKorvaneDoc* document, NewFileWizard* sheet, int newImage)
    : SheetPage(parent, IDD, "New File Wizard")
    , m_document(document)
    , m_sheet(sheet)
    , m_newImage(newImage)
{
    auto* intro = new wxStaticText(this, wxID_ANY, "Type the text for each part of the template.");
    auto* preview = new wxWindow(this, IDC_PREVIEW, wxDefaultPosition, FromDIP(wxSize(204, 204)));
    // With this style the Tab key reaches the field as a character instead of moving the focus.
    auto* text = new wxTextCtrl(this, IDC_TEXT, "", wxDefaultPosition, FromDIP(wxSize(420, 60)),
                                wxTE_PROCESS_TAB);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(intro, 0, wxALL, 6);
    all->Add(preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 6);
    all->Add(text, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(all);
    m_preview = new CImagePreviewButton(this, IDC_PREVIEW);
    m_text = new CTextEdit(this, IDC_TEXT, 1);
}

CTemplateQueryPage::~CTemplateQueryPage()
{
    delete m_preview;
    delete m_text;
}

void CTemplateQueryPage::OnSetActive()
{
    // The page is reached from the template page after a template was loaded: the
    // objects of any template shown before belong to a scene that is gone, so the list
    // is taken anew each time.
    SceneTemplate* entry = m_sheet->GetSelectedTemplate();
    m_preview->SetImageData(entry ? entry->GetPreview() : nullptr);
    if (entry && entry->GetPreview()) {
        // The preview sized to the picture plus 4 each way, centred in its place.
        const CMipmapImage* picture = entry->GetPreview();
        wxWindow* box = FindWindow(IDC_PREVIEW);
        const wxSize size(int(picture->GetWidth()) + 4, int(picture->GetHeight()) + 4);
        // The sizer works from the minimum size, so Layout would not keep the new size without
        // this. A picture of 200 by 200 gives a box of 204 by 204.
        box->SetMinSize(size);
        box->SetSize(size);
        Layout();
    }
    m_objects.RemoveAll();
    m_count = m_document->GetScene()->GetTemplateDescendentList(&m_objects);
    ShowObject(0);
}

// An index without an object, as with an empty list, leaves no shown object and the field
// untouched; the buttons are still set.
void CTemplateQueryPage::ShowObject(int index)
{
    m_index = index;
    m_shown = nullptr;
    POSITION pos = m_objects.FindIndex(index);
    if (pos)
        m_shown = m_objects.GetAt(pos);
    wxTextCtrl* field = m_text->GetEdit();
    if (m_shown && field) {
        // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look
        // like typing.
        field->ChangeValue(wxString::FromUTF8(m_shown->GetName()));
        // Cleared first, so an object without a usable font falls back to the page's font and not
        // to that of the object shown before.
        m_displayFont.reset();
        if (auto* text = dynamic_cast<CTextObject*>(m_shown); text && text->GetFontData()) {
            if (std::unique_ptr<platform::Font> font = text->GetFontData()->CreateDisplayFont(kDisplayFontPoints)) {
                const platform::LOGFONTA& log = font->LogFont();
                // Only face, weight and slant are taken over, at a fixed size for reading: a
                // weight of 700 shows bold, 400 does not.
                m_displayFont = std::make_unique<wxFont>(wxFontInfo(kDisplayFontPoints)
                                                              .FaceName(log.lfFaceName)
                                                              .Bold(log.lfWeight >= 600)
                                                              .Italic(log.lfItalic != 0));
            }
        }
        field->SetFont(m_displayFont ? *m_displayFont : GetFont());
        field->SetFocus();
        field->SelectAll();
    }
    // With three objects the first gets Next, the second Back and Next, the third Back and Finish.
    // A single object, or none, gets Finish alone.
    int buttons = 0;
    if (m_count == 0)
        buttons = WizardSheet::kFinish;
    else if (index == m_count - 1)
        buttons = WizardSheet::kBack | WizardSheet::kFinish;
    else
        buttons = WizardSheet::kBack | WizardSheet::kNext;
    if (index == 0)
        buttons &= ~WizardSheet::kBack;
    m_sheet->SetWizardButtons(buttons);
}

// With no object shown there is nothing to store, which counts as success so that Finish still
// works.
bool CTemplateQueryPage::StoreText()
{
    wxTextCtrl* field = m_text->GetEdit();
    if (!m_shown || !field)
        return true;
    // As long a text as the Text page takes; a longer one is refused at the field before
    // any of its letters is built.
    if (TextPropertyPage::RefuseLongText(field, field->GetValue().length()))
        return false;
    // The object's name is its text: ShowObject reads it back from here when the user returns to
    // this object.
    m_shown->SetName(field->GetValue().utf8_string());
    return true;
}

// The result is the same whether the text was refused or stored; a refusal shows in the object not
// changing.
int CTemplateQueryPage::OnWizardBack()
{
    if (!StoreText())
        return kStayOnPage;
    if (m_index > 0)
        ShowObject(m_index - 1);
    return kStayOnPage;
}

int CTemplateQueryPage::OnWizardNext()
{
    if (!StoreText())
        return kStayOnPage;
    // With three objects, index 2 fails this test (3 < 3), so the last object stays shown.
    if (m_index + 1 < m_count)
        ShowObject(m_index + 1);
    return kStayOnPage;
}

// Only the shown object's text is still unsaved, since Back and Next stored the others. A refused
// text returns false before any geometry is rebuilt.
bool CTemplateQueryPage::OnWizardFinish()
{
    if (!StoreText())
        return false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        C3DObject* object = m_objects.GetNext(pos);
        auto* text = dynamic_cast<CTextObject*>(object);
        // The scale mark counts only for text objects; any other object is rebuilt the ordinary
        // way, marked or not.
        if (text && object->IsScaleTemplateObject())
            text->ScaleToFitOldDimensions();
        else
            object->ConstructObjectGeometry(nullptr);
    }
    return true;
}
