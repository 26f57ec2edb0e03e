#pragma once
// The materials suite's fixture: the colours suite's session, profile and frame, with the
// library folders of a fresh profile and a material library made by each test.
#include "colors/ColorsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class CMaterial;
class CMaterialList;

namespace materials_test {

class MaterialsTest : public colors_test::ColorsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A category of the library (made when missing) and a material in it, in memory.
    static CMaterialList* Category(const std::string& name);
    static CMaterial* AddMaterial(const std::string& category, const std::string& name,
                                  const std::string& displayName = {});
    // A category of `count` materials named prefix01, prefix02, ...
    static CMaterialList* FillCategory(const std::string& category, int count, const std::string& prefix = "M");
    // A material file written into the Materials folder of the profile.
    static std::filesystem::path WriteMaterial(const std::string& category, const std::string& name,
                                               float red = 0.5f, float green = 0.5f, float blue = 0.5f);
    // The library as a start of the program reads it from the folders.
    static void LoadLibrary();
    // The shapes font listed, so that material previews can be rendered.
    static void ListShapesFont();
    static std::filesystem::path MaterialsFolder();
    // The names of the files of one category folder, sorted.
    static std::vector<std::string> FilesOf(const std::string& category);
    static std::string ReadBytes(const std::filesystem::path& path);

    // A gallery bar (Bar) on the host window, `size` pixels high, with the bar id given.
    template <class Bar>
    Bar* MakeGalleryBar(int barId, int size = 100)
    {
        auto* bar = new Bar;
        EXPECT_TRUE(bar->Create(m_host, size, 0, barId));
        return bar;
    }
    // A gallery grid (Grid) on the host window with the given client size.
    template <class Grid>
    Grid* MakeGalleryGrid(wxSize client)
    {
        auto* grid = new Grid;
        EXPECT_TRUE(grid->Create("grid", 0, wxRect(0, 0, 10, 10), m_host, wxID_ANY));
        grid->SetClientSize(client);
        return grid;
    }
};

} // namespace materials_test
