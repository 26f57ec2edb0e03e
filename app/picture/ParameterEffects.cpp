/*
 * Holds the effects whose parameters need their own storage and descriptions: posterize, noise,
 * emboss, hue and gamma. EditParameters runs a dialog and changes the members only after OK, Apply
 * passes them to an imaging function in the units it expects, and GetDescription puts them into a
 * string resource. Serialize stores the base class's data, then a version and the 16-bit members
 * through SerializeLevel.
 */
#include "picture/ParameterEffects.h"

#include "afx/CArchive.h"
#include "imaging/Effects.h"
#include "picture/CAddNoiseDlg.h"
#include "picture/CEmbossDlg.h"
#include "picture/CGammaCorrectDlg.h"
#include "program/DialogIds.h"
#include "picture/EffectDialogs.h"
#include "picturedata/FormatText.h"
#include "resources/AppStrings.h"

#include <algorithm>
#include <cmath>

KV_IMPLEMENT_SERIAL(CPosterizeEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CAddNoiseEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CEmbossEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CHueEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CGammaCorrectEffect, CBitmapEffect, 0x80000001)

namespace {

constexpr unsigned kLevelsDescription = 1552;
constexpr unsigned kNoiseDescription = 1553;
constexpr unsigned kEmbossDescription = 1554;
constexpr unsigned kAngleDescription = 1555;
constexpr unsigned kGammaDescription = 1556;
// Names of the noise channels (all, red, green, blue) and short names of the emboss
// directions (N to NW).
constexpr unsigned kFirstChannelName = 1600;
constexpr unsigned kFirstDirectionName = 1610;

// The string of a small code counted from a first id; empty for a code outside the list.
const std::string& CodeName(unsigned firstId, int code, int count)
{
    // Static because the function returns a reference, which must outlive the call. Direction 7
    // loads string 1617, while 8 gives the empty string.
    static const std::string none;
    return code >= 0 && code < count ? LoadAppString(firstId + unsigned(code)) : none;
}

// A level's version word and its 16-bit members, stored or read in order.
template <class... Members>
void SerializeLevel(CArchive& ar, Members&... members)
{
    // Storing puts a 32-bit 1 ahead of the members, and reading must take the version off before
    // them. Both folds run from left to right, so the order of the arguments in each Serialize is
    // the stored order.
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        (ar << ... << members);
    } else {
        ReadEffectVersion(ar);
        (ar >> ... >> members);
    }
}

} // namespace

CPosterizeEffect::CPosterizeEffect()
{
    SetKind(4, 1403, 1453, true);
}

int CPosterizeEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::Posterize(*bitmap, m_levels);
    return 1;
}

int CPosterizeEffect::EditParameters()
{
    // On OK the new number is written straight into m_levels; otherwise it keeps its old value.
    return EditRangeValue(m_levels, 2, 64, 1303, 0, 0) ? 1 : 0;
}

std::string CPosterizeEffect::GetDescription() const
{
    return FormatText(LoadAppString(kLevelsDescription), m_name.c_str(), int(m_levels));
}

void CPosterizeEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    SerializeLevel(ar, m_levels);
}

CAddNoiseEffect::CAddNoiseEffect()
{
    SetKind(6, 1405, 1455, true);
}

int CAddNoiseEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    // The range is scaled, so the first setting of 10 arrives as 100; the channel number is cast
    // as it stands.
    platform::AddNoise(*bitmap, m_range * 10, platform::NoiseChannel(m_channel));
    return 1;
}

int CAddNoiseEffect::EditParameters()
{
    CAddNoiseDlg dialog(m_range, m_channel, EffectDialogParent());
    if (dialog.ShowModal() != kIdOk)
        return 0;
    // The dialog edits its own copies, and both are cut to 16 bits on the way back.
    m_range = ToParameter(dialog.m_range);
    m_channel = ToParameter(dialog.m_channel);
    return 1;
}

