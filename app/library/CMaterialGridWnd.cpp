/*
 * Keeps a growing pool of swatch windows and hands them the materials of one category in list
 * order. SetCategory stores the list and its count, then RebuildCells adds the swatches still
 * lacking, lays them out and gives each its material. Pictures left by OfferPictures are used up
 * by the next rebuild. An edit reported by a swatch comes back through OnCellEdited and runs the
 * same rebuild.
 */
#include "library/CMaterialGridWnd.h"

#include "controls/ControlNotify.h"
#include "library/CMaterialSwatchWnd.h"
#include "library/LibraryProgress.h"
#include "library/SwatchPicturesAhead.h"
#include "material/CMaterialList.h"

#include <wx/utils.h>

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kNoMaterials = "No materials are available.";
constexpr const char* kPreparingPreviews = "Preparing material previews:";

} // namespace

CMaterialGridWnd::CMaterialGridWnd() = default;

CMaterialGridWnd::~CMaterialGridWnd() = default;

bool CMaterialGridWnd::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!CreateGrid(name, style, rect, parent, id, kNoMaterials))
        return false;
    Bind(KV_EVT_COMMAND, &CMaterialGridWnd::OnCellEdited, this);
    return true;
}

wxWindow* CMaterialGridWnd::GetCellWindow(int index) const
{
    return m_cells[std::size_t(index)];
}

std::string CMaterialGridWnd::GetCellLabel(int index) const
{
    const CMaterial* material = m_cells[std::size_t(index)]->GetMaterial();
    return material ? material->GetDisplayName() : std::string();
}

void CMaterialGridWnd::SetCategory(CMaterialList* category)
{
    wxBusyCursor wait;
    m_category = category;
    // The count is set before RebuildCells, which sizes the pool by it and lays the cells out from
    // it.
    m_count = category ? int(category->GetCount()) : 0;
    RebuildCells();
    Refresh();
}

void CMaterialGridWnd::RebuildCells()
{
    if (m_count > GetCellCount()) {
        wxBusyCursor wait;
        while (GetCellCount() < m_count) {
            auto* cell = new CMaterialSwatchWnd;
            const int id = kFirstCellId + GetCellCount();
            if (!cell->Create("", 0, wxRect(0, 0, kCellSize, kCellSize), this, id)) {
                delete cell;
                // The pool then stays smaller than m_count, which is why Layout, Draw and the fill
                // below also stop at GetCellCount.
                break;
            }
            cell->SetOwner(this);
            // A new cell stays hidden until Layout has given it a place.
            cell->Hide();
            m_cells.push_back(cell);
        }
    }
    // The previews of a large category take a while: the main window's status bar
    // shows how far they are (nothing shows before there is a main window).
    LibraryStatusProgress progress;
    if (progress.HasMainWindow()) {
        progress.Begin();
        progress.SetRange(0, m_count - 1);
        progress.SetPosition(0);
        progress.SetText(kPreparingPreviews);
    }
    // The cells are placed and shown before they are filled, so that the Update in SetMaterial can
    // paint each swatch as soon as its picture is ready.
    Layout();
    // Taking the list out of the member limits the offers to this one fill; those matching no
    // material are dropped on return.
    std::vector<SwatchPictureAhead> offered = std::exchange(m_offered, {});
    int index = 0;
    if (m_category)
        for (POSITION pos = m_category->GetHeadPosition(); pos && index < GetCellCount(); ++index) {
            // GetNext returns the material at pos and moves pos on, so pos and index advance
            // together.
            CMaterial* material = m_category->GetNext(pos);
            CMaterialSwatchWnd* cell = m_cells[std::size_t(index)];
            const auto picture = std::find_if(offered.begin(), offered.end(), [material](const SwatchPictureAhead& made) {
                return material && !made.file.empty() && made.file == material->GetFilename();
            });
            if (picture != offered.end())
                cell->OfferPicture(std::move(*picture));
            // The offer has to come before this call, because SetMaterial fits the preview at once
            // and that is where an offer is used.
            cell->SetMaterial(material);
            progress.SetPosition(index + 1);
        }
    progress.End();
}

void CMaterialGridWnd::OfferPictures(std::vector<SwatchPictureAhead> pictures)
{
    m_offered = std::move(pictures);
}

void CMaterialGridWnd::OnCellEdited(wxCommandEvent& event)
{
    // The notification goes on to the grid's parents either way.
    event.Skip();
    const int id = event.GetId();
    // Other notifications, such as a dropped material, and ids outside the cells' range cause no
    // rebuild.
    if (event.GetInt() != kNotifyMaterialEdited || id < kFirstCellId || id > kLastCellId)
        return;
    RebuildCells();
    Refresh();
}
