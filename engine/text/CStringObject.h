#pragma once
// The scene node of one text string: the text settings, and as geometry one character
// child per character, laid out in lines, justified, spaced and centred on y = 0.
// Undo snapshots of a string carry its children along.
#include "text/CTextObject.h"

class CStringObject : public CTextObject {
    KV_DECLARE_SERIAL(CStringObject)
public:
    CStringObject();
    // The text object part only, no children.
    CStringObject(const CStringObject& other) : CTextObject(other) {}
    CStringObject& operator=(const CStringObject& other)
    {
        CTextObject::operator=(other);
        return *this;
    }
    ~CStringObject() override;

    // Lays the string out when its geometry is invalid; 1.
    int ConstructObjectGeometry(CProgressTextWindow* progress) override;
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

private:
    // Moves the line that starts at `lineStart` (and every child after it) by its justification.
    void EndLine(C3DObject* lineStart, double width);
};
