#pragma once
// A rectangle in pixels given by its edges; right and bottom lie outside it.
struct CRect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
    CRect() = default;
    CRect(long l, long t, long r, long b) : left(l), top(t), right(r), bottom(b) {}
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};
