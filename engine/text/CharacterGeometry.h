#pragma once
// The mesh of one extruded character, built from its flattened and tessellated glyph
// into a mesh's vertex, normal and triangle arrays: the front face at +depth / 2, the
// back face at -depth / 2, and around every contour the side walls with square,
// bevelled, rounded (outwards or inwards) or stepped corners. Positions and normals go
// in through the arrays' hash tables, so rings and faces share their vertices.
//
// Every triangle runs counter-clockwise seen from the side its normal points to, also
// when a negative size mirrors the character; degenerate triangles are left out.
#include "math/CSVectorArray.h"
#include "mesh/CMeshTriangleArray.h"
#include "text/ExtrusionData.h"
#include "text/VertexPoints.h"

#include <array>
#include <vector>

class CGlyph;
class TTPolyContour;
class TTPolyContourArray;
class Vertex;

class CharacterGeometry {
public:
    enum CornerStyle : int { Square = 0, Bevel = 1, OuterRound = 2, InnerRound = 3, StepDown = 4, StepUp = 5 };
    enum CornerLocation : int { FrontOnly = 0, BackOnly = 1, BothFaces = 2 };
    enum Surface : std::uint16_t { FacesSurface = 0, CornersSurface = 1, EdgesSurface = 2 };

    CharacterGeometry(CSVectorArray& vertices, CSVectorArray& normals, CMeshTriangleArray& triangles,
                      int cornerStyle, int cornerLocation, float emSquare);

    // Reserves room in the arrays for the glyph's faces and rings; 0 without a glyph.
    int InitializeMeshArrays(const CGlyph* glyph);
    // The outline point of a vertex in object units, and when asked its bevel ring
    // point and its round ring point (outer for outer-rounded corners, else inner). 1.
    int CalculateVertexPoints(const ExtrusionData& data, const Vertex* vertex, tagVERTEXPOINTS* points, int bevel,
                              int round, int edge) const;
    // The distance to the next character's origin in object units: the glyph's cell
    // increment scaled by size x, plus the corner reach on both sides unless square.
    float CalculateAdvanceWidth(const CGlyph* glyph, const ExtrusionData& data) const;

    int ConstructFaceTriangles(const CGlyph* glyph, const ExtrusionData& data);
    // A glyph vertex's outline point in object units at the plane z, added to the vertex
    // array once; its index there.
    int ConstructFaceVertex(const ExtrusionData& data, const Vertex* vertex, float z);
    int ConstructCornerAndEdgeTriangles(const CGlyph* glyph, const ExtrusionData& data);
    int ConstructBevelledCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, int front, int back);
    int ConstructOuterRoundedCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, int front, int back);
    int ConstructInnerRoundedCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, int front, int back);
    // A flat ring in the plane z between the outline and the bevel ring, facing along normal.
    int ConstructFlatCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, const CVector& normal, float z);
    // A wall band on the outline or on the bevel ring from one z to another, facing away
    // from the filled area (outer) or towards it (inner).
    int ConstructOuterEdgeTriangles(const CGlyph* glyph, const ExtrusionData& data, int useBevelRing, float zFrom,
                                    float zTo);
    int ConstructInnerEdgeTriangles(const CGlyph* glyph, const ExtrusionData& data, int useBevelRing, float zFrom,
                                    float zTo);

    // The arrays reserved, then faces, corners and walls; 0 without a glyph. Where corners
    // deeper than a feature of the glyph would still leave a band turned over or running
    // through another after the limits along the rings, and the arrays were empty before,
    // the glyph is built again with the sideways reach of all its corners cut to the
    // largest share at which every band keeps clear.
    int Construct(const CGlyph* glyph, const ExtrusionData& data);

