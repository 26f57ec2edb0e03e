/*
 * Switches one bar between two sets of pages: view and background while no text is selected, and
 * text, styles, sizing and material while one is. Objects are attached to the page classes through
 * static calls, and the controls are then loaded from there. The bar keeps its own camera and text
 * pointers to know what it attached, and m_text also decides which pages show, whether changes can
 * be applied and which question is asked. Changes reach the scene through SceneApply.
 */
#include "properties/CommonPropertyBar.h"

#include "properties/BackgroundSettingsPage.h"
#include "properties/MaterialPropertyPage.h"
#include "properties/SceneApply.h"
#include "properties/SizingSettingsPage.h"
#include "properties/StylesPropertyPage.h"
#include "properties/TextPropertyPage.h"
#include "properties/ViewSettingsPage.h"
#include "scene/CCameraObject.h"
#include "dialogs/AppMessageBox.h"
#include "text/CTextObject.h"

#include <wx/button.h>

#include <cstring>

wxIMPLEMENT_CLASS(CommonPropertyBar, PropertyBar);

CommonPropertyBar::CommonPropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : PropertyBar(captionId, parent, firstPage)
{
    CreatePages();
}

// The attachments are static and so shared by every bar. Each is dropped only if it is still the
// object this bar attached, so another bar's object stays. The camera is asked for its scene here
// and must therefore still exist.
CommonPropertyBar::~CommonPropertyBar()
{
    // The working copies must not keep objects this bar attached.
    if (m_camera && ViewPropertyPage::AttachedCamera() == m_camera)
        ViewPropertyPage::DetachCamera();
    if (m_camera && ScenePropertyPage::AttachedScene() == m_camera->GetScene())
        ScenePropertyPage::DetachScene();
    if (m_text && StringPropertyPage::AttachedText() == m_text)
        StringPropertyPage::DetachText();
    // The pages go before the bar window, whose children their windows are.
    m_viewPage.reset();
    m_backgroundPage.reset();
    m_textPage.reset();
    m_stylesPage.reset();
    m_sizingPage.reset();
    m_materialPage.reset();
}

void CommonPropertyBar::CreatePages()
{
    m_stylesPage = std::make_unique<StylesPropertyPage>();
    m_textPage = std::make_unique<TextPropertyPage>();
    m_viewPage = std::make_unique<ViewSettingsPage>(0);
    m_sizingPage = std::make_unique<SizingSettingsPage>();
    m_backgroundPage = std::make_unique<BackgroundSettingsPage>();
    m_materialPage = std::make_unique<MaterialPropertyPage>();
    AddPage(m_viewPage.get());
    AddPage(m_backgroundPage.get());
    AddPage(m_textPage.get());
    AddPage(m_stylesPage.get());
    AddPage(m_sizingPage.get());
    AddPage(m_materialPage.get());
    // The bar starts with no text, so the four text pages are hidden. This must agree with m_text
    // being null, since AttachText and DetachText switch the pages only when that changes.
    HidePage(m_textPage.get());
    HidePage(m_stylesPage.get());
    HidePage(m_sizingPage.get());
    HidePage(m_materialPage.get());
}

int CommonPropertyBar::SetCamera(CCameraObject* camera)
{
    // The old camera goes first, so a null camera leaves the bar detached with both pages cleared.
    DetachCamera();
    if (!camera)
        return 0;
    m_camera = camera;
    ViewPropertyPage::AttachCamera(camera);
    m_viewPage->LoadControls();
    ScenePropertyPage::AttachScene(camera->GetScene());
    m_backgroundPage->LoadControls();
    return 1;
}

void CommonPropertyBar::DetachCamera()
{
    if (!m_camera)
        return;
    m_camera = nullptr;
    ViewPropertyPage::DetachCamera();
    m_viewPage->ClearControls();
    ScenePropertyPage::DetachScene();
    m_backgroundPage->ClearControls();
}

int CommonPropertyBar::SetSelection(C3DObject* object)
{
    const char* name = object ? object->GetRuntimeClass()->m_lpszClassName : nullptr;
    // The cast below relies on this test by name. The names must match exactly, so a class derived
    // from one of these two is not taken for a text.
    if (name && (std::strcmp(name, "CCharacterObject") == 0 || std::strcmp(name, "CStringObject") == 0)) {
        AttachText(static_cast<CTextObject*>(object));
        return 1;
    }
    DetachSelection();
    return 0;
}

