/*
 * Keeps a printed picture's units and page position, and copies, compares and stores them. Default
 * construction takes the units from the user's profile; loading and assignment then replace them
 * with the other object's or the archive's.
 */
#include "picturedata/CPrintData.h"

#include "resources/AppStrings.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"
#include "system/Profile.h"

#include <cstring>

KV_IMPLEMENT_SERIAL(CPrintData, CObject, 1)

namespace {

constexpr std::uint32_t kVersion = 1;
constexpr unsigned kPrintSectionString = 5010;
constexpr unsigned kUnitsKeyString = 704;

} // namespace

CPrintData::CPrintData()
{
    m_units = platform::Profile::Current().GetProfileInt(LoadAppString(kPrintSectionString),
                                                          LoadAppString(kUnitsKeyString), inches);
}

// Doesn't consult the profile: the members start at their in-class defaults and the assignment
// replaces all three.
CPrintData::CPrintData(const CPrintData& other) : CObject()
{
    *this = other;
}

CPrintData& CPrintData::operator=(const CPrintData& other)
{
    if (this == &other)
        return *this;
    m_units = other.m_units;
    m_horizontalPosition = other.m_horizontalPosition;
    m_verticalPosition = other.m_verticalPosition;
    return *this;
}

int operator!=(const CPrintData& a, const CPrintData& b)
{
    return a.m_units != b.m_units || a.m_horizontalPosition != b.m_horizontalPosition ||
           a.m_verticalPosition != b.m_verticalPosition;
}

void CPrintData::Serialize(CArchive& ar)
{
    // Horizontal position in bytes 0 to 3, vertical in 4 to 7, both in the machine's own byte
    // order.
    std::uint8_t position[8];
    if (ar.IsStoring()) {
        ar << kVersion << m_units;
        std::memcpy(position, &m_horizontalPosition, 4);
        std::memcpy(position + 4, &m_verticalPosition, 4);
        ar.Write(position, sizeof position);
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    if (version != kVersion)
        throw CArchiveException(CArchiveException::badSchema);
    // The units wait in a local until the position block has proved complete, so a short archive
    // leaves the object unchanged.
    std::int32_t units = 0;
    ar >> units;
    if (ar.Read(position, sizeof position) != sizeof position)
        throw CArchiveException(CArchiveException::endOfFile);
    m_units = units;
    std::memcpy(&m_horizontalPosition, position, 4);
    std::memcpy(&m_verticalPosition, position + 4, 4);
}
