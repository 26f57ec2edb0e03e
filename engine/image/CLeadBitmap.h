#pragma once
// One bitmap of the imaging layer and the flag that says how it is shown. A plain
// holder: the picture view and the frame strip keep arrays of them, CImage one.
#include "imaging/Bitmap.h"

class CLeadBitmap {
public:
    CLeadBitmap() = default;

    platform::Bitmap& GetBitmap() { return m_bitmap; }
    const platform::Bitmap& GetBitmap() const { return m_bitmap; }
    bool IsAllocated() const { return m_bitmap.IsAllocated(); }

    // Non-zero: the bitmap is shown dithered on palette displays. A true-colour screen
    // has no palette, so the flag starts clear and is only carried along.
    int GetDisplayFlag() const { return m_displayFlag; }
    void SetDisplayFlag(int flag) { m_displayFlag = flag; }

private:
    platform::Bitmap m_bitmap;
    int m_displayFlag = 0;
};
