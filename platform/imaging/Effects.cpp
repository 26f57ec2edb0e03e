/*
 * Works picture effects directly in a Bitmap's memory. Each public function first creates an
 * EffectStatus, whose constructor asks the status callback for leave and whose destructor reports
 * the end, and only then looks at its parameters and the picture. Changes that treat the channels
 * alike become a 256-value table that MapChannels sends through MapColors to the palette or the
 * pixels; saturation and hue, which mix the channels, give MapColors a function of their own.
 * Median, sharpen and emboss run through Filter, which reads an untouched copy by way of
 * EdgeReader while it writes the picture. The average, mosaic, noise and mirror effects loop over
 * the rows themselves.
 */
#include "imaging/Effects.h"

#include "imaging/PictureFile.h"
#include "imaging/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Reports an effect's start (0), its progress and its end (100) to the process's status
// callback; an answer other than 1 at the start leaves the picture untouched, one on the
// way stops the effect, which then puts the picture back as it was. The progress is
// reported after every kPixelsBetweenReports pixels worked, so that a picture of many
// million pixels can be stopped part way while a small one is asked nothing more.
class EffectStatus {
public:
    // Asking happens in the constructor, so the object has to exist before the picture is touched,
    // and Proceed has to be checked straight after.
    EffectStatus() : m_proceed(ReportStatus(0) == 1) {}
    // Runs after the return expression has been evaluated, so 100 follows the finished work. A
    // refusal at the start or a stop on the way clears m_proceed, and then no end is reported.
    ~EffectStatus()
    {
        if (m_proceed)
            ReportStatus(100);
    }
    // A copy would report 100 a second time from its own destructor.
    EffectStatus(const EffectStatus&) = delete;
    EffectStatus& operator=(const EffectStatus&) = delete;
    bool Proceed() const { return m_proceed; }
    // Before a row of `pixels` pixels, `done` of `total` rows made: whether the effect goes
    // on; false once stopped.
    bool Going(std::int64_t pixels, std::int64_t done, std::int64_t total)
    {
        if (!m_proceed)
            return false;
        // The row about to be worked is counted in advance. With rows of 1920 pixels the sum first
        // reaches 1,048,576 at the 547th call, so the callback is asked there with 546 rows done;
        // for a height of 1080 that is 50 percent.
        m_unreported += pixels;
        if (m_unreported < kPixelsBetweenReports)
            return true;
        m_unreported = 0;
        // Held to 99 because 100 means the end and is left to the destructor.
        const int percent = total > 0 ? int(std::clamp<std::int64_t>(done * 100 / total, 0, 99)) : 0;
        m_proceed = ReportStatus(percent) == 1;
        return m_proceed;
    }

    static constexpr std::int64_t kPixelsBetweenReports = std::int64_t(1) << 20;

private:
    bool m_proceed;
    std::int64_t m_unreported = 0;
};

// Rounds to the nearest whole number, halves away from zero, and limits the result before
// narrowing it. Without the limit 256 would wrap round to 0, so the effects can pass values
// outside 0 to 255.
std::uint8_t ToByte(double value)
{
    return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

// Palette pictures become 24-bit; 24 and 32-bit pictures stay as they are.
bool MakeTrueColor(Bitmap& bitmap)
{
    // Callers test their parameters before calling this, since a palette picture is converted in
    // place and a later refusal would leave it changed.
    if (!bitmap.IsAllocated())
        return false;
    return bitmap.BitsPerPixel() >= 24 || ConvertToTrueColor(bitmap, bitmap, 24);
}

// Applies `change(red, green, blue)` to every colour: the palette entries of a palette
// picture, else every pixel.
template <class Change>
bool MapColors(Bitmap& bitmap, Change change)
{
    if (!bitmap.IsAllocated())
        return false;
    if (bitmap.BitsPerPixel() <= 8) {
        // The entries are changed in a copy and handed back through SetPalette, whose answer
        // becomes the result. The pixel indices stay as they are.
        std::vector<RgbQuad> palette(bitmap.Palette().begin(), bitmap.Palette().end());
        for (RgbQuad& entry : palette)
            change(entry.red, entry.green, entry.blue);
        return bitmap.SetPalette(palette);
    }
    // 3 or 4 bytes per pixel, stored blue, green, red. The fourth byte of a 32-bit pixel is
    // stepped over and so keeps its value.
    const int step = bitmap.BitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.RowFromTop(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            std::uint8_t* p = row + std::size_t(x) * step;
            change(p[2], p[1], p[0]);
        }
    }
    return true;
}

