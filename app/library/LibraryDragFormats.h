#pragma once
// The clipboard and drag formats of library items: "Korvane Material" and "Korvane
// Animation Set". The library's windows offer them; the views and the document tabs take
// them.
#include <wx/dataobj.h>

const wxDataFormat& MaterialDragFormat();
const wxDataFormat& AnimationSetDragFormat();
