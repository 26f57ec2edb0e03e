// The picture view's export: the current frame as one picture file, the animation as
// numbered picture files, one multi-frame file or an AVI video.
#include "views/CKVPreviewView.h"

#include "document/CKorvaneDoc.h"
#include "picture/CAnimationFrameStrip.h"
#include "picture/CBitmapData.h"
#include "picture/CFileExportBitmap.h"
#include "picture/PictureEstimates.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "resources/AppStrings.h"

#include "animation/CAnimationParameters.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "video/CompressionChoice.h"
#include "video/VideoFile.h"

#include <cstdio>
#include <filesystem>

namespace {

CKVPreviewView::ExportDialogHook s_exportDialogHook;

// The imaging layer's format of a picture type, and its type-specific options.
platform::PictureFormat FormatOf(int pictureType)
{
    switch (pictureType) {
    case CBitmapData::typeBmp: return platform::PictureFormat::Bmp;
    case CBitmapData::typeGif: return platform::PictureFormat::Gif;
    case CBitmapData::typeJpeg: return platform::PictureFormat::Jpeg;
    case CBitmapData::typePcx: return platform::PictureFormat::Pcx;
    case CBitmapData::typePng: return platform::PictureFormat::Png;
    case CBitmapData::typePsd: return platform::PictureFormat::Psd;
    case CBitmapData::typeTga: return platform::PictureFormat::Tga;
    case CBitmapData::typeTiff: return platform::PictureFormat::Tiff;
    default: return platform::PictureFormat::Unknown;
    }
}

std::string SavingText(const std::string& name)
{
    char text[1024];
    std::snprintf(text, sizeof text, LoadAppString(CKVPreviewView::kSavingFile).c_str(), name.c_str());
    return text;
}

// The crop rectangle as (left, top, width, height) for trimming.
bool TrimToCrop(platform::Bitmap& bitmap, const CRect& crop)
{
    return platform::Trim(bitmap, int(crop.left), int(crop.top), int(crop.right - crop.left), int(crop.bottom - crop.top));
}


} // namespace

void CKVPreviewView::SetExportDialogHook(ExportDialogHook hook)
{
    s_exportDialogHook = std::move(hook);
}

bool CKVPreviewView::RunExportDialog(CFileExportBitmap& dialog, std::string& path)
{
    int result = 0;
    if (s_exportDialogHook) {
        result = s_exportDialogHook(dialog, path);
    } else {
        result = dialog.ShowModal();
        if (result == wxID_OK)
            path = dialog.GetPath().utf8_string();
    }
    if (result != wxID_OK)
        return false;
    CKorvaneDoc* doc = Doc();
    CBitmapData* settings = doc->GetBitmapData();
    if (dialog.m_settings != *settings)
        doc->SetModified(true, false);
    *settings = dialog.m_settings;
    return true;
}

std::vector<int> CKVPreviewView::GetExportSlots()
{
    std::vector<int> slots;
    CKorvaneDoc* doc = Doc();
    CPreviewAnimationToolbar* bar = doc ? doc->GetPreviewAnimationToolbar() : nullptr;
    if (bar && bar->GetStrip().GetSelectedCount() > 1) {
        for (int i = bar->GetStrip().GetFirstSelected(); i >= 0; i = bar->GetStrip().GetNextSelected(i))
            if (i < m_frameCount)
                slots.push_back(i);
        return slots;
    }
    int n = m_frameCount;
    if (doc && doc->GetAnimationParameters()->IsCyclicLoopAnimation())
        --n;
    for (int i = 0; i < n; ++i)
        slots.push_back(i);
    return slots;
}

void CKVPreviewView::OnExportFrame()
{
    CLeadBitmap* frame = GetFrame(m_currentFrame);
    CKorvaneDoc* doc = Doc();
    if (!doc || !frame || !frame->IsAllocated())
        return;
    CFileExportBitmap dialog(false, nullptr, *doc->GetBitmapData(), 0, 6, nullptr, m_window);
    std::string path;
    if (!RunExportDialog(dialog, path))
        return;
    doc->BeginProgress(false, nullptr);
    doc->SetProgressText(SavingText(doc->GetBitmapData()->m_fileName));
    doc->SetProgressRange(0, 100);
    doc->SetProgressPosition(0);
    SaveFrameToFile(*frame, path, false);
    doc->SetProgressPosition(100);
    doc->EndProgress();
}

