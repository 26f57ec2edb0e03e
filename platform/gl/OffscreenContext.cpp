#include "gl/OffscreenContext.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace platform {

namespace {
// Mesa's sRGB-capable buffers make accumulation blend in the wrong space; the surfaces
// here are plain RGB, so the extension is kept out of every context.
void KeepSrgbOut()
{
    static const bool done = [] {
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 0);
        return true;
    }();
    (void)done;
}

// True when the current context lists the extension.
bool HasExtension(const char* name)
{
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::size_t length = std::strlen(name);
    for (const char* at = list ? std::strstr(list, name) : nullptr; at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

std::uint8_t Cube332(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const unsigned red = (r * 7u + 127u) / 255u;
    const unsigned green = (g * 7u + 127u) / 255u;
    const unsigned blue = (b * 3u + 127u) / 255u;
    return std::uint8_t(red | (green << 3) | (blue << 6));
}

std::uint8_t Primary(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint8_t((r >= 128 ? 1 : 0) | (g >= 128 ? 2 : 0) | (b >= 128 ? 4 : 0));
}

// The arithmetic of Mesa's 16-bit accumulation: colours as bytes / 255, sums as 32767ths,
// each product truncated to an integer, returned colours rounded to the nearest byte.
constexpr float kOne = 32767.0f;
constexpr float kByte = 1.0f / 255.0f;
// Adding and taking away 1.5 x 2^23 rounds a float below 2^22 to an integer, ties to
// even, as the default rounding mode does.
constexpr float kRound = 12582912.0f;

std::int16_t Share(std::uint8_t colour, float scale)
{
    return std::int16_t(float(colour) * kByte * scale);
}

std::uint8_t Returned(std::int16_t sum, float scale)
{
    const float v = std::min(std::max(float(sum) * scale, 0.0f), 1.0f);
    return std::uint8_t(int((v * 255.0f + kRound) - kRound));
}

// Loads (or adds to) the sums each channel's share: its byte times scale / 255,
// truncated. Sixteen channels at a time with the same single-precision steps while every
// share fits 16 bits (scale at most 1.0 either way), so no lane needs the wrap of a
// wider share.
void AddShares(const std::uint8_t* colour, std::int16_t* sum, std::size_t n, float scale, bool load)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    if (std::fabs(scale) <= kOne) {
        const __m128 byte = _mm_set1_ps(kByte);
        const __m128 by = _mm_set1_ps(scale);
        const __m128i zero = _mm_setzero_si128();
        const auto shares = [&](__m128i words) {
            const auto four = [&](__m128i values) {
                return _mm_cvttps_epi32(_mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(values), byte), by));
            };
            return _mm_packs_epi32(four(_mm_unpacklo_epi16(words, zero)), four(_mm_unpackhi_epi16(words, zero)));
        };
        for (; i + 16 <= n; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
            __m128i low = shares(_mm_unpacklo_epi8(bytes, zero));
            __m128i high = shares(_mm_unpackhi_epi8(bytes, zero));
            auto* at = reinterpret_cast<__m128i*>(sum + i);
            if (!load) {
                low = _mm_add_epi16(low, _mm_loadu_si128(at));
                high = _mm_add_epi16(high, _mm_loadu_si128(at + 1));
            }
            _mm_storeu_si128(at, low);
            _mm_storeu_si128(at + 1, high);
        }
    }
#endif
    for (; i < n; ++i)
        sum[i] = load ? Share(colour[i], scale) : std::int16_t(sum[i] + Share(colour[i], scale));
}

#if defined(__SSE2__)
// Eight 16-bit sums as two halves of 32-bit integers, each word sign-extended: moved to
// the top of its lane and shifted back.
__m128i LowHalf(__m128i words) { return _mm_srai_epi32(_mm_unpacklo_epi16(words, words), 16); }
__m128i HighHalf(__m128i words) { return _mm_srai_epi32(_mm_unpackhi_epi16(words, words), 16); }
// Eight 32-bit integers back to 16 bits, keeping each one's low half as a cast does.
__m128i LowWords(__m128i low, __m128i high)
{
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16), _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
}
#endif