// The same change for each of the three channels through a table of 256 values.
bool MapChannels(Bitmap& bitmap, const std::array<std::uint8_t, 256>& table)
{
    return MapColors(bitmap, [&](std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
        r = table[r];
        g = table[g];
        b = table[b];
    });
}

// Works `value` out once for each possible channel value, so that costly functions such as pow run
// 256 times and not once per pixel. Rounding and clamping are left to ToByte.
template <class Value>
std::array<std::uint8_t, 256> Table(Value value)
{
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[std::size_t(v)] = ToByte(value(double(v)));
    return table;
}

// Read access to a true-colour picture with the edge pixels repeated outside it.
class EdgeReader {
public:
    // Keeps a reference only, so the bitmap must outlive the reader. It has to be a picture that
    // isn't being written, or neighbours would be read after their change.
    explicit EdgeReader(const Bitmap& bitmap)
        : m_bitmap(bitmap), m_step(bitmap.BitsPerPixel() / 8)
    {
    }
    std::uint8_t At(int x, int y, int channel) const
    {
        // Column and row are clamped separately, so a position beyond a corner reads the corner
        // pixel. Both need a width and height of at least 1.
        x = std::clamp(x, 0, m_bitmap.Width() - 1);
        y = std::clamp(y, 0, m_bitmap.Height() - 1);
        return m_bitmap.RowFromTop(y)[std::size_t(x) * m_step + std::size_t(channel)];
    }
    // The weights add up to 1000 and the 500 rounds to the nearest: pure red gives (299 x 255 +
    // 500) / 1000 = 76, and white stays 255.
    int Luminance(int x, int y) const { return (299 * At(x, y, 2) + 587 * At(x, y, 1) + 114 * At(x, y, 0) + 500) / 1000; }

private:
    const Bitmap& m_bitmap;
    int m_step;
};

// Writes value(source, x, y, channel) into every colour channel of the picture; stopped
// part way, the picture is put back as it was and the answer is false.
template <class Value>
bool Filter(Bitmap& bitmap, EffectStatus& status, Value value)
{
    // The pixels above and to the left are already overwritten when a later pixel needs them, so
    // all reading goes to this copy.
    const Bitmap source = bitmap;
    const EdgeReader in(source);
    const int step = bitmap.BitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (!status.Going(bitmap.Width(), y, bitmap.Height())) {
            bitmap = source;
            return false;
        }
        std::uint8_t* row = bitmap.RowFromTop(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            for (int c = 0; c < 3; ++c)
                row[std::size_t(x) * step + std::size_t(c)] = value(in, x, y, c);
    }
    return true;
}

} // namespace

