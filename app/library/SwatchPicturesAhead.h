#pragma once
// The swatch pictures of one library category, made on worker threads while the program
// starts, so that the material gallery's first showing of the category need not decode
// and scale every preview itself. Each picture is made from a material of its own, read
// from the library material's file; a swatch takes it only for the same decoded preview.
#include "library/SwatchPicture.h"

#include <chrono>
#include <future>
#include <string>
#include <vector>

struct SwatchPictureAhead {
    // The material file it was read from.
    std::string file;
    // The decoded preview it was fitted from, and the size it was fitted to.
    platform::Bitmap preview;
    wxSize client;
    SwatchPicture fitted;
};

class SwatchPicturesAhead {
public:
    SwatchPicturesAhead();
    // Pictures still being made are waited for.
    ~SwatchPicturesAhead();
    SwatchPicturesAhead(const SwatchPicturesAhead&) = delete;
    SwatchPicturesAhead& operator=(const SwatchPicturesAhead&) = delete;

    // Starts making the pictures of these material files for swatches of client size
    // `client`, the files shared among a few workers. Pictures started before and not
    // taken are dropped.
    void Start(const std::vector<std::string>& files, wxSize client);
    // The pictures made within `wait`, once: a worker not done by then is left to end
    // on its own, its pictures dropped; later calls and calls without a start give none.
    // A file without a stored preview, or that cannot be read, gives none.
    std::vector<SwatchPictureAhead> Take(std::chrono::milliseconds wait);

    // The picture of one material file, as a worker makes it; empty `file` when none.
    static SwatchPictureAhead Make(const std::string& file, wxSize client);

private:
    std::vector<std::future<std::vector<SwatchPictureAhead>>> m_workers;
    // Workers whose pictures came too late, kept until they end.
    std::vector<std::future<std::vector<SwatchPictureAhead>>> m_late;
};
