/*
 * Keeps one arrangement of bars in two forms: the docking manager's layout text, and records of
 * dock bars, floating bars and status bars derived from it. Setting a layout or merging in panes
 * of an earlier one rewrites the text and derives the records again. Cleaning then takes hidden
 * bars out of the dock bars' entries and closes the gaps in the text's row numbers, so it must
 * follow those steps. Saving writes the text, the status bar id and the dock bars' entries to a
 * profile section; loading derives the records from the text and then lets the saved entries
 * replace the derived ones.
 */
#include "frames/CModeDockState.h"

#include "system/Profile.h"

#include <wx/aui/framemanager.h>
#include <wx/string.h>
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
    // ToULong takes the whole rest or fails: "Bar412" gives 412, while "Bar412x" and "Bar" give 0.
    if (!name.StartsWith("Bar") || !name.Mid(3).ToULong(&id))
        return 0;
    return static_cast<std::uint32_t>(id);
}

// 0 means the pane lies on none of the four sides, as a centre pane does; DeriveRecords then files
// a bar with the floating ones.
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

// One pane of a layout text: its fields in order, and what the records need of them.
struct Pane {
    // Kept whole, with the keys this code does not read, so that Text gives back a pane without
    // losing anything.
    std::vector<std::pair<wxString, wxString>> fields;
    wxString name;
    // Copies made when the text was split: Set changes the field's text but not these numbers.
    long state = 0, direction = 0, layer = 0, row = 0, pos = 0, floatX = 0, floatY = 0;

    bool IsFloating() const { return (state & 0x1) != 0; }
    // The bit 0x2 marks a hidden pane, so state 0 is docked and shown, and state 3 is floating and
    // hidden.
    bool IsShown() const { return (state & 0x2) == 0; }
    void Set(const char* key, long value)
    {
        for (auto& [name, text] : fields)
            if (name == key)
                text = wxString::Format("%ld", value);
    }
    wxString Text() const
    {
        wxString text;
        for (const auto& [key, value] : fields)
            text += key + "=" + value + ";";
        return text;
    }
};

// The parts of a layout text: panes and dock sizes. Escaped separators (a backslash
// before '|' or ';') stay inside their part and field.
struct LayoutParts {
    std::vector<Pane> panes;
    std::vector<wxString> otherParts;
};

