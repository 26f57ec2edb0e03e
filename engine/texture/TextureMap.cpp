/*
 * Keeps the settings of a picture file and turns the file into an RGB picture, an OpenGL texture
 * or a dithered memory copy. ValidateFile sets or clears the defined flag, which together with the
 * enabled flag gates the texturing calls. Pictures are decoded on demand: the upload and the
 * dithering both ask GetImage, which goes through LoadImageA to DIBImageLoad. EnableTextureMap
 * leaves the mutex locked for DisableTextureMap to unlock, so the two go in pairs on one thread.
 * The upload works on whichever texture the caller has bound.
 */
#include "texture/TextureMap.h"

#include "afx/CArchive.h"
#include "afx/TextEncoding.h"
#include "gl/CurrentContext.h"
#include "imaging/Dib.h"
#include "render/CGLMemoryDIB.h"
#include "render/CProjection.h"
#include "system/MappedFile.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

KV_IMPLEMENT_SERIAL(TextureMap, CObject, 2)

namespace {
constexpr std::uint32_t kVersion = 2;
// Largest side the picture is scaled to for upload.
constexpr GLint kMaximumTextureSide = 256;

// The power of two at or above `side`, with `side` first limited to `limit`.
int TextureSide(int side, int limit)
{
    // A side of 100 has a log2 of about 6.64, rounded up to 7, and gives 128; with a limit of 256
    // a side of 300 is first cut to 256 and stays there. Raising the side to at least 1 keeps log2
    // away from zero.
    const int limited = std::max(1, std::min(side, limit));
    return 1 << int(std::ceil(std::log2(double(limited))));
}
} // namespace

TextureMap::TextureMap()
{
    Reset();
}

TextureMap::TextureMap(const std::string& path)
{
    Reset();
    Load(path);
}

TextureMap::TextureMap(const TextureMap& other) : CObject()
{
    CopySettings(other);
}

TextureMap& TextureMap::operator=(const TextureMap& other)
{
    // The self test comes first, so that early return leaves the mutex untouched.
    if (&other == this || !GetOwnership())
        return *this;
    // The pictures no longer fit a different file, name or filter quality.
    if (m_name != other.m_name || m_filename != other.m_filename || m_quality != other.m_quality) {
        FreeImage();
        FreeDitheredImage();
    }
    // The copy has to follow the comparison above, which needs the old name, file and quality.
    CopySettings(other);
    ReleaseOwnership();
    return *this;
}

TextureMap::~TextureMap()
{
    // Taking the mutex waits for another thread that still holds it. It is unlocked again at the
    // end because destroying a locked mutex is undefined behaviour.
    if (GetOwnership()) {
        FreeImage();
        FreeDitheredImage();
        ReleaseOwnership();
    }
}

// Leaves out the pictures and the mutex. The flags come along, so a copy counts as defined without
// its file being looked at again.
void TextureMap::CopySettings(const TextureMap& other)
{
    m_application = other.m_application;
    m_filename = other.m_filename;
    m_fillStyle = other.m_fillStyle;
    m_flags = other.m_flags;
    m_name = other.m_name;
    m_horizontalLocation = other.m_horizontalLocation;
    m_quality = other.m_quality;
    m_repeatRate = other.m_repeatRate;
    m_verticalLocation = other.m_verticalLocation;
}

void TextureMap::Reset()
{
    if (!GetOwnership())
        return;
    m_application = 1;
    m_filename.clear();
    m_fillStyle = 1;
    m_flags = 0;
    m_horizontalLocation = 0.0;
    m_name.clear();
    m_quality = 0;
    m_repeatRate = 1.0;
    m_verticalLocation = 0.0;
    FreeImage();
    FreeDitheredImage();
    ReleaseOwnership();
}

int TextureMap::Load(const std::string& path)
{
    m_filename = path;
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is looked for in the last component only, so one in a directory name does not cut
    // the path. "maps.old/wood.v2.bmp" gives "wood.v2.bmp" and then "wood.v2".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    m_name = name;
    ValidateFile();
    return 1;
}

int TextureMap::ValidateFile()
{
    platform::MappedFile file;
    if (m_filename.empty() || !file.Open(m_filename)) {
        ClearDefined();
        return 0;
    }
    // The flag is set before the signature is tested: a file that maps but is no BMP returns 0 and
    // is still defined, which lets LoadImageA try it as a packed DIB.
    SetDefined();
    // A file too short to hold the two bytes is no BMP; its mapping is not read past.
    const std::uint8_t* bytes = std::as_const(file).Data();
    return file.Size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? 1 : 0;
}

