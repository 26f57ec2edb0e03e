#include "bars/CommonPropertyBar.h"

#include "bars/ViewSettingsPage.h"
#include "render/CCameraObject.h"
#include "shell/AppMessageBox.h"

#include <wx/button.h>

wxIMPLEMENT_CLASS(CommonPropertyBar, PropertyBar);

CommonPropertyBar::CommonPropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : PropertyBar(captionId, parent, firstPage)
{
    CreatePages();
}

CommonPropertyBar::~CommonPropertyBar()
{
    // The view pages' working copies must not keep a camera this bar attached.
    if (m_camera && ViewPropertyPage::AttachedCamera() == m_camera)
        ViewPropertyPage::DetachCamera();
    // The pages go before the bar window, whose children their windows are.
    m_viewPage.reset();
}

void CommonPropertyBar::CreatePages()
{
    m_viewPage = std::make_unique<ViewSettingsPage>(0);
    AddPage(m_viewPage.get());
}

int CommonPropertyBar::SetCamera(CCameraObject* camera)
{
    DetachCamera();
    if (!camera)
        return 0;
    m_camera = camera;
    ViewPropertyPage::AttachCamera(camera);
    m_viewPage->LoadControls();
    return 1;
}

void CommonPropertyBar::DetachCamera()
{
    if (!m_camera)
        return;
    m_camera = nullptr;
    ViewPropertyPage::DetachCamera();
    m_viewPage->ClearControls();
}

void CommonPropertyBar::DetachAll()
{
    DetachCamera();
}

void CommonPropertyBar::RefreshPages()
{
    ViewPropertyPage::RefreshCamera();
    m_viewPage->LoadControls();
}

void CommonPropertyBar::ApplyChanges()
{
    // The commits run whether or not the current page took its controls' values.
    ApplyPages();
    if (m_camera)
        m_camera->SaveToUndo();
    m_viewPage->CommitToObject();
}

int CommonPropertyBar::QueryApplyChanges()
{
    if (!IsAnyPageModified())
        return 0;
    if (AppMessageBoxId(kViewOrSceneChanged, wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        if (!GetApplyButton())
            return 0;
        SendApplyNow();
        return 1;
    }
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(false);
    return 0;
}
