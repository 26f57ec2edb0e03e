#pragma once
// Template files made the way the program saves them, for the template library and the
// New File wizard.
#include <filesystem>
#include <string>
#include <vector>

namespace wizard_test {

struct TemplateSpec {
    // The summary's template name.
    std::string name;
    // One string object for each text, all in DejaVu Sans.
    std::vector<std::string> texts;
    // The texts are template objects, which the wizard asks for.
    bool templateTexts = false;
    // A view renders the stored preview; without one the file has none.
    bool preview = true;
    // The summary information is left out of the file.
    bool summary = true;
};

// Saves the template as `file`; a fatal test failure when it cannot.
void SaveTemplate(const std::filesystem::path& file, const TemplateSpec& spec);

} // namespace wizard_test
