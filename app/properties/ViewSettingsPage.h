#pragma once
// The "View" page: how the editing view draws the scene (rendered, fast rendered,
// outline or bounding boxes), double buffering, material textures, shadows with the
// depth of the shadow plane, and, in the animation editor (mode 1), motion blur and
// animation paths. In the scene editor's bar (mode 0) the last two are hidden, and
// applying the page keeps the camera's values of them.
#include "properties/ViewPropertyPage.h"

#include <cstdint>

class CCheckButton;
class CDragSpinButton;
class CFloatEdit;
class CRadioGroupButton;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinEvent;

class ViewSettingsPage : public ViewPropertyPage {
    wxDECLARE_CLASS(ViewSettingsPage);

public:
    static constexpr int kTemplateId = 4000;
    // Controls.
    enum : int {
        kRenderId = 100,
        kFastRenderId = 116,
        kOutlineId = 101,
        kBoxId = 102,
        kDoubleBufferId = 110,
        kTexturesId = 103,
        kShadowsId = 111,
        kMotionBlurId = 104,
        kAnimationPathsId = 105,
        kPlaneDepthId = 114,
        kPlaneDepthSpinId = 115,
        kDrawingModeBoxId = 1103,
        kOptionsBoxId = 1123,
        kShadowsBoxId = 112,
        kPlaneDepthLabelId = 113,
    };
    // The spin's range, in tenths of the plane depth.
    static constexpr int kSpinMaximum = 10000;

    // Mode 0 in the scene editor's bar, 1 in the animation bar.
    explicit ViewSettingsPage(int mode);
    ~ViewSettingsPage() override;

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // Writes the controls into the working copies; the modified flag stays.
    // Refuses a plane depth beyond what the spin reaches either way.
    bool OnKillActive() override;
    void OnOK() override;

    int GetMode() const { return m_mode; }

protected:
    std::string LayoutTitle() const override { return "View"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void OnClicked(wxCommandEvent& event);
    void OnDepthChanged(wxCommandEvent& event);
    void OnDepthKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    // The check boxes with the camera flag each one shows.
    struct FlagBox {
        int id;
        std::uint32_t flag;
    };
    static const FlagBox kFlagBoxes[5];

    int m_mode = 0;
    CRadioGroupButton* m_drawingMode[5] = {};
    CCheckButton* m_checks[5] = {};
    CFloatEdit* m_planeDepth = nullptr;
    CDragSpinButton* m_planeDepthSpin = nullptr;
};
