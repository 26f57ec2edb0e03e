#pragma once
// The camera tool window ("Camera Tools"): the lens-length slider with its label, the
// Perspective and Ortho buttons, and the camera ball, a cube drawn with the camera's
// field of view. Moving the slider changes the camera's lens and moves the camera along
// its view axis so that the scene keeps its framed size (a dolly zoom). The projection
// commands and the undo, redraw and document bookkeeping of a lens change belong to the
// scene editor view, which calls this bar.
#include "bars/CKVControlBar.h"
#include "controls/CNotifySlider.h"
#include "math/CVector.h"

class CCameraBall;
class CCameraObject;
class CImageButton;
class wxSlider;
class wxStaticText;
class wxUpdateUIEvent;

class CameraToolbar : public CKVControlBar {
    wxDECLARE_CLASS(CameraToolbar);

public:
    enum : int {
        ID_LENS_SLIDER = 1171,
        ID_CAMERA_BALL = 1172,
        ID_PERSPECTIVE = 32971,
        ID_ORTHOGRAPHIC = 32972,
    };
    static constexpr int kMinimumRequestedSide = 144;
    static constexpr int kStripHeight = 59;
    static constexpr int kMinimumSide = 154;

    // Where the controls go in a client area of W x H: the ball's left edge and side,
    // the slider's and label's left edge, width and tops, and the two buttons' places.
    // The slider and its label span the bar's width (or the ball's, if wider): a short
    // ball in a wide bar keeps a slider long enough to drag and the whole lens length. The strip below the
    // ball is 59 pixels for a slider 15 pixels high; a toolkit's taller slider, and the
    // slider's place below the ball's edge instead of over it, make it that much taller.
    struct Layout {
        int ballX;
        int ballSide;
        int sliderX;
        int sliderWidth;
        int sliderY;
        int labelY;
        int perspectiveX;
        int orthoX;
        int buttonsY;
    };
    static Layout ComputeLayout(int width, int height, int buttonWidth, int sliderHeight);

    CameraToolbar();
    ~CameraToolbar() override;

    // Makes the bar window for a requested side (at least 144) with the bar style and
    // id. Returns 1.
    bool Create(wxWindow* parentFrame, int side, long style, int barId);

    // The same camera changes nothing; a camera enables the controls, none disables
    // them; then the projection's kind and the lens length are shown.
    void SetCamera(CCameraObject* camera);
    CCameraObject* GetCamera() const { return m_camera; }
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    // With a camera: the lens controls and the ball off (orthographic) or on.
    void SetOrthographic();
    void SetPerspective();
    // With a camera, the slider goes to the camera's lens length (whole millimetres)
    // and the label and ball follow.
    void UpdateLensLength();
    // With a camera: "Lens Length (N mm)" and the ball's field of view.
    void UpdateLensLabel();
    // The slider position; 0 without a camera.
    int GetLensSliderPos() const;
    // With a camera, records the camera's place and the scene's framed size at the start
    // of a lens change.
    void BeginLensChange();
    // A move of the slider to `position`: the lens and the camera's distance follow.
    void OnLensMoved(int position);

    wxSlider* GetSlider() const { return m_slider; }
    wxStaticText* GetLensLabel() const { return m_label; }
    CCameraBall* GetBall() const { return m_ball; }
    CImageButton* GetPerspectiveButton() const { return m_perspective; }
    CImageButton* GetOrthoButton() const { return m_ortho; }

private:
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSlider(wxCommandEvent& event);
    void OnSliderNotify(wxCommandEvent& event);
    void OnUpdateProjection(wxUpdateUIEvent& event);
    void EnableLensControls(bool enable);
    void LayOut();

    CNotifySlider m_lensSlider;
    wxSlider* m_slider = nullptr;
    wxStaticText* m_label = nullptr;
    int m_created = 0;
    CCameraBall* m_ball = nullptr;
    int m_barSide = kMinimumRequestedSide;
    CImageButton* m_perspective = nullptr;
    CImageButton* m_ortho = nullptr;
    CCameraObject* m_camera = nullptr;
    CVector m_startTranslation;
    double m_targetDepth = 0.0;
    double m_framedHalfHeight = 0.0;
    // A press of the slider recorded the start of the change.
    bool m_lensChangeRecorded = false;
    bool m_controlsEnabled = false;
};