void CommonPropertyBar::AttachText(CTextObject* text)
{
    if (!text)
        return;
    StringPropertyPage::AttachText(text);
    // The pages are switched only when no text was attached before. Going from one text to another
    // keeps the page the user is on.
    if (!m_text) {
        ShowPage(m_textPage.get());
        ShowPage(m_stylesPage.get());
        ShowPage(m_sizingPage.get());
        ShowPage(m_materialPage.get());
        HidePage(m_backgroundPage.get());
        HidePage(m_viewPage.get());
        ActivatePage(m_textPage.get());
    }
    m_text = text;
    // A text not yet defined counts as modified from the start, so Apply can be offered before
    // anything is edited.
    if (!text->IsDefined())
        m_textPage->SetModified(true);
    m_sizingPage->LoadControls();
    m_stylesPage->LoadControls();
    m_textPage->LoadControls();
    m_materialPage->LoadControls();
    PageChanged();
}

void CommonPropertyBar::DetachText()
{
    // Without a text the view pages are already showing, and switching again would move the user
    // back to the first of them.
    if (!m_text)
        return;
    StringPropertyPage::DetachText();
    m_text = nullptr;
    ShowPage(m_viewPage.get());
    ShowPage(m_backgroundPage.get());
    HidePage(m_materialPage.get());
    HidePage(m_sizingPage.get());
    HidePage(m_stylesPage.get());
    HidePage(m_textPage.get());
    ActivatePage(m_viewPage.get());
    PageChanged();
}

void CommonPropertyBar::DetachAll()
{
    DetachCamera();
    DetachSelection();
}

void CommonPropertyBar::SetFontList(CFontDataList* list)
{
    m_fontList = list;
    m_textPage->SetFontList(list);
}

void CommonPropertyBar::SetTemplateMode(bool on)
{
    StylesPropertyPage::SetTemplateMode(on);
}

void CommonPropertyBar::RefreshPages()
{
    // The attached objects are read again before the controls are loaded, since the controls show
    // what the page classes hold.
    StringPropertyPage::RefreshText();
    ViewPropertyPage::RefreshCamera();
    ScenePropertyPage::RefreshScene();
    if (m_text) {
        m_stylesPage->LoadControls();
        m_sizingPage->LoadControls();
        m_textPage->LoadControls();
        m_materialPage->LoadControls();
    }
    m_viewPage->LoadControls();
    m_backgroundPage->LoadControls();
}

void CommonPropertyBar::RefreshBackgroundAndMaterial()
{
    m_backgroundPage->RefreshBackdrop();
    m_backgroundPage->RefreshBackgroundColor();
    m_materialPage->RefreshMaterials();
}

std::unique_ptr<DocumentApply> CommonPropertyBar::MakeApply()
{
    return std::make_unique<SceneApply>(*this);
}

void CommonPropertyBar::ApplyChanges()
{
    SceneApply(*this).Apply();
}

bool CommonPropertyBar::IsApplicable() const
{
    // A text must have a name before it can be applied; view and scene changes have no such
    // condition.
    return !m_text || !StringPropertyPage::WorkingText().IsNameEmpty();
}

// Returns 1 only when the user agreed and the apply was sent. Nothing is asked when nothing is
// modified or a text has no name.
int CommonPropertyBar::QueryApplyChanges()
{
    if (!IsApplicable() || !IsAnyPageModified())
        return 0;
    const unsigned question = m_text ? kTextChanged : kViewOrSceneChanged;
    if (AppMessageBoxId(question, wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        if (!GetApplyButton())
            return 0;
        SendApplyNow();
        return 1;
    }
    // After a refusal the pages count as unmodified, so the same question does not come back. Only
    // the flags are reset; the working copies are not reloaded here.
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(false);
    return 0;
}

void CommonPropertyBar::PageChanged()
{
    if (wxButton* apply = GetApplyButton())
        apply->Enable(IsApplicable() && IsAnyPageModified());
}

void CommonPropertyBar::OnUpdateApply(wxUpdateUIEvent& event)
{
    // The same condition as in PageChanged, which sets the button at once. The two must stay
    // alike, or the button would flicker between states.
    event.Enable(IsApplicable() && IsAnyPageModified());
}
