// The picture view's export: the current frame as one picture file, the animation as
// numbered picture files, one multi-frame file or an AVI video.
#include "views/CKVPreviewView.h"

#include "document/CKorvaneDoc.h"
#include "picture/CAnimationFrameStrip.h"
#include "picturedata/CBitmapData.h"
#include "picture/CFileExportBitmap.h"
#include "picturedata/PictureEstimates.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewPropertyBar.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/FileErrorText.h"
#include "ui/CProgressTextWindow.h"

#include "animation/CAnimationParameters.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "video/CompressionChoice.h"
#include "video/VideoFile.h"
#include "system/FileReplacement.h"
#include "system/WriteError.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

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

std::string Format(const char* format, auto... values)
{
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(std::size_t(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.resize(std::size_t(std::max(length, 0)));
    return text;
}

// Why the compressed stream failed, as a sentence of a message; empty when it did not say.
std::string StreamFailure(const platform::CompressedStream& stream)
{
    if (const std::error_code error = stream.SystemError())
        return FileErrorText(error);
    std::string text = stream.ErrorText();
    if (text.empty())
        return text;
    text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    if (text.back() != '.')
        text += '.';
    return text;
}

// Tells that the file at `path` could not be written, with the cause in the user's terms:
// `cause` when given, else what the system answers when the path is tried for writing.
void ReportWriteFailure(wxWindow* parent, const std::string& path, const std::string& cause = {})
{
    const std::string why = cause.empty() ? FileErrorText(platform::WriteError(path)) : cause;
    AppMessageBox(Format("Error Exporting File:\n\nKorvane could not write the file\n%s\n\n%s", path.c_str(),
                         why.c_str()),
                  wxOK | wxICON_EXCLAMATION, parent);
}

// Why a video cannot be written at `path`, as its replacement will meet it: the file a
// link leads to is the one replaced, and a file that may be written in a folder that takes
// no new file is written in place.
std::error_code VideoTargetError(const std::string& path)
{
    const std::filesystem::path target = platform::LinkTarget(path);
    const std::error_code error = platform::WriteError(target);
    std::error_code ignored;
    if ((error == std::errc::permission_denied || error == std::errc::operation_not_permitted) &&
        std::filesystem::is_regular_file(target, ignored) && ::access(target.c_str(), W_OK) == 0)
        return {};
    return error;
}

// Why a chosen path that is there cannot take an export (links followed): a folder or a
// device, pipe or socket; nullptr for a regular file or a path that is not there yet.
const char* NotAFile(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return nullptr;
    return std::filesystem::is_directory(status) ? "It is a folder, not a file: choose a file name in it."
                                                 : "It is a device, not a file: choose a file name for the export.";
}

// The end of a message of an export that failed: what became of the file of that name.
std::string KeptFileNote(bool existed)
{
    return existed ? "\n\nThe existing file was left unchanged." : "\n\nNo file was written.";
}

// A new empty scratch file beside the file `path` leads to, to gather pictures in before
// they take its place; in the system's temporary folder when that folder takes no new
// file. Not made when neither does.
std::unique_ptr<platform::ScratchFile> MakeScratchFile(const std::string& path)
{
    auto scratch = std::make_unique<platform::ScratchFile>(path);
    std::error_code ignored;
    if (!scratch->IsMade())
        scratch = std::make_unique<platform::ScratchFile>(path, std::filesystem::temp_directory_path(ignored));
    return scratch;
}

// Copies a whole file into an open stream; a failed read throws the system's error.
void CopyFileInto(const std::string& path, std::FILE* out)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        throw std::system_error(errno, std::generic_category(), path);
    char block[65536];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0)
        if (std::fwrite(block, 1, n, out) != n)
            break;
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
        throw std::system_error(EIO, std::generic_category(), path);
}

// What ends a video export part way: a failure, told with its cause, or the user's cancel.
struct VideoExportStopped {
    std::string what;
};
struct VideoExportCancelled {};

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
    // A folder or a device is no picture file: nothing is written beside it in its stead.
    for (const std::string& target : {path, dialog.GetExportPath()})
        if (const char* what = NotAFile(target)) {
            ReportWriteFailure(m_window, target, what);
            return false;
        }
    // The name's extension says the type: the path as the dialog settled it.
    if (!dialog.GetExportPath().empty())
        path = dialog.GetExportPath();
    CKorvaneDoc* doc = Doc();
    CBitmapData* settings = doc->GetBitmapData();
    if (dialog.m_settings != *settings)
        doc->SetModified(true, false);
    const bool typeChanged = dialog.m_settings.m_pictureType != settings->m_pictureType;
    *settings = dialog.m_settings;
    // A type taken from the name typed shows on the picture settings' page.
    if (CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar(); bar && typeChanged) {
        bar->DetachBitmapData();
        bar->AttachBitmapData(settings);
    }
    return true;
}

