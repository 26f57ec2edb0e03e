#pragma once
// One OpenGL light as a scene node: its colours, the OpenGL light it drives, whether it
// is directional, switched on and in use, and its spot cone. Drawn, it sets up its
// OpenGL light in its own transformed frame and, when lights are shown, draws a small
// flashlight glyph with the lens facing -z, the way the light shines.
#include "color/CNamedColor.h"
#include "scene/C3DObject.h"

#include <cstdint>

struct GLUquadric;

class CLightObject : public C3DObject {
    KV_DECLARE_SERIAL(CLightObject)
public:
    enum : std::uint32_t {
        Directional = 0x1,
        Active = 0x2, // switched on
        InUse = 0x4, // lights and shows at all
    };

    CLightObject();
    // The node part, a quadric of its own, then Copy.
    CLightObject(const CLightObject& other);
    CLightObject& operator=(const CLightObject& other);
    ~CLightObject() override;
    // Colours, flags, light number and spot cone; never the quadric.
    void Copy(const CLightObject& other);

    // Default colours, editable, an unrestricted spot cone, switched on; the directional
    // and in-use bits stay.
    void Reset();

    void SetDirectional() { m_lightFlags |= Directional; }
    void ClearDirectional() { m_lightFlags &= ~std::uint32_t(Directional); }
    std::uint32_t IsDirectional() const { return m_lightFlags & Directional; }
    void SetActive() { m_lightFlags |= Active; }
    void ClearActive() { m_lightFlags &= ~std::uint32_t(Active); }
    std::uint32_t IsActive() const { return m_lightFlags & Active; }
    void SetInUse() { m_lightFlags |= InUse; }
    void ClearInUse() { m_lightFlags &= ~std::uint32_t(InUse); }
    std::uint32_t IsInUse() const { return m_lightFlags & InUse; }
    std::uint32_t GetLightFlags() const { return m_lightFlags; }

    CNamedColor GetColors() const { return m_colors; }
    void SetColors(const CNamedColor& colors) { m_colors = colors; }
    std::uint32_t GetLightNumber() const { return m_lightNumber; }
    void SetLightNumber(std::uint32_t number) { m_lightNumber = number; }
    double GetSpotCutoffAngle() const { return m_spotCutoffAngle; }
    void SetSpotCutoffAngle(double degrees) { m_spotCutoffAngle = degrees; }
    double GetSpotExponent() const { return m_spotExponent; }
    void SetSpotExponent(double exponent) { m_spotExponent = exponent; }

    void Serialize(CArchive& ar) override;
    // The fixed box around the glyph, moved by the light's transform at `time`.
    int CalculateBounds(double time) override;
    int Draw(CDrawingParameters* parameters) override;
    int DrawObject(CDrawingParameters* parameters) override;
    int RestoreFromUndo() override;
    int SaveToUndo() override;

    // The flashlight glyph in the current frame.
    int DrawFlashLight(CDrawingParameters* parameters);
    // The glyph `radius` units along +z, the way the lighting controls show their lights
    // around a ball.
    int DrawAtRadius(CDrawingParameters* parameters, float radius);

protected:
    void DeserializeVersion1(CArchive& ar);
    // The fields after the colours, shared by both stored forms.
    void SerializeLightFields(CArchive& ar);

    CNamedColor m_colors;
    GLUquadric* m_quadric = nullptr;
    std::uint32_t m_lightFlags = 0;
    std::uint32_t m_lightNumber = 0;
    double m_spotCutoffAngle = 180.0;
    double m_spotExponent = 128.0;
};
