#pragma once
// Whether the live view draws its next frame in bands at once or whole. Bands spread the
// renderer's work on the drawing thread over several threads, but each frame drawn in
// bands also pays the same costs whatever it holds: the preparing walk, the wake-up and
// join of every band, each band's clear and copy of its rows, and the frame put on the
// window. So a frame is drawn in bands only where the times measured say it pays:
//  - a frame that holds no triangle is drawn whole: bands divide the triangles' work,
//    and it has none;
//  - the whole frame is measured first, for what the frame holds (its triangles and
//    pixels), on kWholeFramesFirst frames; a frame whose whole drawing takes no more
//    than those fixed costs could save on the bands' share of the work is drawn whole
//    (few triangles, a small window). That test takes the least time a whole frame of
//    the measure took: other work on the machine only ever adds to a frame's time, and a
//    light frame that waited for a core now and then is no heavier for it;
//  - otherwise the bands are measured on a frame holding about as much, and from then on
//    the way that took less time is taken; the other way is measured again every
//    kRecheckFrames frames, so that a change of load (cores busy with other work make the
//    bands wait) changes the choice;
//  - bands are only tried (measured for the first time, or again) while the machine's
//    other work leaves a core idle for each band but one (the drawing thread waits while
//    the bands draw): on cores that other work holds, the bands wait for each other and
//    a frame drawn in bands takes several times as long as drawn whole. The machine is
//    asked at most once every kRecheckFrames frames.
// The fixed costs of bands are measured on frames drawn in bands (the frame's time less
// its longest band's); before the first, a guess from the frame's size stands in for
// them, and while frames are drawn whole a measure above the guess eases back to it.
// Measures of frames that held much more or fewer triangles, or another size, are not
// used: the content changed, and the way is measured again. A way is measured on two
// frames at least, the second replacing the first: the first frame after a change builds
// what the frames after it keep.
#include <functional>

class BandChoice {
public:
    // Whether the next frame, holding about `triangles` triangles (those of the frame
    // before it) over `pixels` pixels, is drawn in bands; `coresFree()` says whether the
    // machine leaves cores enough idle to try them, asked only before a trial.
    bool ShouldDrawInBands(double triangles, double pixels, const std::function<bool()>& coresFree);
    // A frame drawn whole took `seconds`.
    void RecordWhole(double seconds, double triangles, double pixels);
    // A frame drawn in bands took `seconds`, its longest band `longestBand` of them.
    void RecordBands(double seconds, double longestBand, double triangles, double pixels);

    // The fixed costs of a frame drawn in bands at that size, as last measured or guessed.
    double FixedBandSeconds(double pixels) const;

    static constexpr int kRecheckFrames = 30;
    // The frames of a content drawn whole before bands are tried: the first, which builds
    // what the others keep, and three whose least time stands for the frame's own cost.
    static constexpr int kWholeFramesFirst = 4;
    // The fixed costs guessed before a frame drawn in bands has measured them: a part
    // for every frame (walk, wake-ups, joins) and a part a pixel (clears, copies), about
    // 8 ms for a 1280 x 800 window on a quiet machine.
    static constexpr double kGuessedFixedSeconds = 2e-3;
    static constexpr double kGuessedSecondsPerPixel = 6e-3 / (1280.0 * 800.0);
    // The least share of the whole frame's time a frame in bands is expected to take
    // beside its fixed costs: each band walks the whole scene, so bands do not divide the
    // work evenly.
    static constexpr double kBestBandShare = 0.5;

private:
    // The time of recent frames drawn one way, and what they held.
    struct Measure {
        double seconds = 0.0;
        double least = 0.0; // the least time a frame of the measure took
        double triangles = 0.0;
        double pixels = 0.0;
        int frames = 0; // 0: nothing measured
        // Whether a frame holding this much is measured by it.
        bool Fits(double frameTriangles, double framePixels) const;
        void Add(double frameSeconds, double frameTriangles, double framePixels);
    };
    static double GuessedFixedSeconds(double pixels)
    {
        return kGuessedFixedSeconds + kGuessedSecondsPerPixel * pixels;
    }

    Measure m_whole;
    Measure m_banded;
    // The fixed costs measured over those guessed for the same size.
    double m_fixedOverGuess = 1.0;
    bool m_fixedMeasured = false;
    int m_framesSinceRecheck = 0;
    // Frames to go before the machine is asked again whether it leaves cores for a trial.
    int m_framesBeforeAsking = 0;
};
