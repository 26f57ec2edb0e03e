#pragma once
// A size in pixels or device units: a width and a height.
struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int width, int height) : cx(width), cy(height) {}
    bool operator==(const CSize&) const = default;
};
