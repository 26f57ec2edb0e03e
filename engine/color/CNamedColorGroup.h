#pragma once
// A colour group: an array of named colours with a group number and a name. It has no
// run-time class of its own, so it reports itself and archives as its array; the number
// and the name are not stored.
#include "color/CNamedColorArray.h"

#include <cstdint>
#include <string>

class CNamedColorGroup : public CNamedColorArray {
public:
    CNamedColorGroup() = default;
    CNamedColorGroup(std::uint32_t number, const std::string& name) : m_groupNumber(number), m_name(name) {}
    explicit CNamedColorGroup(const std::string& name) : m_name(name) {}
    CNamedColorGroup& operator=(const CNamedColorGroup& other);

    std::uint32_t GetGroupNumber() const { return m_groupNumber; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // Groups other than group 0 (the built-in colours) can be edited.
    int IsEditable() const { return m_groupNumber != 0 ? 1 : 0; }
    // Puts the colour into this group (the caller's colour too) and appends a copy.
    int Add(CNamedColor& color);

private:
    std::uint32_t m_groupNumber = 0;
    std::string m_name;
};