// Writes the colours the sums return at the scale, sixteen channels at a time with the
// same single-precision steps.
void ReturnSums(const std::int16_t* sum, std::uint8_t* colour, std::size_t n, float scale)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 by = _mm_set1_ps(scale);
    const __m128 none = _mm_setzero_ps();
    const __m128 full = _mm_set1_ps(1.0f);
    const __m128 k255 = _mm_set1_ps(255.0f);
    const __m128 round = _mm_set1_ps(kRound);
    const auto bytes = [&](__m128i sums) {
        const auto four = [&](__m128i values) {
            const __m128 v = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_cvtepi32_ps(values), by), none), full);
            return _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(_mm_mul_ps(v, k255), round), round));
        };
        return _mm_packs_epi32(four(LowHalf(sums)), four(HighHalf(sums)));
    };
    for (; i + 16 <= n; i += 16) {
        const auto* at = reinterpret_cast<const __m128i*>(sum + i);
        const __m128i out = _mm_packus_epi16(bytes(_mm_loadu_si128(at)), bytes(_mm_loadu_si128(at + 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colour + i), out);
    }
#endif
    for (; i < n; ++i)
        colour[i] = Returned(sum[i], scale);
}

// Each byte of `out` the average of the bytes of `a` and `b` at the same place, rounded
// down, sixteen at a time.
void FloorAverage(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t n)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi8(1);
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        // The average rounded up, less one where the sum is odd.
        const __m128i odd = _mm_and_si128(_mm_xor_si128(x, y), one);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(_mm_avg_epu8(x, y), odd));
    }
#endif
    for (; i < n; ++i)
        out[i] = std::uint8_t((a[i] + b[i]) >> 1);
}

// Multiplies every sum by the value, each product truncated to an integer whose low 16
// bits are kept, eight channels at a time.
void MultiplySums(std::int16_t* sum, std::size_t n, float value)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 by = _mm_set1_ps(value);
    const auto times = [&](__m128i values) { return _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(values), by)); };
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m128i*>(sum + i);
        const __m128i words = _mm_loadu_si128(at);
        _mm_storeu_si128(at, LowWords(times(LowHalf(words)), times(HighHalf(words))));
    }
#endif
    for (; i < n; ++i)
        sum[i] = std::int16_t(int(float(sum[i]) * value));
}

// Adds one value to every sum, wrapping at 16 bits, eight channels at a time.
void AddToSums(std::int16_t* sum, std::size_t n, std::int16_t add)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i by = _mm_set1_epi16(add);
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m128i*>(sum + i);
        _mm_storeu_si128(at, _mm_add_epi16(_mm_loadu_si128(at), by));
    }
#endif
    for (; i < n; ++i)
        sum[i] = std::int16_t(sum[i] + add);
}
} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(const MemoryDC& surface)
{
    PixelFormatDescriptor format;
    const Bitmap* bitmap = surface.SelectedBitmap();
    if (!bitmap || !bitmap->IsAllocated() || !DescribeOffscreenPixelFormat(surface.GetPixelFormat(), &format))
        return nullptr;
    KeepSrgbOut();
    std::unique_ptr<OffscreenContext> context(new OffscreenContext);
    context->m_context =
        OSMesaCreateContextExt(OSMESA_BGRA, format.depthBits, format.stencilBits, format.accumBits / 4, nullptr);
    if (!context->m_context)
        return nullptr;
    context->m_width = bitmap->Width();
    context->m_height = bitmap->Height();
    context->m_colour.assign(static_cast<std::size_t>(context->m_width) * context->m_height * 4, 0);
    return context;
}

OffscreenContext::~OffscreenContext()
{
    if (IsCurrent())
        MakeNoneCurrent();
    if (m_context)
        OSMesaDestroyContext(m_context);
}

bool OffscreenContext::MakeCurrent()
{
    m_returned = false;
    m_returnPending = false;
    return OSMesaMakeCurrent(m_context, m_colour.data(), GL_UNSIGNED_BYTE, m_width, m_height) == GL_TRUE;
}

void OffscreenContext::MakeNoneCurrent()
{
    if (OSMesaGetCurrentContext())
        glFinish();
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
}

bool OffscreenContext::IsCurrent() const
{
    return m_context && OSMesaGetCurrentContext() == m_context;
}

