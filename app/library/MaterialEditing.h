#pragma once
// Editing a material of the library in the Edit Material dialog until its file holds the
// edit: a material that cannot be written (its new name taken, the library's folder
// read-only or full), or whose new name the user takes back when told which open
// documents use it, comes back in the dialog as the user left it, to be changed, saved
// again or cancelled; a cancel then leaves the material as it was saved.
class CMaterial;
class CMaterialList;
class wxWindow;

// True when the edit was written; false when the user cancelled, the material then as
// it was before.
bool EditLibraryMaterial(CMaterialList* category, CMaterial* material, int index, wxWindow* parent);
