/*
 * Each format is made on the first call, and later calls return that same object.
 */
#include "library/LibraryDragFormats.h"

const wxDataFormat& MaterialDragFormat()
{
    static const wxDataFormat format("Korvane Material");
    return format;
}

const wxDataFormat& AnimationSetDragFormat()
{
    static const wxDataFormat format("Korvane Animation Set");
    return format;
}
