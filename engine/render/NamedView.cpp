/*
 * Stores and loads named camera views and named transforms, and looks both up by name in their
 * lists. Storing writes the newest layout, while loading a view picks a reader by the version
 * word, the newer reader extending the older one.
 */
#include "render/NamedView.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(NamedView, CObject, 0x80000002)
KV_IMPLEMENT_SERIAL(NamedTransform, CObject, 0x80000001)

namespace {
template <typename List, typename Element>
POSITION FindByName(const List& list, const std::string& name)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the element under test is kept first.
        const POSITION here = pos;
        if (static_cast<const Element*>(list.GetNext(pos))->GetName() == name)
            return here;
    }
    return nullptr;
}
} // namespace

NamedView::NamedView(const std::string& name, const CTransform& transform, const CProjection& projection)
    : m_name(name), m_transform(transform), m_projection(projection)
{
}

void NamedView::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2) << m_name;
        m_transform.Serialize(ar);
        m_projection.Serialize(ar);
        return;
    }
    // A version 1 view has no projection; m_projection then keeps the value it had before loading.
    if (ReadVersionWord(ar, 2) == 1)
        DeserializeVersion1(ar);
    else
        DeserializeVersion2(ar);
}

void NamedView::DeserializeVersion1(CArchive& ar)
{
    ar >> m_name;
    m_transform.Serialize(ar);
}

void NamedView::DeserializeVersion2(CArchive& ar)
{
    DeserializeVersion1(ar);
    m_projection.Serialize(ar);
}

// Name and transform must be read in the order in which they are stored.
void NamedTransform::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_name;
        m_transform.Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    ar >> m_name;
    m_transform.Serialize(ar);
}

POSITION NamedViewList::FindName(const std::string& name) const
{
    return FindByName<NamedViewList, NamedView>(*this, name);
}

POSITION NamedTransformList::FindName(const std::string& name) const
{
    return FindByName<NamedTransformList, NamedTransform>(*this, name);
}