std::string CAddNoiseEffect::GetDescription() const
{
    return FormatText(LoadAppString(kNoiseDescription), m_name.c_str(),
                      CodeName(kFirstChannelName, m_channel, 4).c_str(), int(m_range));
}

void CAddNoiseEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    // Both members have the same type, so swapping them would still compile but would exchange
    // range and channel in stored effects.
    SerializeLevel(ar, m_range, m_channel);
}

CEmbossEffect::CEmbossEffect()
{
    SetKind(7, 1406, 1456, true);
}

int CEmbossEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    // The depth is scaled, 25 becoming 250, but the direction is a plain code from 0 to 7.
    platform::Emboss(*bitmap, m_direction, m_depth * 10);
    return 1;
}

int CEmbossEffect::EditParameters()
{
    CEmbossDlg dialog(m_depth, m_direction, EffectDialogParent());
    if (dialog.ShowModal() != kIdOk)
        return 0;
    m_depth = ToParameter(dialog.m_depth);
    m_direction = ToParameter(dialog.m_direction);
    return 1;
}

std::string CEmbossEffect::GetDescription() const
{
    return FormatText(LoadAppString(kEmbossDescription), m_name.c_str(),
                      CodeName(kFirstDirectionName, m_direction, 8).c_str(), int(m_depth));
}

void CEmbossEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    // Direction comes before depth here, the reverse of the order the dialog's constructor takes
    // them in.
    SerializeLevel(ar, m_direction, m_depth);
}

CHueEffect::CHueEffect()
{
    SetKind(11, 1410, 1460, true);
}

int CHueEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::ChangeHue(*bitmap, m_angle);
    return 1;
}

int CHueEffect::EditParameters()
{
    // The bounds stop one degree short of a full turn either way, as 360 would bring each hue back
    // to where it began.
    return EditRangeValue(m_angle, -359, 359, 1308, 1508, 1509) ? 1 : 0;
}

std::string CHueEffect::GetDescription() const
{
    return FormatText(LoadAppString(kAngleDescription), m_name.c_str(), int(m_angle));
}

void CHueEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    SerializeLevel(ar, m_angle);
}

CGammaCorrectEffect::CGammaCorrectEffect()
{
    SetKind(12, 1411, 1461, true);
}

void CGammaCorrectEffect::SetGamma(double gamma)
{
    // A decimal such as 2.35 is not exact in binary (2.3499999...); the small allowance
    // keeps the hundredths that were typed, and the cut still drops a third decimal.
    const double hundredths = gamma * 100.0;
    // As a float, 2.35 gives about 234.99999, which the allowance lifts past 235 before the cut;
    // 2.359 also ends as 235. Negative values use ceil, so -1.239 becomes -123 rather than -124.
    const double cut = hundredths < 0 ? std::ceil(hundredths - 1e-4) : std::floor(hundredths + 1e-4);
    // Clamping comes before the cast because converting a double outside the 16-bit range is
    // undefined; 400.0 gives 40000 and is kept as 32767.
    m_gamma = std::int16_t(std::clamp(cut, -32768.0, 32767.0));
}

int CGammaCorrectEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::GammaCorrect(*bitmap, m_gamma);
    return 1;
}

int CGammaCorrectEffect::EditParameters()
{
    // The dialog works with the gamma itself: 235 goes in as 2.35, and SetGamma turns the answer
    // back into hundredths.
    CGammaCorrectDlg dialog(float(m_gamma * 0.01), EffectDialogParent());
    if (dialog.ShowModal() != kIdOk)
        return 0;
    SetGamma(dialog.m_gamma);
    return 1;
}

std::string CGammaCorrectEffect::GetDescription() const
{
    return FormatText(LoadAppString(kGammaDescription), m_name.c_str(), m_gamma / 100.0);
}

void CGammaCorrectEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    SerializeLevel(ar, m_gamma);
}
