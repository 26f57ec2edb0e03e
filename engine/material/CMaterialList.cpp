/*
 * Finds materials by how they draw and frees textures that have gone undrawn, using the in-use
 * mark that drawing sets.
 */
#include "material/CMaterialList.h"

CMaterial* CMaterialList::FindGLEquivalentMaterial(const CMaterial& material) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CMaterial* entry = GetNext(pos);
        if (entry->IsGLEquivalent(material))
            return entry;
    }
    return nullptr;
}

CMaterial* CMaterialList::FindGLEquivalentTexture(const CGLTexture& texture) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CMaterial* entry = GetNext(pos);
        if (entry->IsGLEquivalentTexture(texture))
            return entry;
    }
    return nullptr;
}

void CMaterialList::GLDeleteUnused()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CMaterial* entry = GetNext(pos);
        // A texture drawn before this call only loses its mark; if it is not drawn again, the next
        // call frees it.
        if (entry->IsGLTextureInUse())
            entry->ClearGLTextureInUse();
        else
            entry->GLDeleteTexture();
    }
}
