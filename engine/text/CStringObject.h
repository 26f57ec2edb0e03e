#pragma once
// The scene node of one text string: the text settings, and as geometry one character
// child per character, laid out in lines, justified, spaced and centred on y = 0.
// Undo snapshots of a string carry its children along.
#include "text/CTextObject.h"

#include <vector>

class CCharacterObject;

class CStringObject : public CTextObject {
    KV_DECLARE_SERIAL(CStringObject)
public:
    CStringObject();
    // The text object part only, no children.
    CStringObject(const CStringObject& other)
        : CTextObject(other), m_laidOutJustification(other.m_laidOutJustification)
    {
    }
    CStringObject& operator=(const CStringObject& other)
    {
        CTextObject::operator=(other);
        m_laidOutJustification = other.m_laidOutJustification;
        return *this;
    }
    ~CStringObject() override;

    // Lays the string out when its geometry is invalid; 1. When the user asks the
    // progress to stop, the build stops between characters and the answer is 0:
    // the geometry stays invalid and the characters part built, for the caller to take
    // back (the snapshot taken before the change).
    int ConstructObjectGeometry(WorkProgress* progress) override;
    // The node's bounds over its children: a string has no mesh of its own.
    int CalculateBounds(double time) override;
    int SetAllSurfaceMaterials(CMaterial* material) override;
    int SetSurfaceIndexMaterial(int index, CMaterial* material) override;
    int DestroyChildren() override;
    int SaveToUndo() override;
    int RestoreFromUndo() override;
    int PopUndo() override;
    int ClearUndo() override;
    void Serialize(CArchive& ar) override;

    // How many threads build the characters' meshes: 0 (the default) as the work asks, at
    // most one a core the process may use: one a kCharactersPerThread characters of
    // smoothness kThreadShareSmoothness (a smoother text is more work a character), so
    // that a short text stays on this thread, where threads would cost more than they
    // save; 1 this thread alone; more, that many (at most one a character). The meshes
    // are the same whichever is chosen.
    void SetConstructionThreads(unsigned threads) { m_constructionThreads = threads; }
    static constexpr std::size_t kCharactersPerThread = 32;
    static constexpr std::size_t kThreadShareSmoothness = 3;

private:
    // Builds the mesh of every character of the slots (nullptr slots are line breaks),
    // showing the progress by slot; for each slot whether its mesh was built. `stopped`
    // is set when the user asked the progress to stop: the characters not begun
    // are left as they were.
    std::vector<char> ConstructCharacterMeshes(const std::vector<CCharacterObject*>& slots,
                                               WorkProgress* progress, bool& stopped);

    unsigned m_constructionThreads = 0;
    // The justification the lines were last laid out by: its anchor (the block's left
    // edge, middle or right edge) lies at x = 0. A layout by another justification moves
    // the object so that the block stays where that anchor put it. -1 before the first
    // layout of a new text, which has no place to keep yet.
    int m_laidOutJustification = -1;
    // Moves the line that starts at `lineStart` (every child after it, up to the start of
    // the next line when one is given) by its justification.
    void EndLine(C3DObject* lineStart, double width, const C3DObject* nextLineStart = nullptr);
};
