/*
 * Helpers for tests that judge rendered pixels: they write an image to disk, measure what was
 * drawn on it, and set the display scale through the environment.
 */
#include "views/ViewsFixture.h"
#include "TestBuildPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace viewstest {

void SavePicture(const wxImage& image, const std::string& name)
{
    std::filesystem::create_directories(KORVANE_TEST_OUTPUT);
    image.SaveFile(std::string(KORVANE_TEST_OUTPUT) + "/" + name, wxBITMAP_TYPE_PNG);
}

wxRect DrawnBox(const wxImage& image)
{
    // The corner pixel serves as the background colour, so the image must have at least one pixel.
    const unsigned char r = image.GetRed(0, 0), g = image.GetGreen(0, 0), b = image.GetBlue(0, 0);
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != r || image.GetGreen(x, y) != g || image.GetBlue(x, y) != b) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both corners are inclusive: left 2 and right 5 give a width of 4. An untouched right of -1
    // means no pixel differed.
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

void StartAtTwiceTheScale()
{
    setenv("GDK_SCALE", "2", 1);
}

} // namespace viewstest
