#pragma once
// The settings shared by a text string and its characters: the text itself (the node's
// name), the font face, the corner style, location and depth, the curve smoothness, the
// spacing, the justification and the size. Every setter that changes the geometry marks
// it invalid so that the next construction rebuilds it.
#include "mesh/CMeshObject.h"
#include "text/ExtrusionData.h"

#include <cstdint>

class CFontData;

class CTextObject : public CMeshObject {
    KV_DECLARE_SERIAL(CTextObject)
public:
    enum : std::uint32_t { AdjustSpacingForCorners = 0x1, ScaleCorners = 0x2, GeometryInvalid = 0x10000000 };
    enum CornerLocation : int { FrontFaceOnly = 0, BackFaceOnly = 1, BothFaces = 2 };
    enum CornerStyle : int { SquareCorners = 0, BevelCorners = 1, OuterRoundCorners = 2, InnerRoundCorners = 3,
                             StepDownCorners = 4, StepUpCorners = 5 };
    enum Justification : int { LeftJustify = 0, CenterJustify = 1, RightJustify = 2 };

    CTextObject();
    CTextObject(const CTextObject& other);
    CTextObject& operator=(const CTextObject& other);
    ~CTextObject() override = default;
    // Every text setting of the other text (not its text, mesh or node parts).
    void Copy(const CTextObject& other);

    float GetCornerDepth() const { return m_cornerDepth; }
    int GetCornerLocation() const { return m_cornerLocation; }
    int GetCornerStyle() const { return m_cornerStyle; }
    unsigned GetCurveSmoothness() const { return m_curveSmoothness; }
    CFontData* GetFontData() const { return m_fontData; }
    float GetInterCharacterSpacing() const { return m_interCharacterSpacing; }
    float GetInterLineSpacing() const { return m_interLineSpacing; }
    int GetJustification() const { return m_justification; }
    float GetMaximumCornerDepth() const { return m_maximumCornerDepth; }
    CVector GetSize() const { return m_size; }
    std::uint32_t GetTextFlags() const { return m_textFlags; }

    int IsFrontFaceOnly() const { return m_cornerLocation == FrontFaceOnly; }
    int IsBackFaceOnly() const { return m_cornerLocation == BackFaceOnly; }
    int IsBothFaces() const { return m_cornerLocation == BothFaces; }
    int ShouldSquareCorners() const { return m_cornerStyle == SquareCorners; }
    int ShouldBevelCorners() const { return m_cornerStyle == BevelCorners; }
    int ShouldOuterRoundCorners() const { return m_cornerStyle == OuterRoundCorners; }
    int ShouldInnerRoundCorners() const { return m_cornerStyle == InnerRoundCorners; }
    int ShouldStepDownCorners() const { return m_cornerStyle == StepDownCorners; }
    int ShouldStepUpCorners() const { return m_cornerStyle == StepUpCorners; }
    int ShouldLeftJustify() const { return m_justification == LeftJustify; }
    int ShouldCenterJustify() const { return m_justification == CenterJustify; }
    int ShouldRightJustify() const { return m_justification == RightJustify; }
    std::uint32_t ShouldAdjustSpacingForCorners() const { return m_textFlags & AdjustSpacingForCorners; }
    std::uint32_t ShouldScaleCorners() const { return m_textFlags & ScaleCorners; }
    std::uint32_t IsGeometryInvalid() const { return m_textFlags & GeometryInvalid; }

    // Each marks the geometry invalid when, and only when, the value changes.
    void SetCornerDepth(float depth);
    void SetCornerLocation(int location);
    void SetCornerStyle(int style);
    void SetCurveSmoothness(unsigned smoothness);
    void SetFontData(CFontData* fontData);
    void SetInterCharacterSpacing(float spacing);
    void SetInterLineSpacing(float spacing);
    virtual void SetSize(const CVector& size);
    void SetName(const std::string& name) override;
    void SetAdjustSpacingForCorners();
    void ClearAdjustSpacingForCorners();
    void SetScaleCorners();
    void ClearScaleCorners();
    // Justification only moves the lines: the geometry stays valid.
    void SetJustification(int justification) { m_justification = justification; }
    // The stored value of a loaded text; CalculateMaximumCornerDepth computes it.
    void SetMaximumCornerDepth(float depth) { m_maximumCornerDepth = depth; }
    void SetGeometryInvalid() { m_textFlags |= GeometryInvalid; }
    void ClearGeometryInvalid() { m_textFlags &= ~std::uint32_t(GeometryInvalid); }

    // Half the smallest size component; 1.
    int CalculateMaximumCornerDepth();
    // 0 for square corners, else the corner depth within the depth (half of it with
    // corners on both faces).
    float GetAllowableCornerDepth() const;
    ExtrusionData GetExtrusionData() const;
    // True for a text of nothing but blanks and line breaks.
    int IsNameEmpty() const;
    // Keeps the text's width and height across a new wording: rebuilds, then scales.
    int ScaleToFitOldDimensions();

    int DrawObject(CDrawingParameters* parameters) override;
    void Serialize(CArchive& ar) override;

    // Whether meshes are stored with text objects; off when the library loads.
    static int SaveMeshes;
    static void SetSaveMeshes() { SaveMeshes = 1; }
    static int ShouldSaveMeshes() { return SaveMeshes; }

private:
    void Changed() { SetGeometryInvalid(); }

    float m_cornerDepth = 0.03f;
    int m_cornerLocation = BothFaces;
    int m_cornerStyle = BevelCorners;
    unsigned m_curveSmoothness = 3;
    CFontData* m_fontData = nullptr;
    float m_interCharacterSpacing = 0.0f;
    float m_interLineSpacing = 0.0f;
    int m_justification = CenterJustify;
    float m_maximumCornerDepth = 0.1f;
    CVector m_size{1.0, 1.0, 0.2};
    std::uint32_t m_textFlags = 0;
};
