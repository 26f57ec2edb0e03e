/*
 * Makes a page's window on its first activation and keeps the modified flag the bar reads.
 * OnSetActive calls CreatePageWindow, which needs the bar set beforehand and runs the derived
 * class's CreateLayout, then OnInitDialog. The base OnOK and OnCancel clear the flag directly,
 * without the PageChanged call that SetModified makes.
 */
#include "properties/PropertyPage.h"

#include "properties/PropertyBar.h"
#include "resources/AppStrings.h"
#include "program/ApplicationServices.h"
#include "system/WinHelp.h"

#include <wx/sizer.h>

wxIMPLEMENT_CLASS(PropertyPage, wxPanel);

namespace {
// Help topics of dialogs and pages are numbered from here on by their template id.
constexpr std::uint32_t kResourceHelpBase = 0x20000;
} // namespace

PropertyPage::PropertyPage(int templateId, unsigned captionId) : m_templateId(templateId), m_captionId(captionId)
{
}

PropertyPage::~PropertyPage() = default;

std::string PropertyPage::GetCaption() const
{
    if (m_captionId != 0)
        return LoadAppString(m_captionId);
    return LayoutTitle();
}

void PropertyPage::SetModified(bool modified)
{
    m_modified = modified;
    if (m_bar)
        m_bar->PageChanged();
}

bool PropertyPage::CreatePageWindow()
{
    if (!m_bar)
        return false;
    if (!Create(m_bar, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE))
        return false;
    Hide();
    // Colour and font come before CreateLayout, since child windows take their parent's font when
    // they are created and dialog units are measured with it.
    SetBackgroundColour(m_bar->GetBackgroundColour());
    SetFont(m_bar->GetFont());
    CreateLayout();
    if (wxSizer* sizer = GetSizer())
        SetSize(sizer->GetMinSize());
    OnInitDialog();
    return true;
}

bool PropertyPage::OnSetActive()
{
    if (!GetHandle())
        CreatePageWindow();
    return GetHandle() != nullptr;
}

bool PropertyPage::OnKillActive()
{
    return TransferDataFromWindow();
}

void PropertyPage::OnOK()
{
    m_modified = false;
}

void PropertyPage::OnCancel()
{
    m_modified = false;
}

namespace {

// The id (1 to 200) of the innermost shown control under a screen point, or 0.
int ControlIdAt(const wxWindow& parent, const wxPoint& screenPoint)
{
    // Searches depth first, so a control inside a panel wins over the panel; a child whose id is
    // out of range lets the search go on to its siblings.
    for (const wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel() || !child->GetScreenRect().Contains(screenPoint))
            continue;
        if (const int inner = ControlIdAt(*child, screenPoint))
            return inner;
        if (child->GetId() >= 1 && child->GetId() <= 200)
            return child->GetId();
    }
    return 0;
}

} // namespace

void PropertyPage::OnHelp()
{
    TheApplication().WinHelp(kResourceHelpBase + static_cast<std::uint32_t>(m_templateId), platform::HELP_CONTEXT);
}

std::uint32_t PropertyPage::HelpHitTest(const wxPoint& screenPoint) const
{
    // Template id 100 with control 5 under the point gives 131072 + 100 + 5 = 131177; with no such
    // control it gives 131172.
    return kResourceHelpBase + static_cast<std::uint32_t>(m_templateId)
           + static_cast<std::uint32_t>(ControlIdAt(*this, screenPoint));
}
