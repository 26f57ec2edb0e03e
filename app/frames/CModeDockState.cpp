#include "frames/CModeDockState.h"

#include "system/Profile.h"

#include <wx/aui/framemanager.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// Profile keys of an arrangement.
constexpr char kPerspectiveKey[] = "Layout";
constexpr char kStatusBarKey[] = "Status Bar";
constexpr char kDockBarsKey[] = "Dock Bars";
// The first part of every layout text the docking manager writes.
constexpr char kLayoutSignature[] = "layout2";

// The bar id in a pane name ("Bar" and the id); 0 for any other pane.
std::uint32_t BarIdOfName(const wxString& name)
{
    unsigned long id = 0;
    if (!name.StartsWith("Bar") || !name.Mid(3).ToULong(&id))
        return 0;
    return static_cast<std::uint32_t>(id);
}

std::uint32_t DockBarOfDirection(int direction)
{
    switch (direction) {
    case wxAUI_DOCK_TOP:
        return CModeDockState::dockBarTop;
    case wxAUI_DOCK_LEFT:
        return CModeDockState::dockBarLeft;
    case wxAUI_DOCK_RIGHT:
        return CModeDockState::dockBarRight;
    case wxAUI_DOCK_BOTTOM:
        return CModeDockState::dockBarBottom;
    default:
        return 0;
    }
}

// The parts of a layout text: panes and dock sizes, with escaped separators kept inside
// their part.
struct LayoutParts {
    std::vector<wxAuiPaneInfo> panes;
    std::vector<wxString> panePartTexts;
    std::vector<wxString> otherParts;
};

bool SplitLayout(const std::string& perspective, LayoutParts& parts)
{
    wxString text = wxString::FromUTF8(perspective);
    text.Replace("\\|", "\a");
    text.Replace("\\;", "\b");
    wxStringTokenizer tokens(text, "|", wxTOKEN_STRTOK);
    if (!tokens.HasMoreTokens() || tokens.GetNextToken() != kLayoutSignature)
        return false;
    wxAuiManager reader;
    while (tokens.HasMoreTokens()) {
        wxString part = tokens.GetNextToken();
        if (part.StartsWith("name=")) {
            wxString restored = part;
            restored.Replace("\a", "|");
            restored.Replace("\b", ";");
            wxAuiPaneInfo pane;
            reader.LoadPaneInfo(restored, pane);
            parts.panes.push_back(pane);
            part.Replace("\a", "\\|");
            part.Replace("\b", "\\;");
            parts.panePartTexts.push_back(part);
        } else {
            part.Replace("\a", "\\|");
            part.Replace("\b", "\\;");
            parts.otherParts.push_back(part);
        }
    }
    return true;
}

} // namespace

CModeDockState::~CModeDockState()
{
    Clear();
}

void CModeDockState::Clear()
{
    m_perspective.clear();
    m_statusBarId = 0;
    m_records.clear();
}

void CModeDockState::SetLayout(const std::string& perspective, std::uint32_t statusBarId)
{
    m_perspective = perspective;
    m_statusBarId = statusBarId;
    DeriveRecords();
}

const CModeDockState::BarRecord* CModeDockState::FindRecord(std::uint32_t barId) const
{
    auto it = std::find_if(m_records.begin(), m_records.end(), [&](const BarRecord& r) { return r.barId == barId; });
    return it == m_records.end() ? nullptr : &*it;
}

void CModeDockState::DeriveRecords()
{
    m_records.clear();
    LayoutParts parts;
    if (!SplitLayout(m_perspective, parts))
        return;
    // Docked bars by side, in the order of their rows and places; floating bars alone.
    struct Docked {
        int layer, row, pos;
        std::uint32_t entry;
    };
    std::map<std::uint32_t, std::vector<Docked>> sides;
    std::vector<BarRecord> floating;
    for (const wxAuiPaneInfo& pane : parts.panes) {
        const std::uint32_t id = BarIdOfName(pane.name);
        if (id == 0)
            continue;
        const std::uint32_t dockBar = pane.IsFloating() ? 0 : DockBarOfDirection(pane.dock_direction);
        if (dockBar == 0) {
            floating.push_back({id, false, {}, pane.IsShown(), pane.floating_pos.x, pane.floating_pos.y});
            continue;
        }
        sides[dockBar].push_back(
            {pane.dock_layer, pane.dock_row, pane.dock_pos, pane.IsShown() ? id : (kPlaceholder | id)});
    }
    for (std::uint32_t dockBar : {dockBarTop, dockBarLeft, dockBarRight, dockBarBottom}) {
        BarRecord record{dockBar, true, {}, true, 0, 0};
        auto it = sides.find(dockBar);
        if (it != sides.end()) {
            std::vector<Docked>& bars = it->second;
            std::stable_sort(bars.begin(), bars.end(), [](const Docked& a, const Docked& b) {
                return std::tie(a.layer, a.row, a.pos) < std::tie(b.layer, b.row, b.pos);
            });
            for (std::size_t i = 0; i < bars.size(); ++i) {
                record.ids.push_back(bars[i].entry);
                const bool rowEnds =
                    i + 1 == bars.size() || bars[i + 1].layer != bars[i].layer || bars[i + 1].row != bars[i].row;
                if (rowEnds)
                    record.ids.push_back(0);
            }
        }
        m_records.push_back(std::move(record));
    }
    for (BarRecord& record : floating)
        m_records.push_back(std::move(record));
    for (std::uint32_t statusBar : {0xE801u, 0xE841u})
        m_records.push_back({statusBar, false, {}, statusBar == m_statusBarId, 0, 0});
}

