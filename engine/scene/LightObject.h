#pragma once
// The light of files written by the older program version. Such lights are only read,
// inside the light lists of older scenes; the scene replaces each by a CLightObject copy
// after loading, so they are never written.
#include "scene/CLightObject.h"

class LightObject : public CLightObject {
    KV_DECLARE_SERIAL(LightObject)
public:
    LightObject() = default;
    LightObject(const LightObject& other) = default;

    // Reads the older layout: the node part before the version word and the colours in
    // the older named-colour form. Storing is refused.
    void Serialize(CArchive& ar) override;
};
