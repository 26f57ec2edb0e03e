/*
 * Runs a bar of tabbed pages with an Apply and a Help button beneath them. Pages move between
 * m_shown and m_hidden; m_current indexes m_shown, whose order must match the tabs because tab
 * numbers are used directly as page indexes. A tab change first asks the old page through
 * OnKillActive, then SetActivePage swaps the windows. Apply is not carried out here but sent as a
 * menu command to the owner. Keys pass through OnCharHook, which does its own Tab order, Enter,
 * Escape and mnemonics, and asks for the idle pass that refreshes Apply's state and the default
 * button.
 */
#include "properties/PropertyBar.h"

#include "properties/ButtonPressedLook.h"
#include "bars/CTabItem.h"
#include "properties/PropertyPage.h"
#include "bars/TabControl.h"
#include "resources/AppStrings.h"
#include "program/ApplicationServices.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

wxIMPLEMENT_CLASS(PropertyBar, CKVControlBar);

namespace {

constexpr unsigned kApplyCaption = 20003;
// How long a button pressed by its mnemonic is shown pressed before it clicks.
constexpr int kMnemonicPressMilliseconds = 100;
constexpr unsigned kHelpCaption = 20004;

// A string of the table up to its first line break.
wxString FirstLine(unsigned id)
{
    const std::string text = LoadAppString(id);
    return wxString::FromUTF8(text.substr(0, text.find('\n')));
}

// A window counts as inside itself, and a null window, as when nothing has the focus, is inside
// nothing.
bool IsInside(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window; window = window->GetParent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}

// Whether typed characters belong to the window rather than to the mnemonics.
bool WantsChars(const wxWindow* window)
{
    if (!window || dynamic_cast<const TabControl*>(window))
        return false;
    // The text entry test also covers combo boxes with an edit field, so a plain letter typed
    // there stays text. The tab strip is excluded above, which lets plain letters act as mnemonics
    // while it has the focus.
    return dynamic_cast<const wxTextEntry*>(window) != nullptr || window->HasFlag(wxWANTS_CHARS);
}

// Whether the window takes Tab itself instead of leaving it to the bar.
bool WantsTab(const wxWindow* window)
{
    if (!window || dynamic_cast<const TabControl*>(window))
        return false;
    return window->HasFlag(wxWANTS_CHARS) || window->HasFlag(wxTE_PROCESS_TAB);
}

bool IsTabStop(const wxWindow* window)
{
    if (!window->IsShown() || !window->IsEnabled() || !window->CanAcceptFocusFromKeyboard())
        return false;
    if (dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxStaticBox*>(window))
        return false;
    // Of a radio group only the checked button is a stop.
    if (const auto* radio = dynamic_cast<const wxRadioButton*>(window))
        return radio->GetValue();
    return true;
}

// The letter after the single '&' of a label, lower case; 0 when it has none.
wxChar Mnemonic(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        // A doubled '&' is a literal ampersand and both characters are passed over: "R&&D &Size"
        // gives 's', not 'd'. A lone '&' at the end is never reached, because the loop stops one
        // character early.
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<wxChar>(wxTolower(label[i + 1]));
    }
    return 0;
}

// Setting a control's value from code sends no event, so this supplies the one a user's click
// would send. The handlers have run by the time it returns.
void SendClick(wxWindow* control, wxEventType type, int value)
{
    wxCommandEvent click(type, control->GetId());
    click.SetInt(value);
    click.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(click);
}

} // namespace

PropertyBar::PropertyBar(unsigned captionId, wxWindow* parent, int firstPage)
    : CKVControlBar(LoadAppString(captionId))
    , m_caption(LoadAppString(captionId))
    , m_owner(parent)
    , m_current(firstPage)
{
}

PropertyBar::~PropertyBar() = default;

