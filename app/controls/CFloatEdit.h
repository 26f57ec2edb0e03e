#pragma once
// Edit fields for real numbers, taken over from a dialog (see CDialogControl.h). The
// field takes at most 8 typed characters (values the program writes may be longer) and
// refuses every keystroke after which its text would not be the start of a real number; reading and writing the value is all it
// does with numbers: ranges and clamping belong to the page that owns it.
#include "controls/CTextEdit.h"

#include <wx/chartype.h>

#include <string>

class wxKeyEvent;

class CFloatEdit : public CTextEdit {
public:
    static constexpr int kMaxLength = 8;

    CFloatEdit(wxWindow* parent, int id, int tabFlag);

    // The text read as a number (the C library's atof rules, but always with a point
    // as the decimal separator); 0 for text that is no number.
    double GetValue() const;
    // Writes the value with this many decimals (FormatFixed); 1.
    int SetValue(float value, int decimals);

    // Whether a keystroke that would leave this text in the field is accepted: an
    // optional sign, digits, an optional point with digits, and an optional exponent
    // (E, e, D or d, needing a digit before it) with an optional sign and digits.
    // Partial numbers such as "-", ".", "1e" and "1e-" are accepted.
    static bool IsValidText(const std::string& text);
    // Whether the field takes this typed character: the text it would hold after the
    // keystroke (the typed character in place of the selection) is checked with
    // IsValidText.
    bool IsValidChar(wxChar key) const;

protected:
    void OnSubclassed() override;

private:
    void OnChar(wxKeyEvent& event);
};

// The value in fixed-point notation with `decimals` digits after the point, rounded to
// nearest with ties away from zero (on the value's exact binary expansion). A negative
// value keeps its sign even when it rounds to zero ("-0.00"); 0 decimals write no point.
std::string FormatFixed(int decimals, double value);

// Reads a number as the C library's atof does (leading blanks, a sign, digits, a point,
// an exponent with e or E; reading stops at the first character that does not fit),
// always with the point as the decimal separator. 0 when nothing fits.
double ParseReal(const std::string& text);
