/*
 * Converts between seconds, unit time and frame numbers on the basis of one rounded total frame
 * count. FrameFromTime scales seconds to unit time and passes the result to FrameFromUnitTime,
 * while TimeFromFrame goes back through UnitTimeFromFrame. A zero rate or length is caught before
 * it can become a divisor.
 */
#include "animation/CAnimationParameters.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <cmath>

KV_IMPLEMENT_SERIAL(CAnimationParameters, CObject, 0x80000001)

void CAnimationParameters::Copy(const CAnimationParameters& other)
{
    m_flags = other.m_flags;
    m_frameRate = other.m_frameRate;
    m_decayRate = other.m_decayRate;
    m_totalTime = other.m_totalTime;
}

double CAnimationParameters::Round(double x)
{
    // fmod keeps the sign, so negative values are just truncated: 2.6 gives 3, 2.5 gives 2 and
    // -2.6 gives -2.
    if (std::fmod(x, 1.0) > 0.5)
        x += 1.0;
    return std::trunc(x);
}

double CAnimationParameters::GetFrameTime() const
{
    return m_frameRate == 0 ? 0.0 : 1.0 / m_frameRate;
}

double CAnimationParameters::GetTotalFrames() const
{
    return Round(m_frameRate * m_totalTime);
}

double CAnimationParameters::GetAdjustedTotalFrames() const
{
    const double frames = GetTotalFrames();
    if (frames == 0.0)
        return 1.0;
    // At 5 frames a second for 2 seconds, a loop has 10 frames and a single run 11, numbered 0 to
    // 10.
    return IsCyclicLoopAnimation() ? frames : frames + 1.0;
}

int CAnimationParameters::FrameFromUnitTime(double unitTime) const
{
    // The negated range test also sends NaN to frame 0.
    if (!(unitTime > 0.0 && unitTime <= 1.0) || m_frameRate == 0 || m_totalTime == 0.0)
        return 0;
    const double frames = GetTotalFrames();
    return static_cast<int>(std::min(Round(unitTime * frames), frames));
}

int CAnimationParameters::FrameFromTime(double seconds) const
{
    if (seconds == 0.0 || m_totalTime == 0.0)
        return 0;
    return FrameFromUnitTime(seconds / m_totalTime);
}

double CAnimationParameters::UnitTimeFromFrame(double frame) const
{
    const double frames = GetTotalFrames();
    if (frames == 0.0)
        return 0.0;
    const double whole = std::trunc(frame);
    if (!(whole >= 0.0))
        return 0.0;
    // With 10 frames, frame 3.7 gives 0.3 and frame 15 is held at 1.
    return std::min(whole, frames) / frames;
}

double CAnimationParameters::TimeFromFrame(double frame) const
{
    return UnitTimeFromFrame(frame) * m_totalTime;
}

double CAnimationParameters::GetMotionBlurDecayFactor() const
{
    // Widening before the addition keeps the largest unsigned rate from wrapping to 0.
    const double k = double(m_decayRate) + 1.0;
    // Solves (1 - weight)^k = the constant, so a higher rate lowers the weight: rate 0 gives about
    // 0.996, rate 1 about 0.937.
    return 1.0 - std::pow(0.00392156862745098, 1.0 / k);
}

void CAnimationParameters::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_flags << m_frameRate << m_decayRate << m_totalTime;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CAnimationParameters::DeserializeVersion1(CArchive& ar)
{
    ar >> m_flags >> m_frameRate >> m_decayRate >> m_totalTime;
}