// A focus inside the bar is moved off the child onto the bar, then to the parent once the bar is
// hidden, so that no control being destroyed still holds it. m_lastFocus is cleared because it may
// point at one of those controls.
bool PropertyBar::Destroy()
{
    wxWindow* focus = wxWindow::FindFocus();
    const bool hadFocus = focus && (focus == this || IsDescendant(focus));
    if (hadFocus)
        SetFocus();
    Hide();
    m_lastFocus = nullptr;
    if (hadFocus)
        if (wxWindow* parent = GetParent())
            parent->SetFocus();
    return CKVControlBar::Destroy();
}

bool PropertyBar::Create(wxWindow* parentFrame, long style, int barId)
{
    if (!CKVControlBar::Create(parentFrame, wxRect(wxDefaultPosition, wxSize(400, 200)), style, barId))
        return false;
    Bind(KV_EVT_TAB_NOTIFY, &PropertyBar::OnTabNotify, this);
    Bind(wxEVT_CHAR_HOOK, &PropertyBar::OnCharHook, this);
    const int pressTimerId = NewControlId();
    m_pressTimer.SetOwner(this, pressTimerId);
    Bind(wxEVT_TIMER, &PropertyBar::OnPressTimer, this, pressTimerId);
    Bind(wxEVT_IDLE, &PropertyBar::OnIdle, this);
    Bind(wxEVT_PAINT, &PropertyBar::OnPaint, this);

    // Run before the strip exists so that the page has its window, and again after it, because
    // SetActivePage can place the page behind the strip in the tab order just when there is a
    // strip.
    SetActivePage(m_current);
    m_tabs = new TabControl;
    if (!m_tabs->Create(this, kTabStripId, wxRect(0, 0, 100, 10)))
        return false;
    // Pages added before this point had no strip to go into; AddPage and ShowPage add later tabs
    // themselves.
    for (PropertyPage* page : m_shown)
        m_tabs->AddTab(page->GetCaption());
    SetActivePage(m_current);

    // Button metrics in dialog units of the current page.
    wxWindow* unitsOf = GetActivePage() && GetActivePage()->GetHandle() ? static_cast<wxWindow*>(GetActivePage()) : this;
    m_button = unitsOf->ConvertDialogToPixels(wxSize(48, 14));
    // Four units across are one average character width and four down are half a character height,
    // so the spacing follows the font.
    const wxSize four = unitsOf->ConvertDialogToPixels(wxSize(4, 4));
    m_gap = four.x;
    m_marginX = four.x;
    m_marginY = four.y;
    if (!CreateStandardButtons())
        return false;
    // The layout must be done before the size is recorded below: from then on CalcDynamicLayout
    // answers with m_fixedSize, whatever size is offered.
    RecalcLayout();
    m_tabs->SetFocus();
    m_tabs->SetCurSel(m_current);
    m_fixedSize = GetSize();
    m_minWidth = m_fixedSize.x;
    m_minHeight = m_fixedSize.y;
    return true;
}

bool PropertyBar::CreateStandardButtons()
{
    m_apply = new wxButton(this, kApplyId, FirstLine(kApplyCaption));
    // wx cannot hold the Help command as a window id; the button stands for it.
    m_help = new wxButton(this, wxID_HELP, FirstLine(kHelpCaption));
    if (!m_apply->GetHandle() || !m_help->GetHandle())
        return false;
    m_apply->Enable(false);
    std::error_code error;
    // The error code form does not throw: a help file that is absent or cannot be examined just
    // leaves Help disabled.
    m_help->Enable(std::filesystem::exists(TheApplication().GetHelpFilePath(), error));
    m_apply->Bind(wxEVT_BUTTON, &PropertyBar::OnApplyClicked, this);
    m_help->Bind(wxEVT_BUTTON, &PropertyBar::OnHelpClicked, this);
    // The handler is virtual, so a derived bar's override decides when Apply is enabled.
    m_apply->Bind(wxEVT_UPDATE_UI, &PropertyBar::OnUpdateApply, this);
    return true;
}

