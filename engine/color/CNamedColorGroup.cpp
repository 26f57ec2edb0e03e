/*
 * Stamps the group's number on colours added through its own Add, and copies number and name along
 * with the array.
 */
#include "color/CNamedColorGroup.h"

CNamedColorGroup& CNamedColorGroup::operator=(const CNamedColorGroup& other)
{
    if (this != &other) {
        CNamedColorArray::operator=(other);
        m_groupNumber = other.m_groupNumber;
        m_name = other.m_name;
    }
    return *this;
}

int CNamedColorGroup::Add(CNamedColor& color)
{
    color.SetColorGroup(m_groupNumber);
    return CNamedColorArray::Add(color);
}
