/*
 * Deletes, searches and loads the effects that a list owns. Because RemoveAll deletes each entry
 * it meets, Serialize has to refuse an object that is already listed.
 */
#include "picturedata/CBitmapEffectList.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"

KV_IMPLEMENT_SERIAL(CBitmapEffectList, CObList, 0x80000001)

CBitmapEffectList::~CBitmapEffectList()
{
    RemoveAll();
}

void CBitmapEffectList::RemoveAll()
{
    // GetNext moves pos on before the delete runs, so the walk doesn't need the deleted effect.
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    CObList::RemoveAll();
}

POSITION CBitmapEffectList::FindName(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const CBitmapEffect* effect = GetNext(pos);
        if (effect && effect->GetName() == name)
            return at;
    }
    return nullptr;
}

void CBitmapEffectList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObList::Serialize(ar);
        return;
    }
    // Entries already in the list stay, and a null object is appended too, which is why FindName
    // tests for null.
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        CObject* effect = ar.ReadObject(KV_RUNTIME_CLASS(CBitmapEffect));
        // A second reference to an effect already listed would be deleted twice.
        if (effect && Find(Cast(effect)))
            throw CArchiveException(CArchiveException::badIndex);
        AddTail(Cast(effect));
    }
}
