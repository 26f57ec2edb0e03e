/*
 * Switches the bar between two sets of pages and carries edits from them to the document's
 * objects. Attaching a camera, object or parameters hands it to state the page classes share,
 * after which the page that edits it reloads its controls. Selecting an animation first asks about
 * pending edits, then swaps the View and Animation pages for the one page that fits. m_rotation
 * and m_translation record that choice, and the apply, refresh and question code all branch on
 * them, so they must change together with the visible pages.
 */
#include "properties/CAnimationPropertyBar.h"

#include "document/DocumentApply.h"
#include "properties/CAnimationSettingsPage.h"
#include "properties/CRotationSettingsPage.h"
#include "properties/CTranslationSettingsPage.h"
#include "properties/ViewSettingsPage.h"
#include "dialogs/AppMessageBox.h"

#include "scene/CCameraObject.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"

#include <cstring>

wxIMPLEMENT_CLASS(CAnimationPropertyBar, PropertyBar);

CAnimationPropertyBar::CAnimationPropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : PropertyBar(captionId, parent, firstPage)
{
    CreatePages();
}

CAnimationPropertyBar::~CAnimationPropertyBar()
{
    // The pages' shared working copies must not keep what this bar attached.
    if (m_camera && ViewPropertyPage::AttachedCamera() == m_camera)
        ViewPropertyPage::DetachCamera();
    if (m_parameters && CAnimationSettingsPage::AttachedParameters() == m_parameters)
        CAnimationSettingsPage::DetachParameters();
    CRotationSettingsPage::DetachAll();
    CTranslationSettingsPage::DetachAll();
    // The pages go before the bar window, whose children their windows are.
    m_viewPage.reset();
    m_animationPage.reset();
    m_rotationPage.reset();
    m_pathPage.reset();
}

bool CAnimationPropertyBar::Create(wxWindow* parentFrame, long style, int barId)
{
    if (!PropertyBar::Create(parentFrame, style, barId))
        return false;
    // Every page gets the room of the largest (the bar was made around the View page):
    // the pages' windows are made now and the current page takes that size.
    wxSize largest;
    // A page that has not been active yet may have no window to measure, so OnSetActive is called
    // for it first. IncTo grows width and height separately: pages of 200x100 and 150x180 give
    // 200x180.
    for (PropertyPage* page : {static_cast<PropertyPage*>(m_viewPage.get()), static_cast<PropertyPage*>(m_animationPage.get()),
                               static_cast<PropertyPage*>(m_rotationPage.get()), static_cast<PropertyPage*>(m_pathPage.get())}) {
        if (!page->GetHandle())
            page->OnSetActive();
        if (page->GetHandle())
            largest.IncTo(page->GetSize());
    }
    if (PropertyPage* current = GetActivePage()) {
        wxSize size = current->GetSize();
        size.IncTo(largest);
        current->SetSize(size);
        RecalcLayout();
        // Read after RecalcLayout, so the minimum is the bar's size around the enlarged page.
        m_minWidth = GetSize().x;
        m_minHeight = GetSize().y;
    }
    return true;
}

// The bar owns the pages through its unique_ptr members and lends plain pointers to the base. All
// four are added once; later selections only show and hide them.
void CAnimationPropertyBar::CreatePages()
{
    m_viewPage = std::make_unique<ViewSettingsPage>(1);
    m_animationPage = std::make_unique<CAnimationSettingsPage>();
    m_rotationPage = std::make_unique<CRotationSettingsPage>();
    m_pathPage = std::make_unique<CTranslationSettingsPage>();
    AddPage(m_viewPage.get());
    AddPage(m_animationPage.get());
    AddPage(m_rotationPage.get());
    AddPage(m_pathPage.get());
    HidePage(m_rotationPage.get());
    HidePage(m_pathPage.get());
}

// ---- Attachments ----

int CAnimationPropertyBar::SetAnimationParameters(CAnimationParameters* parameters)
{
    // Detaching comes first even for null, so passing null is a detach that returns 0.
    ClearAnimationParameters();
    if (!parameters)
        return 0;
    m_parameters = parameters;
    // The attachment must precede LoadControls, which does nothing while no parameters are
    // attached.
    CAnimationSettingsPage::AttachParameters(parameters);
    m_animationPage->LoadControls();
    return 1;
}

