#pragma once
// The text string of files written by the older program version. It reads the older
// stored form into the current string settings, with the three stored colours as new
// materials on the face, corner and edge slots, and the upgrade replaces it by an
// ordinary CStringObject.
#include "text/CStringObject.h"

#include <vector>

class KVNString : public CStringObject {
    KV_DECLARE_SERIAL(KVNString)
public:
    KVNString() = default;
    // The string settings; the materials this string made while loading stay its own.
    KVNString(const KVNString& other) : CStringObject(other) {}
    KVNString& operator=(const KVNString& other)
    {
        CStringObject::operator=(other);
        return *this;
    }
    // Deletes the materials made while loading that no library category took over.
    ~KVNString() override;

    // Loading: the older node layout, then the older string body (versions 1 and 2).
    // Storing: the current string form.
    void Serialize(CArchive& ar) override;
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);

    // Converts the old texture and the slots' materials, then returns a new
    // CStringObject with these settings, laid out and moved back by half its depth.
    // A string without a face takes the font list's default face.
    C3DObject* ConvertToVersion200(WorkProgress* progress) override;

private:
    void DeserializeBody(CArchive& ar, int version);

    // Materials made from the stored colours, owned until the upgrade hands them on.
    std::vector<CMaterial*> m_loadedMaterials;
};
