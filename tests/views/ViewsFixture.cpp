#include "views/ViewsFixture.h"

#include <filesystem>

namespace viewstest {

void SavePicture(const wxImage& image, const std::string& name)
{
    std::filesystem::create_directories(KORVANE_TEST_OUTPUT);
    image.SaveFile(std::string(KORVANE_TEST_OUTPUT) + "/" + name, wxBITMAP_TYPE_PNG);
}

} // namespace viewstest
