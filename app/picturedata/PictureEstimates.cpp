/*
 * Works out picture resolution, the timing of animation frames and the memory that rendering will
 * take. EstimateMemory turns sizes into byte counts and passes them through FormatMemory for its
 * texts, while MemoryAvailableFor compares a need with what the system has free. Nothing is kept
 * between calls; the only shared state read is the measured screen resolution.
 */
#include "picturedata/PictureEstimates.h"

#include "picturedata/CBitmapData.h"

#include "animation/CAnimationParameters.h"
#include "render/ExtentObject.h"
#include "system/AvailableMemory.h"

#include <cstdio>

namespace picture {

namespace {

std::string Printf(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "W:%.2f in. - (%u pels)" and its centimetre and pixel forms.
std::string SideText(char letter, double defined, int pixels, std::uint32_t units)
{
    // The number's format and the unit are picked separately, because Printf takes a format with
    // exactly one double. Inches give "W:%.2f ", to which the unit and the pixel tail are then
    // joined.
    const char* decimals = units == ExtentObject::inches ? "%.2f " : units == ExtentObject::centimeters ? "%.1f " : "%.0f ";
    const char* unit = units == ExtentObject::inches ? "in." : units == ExtentObject::centimeters ? "cm." : "pels";
    const std::string format = std::string(1, letter) + ":" + decimals;
    char tail[48];
    std::snprintf(tail, sizeof tail, " - (%u pels)", unsigned(pixels));
    return Printf(format.c_str(), defined) + unit + tail;
}

} // namespace

int EffectiveResolution(const CBitmapData& settings)
{
    if (settings.m_customResolution)
        return settings.m_customResolution;
    if (settings.m_predefinedResolution)
        return settings.m_predefinedResolution;
    // The test for more than 0 also catches the -1 of a screen not yet measured.
    return CBitmapData::s_screenResolution > 0 ? CBitmapData::s_screenResolution : 96;
}

int FrameSlotCount(const CAnimationParameters& parameters)
{
    return int(parameters.GetTotalFrames()) + 1;
}

double SlotUnitTime(const CAnimationParameters& parameters, int slot)
{
    const double t = parameters.UnitTimeFromFrame(slot);
    return parameters.ShouldReverseAnimation() ? 1.0 - t : t;
}

int FrameDelay(unsigned frameRate)
{
    if (frameRate == 0)
        return 0;
    // At 15 frames a second this gives 66, and the lost fraction adds up over a long run; the
    // overload with a slot avoids that drift.
    return int(1.0 / frameRate * 1000.0);
}

int FrameDelay(unsigned frameRate, int slot)
{
    if (frameRate == 0 || slot < 0)
        return 0;
    // Hundredths of a second from the start to the frame's start and to its end.
    const auto reached = [frameRate](long long frames) { return (frames * 200 + frameRate) / (2LL * frameRate); };
    // Each delay is the difference of two rounded end times, so rounding errors cancel instead of
    // adding up. At 15 frames a second the ends fall at 7, 13 and 20 hundredths, which gives 70,
    // 60 and 70 ms. The long long arithmetic keeps the product with 200 from overflowing.
    return int(10 * (reached(slot + 1LL) - reached(slot)));
}

std::string FormatMemory(float bytes)
{
    const char* unit = "MB";
    double value = bytes;
    // The limits are tested on the byte count itself, so exactly 1024 bytes gives "1.00KB".
    if (bytes < 1024.0f) {
        unit = "B";
    } else if (bytes < 1048576.0f) {
        value = bytes / 1024.0;
        unit = "KB";
    } else if (bytes >= 1073741824.0f) {
        value = bytes / 1073741824.0;
        unit = "GB";
    } else {
        value = bytes / 1048576.0;
    }
    return Printf("%.2f", value) + unit;
}

MemoryEstimate EstimateMemory(int width, int height, const CBitmapData& settings, const ExtentObject& extents,
                              const CAnimationParameters& animation)
{
    MemoryEstimate estimate;
    const std::uint32_t units = extents.GetUnits();
    estimate.widthText = SideText('W', extents.GetDefinedExtents().x, width, units);
    estimate.heightText = SideText('H', extents.GetDefinedExtents().y, height, units);

    float w = float(width);
    float h = float(height);
    if (const int n = settings.m_antiAliasing) {
        w *= float(2 * n);
        h *= float(2 * n);
    }
    int depth = settings.m_colorDepth;
    // An 8-bit picture is counted at 24 bits unless its dither is ditherKorvane. A 300 x 200
    // picture without antialiasing then has a previewSize of 180000 + 1024 = 181024 bytes, and the
    // doubled need shows as "Prev: 353.56KB".
    if (depth == 8 && settings.m_dither != CBitmapData::ditherKorvane)
        depth = 24;
    estimate.previewSize = w * h * float(depth) * 0.125f + 1024.0f;
    estimate.previewNeed = 2.0f * estimate.previewSize;
    if (estimate.previewSize >= 1048576.0f)
        estimate.previewNeed += 1048576.0f;
    estimate.previewText = "Prev: " + FormatMemory(estimate.previewNeed);

    // Frames are counted at the stored depth and the final size, not at the raised depth used
    // above: 300 x 200 at 8 bits takes 61024 bytes a frame.
    estimate.animationMemory = (float(width) * float(height) * float(settings.m_colorDepth) * 0.125f + 1024.0f) *
                               float(animation.GetAdjustedTotalFrames());
    estimate.animationText = "Ani: " + FormatMemory(estimate.animationMemory);
    return estimate;
}

bool MemoryAvailableFor(double need)
{
    const std::uint64_t available = platform::AvailableMemory();
    // The comparison comes first because the unsigned subtraction would wrap to a huge amount when
    // less than the reserve is free.
    const double amount = available > kMemoryReserve ? double(available - kMemoryReserve) : 0.0;
    return amount >= need;
}

} // namespace picture
