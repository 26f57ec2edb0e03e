#pragma once
// The frame around the picture view, whose rulers carry the crop marks: a press on an
// edge of the crop rectangle in the picture hands the drag to that edge's ruler marker.
// The child frames are one; the view reaches them through this face, as it sits below them.
class CropMarkerDrag {
public:
    virtual void BeginDragCropLeft() = 0;
    virtual void BeginDragCropRight() = 0;
    virtual void BeginDragCropTop() = 0;
    virtual void BeginDragCropBottom() = 0;

protected:
    ~CropMarkerDrag() = default;
};