std::vector<int> CKVPreviewView::GetExportSlots()
{
    std::vector<int> slots;
    CKorvaneDoc* doc = Doc();
    CPreviewAnimationToolbar* bar = doc ? FrameBars().GetAnimationReel() : nullptr;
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
    const int saved = SaveFrameToFile(*frame, path, false);
    doc->SetProgressPosition(saved ? 100 : 0);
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
            const std::string stem = CFileExportBitmap::StemOf(settings.m_fileName, settings.m_pictureType);
            std::snprintf(name, sizeof name, "%s%.4u", stem.c_str(), unsigned(i + 1));
            const std::string file = settings.m_folder + "/" + name + "." + extension;
            doc->SetProgressText(SavingText(name));
            // The first file that cannot be written ends the export, told once.
            if (!SaveFrameToFile(*m_frames[std::size_t(slots[std::size_t(i)])], file, false))
                break;
            doc->SetProgressPosition(i + 1);
        }
    } else {
        doc->SetProgressText(SavingText(settings.m_fileName));
        platform::SetStatusCallback({});
        // The pictures gather in a scratch file and take the target's place only once all
        // are written: a failure part way keeps an old file of that name as it was.
        const std::unique_ptr<platform::ScratchFile> scratchFile = MakeScratchFile(path);
        const std::string& scratch = scratchFile->Path();
        bool written = scratchFile->IsMade();
        if (!written)
            ReportWriteFailure(m_window, path, FileErrorText(platform::WriteError(platform::LinkTarget(path))));
        for (int i = 0; written && i < n; ++i) {
            written = SaveFrameToFile(*m_frames[std::size_t(slots[std::size_t(i)])], scratch, i > 0, path) != 0;
            if (written)
                doc->SetProgressPosition(i + 1);
        }
        if (written) {
            std::error_code ignored;
            const bool existed = std::filesystem::exists(platform::LinkTarget(path), ignored);
            platform::RemoveLeftoverTemporaries(path);
            try {
                platform::ReplaceFile(path, -1, [&](std::FILE* out) { CopyFileInto(scratch, out); });
            } catch (const std::system_error& error) {
                ReportWriteFailure(m_window, path, FileErrorText(error.code()) + KeptFileNote(existed));
            }
        }
        platform::SetStatusCallback(&CKVPreviewView::ImagingStatusCallback);
    }
    doc->EndProgress();
}

int CKVPreviewView::SaveFrameToFile(CLeadBitmap& frame, const std::string& path, bool append,
                                    const std::string& shownPath)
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
    // A file shown under another name is the export's scratch file, which keeps its lock
    // only when it is written in place.
    options.inPlace = !shownPath.empty();
    std::error_code writeError;
    if (!platform::SavePicture(path, copy, format, settings.m_colorDepth, quality, options, writeError)) {
        // The system's cause when the file or its place cannot be written, else the
        // encoder's refusal.
        const std::error_code error = writeError ? writeError : platform::WriteError(path);
        ReportWriteFailure(m_window, shownPath.empty() ? path : shownPath,
                           error ? FileErrorText(error)
                                 : std::string("The picture could not be written in this format at this colour depth."));
        return 0;
    }
    return 1;
}

