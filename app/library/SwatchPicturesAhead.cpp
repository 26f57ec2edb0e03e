#include "library/SwatchPicturesAhead.h"

#include "image/CImage.h"
#include "image/CMipmapImage.h"
#include "material/CMaterial.h"

#include <algorithm>
#include <utility>

namespace {

// A few workers: each picture is a material read, a preview decoded and scaled.
constexpr std::size_t kWorkers = 4;

} // namespace

SwatchPicturesAhead::SwatchPicturesAhead() = default;

SwatchPicturesAhead::~SwatchPicturesAhead() = default;

void SwatchPicturesAhead::Start(const std::vector<std::string>& files, wxSize client)
{
    for (std::future<std::vector<SwatchPictureAhead>>& worker : m_workers)
        m_late.push_back(std::move(worker));
    m_workers.clear();
    const std::size_t workers = std::min(kWorkers, files.size());
    for (std::size_t worker = 0; worker < workers; ++worker) {
        // Worker n makes the pictures of files n, n + workers, ... in order.
        std::vector<std::string> share;
        for (std::size_t i = worker; i < files.size(); i += workers)
            share.push_back(files[i]);
        m_workers.push_back(std::async(std::launch::async, [share = std::move(share), client] {
            std::vector<SwatchPictureAhead> made;
            for (const std::string& file : share)
                if (SwatchPictureAhead picture = Make(file, client); !picture.file.empty())
                    made.push_back(std::move(picture));
            return made;
        }));
    }
}

std::vector<SwatchPictureAhead> SwatchPicturesAhead::Take(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    std::vector<SwatchPictureAhead> pictures;
    for (std::future<std::vector<SwatchPictureAhead>>& worker : m_workers) {
        if (worker.wait_until(until) != std::future_status::ready) {
            m_late.push_back(std::move(worker));
            continue;
        }
        for (SwatchPictureAhead& picture : worker.get())
            pictures.push_back(std::move(picture));
    }
    m_workers.clear();
    return pictures;
}

SwatchPictureAhead SwatchPicturesAhead::Make(const std::string& file, wxSize client)
{
    // The preview is decoded as the library material decodes its own; one without a
    // stored preview would have to render it, which only the main thread does.
    CMaterial material;
    if (!material.Load(file.c_str()))
        return {};
    const CMipmapImage* stored = material.GetPreview();
    if (!stored)
        return {};
    CImage preview;
    if (!preview.LoadFromMemory(stored->GetMemoryBuffer(), stored->GetSize(), 0))
        return {};
    SwatchPictureAhead picture;
    picture.fitted = FitSwatchPicture(preview, client);
    picture.preview = preview.GetBitmap().GetBitmap();
    picture.client = client;
    picture.file = file;
    return picture;
}