void PropertyBar::AddPage(PropertyPage* page)
{
    m_shown.push_back(page);
    page->SetOwningBar(this);
    if (m_tabs)
        m_tabs->AddTab(page->GetCaption());
}

PropertyPage* PropertyBar::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_shown[static_cast<std::size_t>(index)];
}

int PropertyBar::GetPageIndex(const PropertyPage* page) const
{
    const auto found = std::find(m_shown.begin(), m_shown.end(), page);
    return found == m_shown.end() ? -1 : static_cast<int>(found - m_shown.begin());
}

void PropertyBar::HidePage(PropertyPage* page)
{
    HidePage(GetPageIndex(page));
}

// With pages A, B, C and B current, C is activated first (m_current 2); erasing B then moves it to
// index 1, and m_current is lowered to match. Hiding C as the current last page activates A at 0,
// and nothing needs lowering. The flag wasCurrent is taken at the start because activating the
// neighbour changes m_current.
void PropertyBar::HidePage(int index)
{
    PropertyPage* page = GetPage(index);
    if (!page)
        return;
    const bool wasCurrent = GetHandle() && index == m_current;
    if (wasCurrent && GetPageCount() > 1)
        SetActivePage(index + 1 < GetPageCount() ? index + 1 : 0);
    m_shown.erase(m_shown.begin() + index);
    // The tab must go together with the m_shown entry, or later tab numbers would name the wrong
    // pages.
    if (m_tabs)
        m_tabs->RemoveTab(index);
    m_hidden.push_back(page);
    if (index < m_current)
        --m_current;
    if (m_current >= GetPageCount())
        m_current = 0;
    if (page->GetHandle())
        page->Hide();
    if (wasCurrent && m_tabs)
        m_tabs->SetFocus();
    PageChanged();
}

// The page returns at the end, not at its former place: hiding and showing A in A, B, C gives B,
// C, A. It is not activated, and a page that is not hidden is ignored, so none appears twice.
void PropertyBar::ShowPage(PropertyPage* page)
{
    const auto found = std::find(m_hidden.begin(), m_hidden.end(), page);
    if (found == m_hidden.end())
        return;
    m_hidden.erase(found);
    m_shown.push_back(page);
    if (m_tabs)
        m_tabs->AddTab(page->GetCaption());
    PageChanged();
}

void PropertyBar::ShowPage(int hiddenIndex)
{
    if (hiddenIndex >= 0 && hiddenIndex < static_cast<int>(m_hidden.size()))
        ShowPage(m_hidden[static_cast<std::size_t>(hiddenIndex)]);
}

// Does not ask the old page whether it may be left; OnTabNotify does that before it comes here. On
// failure m_current is unchanged.
bool PropertyBar::SetActivePage(int index)
{
    PropertyPage* page = GetPage(index);
    if (!page)
        return false;
    PropertyPage* old = GetActivePage();
    const bool hadRect = old && old->GetHandle();
    const wxRect oldRect = hadRect ? old->GetRect() : wxRect();
    // Activation comes before the handle test because it is what gives a page its window on first
    // use.
    if (!page->OnSetActive() || !page->GetHandle())
        return false;
    m_current = index;
    if (hadRect && old != page) {
        // The layout is not recalculated on a switch, so the new page takes over the rectangle of
        // the old one.
        page->SetSize(oldRect);
        old->Hide();
    }
    if (m_tabs)
        page->MoveAfterInTabOrder(m_tabs);
    page->Show();
    page->Enable();
    Refresh();
    return true;
}

// Before Create there is neither a window nor a strip, and the call changes nothing.
void PropertyBar::ActivatePage(PropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    if (GetHandle())
        SetActivePage(index);
    if (m_tabs)
        m_tabs->SetCurSel(index);
}

