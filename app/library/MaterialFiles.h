#pragma once
// Where the library's materials live on disk, and writing a material after an edit:
// each material is the file Materials/category/name.kvm, its name made fit for a file
// name (characters that cannot stand in one become spaces).
#include <string>

class CMaterial;
class CMaterialList;

std::string MaterialFilePath(const std::string& category, const CMaterial& material);

// Writes a material into its category's folder under its (possibly new) name, so that
// the category and the folder agree again after an edit:
//   - on success the previous file, when it was another one, is deleted and the
//     material moves to its alphabetical place in the category;
//   - when the file cannot be written, or another file already has the new file name,
//     the material takes back the values it had before the edit (`before`), its file
//     stays as it was and message 3022 tells the user. False then.
bool SaveEditedMaterial(CMaterialList* category, CMaterial* material, const CMaterial& before);

// Writes a new material (or a moved one) into a category's folder under its name. The
// file must not exist yet. False, with message 3022, when it cannot be written.
bool SaveNewMaterial(const std::string& category, CMaterial* material);
