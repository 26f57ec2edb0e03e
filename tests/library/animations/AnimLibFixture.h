#pragma once
// The animation library suite's fixture: the materials suite's session, profile, frame
// and library folders, with the sample face listed and an animation-set library made by
// each test (freed after it).
#include "library/materials/MaterialsFixture.h"
#include "views/CKVAnimationView.h"
#include "views/ViewDropTarget.h"
#include "views/ViewFixture.h"

#include <filesystem>
#include <string>
#include <vector>

class CAnimationSet;
class CAnimationSetList;
class wxImage;

namespace animlib_test {

// The animation view of a document with two texts, with the sample face listed so that
// previews can draw and drag sets onto it.
class AnimationViewTest : public viewstest::ViewFixture {
protected:
    wxClassInfo* ViewClass() const override { return CLASSINFO(CKVAnimationView); }
    void SetUp() override;
};

// A drop offering one "Korvane Animation Set" payload.
class PayloadDrop : public ViewDropData {
public:
    explicit PayloadDrop(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}
    bool Offers(const wxDataFormat& format) const override { return format == AnimationSetDragFormat(); }
    bool Read(const wxDataFormat& format, std::vector<std::uint8_t>* bytes) override
    {
        if (format != AnimationSetDragFormat())
            return false;
        bytes->assign(m_bytes.begin(), m_bytes.end());
        return true;
    }

private:
    std::vector<unsigned char> m_bytes;
};

// The sample face "KVN Futurist" in the engine's font list, or taken out of it.
void ListSampleFace(bool listed);
// A set named `name` holding one rotation about y over the whole run.
CAnimationSet* RotationSet(const std::string& name, const std::string& displayName = {});

class AnimLibTest : public materials_test::MaterialsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A category of the library (made when missing) and a set in it, in memory only.
    static CAnimationSetList* Category(const std::string& name);
    static CAnimationSet* AddSet(const std::string& category, const std::string& name);
    // A set file written into the Animations folder (the category folder made), and the
    // library as a start reads it.
    static std::filesystem::path WriteSet(const std::string& category, const std::string& name);
    static void LoadLibrary();
    static std::filesystem::path AnimationsFolder();
    // The names of the files in one category folder, sorted; the folders of the
    // Animations folder likewise with an empty category.
    static std::vector<std::string> FilesOf(const std::string& category);
    // The engine's own archive of a set.
    static std::vector<unsigned char> Archived(CAnimationSet& set);
    // The "Contents" stream of a library file as hex, and what it holds for a set: the
    // set stored with its class tag.
    static std::string StoredHex(const std::filesystem::path& file);
    static std::string ObjectHex(CAnimationSet& set);
    // How many pixels of two pictures of one size differ.
    static int DifferingPixels(const wxImage& a, const wxImage& b);
};

} // namespace animlib_test