// The current page can refuse before any other page has written its controls. A page whose
// OnKillActive already runs OnOK gets OnOK twice, so OnOK must stand being repeated.
bool PropertyBar::ApplyPages()
{
    PropertyPage* current = GetActivePage();
    if (current && !current->OnKillActive())
        return false;
    for (PropertyPage* page : m_shown)
        page->OnOK();
    return true;
}

bool PropertyBar::IsAnyPageModified() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [](const PropertyPage* p) { return p->IsModified(); });
}

void PropertyBar::PageChanged()
{
    if (m_apply)
        m_apply->Enable(IsAnyPageModified());
}

void PropertyBar::OnUpdateApply(wxUpdateUIEvent& event)
{
    event.Enable(IsAnyPageModified());
}

wxSize PropertyBar::CalcDynamicLayout(const wxSize& offered) const
{
    return m_fixedSize.IsFullySpecified() && m_fixedSize != wxSize(0, 0) ? m_fixedSize
                                                                          : CKVControlBar::CalcDynamicLayout(offered);
}

wxAuiPaneInfo PropertyBar::PaneInfo() const
{
    // The bar keeps its size: smallest, best and largest are all the fixed size.
    wxAuiPaneInfo pane = CKVControlBar::PaneInfo();
    pane.MaxSize(CalcDynamicLayout(wxSize(0, 0)));
    return pane;
}

void PropertyBar::RecalcLayout()
{
    PropertyPage* page = GetActivePage();
    if (!page || !page->GetHandle() || !m_tabs)
        return;
    const wxSize pageSize = page->GetSize();
    const int W = pageSize.x, H = pageSize.y;
    int bw = m_button.x;
    const int bh = m_button.y;
    // The wider of the button pair and the page wins. With margins and gap of 6 and buttons 72
    // wide, a page 300 wide gives max(162, 315) = 315. A page 100 wide gives 162 and is itself
    // widened to 147 below, which yields 162 again on the next run.
    const int clientWidth = std::max(m_gap + 2 * bw + 2 * m_marginX, W + 2 * m_marginX + 3);
    // A wide page stretches both buttons so that the pair spans it.
    if ((W - m_gap) / 2 > bw)
        bw = (W - m_gap) / 2;
    // The strip is given height 0, and the height used from here on is the one read back from it.
    m_tabs->SetSize(m_marginX, m_marginY, clientWidth - 2 * m_marginX, 0);
    const int T = m_tabs->GetSize().y;
    const int clientHeight = bh + T + 3 * m_marginY + H + 4;
    SetClientSize(clientWidth, clientHeight);
    page->SetSize(m_marginX + 1, T + m_marginY, clientWidth - 2 * m_marginX - 3, H);
    const int y = clientHeight - m_marginY - bh;
    // Centres the pair: for the page 300 wide the buttons become 147, and x is (315 - 6) / 2 - 147
    // = 7, which is also the page's left edge; Help ends at 307, as the page does.
    const int x = (clientWidth - m_gap) / 2 - bw;
    if (m_apply)
        m_apply->SetSize(x, y, bw, bh);
    if (m_help)
        m_help->SetSize(x + bw + m_gap, y, bw, bh);

    // Docked or floating, the pane takes the bar's size; a floating bar is centred on
    // its frame.
    if (wxAuiManager* manager = wxAuiManager::GetManager(this)) {
        wxAuiPaneInfo& pane = manager->GetPane(this);
        // For a window it does not manage, GetPane returns a shared null pane, which must not be
        // written to.
        if (pane.IsOk()) {
            const wxSize size = GetSize();
            pane.MinSize(size).BestSize(size).MaxSize(size).FloatingSize(size);
            if (pane.IsFloating() && pane.frame && GetParent())
                pane.frame->CentreOnParent();
            manager->Update();
        }
    }
    Refresh();
}