int TextureMap::LoadImageA()
{
    // The old picture goes first, so a file that has since vanished leaves no picture rather than
    // an outdated one.
    FreeImage();
    ValidateFile();
    if (!IsDefined())
        return 0;
    m_image = DIBImageLoad(m_filename.c_str());
    return 1;
}

RGBImageRecord* TextureMap::GetImage()
{
    // A failed decode leaves the pointer null, so the next call tries the file again.
    if (!m_image)
        LoadImageA();
    return m_image.get();
}

int TextureMap::FreeImage()
{
    if (!m_image)
        return 0;
    m_image.reset();
    return 1;
}

int TextureMap::FreeDitheredImage()
{
    if (!m_ditheredImage)
        return 0;
    m_ditheredImage.reset();
    return 1;
}

std::recursive_mutex* TextureMap::GetOwnership()
{
    // Blocks until the mutex is free. The mutex is recursive, so a thread already holding it may
    // take it again, but each call needs its own ReleaseOwnership before other threads can get in.
    m_mutex.lock();
    return &m_mutex;
}

int TextureMap::ReleaseOwnership()
{
    m_mutex.unlock();
    return 1;
}

int TextureMap::EnableTextureMap()
{
    // Returning 0 leaves the mutex unlocked, so DisableTextureMap may follow only after a 1; it
    // unlocks without a test, and unlocking a mutex the thread does not hold is undefined.
    if (!ShouldTexture())
        return 0;
    GetOwnership();
    glEnable(GL_TEXTURE_2D);
    return 1;
}

int TextureMap::DisableTextureMap()
{
    glDisable(GL_TEXTURE_2D);
    ReleaseOwnership();
    return 1;
}

// Takes no mutex, unlike EnableTextureMap, so it needs no matching call.
int TextureMap::PrepareTextureMap()
{
    if (!ShouldTexture()) {
        glDisable(GL_TEXTURE_2D);
        return 0;
    }
    glEnable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_application ? GL_MODULATE : GL_DECAL);
    return 1;
}

int TextureMap::GenerateTextureMaps()
{
    // ShouldTexture is tested first, so the mutex is not taken when texturing is off. Every return
    // after this line has to release it.
    if (!ShouldTexture() || !GetOwnership())
        return 0;
    RGBImageRecord* image = GetImage();
    if (!image) {
        // With the flag cleared, later calls stop at the first test instead of decoding a bad file
        // each time, until something sets the flag again.
        ClearDefined();
        ReleaseOwnership();
        return 0;
    }
    // Rows of the decoded picture are not padded: a width of 5 takes 15 bytes, while the default
    // alignment of 4 would make OpenGL step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint magFilter = GL_NEAREST;
    GLint minFilter = GL_NEAREST;
    if (m_quality == 1) {
        magFilter = GL_LINEAR;
        minFilter = GL_LINEAR;
    } else if (m_quality == 2) {
        magFilter = GL_LINEAR;
        minFilter = GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);

    GLint limit = kMaximumTextureSide;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    limit = std::min(limit, kMaximumTextureSide);

    // GLU scales to powers of two itself and builds all the levels that the mipmap filter chosen
    // above needs, so no scaled buffer is made on this path.
    if (m_quality == 2) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
            image->pixels.data());
        ReleaseOwnership();
        return 1;
    }
    const int width = TextureSide(image->width, limit);
    const int height = TextureSide(image->height, limit);
    std::vector<std::uint8_t> scaled;
    try {
        // Three bytes a pixel: a 100 by 60 picture becomes 128 by 64 and takes 24576 bytes.
        scaled.resize(std::size_t(width) * std::size_t(height) * 3);
    } catch (const std::bad_alloc&) {
        ReleaseOwnership();
        return 0;
    }
    // The scaler writes its rows with the pack alignment: rows of the unpadded buffer
    // need alignment 1 there too.
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gluScaleImage(GL_RGB, image->width, image->height, GL_UNSIGNED_BYTE, image->pixels.data(), width, height,
        GL_UNSIGNED_BYTE, scaled.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, scaled.data());
    ReleaseOwnership();
    return 1;
}

