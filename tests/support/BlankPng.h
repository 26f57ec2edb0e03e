#pragma once
// A genuine PNG file of any size, written without an encoder: a black 1-bit grey picture
// whose pixel rows are stored uncompressed, so that a picture of tens of millions of
// pixels takes a few megabytes and no time to write.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test {

inline std::uint32_t PngCrc(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

inline void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

inline void PngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, PngCrc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

inline void WriteBlankPng(const std::string& path, std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0}); // 1 bit, grey, deflate, no filter, no interlace
    // The rows (a filter byte and the packed bits, all zero) as stored deflate blocks.
    const std::size_t raw = (std::size_t(width) + 7) / 8 + 1;
    const std::size_t total = raw * height;
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    std::uint32_t adlerA = 1, adlerB = 0;
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min<std::size_t>(65535, total - done);
        done += n;
        zlib.push_back(done == total ? 1 : 0);
        zlib.insert(zlib.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)});
        zlib.insert(zlib.end(), n, 0);
        for (std::size_t i = 0; i < n; ++i)
            adlerB = (adlerB + adlerA) % 65521;
    }
    PutBig32(zlib, adlerB << 16 | adlerA);
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngChunk(file, "IHDR", header);
    PngChunk(file, "IDAT", zlib);
    PngChunk(file, "IEND", {});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

} // namespace test
