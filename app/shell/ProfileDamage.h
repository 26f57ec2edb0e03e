#pragma once
// What a start tells the user when the settings file held values that could not be read:
// which settings were reset, and where the file as it was is kept.
#include <string>

namespace platform {
class Profile;
}

// The message for the damage the profile noted; empty when it noted none.
std::string ProfileDamageText(const platform::Profile& profile);