void CModeDockState::CleanPlaceholders()
{
    for (BarRecord& record : m_records) {
        if (!record.isDockBar)
            continue;
        std::vector<std::uint32_t>& ids = record.ids;
        std::erase_if(ids, [](std::uint32_t id) { return (id >> 16) == 1; });
        for (std::size_t i = ids.size(); i-- > 1;) {
            if (ids[i] == 0 && ids[i - 1] == 0)
                ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (ids.size() == 1 && ids[0] == 0)
            ids.clear();
    }
    CompactRows();
}

void CModeDockState::CompactRows()
{
    LayoutParts parts;
    if (!SplitLayout(m_perspective, parts))
        return;
    // The rows that hold a shown bar, per side and layer, numbered again from 0 with
    // their places from 0, in their old order.
    using RowKey = std::tuple<int, int, int>;
    std::map<RowKey, int> newRow;
    std::map<std::pair<int, int>, int> rowsPerLayer;
    std::vector<std::size_t> order(parts.panes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto docked = [&](const wxAuiPaneInfo& p) {
        return BarIdOfName(p.name) != 0 && !p.IsFloating() && p.IsShown() && DockBarOfDirection(p.dock_direction) != 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const wxAuiPaneInfo& pa = parts.panes[a];
        const wxAuiPaneInfo& pb = parts.panes[b];
        return std::tie(pa.dock_direction, pa.dock_layer, pa.dock_row, pa.dock_pos) <
               std::tie(pb.dock_direction, pb.dock_layer, pb.dock_row, pb.dock_pos);
    });
    std::map<RowKey, int> nextPos;
    bool changed = false;
    wxAuiManager writer;
    for (std::size_t index : order) {
        wxAuiPaneInfo& pane = parts.panes[index];
        if (!docked(pane))
            continue;
        const RowKey key{pane.dock_direction, pane.dock_layer, pane.dock_row};
        auto found = newRow.find(key);
        if (found == newRow.end())
            found = newRow.emplace(key, rowsPerLayer[{pane.dock_direction, pane.dock_layer}]++).first;
        const int row = found->second;
        const int pos = nextPos[key]++;
        if (row != pane.dock_row || pos != pane.dock_pos) {
            pane.dock_row = row;
            pane.dock_pos = pos;
            parts.panePartTexts[index] = writer.SavePaneInfo(pane);
            changed = true;
        }
    }
    if (!changed)
        return;
    // Dock sizes follow their rows; those of rows that are gone are dropped.
    wxString text = kLayoutSignature;
    text += "|";
    for (const wxString& part : parts.panePartTexts)
        text += part + "|";
    for (const wxString& part : parts.otherParts) {
        int direction = 0, layer = 0, row = 0, size = 0;
        if (std::sscanf(part.utf8_str(), "dock_size(%d,%d,%d)=%d", &direction, &layer, &row, &size) == 4) {
            auto found = newRow.find({direction, layer, row});
            if (found == newRow.end())
                continue;
            text += wxString::Format("dock_size(%d,%d,%d)=%d|", direction, layer, found->second, size);
        } else {
            text += part + "|";
        }
    }
    m_perspective = text.utf8_string();
}

void CModeDockState::LoadState(const std::string& section)
{
    const platform::Profile& profile = platform::Profile::Current();
    SetLayout(profile.GetProfileString(section, kPerspectiveKey),
              static_cast<std::uint32_t>(profile.GetProfileInt(section, kStatusBarKey, 0)));
    // A layout without a bar of the program is no layout at all.
    const bool anyBar = std::any_of(m_records.begin(), m_records.end(), [](const BarRecord& r) {
        return r.isDockBar ? !r.ids.empty() : r.barId != 0xE801u && r.barId != 0xE841u;
    });
    if (!anyBar) {
        Clear();
        return;
    }
    // The dock bars' entries as they were kept (cleaned of placeholders when the layout
    // was captured); a dock bar missing there keeps the entries derived from the layout.
    std::istringstream bars(profile.GetProfileString(section, kDockBarsKey));
    std::string item;
    while (std::getline(bars, item, ';')) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos)
            continue;
        const std::uint32_t dockBar = static_cast<std::uint32_t>(std::strtoul(item.c_str(), nullptr, 10));
        auto record = std::find_if(m_records.begin(), m_records.end(),
                                   [&](const BarRecord& r) { return r.isDockBar && r.barId == dockBar; });
        if (record == m_records.end())
            continue;
        record->ids.clear();
        std::istringstream ids(item.substr(colon + 1));
        std::string id;
        while (std::getline(ids, id, ','))
            record->ids.push_back(static_cast<std::uint32_t>(std::strtoul(id.c_str(), nullptr, 10)));
    }
}

void CModeDockState::SaveState(const std::string& section) const
{
    platform::Profile& profile = platform::Profile::Current();
    profile.DeleteSection(section);
    profile.WriteProfileString(section, kPerspectiveKey, m_perspective);
    profile.WriteProfileInt(section, kStatusBarKey, static_cast<int>(m_statusBarId));
    std::string bars;
    for (const BarRecord& record : m_records) {
        if (!record.isDockBar)
            continue;
        bars += std::to_string(record.barId) + ":";
        for (std::size_t i = 0; i < record.ids.size(); ++i)
            bars += (i ? "," : "") + std::to_string(record.ids[i]);
        bars += ";";
    }
    profile.WriteProfileString(section, kDockBarsKey, bars);
}
