#pragma once
// Where the animation-set library lives on disk, and the changes that keep the library's
// categories and the Animations folder telling the same story: each category is a folder
// Animations/category, each set the file Animations/category/name.kva, its name made fit
// for a file name (characters that cannot stand in one become blanks).
#include <string>

class CAnimationSet;
class CAnimationSetList;
class wxWindow;

std::string AnimationSetFilePath(const std::string& category, const CAnimationSet& set);

// Whether writing the set to `path` would replace a file that belongs to another set of
// the library (whose name makes the same file name).
bool IsAnotherSetsFile(const std::string& path, const CAnimationSet* own);

// Asks for a new category's name (the Name dialog captioned "New Category") and makes
// it: a name with invalid characters becomes one with blanks in their place; the name of
// an existing category picks that category and makes nothing. Messages 3044 (empty name)
// and 3045 (a folder name that cannot be made) tell of failures; a folder refused by the
// Animations folder (read-only) says so. The index of the category in
// the library, or -1 when the user cancelled or it failed; *made is set when a folder
// and category were made.
int NewAnimationCategory(wxWindow* parent, bool* made);

// Writes a set changed in place (an edit or a move) into the category's folder under its
// name. On success the previous file, when it was another one, is deleted; when the file
// cannot be written, or the name's file belongs to another set, nothing on disk changes,
// the user is told (message 3040 for another set's file, else the file and why it
// could not be written) and the answer is false.
bool WriteAnimationSetFile(const std::string& category, CAnimationSet* set, wxWindow* parent);
