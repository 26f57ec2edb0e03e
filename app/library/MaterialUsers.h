#pragma once
// The open documents that use a library material, named in the warnings of the material's
// removal and renaming: documents know a material by its name, and a file that names a
// material the library no longer holds opens with the default material in its place.
#include <string>

class CMaterial;
class wxWindow;

// The removal question (message 3023) with, before its last paragraph, the open
// documents that use the material; the message as it stands when none does.
std::string RemoveMaterialQuestion(const CMaterial* material);

// Before a material is written under a new name (`oldName` its name until now): asks,
// naming the open documents that use it, whether to go on. True when none uses it or
// the user answered Yes.
bool ConfirmMaterialRename(const CMaterial* material, const std::string& oldName, wxWindow* parent);
