/*
 * Numbers textures that come in without an OpenGL name, and frees those whose in-use mark was not
 * set since the marks were last cleared.
 */
#include "texture/CGLTextureList.h"

POSITION CGLTextureList::InsertAlphabetically(CGLTexture* texture)
{
    // OpenGL never generates name 0, so 0 can stand for "no name yet".
    if (texture && texture->GetGLName() == 0)
        texture->SetGLName(m_nextGLName++);
    return TypedNamedObjectList::InsertAlphabetically(texture);
}

void CGLTextureList::GLInitialize()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->ClearInUse();
}

void CGLTextureList::GLDeleteUnused()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CGLTexture* texture = GetNext(pos);
        if (texture->IsInUse())
            texture->ClearInUse();
        else
            texture->GLDelete();
    }
}