void PropertyBar::OnPaint(wxPaintEvent&)
{
    // Must be created even when nothing is drawn: a paint handler that makes no paint DC leaves
    // the area invalid on Windows, and the paint events keep coming.
    wxPaintDC dc(this);
    PropertyPage* page = GetActivePage();
    if (!page || !page->GetHandle() || !IsShown())
        return;
    // A 3-D frame one pixel outside the page.
    const wxRect r = page->GetRect();
    // A page at x 7 and 300 wide covers 7 to 306, so the frame runs at 6 and 307 and the dark
    // outer line at 308. Those three columns are the 3 that RecalcLayout adds to the width.
    const int left = r.GetLeft() - 1, top = r.GetTop() - 1, right = r.GetRight() + 1, bottom = r.GetBottom() + 1;
    dc.SetPen(wxPen(TabPens::Highlight()));
    dc.DrawLine(left, bottom, left, top);
    dc.DrawLine(left, top, right, top);
    dc.SetPen(wxPen(TabPens::Shadow()));
    dc.DrawLine(right, top, right, bottom);
    dc.DrawLine(right, bottom, left, bottom);
    dc.SetPen(wxPen(TabPens::Text()));
    dc.DrawLine(right + 1, top - 1, right + 1, bottom + 1);
    dc.DrawLine(right + 1, bottom + 1, left - 1, bottom + 1);
}

void PropertyBar::OnTabNotify(wxNotifyEvent& event)
{
    if (event.GetId() != kTabStripId || !m_tabs)
        return;
    const int tab = m_tabs->GetCurSel();
    if (event.GetInt() == TabControl::kTabSelChanging) {
        PropertyPage* page = GetPage(tab);
        // The strip still reports the tab being left at this stage. A veto returns before the page
        // is hidden, so a refusing page stays visible.
        if (tab == m_current && page && !page->OnKillActive()) {
            event.Veto();
            return;
        }
        if (page && page->GetHandle())
            page->Hide();
    } else if (event.GetInt() == TabControl::kTabSelChanged) {
        // The page left was already hidden in the changing step; when the new one cannot be
        // activated, m_current still names the old one, which is shown again.
        if (!SetActivePage(tab)) {
            if (PropertyPage* current = GetActivePage(); current && current->GetHandle())
                current->Show();
        }
    }
}

void PropertyBar::OnPageOK()
{
    if (PropertyPage* page = GetActivePage(); page && page->OnKillActive())
        page->OnOK();
}

void PropertyBar::OnPageCancel()
{
    if (PropertyPage* page = GetActivePage())
        page->OnCancel();
}

// The event is processed before this returns, so a caller can count on the owner's handler having
// run. CommonPropertyBar::QueryApplyChanges depends on that.
void PropertyBar::SendApplyNow()
{
    wxWindow* target = m_owner ? m_owner : GetParent();
    if (!target)
        return;
    wxCommandEvent command(wxEVT_MENU, kApplyId);
    command.SetEventObject(m_apply ? static_cast<wxWindow*>(m_apply) : this);
    target->GetEventHandler()->ProcessEvent(command);
}

void PropertyBar::OnApplyClicked(wxCommandEvent&)
{
    SendApplyNow();
}

void PropertyBar::OnHelpClicked(wxCommandEvent&)
{
    if (PropertyPage* page = GetActivePage())
        page->OnHelp();
}

// The order is the strip, the page's direct children in their window order, then Apply and Help.
// It is built anew at each use, so a disabled Apply or a newly checked radio button is taken into
// account.
std::vector<wxWindow*> PropertyBar::TabItems() const
{
    std::vector<wxWindow*> items;
    if (m_tabs && IsTabStop(m_tabs))
        items.push_back(m_tabs);
    if (PropertyPage* page = GetActivePage(); page && page->GetHandle()) {
        for (wxWindow* child : page->GetChildren()) {
            if (IsTabStop(child))
                items.push_back(child);
        }
    }
    for (wxWindow* button : {static_cast<wxWindow*>(m_apply), static_cast<wxWindow*>(m_help)}) {
        if (button && IsTabStop(button))
            items.push_back(button);
    }
    return items;
}