bool AverageFilter(Bitmap& bitmap, int size)
{
    EffectStatus status;
    if (!status.Proceed())
        return false;
    if (size < 1 || !MakeTrueColor(bitmap))
        return false;
    const int w = bitmap.Width(), h = bitmap.Height();
    // Size 3 covers offsets -1 to 1, size 4 covers -2 to 1.
    const int first = -(size / 2);
    const std::int64_t area = std::int64_t(size) * size;
    // Read by the row sums of all three channels, and written back when the callback stops the
    // effect.
    const Bitmap source = bitmap;
    const EdgeReader in(source);
    const int step = bitmap.BitsPerPixel() / 8;
    // Row sums first, then sums of the row sums down each column.
    std::vector<std::int64_t> rowSums(std::size_t(w) * std::size_t(h));
    // Stopped part way, the picture is put back as it was.
    const std::int64_t steps = 6 * std::int64_t(h);
    // Three channels with two passes each make six sweeps over the height. The start of green's
    // second pass (c = 1, pass = 1) is step 3h of 6h, or 50 percent.
    const auto going = [&](int c, int pass, int y) {
        if (status.Going(w, (2 * c + pass) * std::int64_t(h) + y, steps))
            return true;
        bitmap = source;
        return false;
    };
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < h; ++y) {
            if (!going(c, 0, y))
                return false;
            for (int x = 0; x < w; ++x) {
                std::int64_t sum = 0;
                // Summing along the row and then down the column costs 2 x size additions per
                // channel value where the full window would cost size x size. The total is the
                // same because the edge clamp treats x and y independently.
                for (int k = 0; k < size; ++k)
                    sum += in.At(x + first + k, y, c);
                rowSums[std::size_t(y) * std::size_t(w) + std::size_t(x)] = sum;
            }
        }
        // Starts only when every row sum of this channel is ready, as a window reaches rows below
        // y. The picture can be written here since this pass reads nothing but rowSums.
        for (int y = 0; y < h; ++y) {
            if (!going(c, 1, y))
                return false;
            std::uint8_t* row = bitmap.RowFromTop(y);
            for (int x = 0; x < w; ++x) {
                std::int64_t sum = 0;
                for (int k = 0; k < size; ++k)
                    sum += rowSums[std::size_t(std::clamp(y + first + k, 0, h - 1)) * std::size_t(w) + std::size_t(x)];
                // Adding half the area rounds to the nearest: for size 3 a sum of 40 gives 44 / 9
                // = 4 and a sum of 41 gives 45 / 9 = 5.
                row[std::size_t(x) * step + std::size_t(c)] = std::uint8_t((sum + area / 2) / area);
            }
        }
    }
    return true;
}

bool Mosaic(Bitmap& bitmap, int size)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    if (size < 1 || !MakeTrueColor(bitmap))
        return false;
    const int w = bitmap.Width(), h = bitmap.Height();
    const int step = bitmap.BitsPerPixel() / 8;
    for (int top = 0; top < h; top += size)
        for (int left = 0; left < w; left += size) {
            // Tiles at the right and bottom are cut off at the edge, and `count` follows the cut:
            // with width 10 and size 4 the third tile spans columns 8 and 9. No copy of the
            // picture is needed, because tiles don't overlap and each mean is complete before its
            // tile is overwritten.
            const int bottom = std::min(h, top + size), right = std::min(w, left + size);
            const std::int64_t count = std::int64_t(bottom - top) * (right - left);
            for (int c = 0; c < 3; ++c) {
                std::int64_t sum = 0;
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        sum += bitmap.RowFromTop(y)[std::size_t(x) * step + std::size_t(c)];
                const auto mean = std::uint8_t((sum + count / 2) / count);
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        bitmap.RowFromTop(y)[std::size_t(x) * step + std::size_t(c)] = mean;
            }
        }
    return true;
}

bool MedianFilter(Bitmap& bitmap, int size)
{
    EffectStatus status;
    if (!status.Proceed())
        return false;
    if (size < 1 || !MakeTrueColor(bitmap))
        return false;
    const int first = -(size / 2);
    // One buffer serves every pixel and channel. nth_element leaves it reordered, which does no
    // harm as each call refills it completely.
    std::vector<std::uint8_t> window(std::size_t(size) * std::size_t(size));
    return Filter(bitmap, status, [&](const EdgeReader& in, int x, int y, int c) {
        std::size_t n = 0;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                window[n++] = in.At(x + first + dx, y + first + dy, c);
        // Size 2 gives n = 4 and index 2, the third smallest value and so the upper of the two
        // middle ones. nth_element puts just this position in order, which is cheaper than a full
        // sort.
        const auto middle = window.begin() + std::ptrdiff_t(n / 2);
        std::nth_element(window.begin(), middle, window.end());
        return *middle;
    });
}

bool Posterize(Bitmap& bitmap, int levels)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    // A single level would make `steps` zero, and the formula divides by it.
    if (levels < 2)
        return false;
    // Four levels make 3 steps of 85: the value 100 lies at 1.18 steps, rounds to 1 and becomes
    // 85.
    const double steps = levels - 1;
    return MapChannels(bitmap, Table([&](double v) { return std::round(v * steps / 255.0) * 255.0 / steps; }));
}