bool SplitLayout(const std::string& perspective, LayoutParts& parts)
{
    wxString text = wxString::FromUTF8(perspective);
    // The bell and backspace characters hold the places of the escaped separators, so the
    // tokenizers cut only at the bare ones.
    text.Replace("\\|", "\a");
    text.Replace("\\;", "\b");
    wxStringTokenizer tokens(text, "|", wxTOKEN_STRTOK);
    // An empty text fails here too, so a layout that was never set counts as unreadable, not as
    // one without panes.
    if (!tokens.HasMoreTokens() || tokens.GetNextToken() != kLayoutSignature)
        return false;
    // Puts the backslash back as well, so what Text writes can be split again.
    auto restore = [](wxString value) {
        value.Replace("\a", "\\|");
        value.Replace("\b", "\\;");
        return value;
    };
    while (tokens.HasMoreTokens()) {
        const wxString part = tokens.GetNextToken();
        if (!part.StartsWith("name=")) {
            parts.otherParts.push_back(restore(part));
            continue;
        }
        Pane pane;
        wxStringTokenizer fields(part, ";", wxTOKEN_STRTOK);
        while (fields.HasMoreTokens()) {
            const wxString field = fields.GetNextToken();
            const wxString key = field.BeforeFirst('=');
            // Cut at the first '=' only: "caption=a=b" keeps the value "a=b".
            const wxString value = restore(field.AfterFirst('='));
            pane.fields.emplace_back(key, value);
            long number = 0;
            value.ToLong(&number);
            if (key == "name")
                pane.name = value;
            else if (key == "state")
                pane.state = number;
            else if (key == "dir")
                pane.direction = number;
            else if (key == "layer")
                pane.layer = number;
            else if (key == "row")
                pane.row = number;
            else if (key == "pos")
                pane.pos = number;
            else if (key == "floatx")
                pane.floatX = number;
            else if (key == "floaty")
                pane.floatY = number;
        }
        parts.panes.push_back(std::move(pane));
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

// The status bar id must be in place before the records are derived, as the status bars' shown
// flags come from it.
void CModeDockState::SetLayout(const std::string& perspective, std::uint32_t statusBarId)
{
    m_perspective = perspective;
    m_statusBarId = statusBarId;
    DeriveRecords();
}

// A docked bar has no record of its own, being an entry in its dock bar's ids, so asking for it
// gives nullptr. The pointer holds only until the records are next rebuilt or cleared.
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
    for (const Pane& pane : parts.panes) {
        const std::uint32_t id = BarIdOfName(pane.name);
        if (id == 0)
            continue;
        const std::uint32_t dockBar = pane.IsFloating() ? 0 : DockBarOfDirection(static_cast<int>(pane.direction));
        if (dockBar == 0) {
            floating.push_back(
                {id, false, {}, pane.IsShown(), static_cast<int>(pane.floatX), static_cast<int>(pane.floatY)});
            continue;
        }
        // A hidden bar keeps its place in the row as an entry marked with kPlaceholder, until
        // CleanPlaceholders takes it out.
        sides[dockBar].push_back({static_cast<int>(pane.layer), static_cast<int>(pane.row), static_cast<int>(pane.pos),
                                  pane.IsShown() ? id : (kPlaceholder | id)});
    }
    // Each side gets its record even when it holds no bar, so LoadState finds one to put the saved
    // entries in.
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
                // A 0 closes each row: bars 7 and 9 in one row and 8 in the next give 7, 9, 0, 8,
                // 0. A new layer ends the row too, even when the row number is the same.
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

// Reads the text and not the records, so docked and floating bars are treated alike and come in
// the text's order.
std::vector<std::uint32_t> CModeDockState::GetShownBarIds() const
{
    std::vector<std::uint32_t> shown;
    LayoutParts parts;
    if (!SplitLayout(m_perspective, parts))
        return shown;
    for (const Pane& pane : parts.panes)
        if (const std::uint32_t id = BarIdOfName(pane.name); id != 0 && pane.IsShown())
            shown.push_back(id);
    return shown;
}

std::string CModeDockState::GetPaneText(std::uint32_t barId) const
{
    LayoutParts parts;
    if (!SplitLayout(m_perspective, parts))
        return {};
    for (const Pane& pane : parts.panes)
        if (BarIdOfName(pane.name) == barId)
            return pane.Text().utf8_string();
    return {};
}

void CModeDockState::KeepPanesOf(const std::string& earlierPerspective)
{
    LayoutParts current, earlier;
    // If either text cannot be split, the current one stands; that is the case at a first capture,
    // when the earlier text is empty.
    if (!SplitLayout(m_perspective, current) || !SplitLayout(earlierPerspective, earlier))
        return;
    const auto inCurrent = [&](const wxString& name) {
        return std::any_of(current.panes.begin(), current.panes.end(), [&](const Pane& p) { return p.name == name; });
    };
    if (std::all_of(earlier.panes.begin(), earlier.panes.end(), [&](const Pane& p) { return inCurrent(p.name); }))
        return;
    // The earlier list's order, each pane as it stands now when it is there now, then the
    // panes the earlier text did not have.
    std::vector<const Pane*> panes;
    // With A, B, C earlier and C, A, D now, the result is A, B, C, D, where only B comes from the
    // earlier text. The pointers lead into the two split layouts, which must outlive the list.
    for (const Pane& pane : earlier.panes) {
        auto now = std::find_if(current.panes.begin(), current.panes.end(),
                                [&](const Pane& p) { return p.name == pane.name; });
        panes.push_back(now != current.panes.end() ? &*now : &pane);
    }
    for (const Pane& pane : current.panes)
        if (std::none_of(earlier.panes.begin(), earlier.panes.end(), [&](const Pane& p) { return p.name == pane.name; }))
            panes.push_back(&pane);
    wxString text = kLayoutSignature;
    text += "|";
    for (const Pane* pane : panes)
        text += pane->Text() + "|";
    // Dock sizes are taken from the current text alone; the earlier ones are not merged.
    for (const wxString& part : current.otherParts)
        text += part + "|";
    m_perspective = text.utf8_string();
    DeriveRecords();
}

void CModeDockState::CleanPlaceholders()
{
    for (BarRecord& record : m_records) {
        if (!record.isDockBar)
            continue;
        std::vector<std::uint32_t>& ids = record.ids;
        // A high word of 1 is the placeholder mark. The zeros that end rows do not match and stay.
        std::erase_if(ids, [](std::uint32_t id) { return (id >> 16) == 1; });
        // Rows that held only placeholders leave two zeros side by side, and the second goes: 7,
        // 0, 0, 8, 0 becomes 7, 0, 8, 0. Running backwards keeps an erase from shifting entries
        // not yet looked at.
        for (std::size_t i = ids.size(); i-- > 1;) {
            if (ids[i] == 0 && ids[i - 1] == 0)
                ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // A lone row end means the dock bar holds no bar.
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
    using RowKey = std::tuple<long, long, long>;
    std::map<RowKey, long> newRow;
    std::map<std::pair<long, long>, long> rowsPerLayer;
    std::map<RowKey, long> nextPos;
    std::vector<std::size_t> order(parts.panes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices, not panes, so rows are numbered in screen order while the text keeps its own
    // order of panes.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Pane& pa = parts.panes[a];
        const Pane& pb = parts.panes[b];
        return std::tie(pa.direction, pa.layer, pa.row, pa.pos) < std::tie(pb.direction, pb.layer, pb.row, pb.pos);
    });
    bool changed = false;
    for (std::size_t index : order) {
        Pane& pane = parts.panes[index];
        // Hidden bars, floating bars and panes that are not bars keep their numbers and do not
        // hold a row open.
        const bool docked = BarIdOfName(pane.name) != 0 && !pane.IsFloating() && pane.IsShown() &&
                            DockBarOfDirection(static_cast<int>(pane.direction)) != 0;
        if (!docked)
            continue;
        const RowKey key{pane.direction, pane.layer, pane.row};
        auto found = newRow.find(key);
        // The first bar met in a row draws the next number for its side and layer, and the others
        // in that row share it. Shown bars in rows 1 and 4 thus end in rows 0 and 1, with places
        // counted from 0 in each.
        if (found == newRow.end())
            found = newRow.emplace(key, rowsPerLayer[{pane.direction, pane.layer}]++).first;
        const long row = found->second;
        const long pos = nextPos[key]++;
        if (row != pane.row || pos != pane.pos) {
            pane.Set("row", row);
            pane.Set("pos", pos);
            changed = true;
        }
    }
    if (!changed)
        return;
    // Dock sizes follow their rows; those of rows that are gone are dropped.
    wxString text = kLayoutSignature;
    text += "|";
    for (const Pane& pane : parts.panes)
        text += pane.Text() + "|";
    for (const wxString& part : parts.otherParts) {
        // The size moves with its row: when row 4 has become row 1, "dock_size(1,0,4)=60" is
        // written as "dock_size(1,0,1)=60". A part of another form is copied as it is.
        long direction = 0, layer = 0, row = 0, size = 0;
        if (std::sscanf(part.utf8_str(), "dock_size(%ld,%ld,%ld)=%ld", &direction, &layer, &row, &size) == 4) {
            auto found = newRow.find({direction, layer, row});
            if (found == newRow.end())
                continue;
            text += wxString::Format("dock_size(%ld,%ld,%ld)=%ld|", direction, layer, found->second, size);
        } else {
            text += part + "|";
        }
    }
    // The records are not derived again here, as that would bring back the placeholders
    // CleanPlaceholders has just removed.
    m_perspective = text.utf8_string();
}

void CModeDockState::LoadState(const std::string& section)
{
    const platform::Profile& profile = platform::Profile::Current();
    SetLayout(profile.GetProfileString(section, kPerspectiveKey),
              static_cast<std::uint32_t>(profile.GetProfileInt(section, kStatusBarKey, 0)));
    // A layout without a bar of the program is no layout at all.
    const bool anyBar = std::any_of(m_records.begin(), m_records.end(), [](const BarRecord& r) {
        // The two status bars are left out because DeriveRecords adds them to every readable
        // layout, so they do not show that a bar was placed. A hidden docked bar does count,
        // through its placeholder.
        return r.isDockBar ? !r.ids.empty() : r.barId != 0xE801u && r.barId != 0xE841u;
    });
    // Cleared, the layout reads as empty, and LoadBarLayouts builds the first-start arrangement in
    // its place.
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
        // The saved list replaces the derived one and is not added to it; an empty list after the
        // colon leaves the dock bar without entries.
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
    // The section is emptied first, so no key from an earlier save stays behind.
    profile.DeleteSection(section);
    profile.WriteProfileString(section, kPerspectiveKey, m_perspective);
    profile.WriteProfileInt(section, kStatusBarKey, static_cast<int>(m_statusBarId));
    std::string bars;
    for (const BarRecord& record : m_records) {
        if (!record.isDockBar)
            continue;
        // Each dock bar is written as its id, a colon and its entries, in the form LoadState
        // reads: id 5 with entries 7, 9, 0 gives "5:7,9,0;". Floating bars are not listed, as they
        // come back from the layout text.
        bars += std::to_string(record.barId) + ":";
        for (std::size_t i = 0; i < record.ids.size(); ++i)
            bars += (i ? "," : "") + std::to_string(record.ids[i]);
        bars += ";";
    }
    profile.WriteProfileString(section, kDockBarsKey, bars);
}
