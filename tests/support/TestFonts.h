#pragma once
// The Debian test fonts, found through fontconfig under /usr/share/fonts, and
// FreeType's own reading of their outlines to check ours against.
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The file of an installed face (family and fontconfig style); empty when missing.
std::filesystem::path InstalledFontFile(const std::string& family, const std::string& style);

// A copy of DejaVu Sans in `folder` whose names say `family` instead of
// "DejaVu Sans" (same length): a face no installed font shares a name with.
std::filesystem::path MakeRenamedDejaVuSans(const std::filesystem::path& folder, const std::string& fileName,
                                            const std::string& family);

struct ReferencePoint {
    double x;
    double y;
    bool onCurve;
};

// A face's glyph outlines as FreeType loads them, unscaled and unhinted.
class ReferenceFace {
public:
    ReferenceFace(const std::string& family, const std::string& style);
    ~ReferenceFace();
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    // The contours of a character, each from its first on-curve point round
    // again and closed on that point when its last segment is a curve; lone
    // points (anchors) left out. The advance width in *advance.
    std::vector<std::vector<ReferencePoint>> Contours(char32_t code, long* advance = nullptr);
    unsigned UnitsPerEm() const;

private:
    void* m_library = nullptr;
    void* m_face = nullptr;
};

} // namespace test
