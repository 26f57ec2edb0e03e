#pragma once
// What the picture view works out before it renders: the frame slots of the document's
// animation (one picture per slot, the unit time each shows, the pause after each) and
// the memory the pictures will take, with the texts of the picture editor's status panes.
#include <cstdint>
#include <string>

class CAnimationParameters;
class CBitmapData;
class ExtentObject;

namespace picture {

// ---- Frame slots ----
// The animation's total frames plus one: a picture for each frame and one for the end.
int FrameSlotCount(const CAnimationParameters& parameters);
// The unit time slot `slot` shows: the frame's unit time, mirrored (1 - t) for a
// reversed animation.
double SlotUnitTime(const CAnimationParameters& parameters, int slot);
// Milliseconds between frames: 1000 / frame rate, truncated; 0 for a rate of 0 (which
// playback then shows at its own 100 ms pace).
int FrameDelay(unsigned frameRate);
// The delay of the frame at `slot` in milliseconds, in whole hundredths of a second (what
// a GIF frame holds), spread so that the frames up to any slot last as long as they do
// at the frame rate, to the nearest hundredth: at 15 frames a second 70, 60, 70, 70, 60,
// ... so that 75 frames last 5 seconds. 0 for a rate of 0.
int FrameDelay(unsigned frameRate, int slot);

// Pixels per inch of the picture: the custom resolution, else the predefined one, else
// the screen's (96 when the screen's is not known).
int EffectiveResolution(const CBitmapData& settings);

// ---- Memory ----
// Bytes kept back from the available memory before anything is rendered.
constexpr std::uint64_t kMemoryReserve = 0xFA300;

struct MemoryEstimate {
    float previewSize = 0;     // one rendered picture plus 1024
    float previewNeed = 0;     // what rendering one picture takes
    float animationMemory = 0; // all frames of the animation
    std::string widthText;     // "W:3.00 in. - (300 pels)"
    std::string heightText;
    std::string previewText;   // "Prev: 1.76MB"
    std::string animationText; // "Ani: 23.02MB"
};

// The estimate for a picture of width x height pixels with the settings, extents and
// animation given.
MemoryEstimate EstimateMemory(int width, int height, const CBitmapData& settings, const ExtentObject& extents,
                              const CAnimationParameters& animation);
// A byte count with two decimals and its unit: B below 1024, KB below 1 MB, GB from
// 1 GB, MB otherwise ("1.76MB").
std::string FormatMemory(float bytes);
// Whether `need` bytes fit in what the system has left less the reserve.
bool MemoryAvailableFor(double need);

} // namespace picture
