#include "views/BandChoice.h"

#include <algorithm>
#include <cmath>

namespace {

// How much a new frame's time counts in a measure against the frames before it.
constexpr double kNewWeight = 0.4;

} // namespace

bool BandChoice::Measure::Fits(double frameTriangles, double framePixels) const
{
    // A quarter more or fewer triangles, give or take a few hundred, is the same content
    // turned or moved a little.
    return frames > 0 && framePixels == pixels &&
           std::abs(frameTriangles - triangles) <= 0.25 * std::max(frameTriangles, triangles) + 500.0;
}

void BandChoice::Measure::Add(double frameSeconds, double frameTriangles, double framePixels)
{
    if (!Fits(frameTriangles, framePixels)) {
        *this = Measure{frameSeconds, frameSeconds, frameTriangles, framePixels, 1};
        return;
    }
    // The second frame replaces the first, which built what the frames after it keep.
    seconds = frames == 1 ? frameSeconds : seconds + kNewWeight * (frameSeconds - seconds);
    least = frames == 1 ? frameSeconds : std::min(least, frameSeconds);
    triangles = frameTriangles;
    ++frames;
}

double BandChoice::FixedBandSeconds(double pixels) const
{
    return m_fixedOverGuess * GuessedFixedSeconds(pixels);
}

bool BandChoice::ShouldDrawInBands(double triangles, double pixels, const std::function<bool()>& coresFree)
{
    if (triangles <= 0.0 || !m_whole.Fits(triangles, pixels) || m_whole.frames < kWholeFramesFirst)
        return false;
    // Bands can only pay where their fixed costs and their share of the work take less
    // than the whole frame at its quickest.
    if (m_whole.least <= FixedBandSeconds(pixels) + kBestBandShare * m_whole.least)
        return false;
    if (!m_banded.Fits(triangles, pixels) || m_banded.frames < 2) {
        // A trial begun takes its second frame; a trial is begun while the machine leaves
        // cores idle, which is asked once every kRecheckFrames frames.
        if (m_banded.Fits(triangles, pixels))
            return true;
        if (m_framesBeforeAsking > 0) {
            --m_framesBeforeAsking;
            return false;
        }
        if (coresFree())
            return true;
        m_framesBeforeAsking = kRecheckFrames - 1;
        return false;
    }
    const bool bandsFaster = m_banded.seconds < m_whole.seconds;
    if (++m_framesSinceRecheck >= kRecheckFrames) {
        m_framesSinceRecheck = 0;
        return !bandsFaster && coresFree();
    }
    return bandsFaster;
}

void BandChoice::RecordWhole(double seconds, double triangles, double pixels)
{
    m_whole.Add(seconds, triangles, pixels);
    // Fixed costs measured under a load that has passed would keep the bands out for
    // good: while frames are drawn whole, a measure above the guess eases back to it.
    if (m_fixedOverGuess > 1.0)
        m_fixedOverGuess += (1.0 - m_fixedOverGuess) / kRecheckFrames;
}

void BandChoice::RecordBands(double seconds, double longestBand, double triangles, double pixels)
{
    m_banded.Add(seconds, triangles, pixels);
    const double overGuess = std::max(seconds - longestBand, 0.0) / GuessedFixedSeconds(pixels);
    m_fixedOverGuess = m_fixedMeasured ? m_fixedOverGuess + kNewWeight * (overGuess - m_fixedOverGuess) : overGuess;
    m_fixedMeasured = true;
}
