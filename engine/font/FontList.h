#pragma once
// The engine-wide font list: every TrueType face once, in byte order of full
// names, filled once at start-up and read through GetFontDataList.
#include "font/CFontDataList.h"

class WorkProgress;

extern "C" {

// When flag is non-zero and a progress is given, begins its step "Loading
// Fonts..."; then adds every TrueType face whose full name is not listed yet.
// Always 1.
int CreateFontList(int flag, WorkProgress* progress);

CFontDataList* GetFontDataList();
}

// Inserts a face before the first listed face whose name sorts after it;
// nullptr (nothing inserted) when a face of that name is listed.
CFontData* AddFontDataSorted(CFontData* fontData);
