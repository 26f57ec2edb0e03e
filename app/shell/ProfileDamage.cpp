/*
 * Turns the profile's damage list into one message: the path of the settings file, an indented
 * line for each setting that was reset, and the path of the copy that keeps the file.
 */
#include "shell/ProfileDamage.h"

#include "system/Profile.h"

std::string ProfileDamageText(const platform::Profile& profile)
{
    const std::vector<std::string> damage = profile.Damage();
    if (damage.empty())
        return {};
    std::string text = "Some settings in the settings file\n" + profile.File().string() +
                       "\ncould not be read and were reset to their defaults:\n\n";
    for (const std::string& setting : damage)
        text += "    " + setting + "\n";
    text += "\nEverything else in the file was kept. Before Korvane writes the file again, the file as it "
            "is now is kept as\n" +
            profile.DamagedCopy().string();
    return text;
}
