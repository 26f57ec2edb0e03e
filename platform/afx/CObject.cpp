/*
 * Keeps one process-wide map from class name to run-time class record, filled by static
 * registration objects and searched by name under a lock; creation and kind tests use the records
 * alone.
 */
#include "afx/CObject.h"

#include <map>
#include <mutex>
#include <string>

namespace {
struct Registry {
    std::mutex lock;
    std::map<std::string, const CRuntimeClass*, std::less<>> classes;
};

Registry& TheRegistry()
{
    // Built on first use, so registrations that run during static initialisation find it ready in
    // whatever order source files start.
    static Registry registry;
    return registry;
}
} // namespace

const CRuntimeClass CObject::classCObject{"CObject", sizeof(CObject), CRuntimeClass::noSchema, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&)
{
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Records are compared by address, and a class counts as derived from itself.
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
        if (cls == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const auto it = registry.classes.find(name);
    return it == registry.classes.end() ? nullptr : it->second;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* record)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // Only the pointer is stored, and a name already present keeps its first record.
    registry.classes.emplace(record->m_lpszClassName, record);
}
