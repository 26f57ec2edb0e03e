#pragma once
// The colour half of a material: the four OpenGL material colours and the shininess,
// handed to OpenGL before a surface is drawn.
#include "color/CColor.h"

class CGLColor : public CObject {
    KV_DECLARE_SERIAL(CGLColor)
public:
    CGLColor();
    CGLColor(const CGLColor& other);
    CGLColor& operator=(const CGLColor& other);

    // Grey ambient, diffuse and specular colours (0.5, alpha 1), black emission and
    // shininess 64; the colours' blend values stay.
    virtual void Reset();
    void Clear() { Reset(); }

    CColor GetAmbientColor() const { return m_ambient; }
    CColor GetDiffuseColor() const { return m_diffuse; }
    CColor GetEmissionColor() const { return m_emission; }
    CColor GetSpecularColor() const { return m_specular; }
    void SetAmbientColor(CColor color) { m_ambient = color; }
    void SetDiffuseColor(CColor color) { m_diffuse = color; }
    void SetEmissionColor(CColor color) { m_emission = color; }
    void SetSpecularColor(CColor color) { m_specular = color; }
    float GetShininess() const { return m_shininess; }
    void SetShininess(float shininess) { m_shininess = shininess; }

    // Sends the material to the current OpenGL context for both faces. An emissive
    // material sets only specular, emission and shininess; otherwise a see-through
    // diffuse colour (unless `forceOpaque`) turns blending on and face culling off.
    // Always 1.
    int MakeCurrent(int forceOpaque) const;

    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);

    CColor m_ambient;
    CColor m_diffuse;
    CColor m_emission;
    CColor m_specular;
    float m_shininess = 0.0f;
};
