#pragma once
// A colour palette: a named list of plain RGB colours (0x00BBGGRR) that the user picks
// from. The built-in palettes are made at every start and cannot be edited; the user's
// own palettes are editable and kept in the application profile, each in the section
// "Palettes\Palette Number N" with its name, its count and one value per colour.
#include <cstdint>
#include <string>
#include <vector>

class CColorPalette {
public:
    using COLORREF = std::uint32_t;

    // `count` white entries under the name; not editable.
    CColorPalette(int count, const std::string& name);
    // An editable palette read from the profile's palette number `index` (see Load).
    explicit CColorPalette(unsigned index);
    CColorPalette(const CColorPalette& other) = default;
    CColorPalette& operator=(const CColorPalette& other) = default;
    ~CColorPalette() = default;

    // A new list of `count` white entries that keeps the first old ones; 0 leaves none.
    void SetSize(int count);
    // Entry `index`; black (0) outside 0 .. count - 1.
    COLORREF GetColor(int index) const;
    // Stores entry `index` and returns 1; 0 and no change outside the range.
    int SetColor(COLORREF color, int index);

    // Reads palette number `index`: its name ("Invalid Palette" when absent) and count,
    // then, for a count other than 0, that many entries (black when absent), and
    // returns 1. A count of 0 returns 0 with the name read and the entries unchanged.
    int Load(unsigned index);
    // Writes the name, the count and every entry as palette number `index` and returns
    // 1; an empty palette writes nothing and returns 0.
    int Save(unsigned index) const;
    // The profile section of palette number `index`.
    static std::string ProfileSection(unsigned index);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetCount() const { return static_cast<int>(m_colors.size()); }
    int IsEditable() const { return m_editable; }
    void SetEditable(int editable) { m_editable = editable; }

private:
    std::vector<COLORREF> m_colors;
    std::string m_name;
    int m_editable = 0;
};
