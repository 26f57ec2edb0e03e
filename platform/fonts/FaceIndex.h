#pragma once
// A kept index of the installed TrueType faces by family, so that opening a font
// looks its face up instead of opening and reading every face file of the family.
#include "fonts/FaceFile.h"

#include <string>
#include <vector>

namespace platform {

// The faces ListTrueTypeFaces gives for the family (every face for an empty family),
// listed once and kept while fontconfig's configuration and the private fonts stay the
// same. Safe to call from several threads.
std::vector<InstalledFace> IndexedTrueTypeFaces(const std::string& family);

// Drops the kept listings: the next lookup lists the faces again.
void ForgetFaceIndex();

} // namespace platform