int CAnimationPropertyBar::ClearAnimationParameters()
{
    // Skipped when this bar attached nothing, so parameters attached by someone else stay.
    // ClearControls also resets the page's modified mark, so pending edits on it go without a
    // question.
    if (m_parameters) {
        m_parameters = nullptr;
        CAnimationSettingsPage::DetachParameters();
        m_animationPage->ClearControls();
    }
    return 1;
}

int CAnimationPropertyBar::SetObject(C3DObject* object)
{
    ClearObject();
    if (!object)
        return 0;
    m_object = object;
    // Only the shared preview state changes here; no controls are reloaded.
    CRotationSettingsPage::AttachObject(object);
    CTranslationSettingsPage::AttachObject(object);
    return 1;
}

int CAnimationPropertyBar::ClearObject()
{
    // Both previews let go: the object may be deleted next. They are told even when the
    // bar has already forgotten the object (ClearAnimation forgets the selected
    // animation's owner), since the pages keep the one the selection gave them.
    m_object = nullptr;
    CRotationSettingsPage::DetachObject();
    CTranslationSettingsPage::DetachObject();
    return 1;
}

int CAnimationPropertyBar::SetCamera(CCameraObject* camera)
{
    ClearCamera();
    if (!camera)
        return 0;
    // One camera serves three pages: the View page edits it and reloads at once, while the
    // rotation and path pages are only handed it.
    m_camera = camera;
    ViewPropertyPage::AttachCamera(camera);
    m_viewPage->LoadControls();
    CRotationSettingsPage::AttachCamera(camera);
    CTranslationSettingsPage::AttachCamera(camera);
    return 1;
}

int CAnimationPropertyBar::ClearCamera()
{
    if (m_camera) {
        m_camera = nullptr;
        ViewPropertyPage::DetachCamera();
        m_viewPage->ClearControls();
        CRotationSettingsPage::DetachCamera();
        CTranslationSettingsPage::DetachCamera();
    }
    return 1;
}

// ---- The selected animation ----

CAnimation* CAnimationPropertyBar::GetAnimation() const
{
    // SetAnimation clears both pointers before it sets one, so the order of these tests does not
    // matter there. With nothing selected the result is null.
    if (m_rotation)
        return m_rotation;
    return m_translation;
}

int CAnimationPropertyBar::SetAnimation(CAnimation* animation, C3DObject* owner)
{
    // This runs before the null test, so a null animation or owner still deselects the current one
    // and brings the View and Animation pages back.
    ClearAnimation();
    if (!animation || !owner)
        return 0;
    AskSaveChanges();
    // Set only now because ClearAnimation resets m_object.
    m_object = owner;
    // The runtime class name picks the cast, so it has to match exactly. For a class of another
    // name no page is swapped, though the owner is kept and 1 is returned.
    const char* name = animation->GetRuntimeClass()->m_lpszClassName;
    if (std::strcmp(name, "CRotationAnimation") == 0)
        ShowRotationPage(static_cast<CRotationAnimation*>(animation));
    else if (std::strcmp(name, "CTranslationAnimation") == 0)
        ShowTranslationPage(static_cast<CTranslationAnimation*>(animation));
    return 1;
}

// The new page is shown before the other two are hidden, so the bar is not left without a visible
// page. The animation is attached before LoadControls so that the controls are filled from it, and
// activation comes last, when the page is ready.
int CAnimationPropertyBar::ShowRotationPage(CRotationAnimation* animation)
{
    ShowPage(m_rotationPage.get());
    m_rotation = animation;
    CRotationSettingsPage::AttachAnimation(animation);
    m_rotationPage->LoadControls();
    HidePage(m_viewPage.get());
    HidePage(m_animationPage.get());
    ActivatePage(m_rotationPage.get());
    return 1;
}