private:
    enum class Ring { Outline, Bevel, Round };
    enum class NormalKind { Fixed, Bevel, Edge, NegatedEdge };
    struct Row {
        Ring ring;
        float z;
        NormalKind normal;
        CVector fixed{0.0, 0.0, 0.0};
        int face = 0;
    };
    // A band joins row x and row y once round every contour. For an edge from vertex i
    // to vertex j its triangles are (x_i, y_i, y_j) and (y_j, x_j, x_i), turned the other
    // way round when reversed.
    struct Band {
        Row x;
        Row y;
        bool reversed;
        std::uint16_t surface;
        bool flat = false;            // a flat run with one face normal, the fixed normal of its rows
        bool ownFaceNormals = false;  // each triangle of an edge gets its own face normal
    };
    struct Corner {
        std::uint16_t vertex;
        std::uint16_t normal;
    };

    // A contour's outline points and the sideways offsets of its bevel ring, in object
    // units; the round ring lies at roundFactor times the offset.
    struct ContourRings {
        std::vector<CVector> outline;
        std::vector<CVector> offset;
        double roundFactor = 0.0;
    };

    static constexpr double kSliverRatio = 1e-6;  // area against the longest edge squared
    void SplitSlivers(std::vector<std::array<std::uint16_t, 3>>& face) const;
    static void LimitConvergingOffsets(ContourRings& rings);
    // Where the rings of distant parts of the glyph cross (the two sides of a slot narrower
    // than twice the corner depth, a dot beside a stem, a narrow counter), shortens the
    // offsets of the points around each crossing until no two rings cross (rings that cross
    // at touching outlines excepted); rings that cross nowhere are left exactly as they are.
    static void LimitCrossingRings(std::vector<ContourRings>& rings);
    static void MergeFoldedRuns(ContourRings& rings, double slack = 0.0);
    // Whether every band the rings make keeps to its own side: no ring point on the filled
    // side of its outline edges, no ring segment running against its outline edge, no ring
    // passing one point twice, and none of the lines that sections through the bands follow
    // crossing another (outlines that cross or touch themselves excepted, which no corner
    // can part).
    bool RingsKeepClear(const ExtrusionData& data, const TTPolyContourArray& contours,
                        const std::vector<ContourRings>& rings) const;
    // The rings of every contour at a share of the full corner reach, limited where they fold
    // or cross; clear: whether they keep clear.
    std::vector<ContourRings> LimitedRings(const ExtrusionData& data, const TTPolyContourArray& contours,
                                           bool united, double share, bool& clear) const;
    static bool RingTurnsOver(const ExtrusionData& data, const TTPolyContour& contour, const ContourRings& rings);
    // The rings of every contour of the glyph, made once for a glyph and an extrusion and
    // kept for the bands that follow.
    const std::vector<ContourRings>& GlyphRings(const CGlyph* glyph, const ExtrusionData& data);
    // The outline points and full offsets of a contour's rings.
    ContourRings CalculateContourRings(const ExtrusionData& data, const TTPolyContour& contour) const;
    // Keeps the ring from folding where the offsets converge; united: the contour outlines
    // overlapping contours.
    static void LimitFolds(const ExtrusionData& data, const TTPolyContour& contour, bool united, ContourRings& rings);
    int ConstructBand(const CGlyph* glyph, const ExtrusionData& data, const Band& band);
    int ConstructRoundedCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, int front, int back,
                                        bool outer);
    // What a row of a band has already entered in the mesh arrays: the vertex of each
    // contour point (-1 until made) and the last normal with its index. Each point of a
    // row is asked for twice (by the edges that arrive and leave there) and neighbouring
    // corners often share their normal; an equal vector always gets the same index.
    struct RowMemo {
        std::vector<int> vertices;
        CSVector normal;
        int normalIndex = -1;
    };
    // `twin`: the memo of the band's other row, whose last normal was made for the same
    // vertex and edge; an equal vector takes its index. `sameNormal`: the twin row makes
    // its normals as this row does, so its last normal is this corner's.
    Corner MakeCorner(const ContourRings& rings, int a, const Vertex& vertex, int edge, const Row& row,
                      RowMemo& memo, const RowMemo* twin = nullptr, bool sameNormal = false);
    CVector Mirrored(const CVector& normal) const;
    bool IsMirrored(const ExtrusionData& data) const;
    std::uint16_t AddFaceNormal(const CMeshTriangle& triangle);
    // The triangle's facing against the sum of its corner normals: negative where it turns
    // against them.
    double AlongNormals(const CMeshTriangle& triangle) const;
    bool FacingAgainstFaceNormal(const CMeshTriangle& triangle) const;
    // The cross product of a triangle's edges from its first corner, along its facing.
    CVector Facing(const CMeshTriangle& triangle) const;
    // Faces, corners and walls with every corner's reach cut to a share of the corner depth.
    void ConstructAtReach(const CGlyph* glyph, const ExtrusionData& data, double reach);
    static bool IsDegenerate(const CMeshTriangle& triangle);

    CSVectorArray& m_vertices;
    CSVectorArray& m_normals;
    CMeshTriangleArray& m_triangles;
    int m_cornerStyle;
    int m_cornerLocation;
    float m_emSquare;
    double m_signX = 1.0;
    double m_signY = 1.0;
    // The face vertex of each glyph vertex (-1 where none was made) of the glyph's front
    // and back faces at their z, as the last ConstructFaceTriangles made them.
    struct FaceVertices {
        std::vector<int> made;
        float z = 0.0f;
    };
    FaceVertices m_faceVertices[2];
    const CGlyph* m_faceGlyph = nullptr;
    // Enters in a row's memo the face vertices that stand where the row's points stand.
    void TakeFaceVertices(const CGlyph* glyph, const TTPolyContour& contour, const ContourRings& rings,
                          const Row& row, RowMemo& memo) const;
    std::vector<ContourRings> m_rings;
    const CGlyph* m_ringsGlyph = nullptr;
    CSVector m_ringsSize{0.0f, 0.0f, 0.0f};
    float m_ringsDepth = 0.0f;
    bool m_ringsScaled = false;
    double m_ringsReach = 1.0;
    // The share of the corner depth that the corners reach sideways, whether the rings made
    // at it keep clear of each other, and whether a band made since turned against its
    // normals.
    double m_reach = 1.0;
    bool m_ringsClear = true;
    bool m_bandsTurned = false;
};
