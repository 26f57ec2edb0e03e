#pragma once
// Saved views: named camera placements (the camera's transform and projection), kept by
// the scene and offered by name; and the named transforms that nodes of the older
// program version carried, read with those nodes and discarded.
#include "afx/CObList.h"
#include "math/CTransform.h"
#include "render/CProjection.h"

#include <string>

class NamedView : public CObject {
    KV_DECLARE_SERIAL(NamedView)
public:
    NamedView() = default;
    NamedView(const NamedView& other) = default;
    NamedView(const std::string& name, const CTransform& transform, const CProjection& projection);
    NamedView& operator=(const NamedView& other) = default;

    void Serialize(CArchive& ar) override;

    const std::string& GetName() const { return m_name; }
    CTransform GetTransform() const { return m_transform; }
    CProjection GetProjection() const { return m_projection; }
    void SetName(const std::string& name) { m_name = name; }
    void SetTransform(const CTransform& transform) { m_transform = transform; }
    void SetProjection(const CProjection& projection) { m_projection = projection; }

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);

private:
    std::string m_name;
    CTransform m_transform;
    CProjection m_projection;
};

class NamedTransform : public CObject {
    KV_DECLARE_SERIAL(NamedTransform)
public:
    NamedTransform() = default;
    NamedTransform(const NamedTransform& other) = default;
    NamedTransform(const std::string& name, const CTransform& transform) : m_name(name), m_transform(transform) {}
    NamedTransform& operator=(const NamedTransform& other) = default;

    void Serialize(CArchive& ar) override;

    const std::string& GetName() const { return m_name; }
    CTransform GetTransform() const { return m_transform; }
    void SetTransform(const CTransform& transform) { m_transform = transform; }

private:
    std::string m_name;
    CTransform m_transform;
};

// Lists of views and of named transforms; they never delete their elements.
class NamedViewList : public CObList {
public:
    explicit NamedViewList(int blockSize = 10) : CObList(blockSize) {}
    // The first view of exactly this name, or nullptr.
    POSITION FindName(const std::string& name) const;
    NamedView* GetNext(POSITION& pos) const { return static_cast<NamedView*>(CObList::GetNext(pos)); }
    NamedView* GetAt(POSITION pos) const { return static_cast<NamedView*>(CObList::GetAt(pos)); }
};

class NamedTransformList : public CObList {
public:
    explicit NamedTransformList(int blockSize = 10) : CObList(blockSize) {}
    POSITION FindName(const std::string& name) const;
    NamedTransform* GetNext(POSITION& pos) const { return static_cast<NamedTransform*>(CObList::GetNext(pos)); }
    NamedTransform* GetAt(POSITION pos) const { return static_cast<NamedTransform*>(CObList::GetAt(pos)); }
};
