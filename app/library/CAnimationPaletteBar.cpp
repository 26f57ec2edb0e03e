/*
 * Fills the gallery bar with two toggle buttons, the category tabs and the preview grid. The
 * toggles hold no state of their own: g_animationDropMode and g_animationDropTarget do, the click
 * handlers change those globals, and OnUpdateButtons sets the buttons from them, after a click and
 * at idle time. The previews read the same globals when a drag starts, so a click affects the next
 * drag. CategoryNames and ShowCategory both walk g_animationCategories, so an index into the names
 * is also an index into the list.
 */
#include "library/CAnimationPaletteBar.h"

#include "animation/CAnimationSetCategoryList.h"
#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "library/CAnimationPaletteWnd.h"
#include "resources/AppStrings.h"
#include "program/ProgramGlobals.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(CAnimationPaletteBar, CGalleryBar);

namespace {

// The button kind of a two-state toggle.
constexpr long kToggle = 9;

// The tip of a string "status text\ntip".
wxString TipOf(unsigned id)
{
    // The tip starts after the first line break: "Add or replace\nAdd" gives "Add". A string
    // without a break is used whole.
    const std::string& text = LoadAppString(id);
    const std::size_t line = text.find('\n');
    return wxString::FromUTF8(line == std::string::npos ? text : text.substr(line + 1));
}

} // namespace

CAnimationPaletteBar::CAnimationPaletteBar() : CGalleryBar("Animation Gallery") {}

CAnimationPaletteBar::~CAnimationPaletteBar() = default;

CImageButton* CAnimationPaletteBar::MakeToggle(const char* bitmap, int y, int id)
{
    auto* button = new CImageButton;
    button->Create(bitmap, kToggle, wxRect(5, y, 24, 22), this, id);
    button->AutoLoad();
    button->SetOwner(this);
    button->SetToolTip(TipOf(unsigned(id)));
    return button;
}

bool CAnimationPaletteBar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    if (!CreateBar(parentFrame, size, style, barId))
        return false;
    m_addReplace = MakeToggle("DROPADDREPLACEANIMATIONS", 5, kAddReplaceId);
    m_stringCharacters = MakeToggle("DROPANIMATIONSPARENTCHILDREN", 32, kStringCharactersId);

    CreateTabs(kTabsId);
    GetTabs()->SetToolTip(TipOf(kTabsId));
    m_gallery = new CAnimationPaletteWnd;
    m_gallery->Create("Animation Gallery", 0, wxRect(kTabsLeft, kTabsMargin, 1, 1), this, WindowIdFor(kGalleryId));
    m_gallery->SetToolTip(TipOf(kGalleryId));

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddReplace(); }, kAddReplaceId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStringCharacters(); }, kStringCharactersId);
    // Idle time catches changes to the globals made outside the two click handlers. Skip lets
    // other idle handlers run too.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        OnUpdateButtons();
    });

    // ShowCategory uses m_gallery unchecked, so the grid must exist before a category is shown.
    FinishCreate(m_gallery);
    OnUpdateButtons();
    return true;
}

std::vector<std::string> CAnimationPaletteBar::CategoryNames() const
{
    std::vector<std::string> names;
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;)
        names.push_back(g_animationCategories.GetNext(pos)->GetName());
    return names;
}

void CAnimationPaletteBar::ShowCategory(int index)
{
    // A negative index, or one past the end, ends as nullptr, which empties the grid.
    const POSITION pos = index >= 0 ? g_animationCategories.FindIndex(index) : nullptr;
    m_gallery->SetCategory(pos ? g_animationCategories.GetAt(pos) : nullptr);
}

void CAnimationPaletteBar::OnAddReplace()
{
    g_animationDropMode = g_animationDropMode == 2 ? 1 : 2;
    OnUpdateButtons();
}

void CAnimationPaletteBar::OnStringCharacters()
{
    g_animationDropTarget = g_animationDropTarget == 1 ? 2 : 1;
    OnUpdateButtons();
}

void CAnimationPaletteBar::OnUpdateButtons()
{
    // Drop mode 1 gives a checked button and 2 an unchecked one. SetCheck is called only on a
    // difference, because this runs at every idle event.
    const int add = g_animationDropMode != 2 ? 1 : 0;
    const int characters = g_animationDropTarget != 1 ? 1 : 0;
    if (m_addReplace && m_addReplace->GetCheck() != add)
        m_addReplace->SetCheck(add);
    if (m_stringCharacters && m_stringCharacters->GetCheck() != characters)
        m_stringCharacters->SetCheck(characters);
}
