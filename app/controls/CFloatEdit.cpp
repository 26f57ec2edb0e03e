#include "controls/CFloatEdit.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsExponentLetter(char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

} // namespace

CFloatEdit::CFloatEdit(wxWindow* parent, int id, int tabFlag)
    : CTextEdit(parent, id, tabFlag)
{
    Bind(wxEVT_CHAR, &CFloatEdit::OnChar, this);
    // The base took the item over before this class existed.
    CFloatEdit::OnSubclassed();
}

void CFloatEdit::OnSubclassed()
{
    // The limit is on typing only, as the system's edit limit is: GTK's own maximum
    // length would also cut values the program writes (-1000.000 has nine characters).
}

double CFloatEdit::GetValue() const
{
    return ParseReal(GetItemText(GetWindow()));
}

int CFloatEdit::SetValue(float value, int decimals)
{
    SetItemText(GetWindow(), FormatFixed(decimals, value));
    return 1;
}

bool CFloatEdit::IsValidText(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    while (i < n && IsDigit(text[i])) {
        digits = true;
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            digits = true;
            ++i;
        }
    }
    if (i == n)
        return true;
    if (!IsExponentLetter(text[i]) || !digits)
        return false;
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), IsDigit);
}

void CFloatEdit::OnChar(wxKeyEvent& event)
{
    const wxChar key = event.GetUnicodeKey();
    // Keys that type nothing (arrows, Delete, Home) are the field's own.
    if (HandleEditingKey(event, [](const wxString& text) {
            return text.length() <= kMaxLength && IsValidText(text.utf8_string());
        }))
        return;
    if (!GetEdit() || IsValidChar(key)) {
        event.Skip();
        return;
    }
    wxBell();
}

bool CFloatEdit::IsValidChar(wxChar key) const
{
    if (!GetEdit())
        return false;
    const wxString after = TextWith(wxString(key));
    return after.length() <= kMaxLength && IsValidText(after.utf8_string());
}

std::string FormatFixed(int decimals, double value)
{
    decimals = std::max(decimals, 0);
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude))
        return std::isnan(magnitude) ? "nan" : (negative ? "-inf" : "inf");

    // The exact decimal expansion: a double has at most 1074 binary, so 1074 decimal,
    // places after the point. One more place than that decides nothing; the tie test
    // below looks at every place beyond `decimals`.
    constexpr int kExactPlaces = 1075;
    std::vector<char> buffer(400 + kExactPlaces);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, kExactPlaces);
    std::string exact(buffer.data(), result.ptr);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    const std::size_t rest = point + 1 + static_cast<std::size_t>(decimals);
    if (rest < exact.size() && exact[rest] >= '5') {
        // Round up from the last kept digit.
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = negative ? "-" : "";
    text += digits.substr(0, integerDigits);
    if (decimals > 0)
        text += "." + digits.substr(integerDigits);
    return text;
}

double ParseReal(const std::string& text)
{
    // strtod in the C locale: GTK sets the user's locale, whose decimal separator may
    // not be the point.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, cLocale);
}