bool OffscreenContext::HandOverDrawing()
{
    // The renderer takes up the drawing sent so far when a fence is set behind it; the
    // fence itself is not waited for. Fences are core from OpenGL 3.2 and an extension
    // before: the contexts here say 2.1, since the sRGB extension is kept out of them.
    static const auto fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(OSMesaGetProcAddress("glFenceSync"));
    static const auto deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(OSMesaGetProcAddress("glDeleteSync"));
    if (!fenceSync || !deleteSync || !HasExtension("GL_ARB_sync"))
        return false;
    GLsync fence = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence)
        return false;
    deleteSync(fence);
    return true;
}

namespace {
#if defined(__x86_64__) || defined(__i386__)
// Four BGRA pixels at a time as twelve bytes of BGR, in one shuffle; the sixteen bytes
// stored hold four more that the next pixels overwrite, so the loop stops six pixels
// before the end of the row to write nothing beyond it. Returns the pixels done.
__attribute__((target("ssse3"))) int PackBgrShuffled(const std::uint8_t* in, std::uint8_t* out, int width)
{
    const __m128i bgr = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(pixels, bgr));
    }
    return x;
}

const bool kShuffles = __builtin_cpu_supports("ssse3");
#endif

// A bitmap row from a row of BGRA pixels, converted to the bitmap's depth.
void PackRow(const std::uint8_t* in, std::uint8_t* out, int width, int bits)
{
    if (width <= 0)
        return;
    if (bits == 24) {
        int first = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (kShuffles)
            first = PackBgrShuffled(in, out, width);
#endif
        // Each pixel's four bytes are stored whole, three bytes on from the last; the
        // fourth is overwritten by the next pixel, and the last pixel of a row is stored
        // as three bytes, so nothing is written beyond the row's pixels.
        const int last = width - 1;
        for (int x = first; x < last; ++x)
            std::memcpy(out + 3 * x, in + 4 * x, 4);
        std::memcpy(out + 3 * last, in + 4 * last, 3);
        return;
    }
    for (int x = 0; x < width; ++x, in += 4) {
        const std::uint8_t b = in[0], g = in[1], r = in[2];
        switch (bits) {
        case 32: {
            std::uint8_t* p = out + x * 4;
            p[0] = b;
            p[1] = g;
            p[2] = r;
            break;
        }
        case 16: {
            const unsigned value = ((r >> 3u) << 10) | ((g >> 3u) << 5) | (b >> 3u);
            out[x * 2] = std::uint8_t(value & 0xFF);
            out[x * 2 + 1] = std::uint8_t(value >> 8);
            break;
        }
        case 8: out[x] = Cube332(r, g, b); break;
        case 4: SetPackedIndex(out, x, 4, Primary(r, g, b)); break;
        default: break;
        }
    }
}

// Rows read back at a time: about 256 KiB, which stays in the cache while it is used.
constexpr std::size_t kStripBytes = 256 * 1024;
} // namespace

void OffscreenContext::ResolveInto(Bitmap& bitmap)
{
    if (!bitmap.IsAllocated() || bitmap.Width() != m_width || bitmap.Height() != m_height)
        return;
    const int bits = bitmap.BitsPerPixel();
    const std::size_t rowChannels = static_cast<std::size_t>(m_width) * 4;
    const auto pack = [&](const std::uint8_t* pixels, int first, int rows) {
        for (int y = 0; y < rows; ++y)
            PackRow(pixels + rowChannels * y, bitmap.Bits() + bitmap.Stride() * static_cast<std::size_t>(first + y),
                    m_width, bits);
    };
    if (!m_returnPending) {
        ForEachStrip(pack);
        return;
    }
    if (bits == 24 && m_keptPasses == 2) {
        MakePairReturns();
        if (m_pairReturnsAverage) {
            // Two passes that return their average: averaged a row at a time, then packed.
            m_strip.resize(rowChannels);
            for (int y = 0; y < m_height; ++y) {
                const std::size_t first = rowChannels * static_cast<std::size_t>(y);
                FloorAverage(m_kept[0].colour.data() + first, m_kept[1].colour.data() + first, m_strip.data(),
                             rowChannels);
                pack(m_strip.data(), y, 1);
            }
            return;
        }
        // Two passes returned into 24 bits: each of a pixel's three colours is looked up
        // by the two passes' values and written in place.
        const std::uint8_t* pair = m_pairReturns.data();
        for (int y = 0; y < m_height; ++y) {
            const std::size_t first = rowChannels * static_cast<std::size_t>(y);
            const std::uint8_t* a = m_kept[0].colour.data() + first;
            const std::uint8_t* b = m_kept[1].colour.data() + first;
            std::uint8_t* out = bitmap.Bits() + bitmap.Stride() * static_cast<std::size_t>(y);
            for (int x = 0; x < m_width; ++x, a += 4, b += 4, out += 3) {
                out[0] = pair[(std::size_t(a[0]) << 8) | b[0]];
                out[1] = pair[(std::size_t(a[1]) << 8) | b[1]];
                out[2] = pair[(std::size_t(a[2]) << 8) | b[2]];
            }
        }
        return;
    }
    // The returned colours go straight from the sums into the bitmap, a row at a time.
    m_strip.resize(rowChannels);
    for (int y = 0; y < m_height; ++y) {
        ReturnChannels(m_strip.data(), rowChannels * y, rowChannels);
        pack(m_strip.data(), y, 1);
    }
}

