#include "scene/LightObject.h"

#include "afx/Exceptions.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(LightObject, CLightObject, 1)

void LightObject::Serialize(CArchive& ar)
{
    // Writing this layout would give files that the current reader takes for the newer
    // light; the scene replaces these lights before anything is stored.
    if (ar.IsStoring())
        throw CNotSupportedException();
    C3DObject::Serialize(ar);
    ReadVersionWord(ar, 1);
    m_colors.DeserializeAsNamedColor(ar);
    SerializeLightFields(ar);
}
