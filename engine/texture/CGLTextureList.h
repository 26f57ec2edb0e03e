#pragma once
#include "object/TypedNamedObjectList.h"
#include "texture/CGLTexture.h"

// Textures in name order, not owned, with the clean-up of texture objects not drawn
// between two passes. A texture inserted without an OpenGL name gets the list's next one.
class CGLTextureList : public TypedNamedObjectList<CGLTexture> {
public:
    explicit CGLTextureList(int blockSize = 10) : TypedNamedObjectList(blockSize) {}
    CGLTextureList(const CGLTextureList& other) = default;
    CGLTextureList& operator=(const CGLTextureList& other) = default;
    ~CGLTextureList() override = default;

    POSITION InsertAlphabetically(CGLTexture* texture);
    // Clears the in-use mark of every texture.
    void GLInitialize();
    // Frees the texture objects of the textures not made current since the last pass
    // and clears the marks of the others.
    void GLDeleteUnused();

    unsigned GetNextGLName() const { return m_nextGLName; }

private:
    unsigned m_nextGLName = 1;
};
