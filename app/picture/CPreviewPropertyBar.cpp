#include "picture/CPreviewPropertyBar.h"

#include "document/DocumentApply.h"
#include "picturedata/CBitmapData.h"
#include "picture/CPreviewGeneralSettingsPage.h"
#include "picture/CPreviewSpecificSettingsPage.h"
#include "dialogs/AppMessageBox.h"

#include <wx/button.h>

wxIMPLEMENT_CLASS(CPreviewPropertyBar, PropertyBar);

CPreviewPropertyBar::CPreviewPropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : PropertyBar(captionId, parent, firstPage)
    , m_general(std::make_unique<CPreviewGeneralSettingsPage>())
    , m_specific(std::make_unique<CPreviewSpecificSettingsPage>())
{
    AddPage(m_general.get());
    AddPage(m_specific.get());
}

CPreviewPropertyBar::~CPreviewPropertyBar()
{
    // The pages' shared working copy must not keep settings this bar attached.
    if (m_attached && CPreviewPropertyPage::AttachedSettings() == m_attached)
        CPreviewPropertyPage::Detach();
    // The pages go before the bar window, whose children their windows are.
    m_specific.reset();
    m_general.reset();
}

int CPreviewPropertyBar::AttachBitmapData(CBitmapData* settings)
{
    if (settings && settings == m_attached) {
        RefreshColorIndex();
        return 1;
    }
    QueryApplyChanges();
    DetachBitmapData();
    if (!settings)
        return 0;
    m_attached = settings;
    CPreviewPropertyPage::Attach(settings);
    m_general->LoadControls();
    m_specific->LoadControls();
    return 1;
}

void CPreviewPropertyBar::DetachBitmapData()
{
    m_attached = nullptr;
    CPreviewPropertyPage::Detach();
    m_general->ClearControls();
    m_specific->ClearControls();
}

int CPreviewPropertyBar::QueryApplyChanges()
{
    if (IsAnyPageModified() && m_attached &&
        AppMessageBoxId(kQueryApplyMessage, wxYES_NO | wxICON_QUESTION) == wxYES && GetApplyButton()) {
        SendApplyNow();
        return 1;
    }
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(false);
    return 0;
}

namespace {

// Apply Now of the picture property bar, as the document runs it: whether the rendered
// picture changes is answered before the pages write, which makes the working copy and
// the settings the same.
class PictureApply final : public DocumentApply {
public:
    explicit PictureApply(CPreviewPropertyBar& bar) : m_bar(bar) {}
    bool Apply() override
    {
        m_pictureChanged = m_bar.IsPictureChanged() != 0;
        return m_bar.ApplyChanges();
    }
    bool ChangesPicture() const override { return m_pictureChanged; }

private:
    CPreviewPropertyBar& m_bar;
    bool m_pictureChanged = false;
};

} // namespace

std::unique_ptr<DocumentApply> CPreviewPropertyBar::MakeApply()
{
    return std::make_unique<PictureApply>(*this);
}

bool CPreviewPropertyBar::ApplyChanges()
{
    // A value the shown page refuses keeps everything as it was.
    if (!ApplyPages())
        return false;
    if (!m_attached)
        return true;
    m_general->CommitToObject();
    m_specific->CommitToObject();
    return true;
}

int CPreviewPropertyBar::IsPictureChanged() const
{
    return m_attached ? m_attached->PictureSettingsDiffer(CPreviewPropertyPage::WorkingCopy()) : 0;
}

void CPreviewPropertyBar::RefreshColorIndex()
{
    if (!m_attached)
        return;
    CPreviewPropertyPage::RefreshColorIndex();
    m_specific->LoadControls();
}
