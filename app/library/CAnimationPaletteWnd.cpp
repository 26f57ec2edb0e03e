#include "library/CAnimationPaletteWnd.h"

#include "animation/CAnimationSetList.h"
#include "library/CAnimationPreviewWnd.h"
#include "render/CGLMemoryDIB.h"

#include <wx/utils.h>

CAnimationPaletteWnd::CAnimationPaletteWnd() = default;

CAnimationPaletteWnd::~CAnimationPaletteWnd()
{
    // The previews go after the grid's own part: they forget the surface first, so
    // that only the grid frees it.
    for (CAnimationPreviewWnd* preview : m_previews)
        preview->DetachSharedSurface();
    delete m_surface;
}

bool CAnimationPaletteWnd::Create(const std::string& title, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!CreateGrid(title, style, rect, parent, id, kNoAnimations))
        return false;
    m_surface = new CGLMemoryDIB;
    m_surface->Create(kCellSize, kCellSize, 24);
    CGLMemoryDIB::MakeNotCurrent();
    // Clicks beside the previews take the focus from a playing one, which stops it.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        SetFocus();
    });
    return true;
}

wxWindow* CAnimationPaletteWnd::GetCellWindow(int index) const
{
    return m_previews[std::size_t(index)];
}

std::string CAnimationPaletteWnd::GetCellLabel(int index) const
{
    const CAnimationSet* set = m_previews[std::size_t(index)]->GetShownAnimationSet();
    return set ? set->GetDisplayName() : std::string();
}

int CAnimationPaletteWnd::SetCategory(CAnimationSetList* category)
{
    m_category = category;
    m_count = category ? int(category->GetCount()) : 0;
    Refresh();
    if (m_count > GetCellCount()) {
        wxBusyCursor wait;
        while (GetCellCount() < m_count) {
            auto* preview = new CAnimationPreviewWnd(m_surface);
            preview->SetGalleryPreview();
            if (!preview->Create("", 0, wxRect(0, 0, kCellSize, kCellSize), this, kFirstPreviewId + GetCellCount())) {
                delete preview;
                break;
            }
            preview->Hide();
            m_previews.push_back(preview);
        }
    }
    int index = 0;
    if (category)
        for (POSITION pos = category->GetHeadPosition(); pos && index < GetCellCount(); ++index) {
            CAnimationPreviewWnd* preview = m_previews[std::size_t(index)];
            if (preview->IsPlaying()) {
                SetFocus();
                // A window that is not active keeps its focus where it was.
                if (preview->IsPlaying())
                    preview->StopAnimation();
            }
            preview->SetAnimationSet(category->GetNext(pos), 1);
        }
    // The hidden ones play no more either.
    for (; index < GetCellCount(); ++index)
        if (m_previews[std::size_t(index)]->IsPlaying())
            m_previews[std::size_t(index)]->StopAnimation();
    Layout();
    return 1;
}