template <class Use>
void OffscreenContext::ForEachStrip(Use use)
{
    if (!IsCurrent() || m_returned) {
        WritePendingReturn();
        use(m_colour.data(), 0, m_height);
        return;
    }
    // The colour buffer is read back rather than trusted to the caller's buffer: Mesa
    // copies into that buffer only what draws have touched since its last flush, so a
    // colour written after a flush would never arrive there.
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    if (rowBytes == 0)
        return;
    const int stripRows = int(std::max<std::size_t>(1, kStripBytes / rowBytes));
    m_strip.resize(rowBytes * std::size_t(std::min(stripRows, m_height)));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int y = 0; y < m_height; y += stripRows) {
        const int rows = std::min(stripRows, m_height - y);
        glReadPixels(0, y, m_width, rows, GL_BGRA, GL_UNSIGNED_BYTE, m_strip.data());
        use(m_strip.data(), y, rows);
    }
}

void OffscreenContext::WritePendingReturn()
{
    if (!m_returnPending)
        return;
    const std::size_t rowChannels = static_cast<std::size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        ReturnChannels(m_colour.data() + rowChannels * y, rowChannels * y, rowChannels);
    m_returnPending = false;
}

void OffscreenContext::ReturnChannels(std::uint8_t* colour, std::size_t first, std::size_t n)
{
    if (m_keptPasses == 0) {
        m_accumulation.resize(m_colour.size());
        ReturnSums(m_accumulation.data() + first, colour, n, m_returnScale);
        return;
    }
    if (m_keptPasses == 2) {
        // Two passes (anti-aliasing's): each colour is looked up by its two values.
        MakePairReturns();
        if (m_pairReturnsAverage) {
            FloorAverage(m_kept[0].colour.data() + first, m_kept[1].colour.data() + first, colour, n);
            return;
        }
        const std::uint8_t* a = m_kept[0].colour.data() + first;
        const std::uint8_t* b = m_kept[1].colour.data() + first;
        const std::uint8_t* pair = m_pairReturns.data();
        for (std::size_t i = 0; i < n; ++i)
            colour[i] = pair[(std::size_t(a[i]) << 8) | b[i]];
        return;
    }
    m_rowSums.resize(n);
    SumKeptPasses(m_rowSums.data(), first, n);
    ReturnSums(m_rowSums.data(), colour, n, m_returnScale);
}

void OffscreenContext::MakePairReturns()
{
    const std::array<float, 3> scales{m_kept[0].scale, m_kept[1].scale, m_returnScale};
    if (!m_pairReturns.empty() && scales == m_pairReturnScales)
        return;
    // The same steps as summing and returning channel by channel.
    m_pairReturns.resize(256 * 256);
    for (int first = 0; first < 256; ++first) {
        const std::int16_t share = Share(std::uint8_t(first), scales[0] * kOne);
        for (int second = 0; second < 256; ++second) {
            const auto sum = std::int16_t(share + Share(std::uint8_t(second), scales[1] * kOne));
            m_pairReturns[std::size_t(first) * 256 + std::size_t(second)] = Returned(sum, scales[2]);
        }
    }
    m_pairReturnScales = scales;
    // Two passes at half weight each, returned whole, give each pair's average rounded
    // down; the table says whether these scales do, so the colours may be averaged
    // without looking each one up.
    m_pairReturnsAverage = true;
    for (std::size_t i = 0; i < m_pairReturns.size() && m_pairReturnsAverage; ++i)
        m_pairReturnsAverage = m_pairReturns[i] == ((i >> 8) + (i & 0xFF)) >> 1;
}

