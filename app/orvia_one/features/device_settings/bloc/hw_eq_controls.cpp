/*
 * Converts typed text, slider positions and equaliser state into the values and labels of the band
 * editor. The free functions and ParamSnap keep no state between calls. HwEqBandValueDraft does:
 * it filters text through bandValueCharacters on the way in and reads it through parseBandValue on
 * the way out.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_controls.h"

#include "orvia_one/shared/device_settings/hw_eq_presets.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace hw_eq_controls {

std::optional<double> parseBandValue(const QString &text)
{
    QString cleaned = text.trimmed();
    cleaned.remove(u',');
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString bandValueCharacters(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (c == u'-' || c == u'.' || c == u',' || (c >= u'0' && c <= u'9'))
            kept.append(c);
    }
    return kept;
}

QString bandValueStartText(const HwEqBand &band, bool isGain)
{
    if (isGain) {
        const double rounded = roundTo(band.gain, 1);
        return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
    }
    return QString::number(std::llround(band.freq));
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

int ParamSnap::decimals() const
{
    if (step >= 1 || step <= 0)
        return 0;
    // A step of 0.25 gives "0.25": size 4 with the dot at 1, so 4 - 1 - 1 = 2 decimals.
    const QString shortest = QString::number(step, 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = shortest.indexOf(u'.');
    int digits = dot < 0 ? 0 : int(shortest.size() - dot - 1);
    return std::clamp(digits, 1, 4);
}

double ParamSnap::snap(double x) const
{
    double y = x;
    if (step > 0) {
        // Grid points count from min, not from 0. On 0..1 with step 0.1, 0.32 gives n = 3 and 3 *
        // 0.1 = 0.30000000000000004, which the trip through text turns into 0.3.
        const double n = std::round((x - min) / step);
        y = min + n * step;
        const int d = decimals();
        y = d > 0 ? QString::number(y, 'f', d).toDouble() : std::round(y);
    }
    // The grid need not end on max: 0..1 with step 0.6 takes 1 to 1.2, and the clamp brings it
    // back to 1. min must not exceed max.
    return std::clamp(y, min, max);
}

int ParamSnap::divisions() const
{
    if (step <= 0)
        return 0;
    // Clamped while still a double, so a tiny step cannot overflow the int.
    return int(std::clamp(std::round((max - min) / step), 1.0, 10000.0));
}

bool isUserSlot(int presetIndex)
{
    return hwEqCustomKeyOf(presetIndex).has_value();
}

QString customButtonLabel(const HwEqualizerState &state)
{
    if (!isUserSlot(state.presetIndex) && state.bandsAppliedUnsaved)
        return u"CUSTOM"_s;
    return QString::fromLatin1(presetDefByIndex(state.presetIndex).labelKey);
}

ActionRow ActionRow::of(const HwEqualizerState &state)
{
    return {.showsCancel = state.bandsAppliedUnsaved,
        .initActive = !state.bandsAppliedUnsaved && isUserSlot(state.presetIndex),
        .saveActive = state.bandsAppliedUnsaved};
}

QString freqText(double freq)
{
    return QString::number(std::llround(freq)) + u"Hz"_s;
}

QString gainText(double gain)
{
    // -0.0 passes the >= 0 test below, so -0.04 would otherwise read "+-0.0dB".
    double rounded = roundTo(gain, 1);
    if (rounded == 0)
        rounded = 0; // no "-0.0"
    return (rounded >= 0 ? u"+"_s : QString()) + QString::number(rounded, 'f', 1) + u"dB"_s;
}

QString qText(double q)
{
    return QString::number(q, 'f', 2);
}

} // namespace hw_eq_controls

HwEqBandValueDraft::HwEqBandValueDraft(QString text, bool isGain, QObject *parent)
    : QObject(parent), m_text(hw_eq_controls::bandValueCharacters(text)), m_isGain(isGain)
{ }

void HwEqBandValueDraft::setText(const QString &text)
{
    const QString kept = hw_eq_controls::bandValueCharacters(text);
    // The filtered text is compared, so "12a" set over "12" emits nothing.
    if (kept == m_text)
        return;
    m_text = kept;
    Q_EMIT textChanged();
}

std::optional<double> HwEqBandValueDraft::value() const
{
    // The kept characters may still form no number, as in "1-2".
    return hw_eq_controls::parseBandValue(m_text);
}

} // namespace orvia

#include "moc_hw_eq_controls.cpp"
