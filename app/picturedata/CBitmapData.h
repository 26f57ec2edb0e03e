#pragma once
// The picture output settings kept in the document: how the picture is rendered, reduced
// to its colour depth and written to a file, and where exported files go.
#include "afx/CObject.h"

#include <cstdint>
#include <string>

class CArchive;

class CBitmapData : public CObject {
    KV_DECLARE_SERIAL(CBitmapData)
public:
    // Picture (file) type codes.
    enum PictureType : std::int32_t {
        typeAvi = 0,
        typeBmp = 1,
        typeGif = 2,
        typeJpeg = 3,
        typePcx = 4,
        typePng = 5,
        typePsd = 6,
        typeTga = 7,
        typeTiff = 8,
        typeOleImage = 100,
    };
    // Dithering of 8-bit colour pictures.
    enum Dither : std::int32_t { ditherNone = 0, ditherErrorDiffusion = 1, ditherOrdered = 2, ditherKorvane = 3 };
    // Palette of 8-bit colour pictures.
    enum Palette : std::int32_t { paletteOptimized = 0, paletteFixed = 1, paletteBrowser = 2, paletteKorvane = 3 };

    // Bits per pixel and pixels per inch of the screen, -1 until measured. The first
    // construction that finds the program's main window measures them.
    static int s_screenBitsPerPixel;
    static int s_screenResolution;

    CBitmapData();
    CBitmapData(const CBitmapData& other);
    ~CBitmapData() override = default;
    CBitmapData& operator=(const CBitmapData& other);

    friend int operator!=(const CBitmapData& a, const CBitmapData& b);
    // Non-zero when a member that changes the rendered picture differs.
    int PictureSettingsDiffer(const CBitmapData& other) const;

    // Stores version 3; loads versions 1 to 3.
    void Serialize(CArchive& ar) override;

    // The settings, in the order they are stored.
    std::int32_t m_colorDepth = 8;
    std::string m_fileName;
    std::string m_folder;
    std::int32_t m_pictureType = typeGif;
    std::int32_t m_progressive = 0;
    std::int32_t m_solidBackground = 1;
    std::int32_t m_transparent = 0;
    std::int32_t m_dither = ditherErrorDiffusion;
    std::int32_t m_palette = paletteOptimized;
    std::int32_t m_predefinedResolution = 0; // 0: the screen's
    std::int32_t m_customResolution = 0;     // 0: none; else it wins over the predefined one
    std::int32_t m_antiAliasing = 0;         // rendered (n + 1) times larger and shrunk back
    std::int32_t m_jpegQuality = 2;
    std::int32_t m_grayScale = 0;
    std::int32_t m_selectColorIndex = 0;
    std::int32_t m_colorIndex = 0;
    std::string m_backgroundPicture;
    std::int32_t m_individualFrameFiles = 0;

private:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);
    void DeserializeVersion3(CArchive& ar);
    // A stored depth of 0 stands for the screen's depth.
    void ResolveScreenDepth();
    // Older files numbered the picture types differently.
    void ConvertOlderPictureType();
    static void MeasureScreen();
};