int TextureMap::GenerateDitheredImage()
{
    FreeDitheredImage();
    // Remembers the caller's context before MakeCurrent switches to the memory surface. The return
    // for a missing picture comes before any switch and so needs no Restore.
    const platform::CurrentContext caller;
    RGBImageRecord* image = GetImage();
    if (!image)
        return 0;
    CProjection projection;
    projection.SetScaledSize(image->width, image->height);
    auto dib = std::make_unique<CGLMemoryDIB>();
    if (!dib->Create(projection, 8, 1) || !dib->MakeCurrent()) {
        caller.Restore();
        return 0;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -5.0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, image->width, image->height);
    glClear(GL_DEPTH_BUFFER_BIT);
    GLdouble model[16];
    GLdouble project[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, project);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble origin[3] = {0.0, 0.0, 0.0};
    // Finds the object-space point that lands on the window's lower left corner at the near plane.
    // With the identity projection and the shift by -5, that is (-1, -1, 4). A raster position
    // outside the view volume would be invalid and nothing would be drawn.
    gluUnProject(0.0, 0.0, 0.0, model, project, viewport, &origin[0], &origin[1], &origin[2]);
    glRasterPos3dv(origin);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // glDrawPixels fills upward from the raster position, which suits the bottom-up rows of the
    // record.
    glDrawPixels(image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE, image->pixels.data());
    // The member is set only once the drawing is done, so after an early return it stays null and
    // GetDitheredImage tries again.
    m_ditheredImage = std::move(dib);
    caller.Restore();
    return 1;
}

CGLMemoryDIB* TextureMap::GetDitheredImage()
{
    if (!m_ditheredImage)
        GenerateDitheredImage();
    return m_ditheredImage.get();
}

std::unique_ptr<RGBImageRecord> TextureMap::DIBImageLoad(const char* path)
{
    platform::MappedFile file;
    if (!path || !file.Open(path))
        return nullptr;
    const std::span<const std::uint8_t> bytes(std::as_const(file).Data(), file.Size());
    // The decoder checks every size and offset against the mapped bytes, so a cut or
    // lying file fails here instead of being read past its end.
    platform::Bitmap bitmap;
    // Without the "BM" signature the bytes are taken as a packed DIB, which has no file header.
    const bool isBmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (!(isBmp ? platform::BitmapFromBmpFile(bytes, bitmap) : platform::BitmapFromPackedDib(bytes, bitmap)))
        return nullptr;
    if (!bitmap.IsAllocated() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return nullptr;
    auto record = std::make_unique<RGBImageRecord>();
    record->width = bitmap.Width();
    record->height = bitmap.Height();
    try {
        record->pixels.resize(std::size_t(record->width) * std::size_t(record->height) * 3);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::uint8_t* out = record->pixels.data();
    // The last row is written first, since OpenGL takes pictures from the bottom up: for a height
    // of 3 the rows go out as 2, 1, 0.
    for (int row = record->height - 1; row >= 0; --row) {
        for (int column = 0; column < record->width; ++column) {
            const platform::ColorRef color = bitmap.PixelColor(row, column);
            *out++ = platform::RedOf(color);
            *out++ = platform::GreenOf(color);
            *out++ = platform::BlueOf(color);
        }
    }
    return record;
}

bool TextureMap::operator<(const TextureMap& other) const
{
    return platform::MbsCompare(m_name, other.m_name) < 0;
}

bool TextureMap::operator<=(const TextureMap& other) const
{
    return platform::MbsCompare(m_name, other.m_name) <= 0;
}

bool TextureMap::operator>(const TextureMap& other) const
{
    return platform::MbsCompare(m_name, other.m_name) > 0;
}

bool TextureMap::operator>=(const TextureMap& other) const
{
    return platform::MbsCompare(m_name, other.m_name) >= 0;
}

// Only the names count: two maps with the same name but different files or settings are equal, in
// step with the ordering operators.
bool TextureMap::operator==(const TextureMap& other) const
{
    return platform::MbsCompare(m_name, other.m_name) == 0;
}

void TextureMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The first six fields after the version keep the version 1 order, because
        // DeserializeVersion2 reads them through DeserializeVersion1. New fields have to go after
        // them.
        ar << kVersion << m_application << m_filename << m_flags << m_name << m_quality << m_repeatRate
           << m_fillStyle << m_horizontalLocation << m_verticalLocation;
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    if (version == 1)
        DeserializeVersion1(ar);
    else if (version == 2)
        DeserializeVersion2(ar);
    else
        throw CArchiveException(CArchiveException::badSchema);
}

void TextureMap::DeserializeVersion1(CArchive& ar)
{
    ar >> m_application >> m_filename >> m_flags >> m_name >> m_quality >> m_repeatRate;
    // Version 1 holds none of these three, so they get the values Reset gives; DeserializeVersion2
    // then overwrites them from the archive.
    m_fillStyle = 1;
    m_horizontalLocation = 0.0;
    m_verticalLocation = 0.0;
}

void TextureMap::DeserializeVersion2(CArchive& ar)
{
    DeserializeVersion1(ar);
    ar >> m_fillStyle >> m_horizontalLocation >> m_verticalLocation;
}
