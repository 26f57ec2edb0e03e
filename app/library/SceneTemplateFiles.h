#pragma once
// Template files as the template library lists them: an entry read from a file, and
// the installed entry of a file.
#include <memory>
#include <string>

class SceneTemplate;

// The entry of a template file with its stored preview and template name; an entry
// that is not defined when the file carries neither (no template).
std::unique_ptr<SceneTemplate> ReadSceneTemplateEntry(const std::string& path);

// The installed template whose file is that file (the same file by any path), or nullptr.
SceneTemplate* FindInstalledTemplate(const std::string& path);
