#pragma once
// The "Specific" page of the picture editor's property bar: the options of single
// export types (progressive JPEG, a solid background at 256 colours, the JPEG
// compression) and the transparency of GIF pictures: the transparent flag, the
// background picture shown behind transparent frames, and the colour index picked in
// the picture view.
#include "picture/CPreviewPropertyPage.h"

class CCheckButton;
class CImagePreviewButton;
class CIntegerEdit;
class CNotifySlider;

class CPreviewSpecificSettingsPage : public CPreviewPropertyPage {
    wxDECLARE_CLASS(CPreviewSpecificSettingsPage);

public:
    static constexpr int kTemplateId = 25500;
    enum : int {
        kSpecificGroupId = 100,
        kProgressiveId = 101,
        kSolidBackgroundId = 102,
        kJpegGroupId = 103,
        kJpegSliderId = 104,
        kTransparencyGroupId = 105,
        kTransparentId = 106,
        kSelectColorIndexId = 107,
        kColorIndexId = 108,
        kPreviewId = 110,
        kBrowseId = 111,
        kBackgroundGroupId = 112,
        kNoneId = 113,
    };

    CPreviewSpecificSettingsPage();
    ~CPreviewSpecificSettingsPage() override;

    int ClearControls() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;

    // What the controls do when the user changes them.
    void OnCheckClicked(int id);
    void OnNone();
    void OnBrowse();
    void OnSliderScrolled(int position);
    // The background picture the user chose; a path equal to the stored one changes
    // nothing.
    void ChooseBackgroundPicture(const std::string& path);

    CImagePreviewButton* GetPreview() const { return m_preview; }

protected:
    std::string LayoutTitle() const override { return "Specific"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void RefreshOptions();
    void RefreshTransparency();
    void ShowBackgroundPicture(bool show);
    void SetCheck(int id, bool enabled, bool checked);
    void Changed();

    CCheckButton* m_checks[4] = {};
    CNotifySlider* m_slider = nullptr;
    CIntegerEdit* m_colorIndex = nullptr;
    CImagePreviewButton* m_preview = nullptr;
};
