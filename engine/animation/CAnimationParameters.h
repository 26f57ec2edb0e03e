#pragma once
// How a document's animation runs: its length in seconds, its frame rate, looping,
// playing backwards and motion blur. It converts between seconds, unit time (0 at the
// start of the run, 1 at its end) and frame numbers with one rounding rule: a fraction
// above one half rounds up, exactly one half rounds down.
#include "afx/CObject.h"

#include <cstdint>

class CAnimationParameters : public CObject {
    KV_DECLARE_SERIAL(CAnimationParameters)
public:
    enum Flags : std::uint32_t {
        doMotionBlur = 0x1,
        motionBlurSupported = 0x2,
        cyclicLoop = 0x4,
        reverse = 0x8,
    };

    CAnimationParameters() = default;
    CAnimationParameters(const CAnimationParameters& other) : CObject() { Copy(other); }
    CAnimationParameters& operator=(const CAnimationParameters& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    void Copy(const CAnimationParameters& other);

    unsigned GetFrameRate() const { return m_frameRate; }
    void SetFrameRate(unsigned rate) { m_frameRate = rate; }
    unsigned GetMotionBlurDecayRate() const { return m_decayRate; }
    void SetMotionBlurDecayRate(unsigned rate) { m_decayRate = rate; }
    double GetTotalTime() const { return m_totalTime; }
    void SetTotalTime(double seconds) { m_totalTime = seconds; }

    void SetDoMotionBlur() { m_flags |= doMotionBlur; }
    void SetDoMotionBlur(int on) { SetFlag(doMotionBlur, on); }
    void ClearDoMotionBlur() { m_flags &= ~std::uint32_t(doMotionBlur); }
    std::uint32_t ShouldDoMotionBlur() const { return m_flags & doMotionBlur; }
    void SetMotionBlurSupported() { m_flags |= motionBlurSupported; }
    void SetMotionBlurSupported(int on) { SetFlag(motionBlurSupported, on); }
    void ClearMotionBlurSupported() { m_flags &= ~std::uint32_t(motionBlurSupported); }
    std::uint32_t IsMotionBlurSupported() const { return m_flags & motionBlurSupported; }
    void SetCyclicLoopAnimation() { m_flags |= cyclicLoop; }
    void SetCyclicLoopAnimation(int on) { SetFlag(cyclicLoop, on); }
    void ClearCyclicLoopAnimation() { m_flags &= ~std::uint32_t(cyclicLoop); }
    std::uint32_t IsCyclicLoopAnimation() const { return m_flags & cyclicLoop; }
    void SetReverseAnimation() { m_flags |= reverse; }
    void SetReverseAnimation(int on) { SetFlag(reverse, on); }
    void ClearReverseAnimation() { m_flags &= ~std::uint32_t(reverse); }
    std::uint32_t ShouldReverseAnimation() const { return m_flags & reverse; }

    // Seconds per frame; 0 when the frame rate is 0.
    double GetFrameTime() const;
    // The frame rate times the total time, rounded to a whole number.
    double GetTotalFrames() const;
    // The frames a run renders: a run that does not loop also renders its very end.
    double GetAdjustedTotalFrames() const;
    int FrameFromUnitTime(double unitTime) const;
    int FrameFromTime(double seconds) const;
    double UnitTimeFromFrame(double frame) const;
    double TimeFromFrame(double frame) const;
    // The weight of each new frame when frames are accumulated for motion blur.
    double GetMotionBlurDecayFactor() const;

    void Serialize(CArchive& ar) override;

    // The rounding rule: a fraction above 0.5 rounds up, then the value is truncated
    // toward zero.
    static double Round(double x);

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    void SetFlag(std::uint32_t flag, int on)
    {
        if (on)
            m_flags |= flag;
        else
            m_flags &= ~flag;
    }

    std::uint32_t m_flags = cyclicLoop;
    std::uint32_t m_frameRate = 5;
    std::uint32_t m_decayRate = 0;
    double m_totalTime = 0.0;
};
