#pragma once
// The camera tool window's picture: a lit cube drawn with the camera's field of view,
// so that the user sees the perspective of the chosen lens. It takes no mouse input.
#include "color/CGLColor.h"
#include "controls/CGLWnd.h"

class CCameraBall : public CGLWnd {
public:
    CCameraBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CCameraBall() override;

    // The lens's field of view in degrees: the eye moves so the cube fills the view, and
    // the window repaints at once.
    void SetFieldOfView(float degrees);
    // The distance from the cube's centre to its corners.
    void SetCubeSize(float halfSize);
    float GetCubeSize() const { return m_cubeHalfSize; }
    float GetEyeZ() const { return m_eyeZ; }
    // Draws the cube into the window and shows it; nothing without a context.
    void PaintCube();
    // The unit cube, centred at the origin, in the cube material.
    void DrawCube();

    CGLColor m_cubeMaterial;

protected:
    void SetUpContext() override;
    void ApplyProjection() override;
    void SizeViewport(int cx, int cy) override;

private:
    void OnPaint(wxPaintEvent& event);
    void UpdateEyeDistance();

    float m_eyeX = 0.0f;
    float m_eyeY = 0.0f;
    float m_eyeZ = 0.0f;
    float m_cubeHalfSize = 0.866f;
};