void OffscreenContext::SumKeptPasses(std::int16_t* sums, std::size_t first, std::size_t n) const
{
    for (std::size_t pass = 0; pass < m_keptPasses; ++pass)
        AddShares(m_kept[pass].colour.data() + first, sums, n, m_kept[pass].scale * kOne, pass == 0);
}

void OffscreenContext::MakeSums()
{
    m_accumulation.resize(m_colour.size());
    if (m_keptPasses == 0)
        return;
    // A row at a time, so that each row of sums is summed from every pass in the cache.
    const std::size_t rowChannels = static_cast<std::size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        SumKeptPasses(m_accumulation.data() + rowChannels * y, rowChannels * y, rowChannels);
    m_keptPasses = 0;
    for (KeptPass& pass : m_kept)
        pass.colour = {};
}

void OffscreenContext::ReadPicture(std::uint8_t* into)
{
    if (IsCurrent() && !m_returned) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_BYTE, into);
        return;
    }
    WritePendingReturn();
    std::copy(m_colour.begin(), m_colour.end(), into);
}

bool OffscreenContext::Accumulate(unsigned operation, float value)
{
    if (!IsCurrent())
        return false;
    switch (operation) {
    case GL_LOAD:
    case GL_ACCUM: {
        // A load, and an accumulation right after one, keep the pass as it is read; the
        // sums are made where they are used. The picture a return left is read before
        // the passes it was made from change.
        const bool load = operation == GL_LOAD;
        if (load || (m_keptPasses > 0 && m_keptPasses < m_kept.size())) {
            WritePendingReturn();
            if (load)
                m_keptPasses = 0;
            KeptPass& pass = m_kept[m_keptPasses];
            pass.colour.resize(m_colour.size());
            ReadPicture(pass.colour.data());
            pass.scale = value;
            ++m_keptPasses;
            return true;
        }
        // Otherwise each strip is added to the sums while it is still in the cache.
        MakeSums();
        std::int16_t* const sum = m_accumulation.data();
        const std::size_t rowChannels = static_cast<std::size_t>(m_width) * 4;
        ForEachStrip([&](const std::uint8_t* colour, int first, int rows) {
            AddShares(colour, sum + rowChannels * first, rowChannels * rows, value * kOne, false);
        });
        return true;
    }
    case GL_MULT:
        WritePendingReturn();
        MakeSums();
        MultiplySums(m_accumulation.data(), m_accumulation.size(), value);
        return true;
    case GL_ADD:
        WritePendingReturn();
        MakeSums();
        AddToSums(m_accumulation.data(), m_accumulation.size(), std::int16_t(value * kOne));
        return true;
    case GL_RETURN:
        // Written when the picture is resolved, or when something reads it before.
        m_returnScale = value / kOne;
        m_returnPending = true;
        m_returned = true;
        return true;
    default: return false;
    }
}

void OffscreenContext::LoadFrom(const Bitmap& bitmap)
{
    if (!bitmap.IsAllocated() || bitmap.Width() != m_width || bitmap.Height() != m_height)
        return;
    m_returnPending = false;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* out = &m_colour[static_cast<std::size_t>(y) * m_width * 4];
        const int row = m_height - 1 - y;
        for (int x = 0; x < m_width; ++x, out += 4) {
            const ColorRef c = bitmap.PixelColor(row, x);
            out[0] = BlueOf(c);
            out[1] = GreenOf(c);
            out[2] = RedOf(c);
            out[3] = 255;
        }
    }
}

std::vector<std::uint8_t> OffscreenContext::ReadStencil()
{
    std::vector<std::uint8_t> stencil(static_cast<std::size_t>(m_width) * m_height);
    if (!IsCurrent())
        return stencil;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    return stencil;
}

} // namespace platform