// Follows the same order as ShowRotationPage, with the path page and m_translation.
int CAnimationPropertyBar::ShowTranslationPage(CTranslationAnimation* animation)
{
    ShowPage(m_pathPage.get());
    m_translation = animation;
    CTranslationSettingsPage::AttachAnimation(animation);
    m_pathPage->LoadControls();
    HidePage(m_viewPage.get());
    HidePage(m_animationPage.get());
    ActivatePage(m_pathPage.get());
    return 1;
}

int CAnimationPropertyBar::ClearAnimation()
{
    // Must come before the pointers are reset: the wording of the question and the target of
    // ApplyChanges both depend on which animation is selected.
    AskSaveChanges();
    if (m_rotation || m_translation) {
        // The general pages return before the animation's page is hidden. Without a selection they
        // are already in place, and this is skipped.
        ShowPage(m_viewPage.get());
        ShowPage(m_animationPage.get());
    }
    m_object = nullptr;
    if (m_rotation) {
        m_rotation = nullptr;
        CRotationSettingsPage::DetachAnimation();
        HidePage(m_rotationPage.get());
    } else if (m_translation) {
        m_translation = nullptr;
        CTranslationSettingsPage::DetachAnimation();
        HidePage(m_pathPage.get());
    }
    return 1;
}

// The result is 1 only when Apply Now was sent. 0 covers nothing modified, the answer No, and a
// Yes with no Apply button, in which case the edits stay marked as modified.
int CAnimationPropertyBar::AskSaveChanges()
{
    if (!IsAnyPageModified())
        return 0;
    const unsigned question = m_rotation || m_translation ? kAnimationChanged : kViewOrParametersChanged;
    if (AppMessageBoxId(question, wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        if (!GetApplyButton())
            return 0;
        SendApplyNow();
        return 1;
    }
    DiscardChanges();
    return 0;
}

// Only the modified marks are reset; the controls and the working copies are not reloaded here.
void CAnimationPropertyBar::DiscardChanges()
{
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(false);
}

// ---- Apply and refresh ----

namespace {

// Apply Now of the animation property bar, as the document runs it: the pages write and
// commit; nothing follows that could take them back.
class AnimationApply final : public DocumentApply {
public:
    explicit AnimationApply(CAnimationPropertyBar& bar) : m_bar(bar) {}
    bool Apply() override { return m_bar.ApplyChanges() != 0; }

private:
    // A reference, not ownership: the bar must outlive the command made from it.
    CAnimationPropertyBar& m_bar;
};

} // namespace

std::unique_ptr<DocumentApply> CAnimationPropertyBar::MakeApply()
{
    return std::make_unique<AnimationApply>(*this);
}

int CAnimationPropertyBar::ApplyChanges()
{
    // A value the shown page refuses keeps everything as it was.
    if (!ApplyPages())
        return 0;
    // With an animation selected, only its page commits and its result is passed on.
    if (m_rotation)
        return m_rotationPage->CommitToObject();
    if (m_translation)
        return m_pathPage->CommitToObject();
    // The snapshot has to precede the commits, or undo would hold the new values.
    if (m_camera)
        m_camera->SaveToUndo();
    // Both results are ignored, so a bar with no parameters attached, whose Animation page commit
    // returns 0, still reports success.
    m_viewPage->CommitToObject();
    m_animationPage->CommitToObject();
    return 1;
}

void CAnimationPropertyBar::RefreshPages()
{
    if (m_rotation) {
        CRotationSettingsPage::RefreshTimes();
    } else if (m_translation) {
        CTranslationSettingsPage::RefreshAnimation();
    } else {
        // Each working copy is refreshed before its controls load, since loading reads the copy.
        // Unapplied values in the parameters' copy are overwritten.
        ViewPropertyPage::RefreshCamera();
        m_viewPage->LoadControls();
        CAnimationSettingsPage::RefreshParameters();
        m_animationPage->LoadControls();
    }
}

int CAnimationPropertyBar::SetTimeFraction(double fraction)
{
    if (!m_rotationPage)
        return 0;
    m_rotationPage->SetTimeFraction(fraction);
    return 1;
}