void CKVPreviewView::OnExportAnimation()
{
    if (!(m_flags & kFramesReady))
        OnGenerateAnimation();
    CKorvaneDoc* doc = Doc();
    if (!doc || !(m_flags & kFramesReady))
        return;
    CFileExportBitmap dialog(false, nullptr, *doc->GetBitmapData(), 1, 6, nullptr, m_window);
    std::string path;
    if (!RunExportDialog(dialog, path))
        return;
    const CBitmapData& settings = *doc->GetBitmapData();
    if (settings.m_pictureType == CBitmapData::typeAvi) {
        WriteAviFile(path);
        return;
    }
    const std::vector<int> slots = GetExportSlots();
    const int n = int(slots.size());
    doc->BeginProgress(false, nullptr);
    doc->SetProgressRange(0, n);
    doc->SetProgressPosition(0);
    // Only GIF and TIFF files hold several pictures: other types are one file a frame.
    const bool individual = settings.m_individualFrameFiles != 0 ||
                            (settings.m_pictureType != CBitmapData::typeGif && settings.m_pictureType != CBitmapData::typeTiff);
    if (individual) {
        const std::string extension = dialog.GetDefaultExtension();
        for (int i = 0; i < n; ++i) {
            char name[1024];
            std::snprintf(name, sizeof name, "%s%.4u", settings.m_fileName.c_str(), unsigned(i + 1));
            const std::string file = settings.m_folder + "/" + name + "." + extension;
            doc->SetProgressText(SavingText(name));
            SaveFrameToFile(*m_frames[std::size_t(slots[std::size_t(i)])], file, false);
            doc->SetProgressPosition(i + 1);
        }
    } else {
        doc->SetProgressText(SavingText(settings.m_fileName));
        platform::SetStatusCallback({});
        for (int i = 0; i < n; ++i) {
            SaveFrameToFile(*m_frames[std::size_t(slots[std::size_t(i)])], path, i > 0);
            doc->SetProgressPosition(i + 1);
        }
        platform::SetStatusCallback(&CKVPreviewView::ImagingStatusCallback);
    }
    doc->EndProgress();
}

int CKVPreviewView::SaveFrameToFile(CLeadBitmap& frame, const std::string& path, bool append)
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return 1;
    platform::Bitmap copy = frame.GetBitmap();
    platform::SaveOptions options = platform::GetDefaultSaveOptions();
    const CBitmapData& settings = *doc->GetBitmapData();
    const platform::PictureFormat format = FormatOf(settings.m_pictureType);
    int quality = platform::kDefaultQuality;
    switch (settings.m_pictureType) {
    case CBitmapData::typeGif:
        options.interlaced = settings.m_progressive != 0;
        break;
    case CBitmapData::typeJpeg:
        quality = settings.m_jpegQuality;
        options.passes = settings.m_progressive ? 4 : 0;
        break;
    default:
        break;
    }
    TrimToCrop(copy, GetCropRectangle(false));
    copy.delay = frame.GetBitmap().delay;
    copy.disposal = frame.GetBitmap().disposal;
    copy.transparent = frame.GetBitmap().transparent;
    copy.transparentColor = frame.GetBitmap().transparentColor;
    options.append = append;
    const int resolution = picture::EffectiveResolution(settings);
    options.xResolution = resolution;
    options.yResolution = resolution;
    options.loopCount = 0;
    options.loop = doc->GetAnimationParameters()->IsCyclicLoopAnimation() != 0;
    platform::SetDefaultSaveOptions(options);
    // A picture that cannot be written ends the export silently.
    platform::SavePicture(path, copy, format, settings.m_colorDepth, quality);
    return 1;
}

int CKVPreviewView::WriteAviFile(const std::string& path)
{
    if (platform::VideoLibraryVersion() <= 0x0109FFFF)
        return 0;
    CKorvaneDoc* doc = Doc();
    if (!doc || m_frames.empty())
        return 1;
    platform::VideoFile file;
    if (!file.Open(path))
        return 1;
    const CRect crop = GetCropRectangle(false);
    platform::Bitmap first = m_frames[0]->GetBitmap();
    TrimToCrop(first, crop);
    std::vector<std::uint8_t> dib = platform::BitmapToPackedDib(first);
    platform::DibHeader header;
    if (dib.empty() || !platform::ReadDibHeader(dib, header))
        return 1;

    platform::VideoStreamHeader streamHeader;
    streamHeader.scale = 1;
    streamHeader.rate = doc->GetAnimationParameters()->GetFrameRate();
    streamHeader.suggestedBufferSize = header.imageSize;
    streamHeader.frame = {0, 0, header.width, header.height};
    platform::VideoStream stream = file.CreateStream(streamHeader);
    if (!stream)
        return 1;
    platform::CompressionOptions options;
    options.format.assign(dib.begin(), dib.begin() + std::ptrdiff_t(header.InfoSize()));
    if (!platform::ChooseCompression(m_window, options))
        return 1;
    platform::CompressedStream compressed = platform::MakeCompressedStream(stream, options);
    if (!compressed || !compressed.SetFormat(0, {dib.data(), header.InfoSize()}))
        return 1;

    const std::vector<int> slots = GetExportSlots();
    const int n = int(slots.size());
    doc->BeginProgress(false, nullptr);
    doc->SetProgressRange(0, n);
    doc->SetProgressPosition(0);
    doc->SetProgressText(SavingText(doc->GetBitmapData()->m_fileName));
    platform::SetStatusCallback({});
    for (int j = 0; j < n; ++j) {
        platform::Bitmap copy = m_frames[std::size_t(slots[std::size_t(j)])]->GetBitmap();
        TrimToCrop(copy, crop);
        dib = platform::BitmapToPackedDib(copy);
        platform::DibHeader frameHeader;
        if (dib.empty() || !platform::ReadDibHeader(dib, frameHeader))
            break;
        const std::size_t offset = frameHeader.InfoSize();
        if (!compressed.Write(j, {dib.data() + offset, dib.size() - offset}, platform::kSampleKeyFrame))
            break;
        doc->SetProgressPosition(j + 1);
    }
    platform::SetStatusCallback(&CKVPreviewView::ImagingStatusCallback);
    doc->EndProgress();
    compressed.Release();
    stream.Release();
    file.Release();
    return 1;
}