int CKVPreviewView::WriteAviFile(const std::string& path)
{
    if (platform::VideoLibraryVersion() <= 0x0109FFFF)
        return 0;
    CKorvaneDoc* doc = Doc();
    if (!doc || m_frames.empty())
        return 1;
    // A place the video cannot go is told before a compressor is asked for.
    if (const std::error_code error = VideoTargetError(path)) {
        ReportWriteFailure(m_window, path, FileErrorText(error));
        return 1;
    }
    const CRect crop = GetCropRectangle(false);
    const std::vector<int> slots = GetExportSlots();
    // The format, colour table included, of the first frame written.
    platform::Bitmap first = m_frames[slots.empty() ? 0 : std::size_t(slots.front())]->GetBitmap();
    TrimToCrop(first, crop);
    std::vector<std::uint8_t> dib = platform::BitmapToPackedDib(first);
    platform::DibHeader header;
    if (dib.empty() || !platform::ReadDibHeader(dib, header))
        return 1;
    platform::CompressionOptions options;
    options.format.assign(dib.begin(), dib.begin() + std::ptrdiff_t(header.InfoSize()));
    // A cancelled choice ends the export before anything is written.
    if (!platform::ChooseCompression(m_window, options))
        return 1;
    const std::string compressor = platform::CompressorDescription(options.compressor);
    std::error_code ignored;
    const bool existed = std::filesystem::exists(platform::LinkTarget(path), ignored);
    // What an export to this file that was killed half way left beside it goes now.
    platform::RemoveLeftoverTemporaries(path);

    // The video is written into a temporary file beside the target, which takes the
    // target's place only once the video is whole: a failure or a cancel part way
    // leaves a file of that name as it was.
    const int n = int(slots.size());
    std::string failure; // what failed and why, told once the progress has ended
    bool cancelled = false;
    s_cancel = 0;
    doc->BeginProgress(true, &s_cancel);
    doc->SetProgressRange(0, n);
    doc->SetProgressPosition(0);
    doc->SetProgressText(SavingText(doc->GetBitmapData()->m_fileName));
    platform::SetStatusCallback({});
    {
        // Esc, the progress's Cancel button and a close of the window stop the export
        // between frames; the progress holds other input off until it is over.
        try {
            platform::ReplaceFile(path, -1, [&](std::FILE* out) {
                platform::VideoFile file;
                platform::VideoStream stream;
                if (file.Open(out)) {
                    platform::VideoStreamHeader streamHeader;
                    streamHeader.scale = 1;
                    streamHeader.rate = doc->GetAnimationParameters()->GetFrameRate();
                    streamHeader.suggestedBufferSize = header.imageSize;
                    streamHeader.frame = {0, 0, header.width, header.height};
                    stream = file.CreateStream(streamHeader);
                }
                if (!stream)
                    throw VideoExportStopped{"The video could not be started."};
                platform::CompressedStream compressed = platform::MakeCompressedStream(stream, options);
                if (!compressed || !compressed.SetFormat(0, {dib.data(), header.InfoSize()}))
                    throw VideoExportStopped{Format("The compressor \"%s\" cannot compress pictures of %d x %d pixels.\n%s",
                                                    compressor.c_str(), int(header.width),
                                                    int(std::abs(header.height)), StreamFailure(compressed).c_str())};
                for (int j = 0; j < n; ++j) {
                    platform::Bitmap copy = m_frames[std::size_t(slots[std::size_t(j)])]->GetBitmap();
                    TrimToCrop(copy, crop);
                    dib = platform::BitmapToPackedDib(copy);
                    platform::DibHeader frameHeader;
                    // Each 8-bit frame is reduced to a palette of its own: the stream takes
                    // the frame's colour table before its pixels.
                    if (dib.empty() || !platform::ReadDibHeader(dib, frameHeader) ||
                        (j > 0 && frameHeader.bitCount <= 8 &&
                         !compressed.SetFormat(j, {dib.data(), frameHeader.InfoSize()})) ||
                        !compressed.Write(j, {dib.data() + frameHeader.InfoSize(), dib.size() - frameHeader.InfoSize()},
                                          platform::kSampleKeyFrame))
                        throw VideoExportStopped{
                            Format("Frame %d of %d could not be written with the compressor \"%s\".\n%s", j + 1, n,
                                   compressor.c_str(), StreamFailure(compressed).c_str())};
                    doc->SetProgressPosition(j + 1);
                    if (s_cancel)
                        throw VideoExportCancelled{};
                }
                // Draining the compressor and completing the file can fail too (a full disk).
                bool completed = compressed.Release();
                std::string cause = completed ? std::string() : StreamFailure(compressed);
                stream.Release();
                if (!file.Release()) {
                    completed = false;
                    if (cause.empty() && file.SystemError())
                        cause = FileErrorText(file.SystemError());
                }
                if (!completed)
                    throw VideoExportStopped{"The video could not be completed.\n" + cause};
            });
        } catch (const VideoExportCancelled&) {
            cancelled = true;
        } catch (const VideoExportStopped& stopped) {
            failure = stopped.what;
        } catch (const std::system_error& error) {
            failure = "The video could not be completed.\n" + FileErrorText(error.code());
        } catch (const std::bad_alloc&) {
            failure = "The video could not be completed.\nThere is not enough memory.";
        }
    }
    platform::SetStatusCallback(&CKVPreviewView::ImagingStatusCallback);
    doc->EndProgress();
    if (!failure.empty() && !cancelled) {
        // A video that stops short is no export: nothing of it stays, and the user is told,
        // with the system's answer for the place when the compressor gave no cause.
        if (failure.back() == '\n')
            failure += FileErrorText(platform::WriteError(platform::LinkTarget(path)));
        ReportWriteFailure(m_window, path, failure + KeptFileNote(existed));
    }
    return 1;
}
