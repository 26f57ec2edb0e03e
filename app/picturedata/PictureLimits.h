#pragma once
// The picture sizes the program renders: a picture has at least one pixel and at most
// kMaximumPictureSide pixels each way, and it is rendered only when the memory its
// rendering takes at its peak is free. Each check answers with the text that tells the
// user what is wrong and what to change, or an empty text when the size is fine.
#include <cstdint>
#include <string>

class CBitmapData;

namespace picture {

// The largest width or height of a picture in pixels, before anti-aliasing enlarges it
// (the View Port page's spin buttons reach this many pixels).
constexpr int kMaximumPictureSide = 10000;
// The custom resolution a user may type, in pixels per inch (0 means none).
constexpr int kMinimumCustomResolution = 1;
constexpr int kMaximumCustomResolution = 10000;

// Whether a typed custom resolution is allowed (0, none, or within the range); when it is
// not, `message` names the range.
bool IsCustomResolutionInRange(int resolution, std::string* message);

// Bytes that rendering one picture of width x height pixels takes at its peak: the
// enlarged rendering and its copy, the finished picture with the copies the picture view
// keeps of it, and the largest of the steps that follow one another: the shrinking for
// anti-aliasing, the reduction to 256 colours or grey, and the saving of the picture.
std::uint64_t RenderingMemoryNeed(int width, int height, const CBitmapData& settings);

// The memory the imaging steps take at their peak beyond the picture they start from, as
// measured: the shrink of an enlarged picture of `enlargedPixels` to `pixels`, the colour
// reduction of a picture of `pixels` with these settings (0 when the picture keeps its
// colours), and the saving of a finished picture of `pixels` (0 for a video).
std::uint64_t ShrinkMemoryNeed(std::uint64_t enlargedPixels, std::uint64_t pixels);
std::uint64_t ColorReductionMemoryNeed(std::uint64_t pixels, const CBitmapData& settings);
std::uint64_t SavingMemoryNeed(std::uint64_t pixels, const CBitmapData& settings);

// Why a picture of width x height pixels cannot be rendered with these settings: no
// pixel, more than the largest side, or more memory than is free now. Empty when it can.
std::string PictureSizeProblem(int width, int height, const CBitmapData& settings);

} // namespace picture
