#pragma once
// The saved arrangement of the main window's bars in one editor mode. The arrangement is
// the docking manager's layout text (which bars dock on which side, in which row and
// place, which float where, and which are shown), together with the status bar shown in
// that mode. From the layout text the state derives its bar records: one per docking
// side (a dock bar: the ids of the bars docked there, row by row, each row closed by a 0,
// a hidden bar kept as the placeholder 0x10000 | id), and one per floating bar or status
// bar. Layouts are kept in the profile, each under its own section.
#include <cstdint>
#include <string>
#include <vector>

class CModeDockState {
public:
    // The dock bars of the four sides.
    enum : std::uint32_t {
        dockBarTop = 0xE81B,
        dockBarLeft = 0xE81C,
        dockBarRight = 0xE81D,
        dockBarBottom = 0xE81E,
    };
    // The upper 16 bits of a placeholder entry (a hidden bar that keeps its place).
    static constexpr std::uint32_t kPlaceholder = 0x10000;

    struct BarRecord {
        // A dock bar's id, or the bar's own id.
        std::uint32_t barId = 0;
        bool isDockBar = false;
        // Dock bars: the entries, each row closed by 0.
        std::vector<std::uint32_t> ids;
        // Bars: shown or hidden, and where a floating bar's top left lies on the screen.
        bool visible = false;
        int floatX = 0;
        int floatY = 0;
        bool operator==(const BarRecord&) const = default;
    };

    CModeDockState() = default;
    ~CModeDockState();

    // Forgets the arrangement: no bar records.
    void Clear();
    bool IsEmpty() const { return m_records.empty(); }

    // Takes an arrangement: the docking manager's layout text and the id of the shown
    // status bar (0 for none); derives the bar records.
    void SetLayout(const std::string& perspective, std::uint32_t statusBarId);
    const std::string& GetPerspective() const { return m_perspective; }
    std::uint32_t GetStatusBarId() const { return m_statusBarId; }

    // The bars the layout text shows, docked or floating.
    std::vector<std::uint32_t> GetShownBarIds() const;
    // A bar's pane as the layout text keeps it ("name=Bar..;caption=..;..."); empty when
    // the text has no pane for the bar.
    std::string GetPaneText(std::uint32_t barId) const;
    // Takes into the layout text the panes of an earlier text of this layout that the
    // current text lacks (bars that did not exist when the arrangement was captured),
    // each in its earlier place in the list, and derives the bar records again.
    void KeepPanesOf(const std::string& earlierPerspective);

    const std::vector<BarRecord>& GetRecords() const { return m_records; }
    std::vector<BarRecord>& GetRecords() { return m_records; }
    // The record of a dock bar or bar id; none when absent.
    const BarRecord* FindRecord(std::uint32_t barId) const;

    // Cleans every dock bar record: placeholders of hidden bars go, a row break that
    // follows another goes (from the end towards the second entry), and a record left
    // with one row break alone becomes empty. Other records stay. The layout text
    // follows: rows emptied by the cleaning are closed up.
    void CleanPlaceholders();

    // Reads the arrangement from a profile section (a backslash in it nests sections):
    // the layout text, the shown status bar and the dock bars' entries as they were
    // kept; a missing or unreadable arrangement leaves the state empty.
    void LoadState(const std::string& section);
    // Writes the arrangement and the dock bars' entries to a profile section, replacing
    // what it held.
    void SaveState(const std::string& section) const;

private:
    void DeriveRecords();
    // Renumbers the rows of the docked panes in the layout text after the records of a
    // side lost rows.
    void CompactRows();

    std::string m_perspective;
    std::uint32_t m_statusBarId = 0;
    std::vector<BarRecord> m_records;
};