bool Sharpen(Bitmap& bitmap, int change)
{
    EffectStatus status;
    if (!status.Proceed())
        return false;
    if (!MakeTrueColor(bitmap))
        return false;
    // At change 1000 the gain is 1, so a value of 100 over a mean of 90 becomes 110; at -1000 it
    // becomes the mean, 90.
    const double gain = change / 1000.0;
    return Filter(bitmap, status, [&](const EdgeReader& in, int x, int y, int c) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                sum += in.At(x + dx, y + dy, c);
        const double v = in.At(x, y, c);
        return ToByte(v + (v - sum / 9.0) * gain);
    });
}

bool AddNoise(Bitmap& bitmap, int range, NoiseChannel channel, std::uint32_t seed)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    // The number also indexes offsetOf, so the range check below keeps that lookup inside the
    // table. Entry 0 stands for All, which takes the other branch and doesn't read it.
    const int which = int(channel);
    if (range < 0 || which < 0 || which > 3 || !MakeTrueColor(bitmap))
        return false;
    std::mt19937 random(seed);
    const int step = bitmap.BitsPerPixel() / 8;
    // Channel offsets within a pixel (blue, green, red) of red, green and blue.
    constexpr int offsetOf[] = {0, 2, 1, 0};
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.RowFromTop(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Each pixel takes one draw to decide and, if chosen, one or three more for its
            // values. The order and number of draws determine the result for a given seed, so
            // altering either changes the noise callers get. Range 0 picks no pixel, 1000 picks
            // all of them.
            if (int(random() % 1000) >= range)
                continue;
            std::uint8_t* p = row + std::size_t(x) * step;
            if (channel == NoiseChannel::All)
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t(random() & 0xFF);
            else
                p[offsetOf[which]] = std::uint8_t(random() & 0xFF);
        }
    }
    return true;
}

bool Emboss(Bitmap& bitmap, int direction, int depth)
{
    EffectStatus status;
    if (!status.Proceed())
        return false;
    // Steps towards the light, rows counted downwards: north is up.
    static constexpr int dxOf[] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dyOf[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (direction < 0 || direction > 7 || !MakeTrueColor(bitmap))
        return false;
    // (dx, dy) points towards the light; direction 0 gives (0, -1), the row above.
    const int dx = dxOf[direction], dy = dyOf[direction];
    const double gain = depth / 250.0;
    // The channel is ignored, so blue, green and red get the same value and the result is grey.
    // With depth 250 the gain is 1: luminance 150 on the far side and 100 on the light's side give
    // 178, while an even area gives 128.
    return Filter(bitmap, status, [&](const EdgeReader& in, int x, int y, int) {
        return ToByte(128.0 + (in.Luminance(x - dx, y - dy) - in.Luminance(x + dx, y + dy)) * gain);
    });
}

bool ChangeBrightness(Bitmap& bitmap, int change)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    // A change of 500 adds 127.5, so 100 becomes 228 and 200 is clamped to 255.
    const double added = change * 255.0 / 1000.0;
    return MapChannels(bitmap, Table([&](double v) { return v + added; }));
}

bool ChangeContrast(Bitmap& bitmap, int change)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    // Handled apart because the divisor 1000 - change below reaches zero at 1000 and turns
    // negative beyond it.
    if (change >= 1000)
        return MapChannels(bitmap, Table([](double v) { return v < 128 ? 0.0 : v > 128 ? 255.0 : 128.0; }));
    // Change 500 gives factor 2 and moves 100 to 72; change -500 gives 0.5 and moves it to 114.
    // Changes under -1000 are held at factor 0, which would otherwise mirror values about 128.
    const double factor = change < 0 ? std::max(0.0, (1000.0 + change) / 1000.0) : 1000.0 / (1000.0 - change);
    return MapChannels(bitmap, Table([&](double v) { return 128.0 + (v - 128.0) * factor; }));
}

bool ChangeSaturation(Bitmap& bitmap, int change)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    const double factor = (1000.0 + change) / 1000.0;
    return MapColors(bitmap, [&](std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
        // Taken before any channel is written, since all three lines below need the luminance of
        // the old colour. For (200, 100, 50) it is 124.2, and factor 2 gives (255, 76, 0) after
        // clamping.
        const double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
        r = ToByte(luminance + (r - luminance) * factor);
        g = ToByte(luminance + (g - luminance) * factor);
        b = ToByte(luminance + (b - luminance) * factor);
    });
}

