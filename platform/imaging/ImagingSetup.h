#pragma once
// Start-up of the picture codecs (ImageMagick).

namespace platform {

// Initialises ImageMagick once per process (thread-safe; every imaging function calls
// it). Before the library starts, our own policy is written to a private folder and
// MAGICK_CONFIGURE_PATH is pointed at it, so that the library reads its resource caps
// and blocked coders from there first; the folder is removed and the variable restored
// once the library has read the policy.
void InitImaging();

} // namespace platform