void PropertyBar::FocusItem(wxWindow* item)
{
    item->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(item))
        edit->SelectAll();
}

bool PropertyBar::HandleTab(wxWindow* focus, bool backward)
{
    if (WantsTab(focus))
        return false;
    const std::vector<wxWindow*> items = TabItems();
    if (items.empty())
        return false;
    // The item that holds the focus (a combo box's edit field stands for its combo box).
    auto found = items.end();
    for (wxWindow* window = focus; window && window != this && found == items.end(); window = window->GetParent())
        found = std::find(items.begin(), items.end(), window);
    if (found == items.end())
        return false;
    const auto count = static_cast<std::ptrdiff_t>(items.size());
    const std::ptrdiff_t at = found - items.begin();
    // Adding count - 1 steps back without going negative: of 5 items, back from 0 is (0 + 4) % 5 =
    // 4, and forward from 4 is 5 % 5 = 0.
    FocusItem(items[static_cast<std::size_t>((at + (backward ? count - 1 : 1)) % count)]);
    return true;
}

bool PropertyBar::HandleMnemonic(wxWindow* focus, wxChar letter)
{
    letter = static_cast<wxChar>(wxTolower(letter));
    // The page's controls from the focused one on, wrapping, then the bar's.
    std::vector<wxWindow*> order;
    if (PropertyPage* page = GetActivePage(); page && page->GetHandle()) {
        const wxWindowList& children = page->GetChildren();
        std::vector<wxWindow*> pageChildren(children.begin(), children.end());
        auto start = std::find(pageChildren.begin(), pageChildren.end(), focus);
        // When the focus is not on a direct child of the page, as with the strip, the search
        // starts at the page's first child. With children a, b, c, d and the focus on c the order
        // is c, d, a, b.
        if (start == pageChildren.end())
            start = pageChildren.begin();
        order.insert(order.end(), start, pageChildren.end());
        order.insert(order.end(), pageChildren.begin(), start);
    }
    for (wxWindow* child : GetChildren()) {
        if (!dynamic_cast<PropertyPage*>(child) && child != m_tabs)
            order.push_back(child);
    }
    std::vector<wxWindow*> matches;
    for (wxWindow* control : order) {
        if (control->IsShown() && Mnemonic(control->GetLabel()) == letter)
            matches.push_back(control);
    }
    // Disabled matches are passed over here but still count in matches.size() below: if two check
    // boxes share a letter and one is disabled, the other gets the focus without being toggled.
    const auto enabled = std::find_if(matches.begin(), matches.end(), [](wxWindow* w) { return w->IsEnabled(); });
    if (enabled == matches.end())
        return false;
    wxWindow* control = *enabled;
    if (dynamic_cast<wxStaticText*>(control)) {
        // A label hands the focus to the next tab item after it.
        const std::vector<wxWindow*> items = TabItems();
        const wxWindowList& siblings = control->GetParent()->GetChildren();
        bool after = false;
        for (wxWindow* sibling : siblings) {
            if (after && std::find(items.begin(), items.end(), sibling) != items.end()) {
                FocusItem(sibling);
                return true;
            }
            // Updated after the test, so the label itself is never taken as its own target.
            after = after || sibling == control;
        }
        return true;
    }
    if (dynamic_cast<wxButton*>(control)) {
        PressButton(control);
        return true;
    }
    FocusItem(control);
    if (matches.size() == 1) {
        if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
            check->SetValue(!check->GetValue());
            SendClick(check, wxEVT_CHECKBOX, check->GetValue());
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
            radio->SetValue(true);
            SendClick(radio, wxEVT_RADIOBUTTON, 1);
        }
    }
    return true;
}

void PropertyBar::PressButton(wxWindow* button)
{
    // A second mnemonic within the delay delivers the first button's click at once, so that click
    // is not lost and no button is left looking pressed.
    if (m_pressed) {
        m_pressTimer.Stop();
        wxTimerEvent pending(m_pressTimer);
        OnPressTimer(pending);
    }
    ShowButtonPressed(button, true);
    m_pressed = button;
    m_pressTimer.StartOnce(kMnemonicPressMilliseconds);
}

