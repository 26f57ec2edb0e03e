#pragma once
// The root of every class with a run-time class record: classes that can be named,
// tested for their kind, created by name and stored in archives.
#include "afx/Types.h"

#include <string_view>

class CArchive;
class CObject;

// The run-time class record. Records are constant data, one per class, registered by
// name when their library is loaded so that an archive can create objects by name.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // The stored schema: 0x80000000 (versionable) or-ed with the newest version, or
    // 0xFFFF for a class that cannot be created by name.
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    static constexpr UINT versionableSchema = 0x80000000u;
    static constexpr UINT noSchema = 0xFFFF;

    // A new object of this class, or nullptr when the class cannot be created by name.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The registered class of this name, or nullptr.
    static const CRuntimeClass* FromName(std::string_view name);
};

// Adds a class record to the registry; one static instance per creatable class.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(const CRuntimeClass* record);
};

class CObject {
public:
    static const CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    // Diagnostics; nothing to check or print by default.
    virtual void AssertValid() const {}
    virtual void Dump() const {}

    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != CRuntimeClass::noSchema; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define KV_RUNTIME_CLASS(cls) (&cls::class##cls)

#define KV_DECLARE_DYNAMIC(cls)                                                                    \
public:                                                                                            \
    static const CRuntimeClass class##cls;                                                         \
    const CRuntimeClass* GetRuntimeClass() const override;

#define KV_DECLARE_SERIAL(cls)                                                                     \
    KV_DECLARE_DYNAMIC(cls)                                                                        \
    static CObject* CreateObject();

#define KV_IMPLEMENT_DYNAMIC(cls, base)                                                            \
    const CRuntimeClass cls::class##cls{#cls, sizeof(cls), CRuntimeClass::noSchema, nullptr,       \
                                        KV_RUNTIME_CLASS(base)};                                   \
    const CRuntimeClass* cls::GetRuntimeClass() const { return KV_RUNTIME_CLASS(cls); }

#define KV_IMPLEMENT_SERIAL(cls, base, schema)                                                     \
    CObject* cls::CreateObject() { return new cls; }                                               \
    const CRuntimeClass cls::class##cls{#cls, sizeof(cls), schema, &cls::CreateObject,             \
                                        KV_RUNTIME_CLASS(base)};                                   \
    const CRuntimeClass* cls::GetRuntimeClass() const { return KV_RUNTIME_CLASS(cls); }            \
    static const CRuntimeClassRegistration kvRegistration##cls(KV_RUNTIME_CLASS(cls));