bool ChangeHue(Bitmap& bitmap, int angle)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    // Converts to hue, value and chroma, turns the hue and converts back. For (200, 100, 50) the
    // chroma is 150 and the hue 20 degrees; an angle of 60 makes it 80, which lies in sector 1
    // with a second channel of 100, and adding the low value 50 gives (150, 200, 50).
    return MapColors(bitmap, [&](std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
        const double red = r, green = g, blue = b;
        const double high = std::max({red, green, blue}), low = std::min({red, green, blue});
        const double chroma = high - low;
        // Leaving here also keeps the divisions by chroma below from dividing by zero.
        if (chroma == 0)
            return; // grey has no hue
        // Hue in sixths of the circle, counted from red at 0, green at 2 and blue at 4. The
        // comparisons are exact because `high` is a copy of one of the three values. Between red
        // and blue the result is negative.
        double hue = high == red ? std::fmod((green - blue) / chroma, 6.0) : high == green ? (blue - red) / chroma + 2
                                                                                          : (red - green) / chroma + 4;
        // fmod keeps the sign of its first operand, so a negative hue or angle can leave a
        // negative remainder, which is lifted into the circle next.
        hue = std::fmod(hue * 60.0 + angle, 360.0);
        if (hue < 0)
            hue += 360.0;
        // Back from hue, value (high) and chroma.
        const double sector = hue / 60.0;
        // The middle channel rises from 0 to chroma across even sectors and falls back across odd
        // ones.
        const double second = chroma * (1 - std::fabs(std::fmod(sector, 2.0) - 1));
        double rr = 0, gg = 0, bb = 0;
        // The remainder brings a sector that rounding has lifted to exactly 6 back to 0.
        switch (int(sector) % 6) {
        case 0: rr = chroma, gg = second; break;
        case 1: rr = second, gg = chroma; break;
        case 2: gg = chroma, bb = second; break;
        case 3: gg = second, bb = chroma; break;
        case 4: rr = second, bb = chroma; break;
        default: rr = chroma, bb = second; break;
        }
        r = ToByte(rr + low);
        g = ToByte(gg + low);
        b = ToByte(bb + low);
    });
}

bool GammaCorrect(Bitmap& bitmap, int gammaHundredths)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    if (gammaHundredths < 1)
        return false;
    // Gamma 200 gives exponent 0.5 and lifts 64 to 128; 0 and 255 stay fixed at every gamma. The
    // check above rules out a division by zero.
    const double exponent = 100.0 / gammaHundredths;
    return MapChannels(bitmap, Table([&](double v) { return 255.0 * std::pow(v / 255.0, exponent); }));
}

bool Invert(Bitmap& bitmap)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    return MapChannels(bitmap, Table([](double v) { return 255.0 - v; }));
}

bool Reverse(Bitmap& bitmap)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    if (!bitmap.IsAllocated())
        return false;
    const int w = bitmap.Width(), bits = bitmap.BitsPerPixel();
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.RowFromTop(y);
        // Swaps from both ends inwards, so the middle pixel of an odd width stays in place.
        for (int left = 0, right = w - 1; left < right; ++left, --right) {
            if (bits <= 8) {
                // At these depths pixels may share a byte, so they are moved as indices. Both are
                // read before either is written.
                const unsigned a = PackedIndex(row, left, bits), b = PackedIndex(row, right, bits);
                SetPackedIndex(row, left, bits, b);
                SetPackedIndex(row, right, bits, a);
            } else {
                const int step = bits / 8;
                // Swaps whole pixels, so alpha moves along with its colour.
                std::swap_ranges(row + std::size_t(left) * step, row + std::size_t(left + 1) * step,
                                 row + std::size_t(right) * step);
            }
        }
    }
    return true;
}

bool Flip(Bitmap& bitmap)
{
    const EffectStatus status;
    if (!status.Proceed())
        return false;
    if (!bitmap.IsAllocated())
        return false;
    // Whole rows are exchanged, padding included, so the depth doesn't matter and the middle row
    // of an odd height stays where it is.
    const std::size_t stride = bitmap.Stride();
    for (int top = 0, bottom = bitmap.Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.RowFromTop(top), bitmap.RowFromTop(top) + stride, bitmap.RowFromTop(bottom));
    return true;
}

} // namespace platform