void PropertyBar::OnPressTimer(wxTimerEvent&)
{
    wxWindow* button = m_pressed;
    // Cleared before the click is sent, so a handler that leads to another PressButton does not
    // deliver this click again.
    m_pressed = nullptr;
    if (!button)
        return;
    ShowButtonPressed(button, false);
    SendClick(button, wxEVT_BUTTON, 0);
}

// A key that is handled returns without Skip and goes no further; everything else is skipped on to
// the focused control.
void PropertyBar::OnCharHook(wxKeyEvent& event)
{
    // Command updating (Apply's enabling) runs once the input has been handled.
    m_idleKick = true;
    wxWakeUpIdle();

    wxWindow* focus = wxWindow::FindFocus();
    const int key = event.GetKeyCode();
    PropertyPage* page = GetActivePage();
    const bool inPage = page && IsInside(focus, page) && focus != page;

    if (key == WXK_TAB && event.ControlDown()) {
        if (m_tabs) {
            m_tabs->NextTab(!event.ShiftDown());
            m_tabs->SetFocus();
        }
        return;
    }
    if (key == WXK_TAB && !event.AltDown()) {
        if (!HandleTab(focus, event.ShiftDown()))
            event.Skip();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        if (auto* button = dynamic_cast<wxButton*>(focus); button && IsInside(button, this)) {
            SendClick(button, wxEVT_BUTTON, 0);
            return;
        }
        auto* edit = dynamic_cast<wxTextCtrl*>(focus);
        // Enter in a page control runs the page's OnOK and does not send Apply. A multi-line text
        // field keeps Enter for its line breaks.
        if (inPage && !(edit && edit->IsMultiLine())) {
            page->OnOK();
            return;
        }
        event.Skip();
        return;
    }
    if (key == WXK_ESCAPE) {
        if (focus && focus->HasFlag(wxWANTS_CHARS) && !dynamic_cast<TabControl*>(focus)) {
            event.Skip();
            return;
        }
        OnPageCancel();
        return;
    }
    // Mnemonics: Alt+letter, or a plain letter where the focus takes no characters.
    const wxChar letter = event.GetUnicodeKey();
    // The range test comes first because isalnum is defined just for unsigned char values and EOF;
    // mnemonics are therefore ASCII letters and digits.
    const bool printable = letter != WXK_NONE && letter > ' ' && letter < 0x7F && std::isalnum(static_cast<int>(letter));
    const bool alt = event.AltDown() && !event.ControlDown();
    const bool plain = !event.HasAnyModifiers() || event.GetModifiers() == wxMOD_SHIFT;
    // Alt with a letter works even from a text field. A plain 's' is typed when a text field has
    // the focus, but looks for a mnemonic when a check box has it; without a match it is skipped
    // on.
    if (printable && focus != this && focus != page && (alt || (plain && !WantsChars(focus)))) {
        if (HandleMnemonic(focus, letter))
            return;
    }
    event.Skip();
}

void PropertyBar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Idle events come often, so the update runs just once for each batch of keys that OnCharHook
    // has flagged.
    if (!m_idleKick)
        return;
    m_idleKick = false;
    wxWindow* target = m_owner ? m_owner : GetParent();
    OnUpdateCmdUI(target ? target->GetEventHandler() : nullptr, false);
    UpdateDefaultButton();
}

void PropertyBar::UpdateDefaultButton()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == m_lastFocus)
        return;
    // The pointer is kept for comparison and never dereferenced. Moving the focus to something
    // other than a button of this bar leaves the default button as it was.
    m_lastFocus = focus;
    if (auto* button = dynamic_cast<wxButton*>(focus); button && IsInside(button, this))
        button->SetDefault();
}
