/*
 * Turns the streamer's signal-path answer into the rows of a dialog list. signalPathRows builds an
 * icon, label and value per step, and gets the equaliser and DSP texts from two functions that
 * read raw JSON through the small readers at the top. Those readers take a missing or wrongly
 * typed key as "not there", so an odd answer shortens a text or falls back to a default. The
 * finished rows move into SignalPathRowModel, which does not change them afterwards and so emits
 * no change signals.
 */
#include "orvia_one/features/now_playing/bloc/playing_signal_path.h"

#include "orvia_one/shared/device_settings/hw_eq_filter_keys.h"
#include "orvia_one/shared/device_settings/hw_eq_presets.h"
#include "resource/app_images.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The filter types are named by hwEqFilterLabelKeys; 3 (peaking EQ) shows no name.
constexpr int PeakingEq = 3;

// Nothing for a missing key and also for a value of another type: the text "2" is no number here.
// Callers choose the default, such as gain 0 and Q 1 in bandLine.
std::optional<double> numberAt(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

// Takes a pointer so that the result of member() can be passed on unchecked: null and non-objects
// count as disabled. The flag must be a JSON boolean; 1 or "true" does not enable anything.
bool isEnabled(const Json *object)
{
    if (!object || !object->is_object())
        return false;
    const Json *flag = member(*object, "isEnabled");
    return flag && flag->is_boolean() && flag->get<bool>();
}

// A value as the streamer sent it: texts as they are, numbers in JSON notation.
QString asSent(const Json &object, std::string_view key)
{
    // A missing key shows as the word null, so a DRC line keeps its six fields.
    const Json *value = member(object, key);
    if (!value)
        return u"null"_s;
    return value->is_string() ? value->get<QString>() : toJsonText(*value);
}

// Position 2 with freq 1500, gain -3, q 0.7 and type 3 gives "B2  1.5kHz  -3 dB  Q0.7".
QString bandLine(int position, const Json &band)
{
    const double freq = numberAt(band, "freq").value_or(0);
    const double gain = numberAt(band, "gain").value_or(0);
    const double q = numberAt(band, "q").value_or(1);
    const std::optional<double> typeNumber = numberAt(band, "type");
    int type = PeakingEq;
    // The range is tested on the double, before the conversion, because converting a double that
    // int cannot hold is undefined. NaN fails the comparisons; 2.5 and numbers beyond the key list
    // keep the peaking default and show no filter name.
    if (typeNumber && *typeNumber >= 0 && *typeNumber < double(hwEqFilterLabelKeys.size())
        && *typeNumber == std::floor(*typeNumber))
        type = int(*typeNumber);
    QString line = u"B%1  %2  %3"_s.arg(position).arg(signalPathFreq(freq), signalPathDb(gain));
    if (type != PeakingEq)
        line += u"  "_s + qtTrId(hwEqFilterLabelKeys.at(std::size_t(type)));
    if (q != 1)
        line += u"  Q"_s + signalPathNum(q);
    return line;
}

// "balance", "gain" and "dcBlock": the label, then the formatted value when it is a number.
void appendValueSetting(QStringList &lines, const Json &settings, std::string_view key,
    const char *labelKey, const std::function<QString(double)> &format)
{
    const Json *setting = member(settings, key);
    // Refuses null too, so the setting can be dereferenced below. An enabled setting without a
    // number still gets a line, with the label alone.
    if (!isEnabled(setting))
        return;
    QString line = qtTrId(labelKey);
    if (const std::optional<double> value = numberAt(*setting, "value"))
        line += u"  "_s + format(*value);
    lines.append(line);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString signalPathNum(double x)
{
    // Infinity equals its own floor, so isfinite keeps it from the integer conversion; NaN is
    // unequal to itself and falls through as well. The test comes before the rounding: 3 gives
    // "3", but 2.96 gives "3.0".
    if (x == std::floor(x) && std::isfinite(x))
        return QString::number(qint64(x));
    return QString::number(x, 'f', 1);
}

QString signalPathDb(double x)
{
    // A negative number brings its own minus from signalPathNum; 0 reads "+0 dB".
    return (x >= 0 ? u"+"_s : QString()) + signalPathNum(x) + u" dB"_s;
}

QString signalPathFreq(double x)
{
    // The unit is chosen before the rounding: 12500 gives "12.5kHz", 999.96 gives "1000.0Hz".
    if (x >= 1000)
        return signalPathNum(x / 1000) + u"kHz"_s;
    return signalPathNum(x) + u"Hz"_s;
}

QString signalPathHwEqText(const std::optional<Json> &hwEqBand)
{
    if (!hwEqBand || !hwEqBand->is_object())
        return {};
    QStringList lines;
    if (const std::optional<double> preset = numberAt(*hwEqBand, "presetIndex")) {
        // 2.5 or 1e20 is no preset's number, which names the basic preset like any other
        // unknown one; -1 stands for them without overflowing the conversion.
        const bool whole = std::isfinite(*preset) && *preset == std::floor(*preset)
            && std::abs(*preset) <= double(std::numeric_limits<int>::max());
        lines.append(qtTrId(presetDefByIndex(whole ? int(*preset) : -1).labelKey));
    }
    const Json *bands = member(*hwEqBand, "bands");
    if (bands && bands->is_array()) {
        int position = 0;
        for (const Json &band : *bands) {
            // Counted before the checks, so an entry that is not an object uses up a number too:
            // with the second of three disabled the lines read B1 and B3.
            ++position;
            if (band.is_object() && isEnabled(&band))
                lines.append(bandLine(position, band));
        }
    }
    return lines.join(u'\n');
}

QString signalPathHwSettingText(const std::optional<Json> &hwSetting)
{
    if (!hwSetting || !hwSetting->is_object())
        return {};
    const Json &settings = *hwSetting;
    QStringList lines;
    // The formatter decides the unit: a balance of -2 reads "-2", a gain of 2 "+2 dB", a DC block
    // of 5 "5 Hz".
    appendValueSetting(lines, settings, "balance", "hw_eq_balance", signalPathNum);
    appendValueSetting(lines, settings, "gain", "hw_eq_gain", signalPathDb);
    appendValueSetting(lines, settings, "dcBlock", "hw_eq_dc_block",
        [](double value) { return signalPathNum(value) + u" Hz"_s; });
    if (const Json *drc = member(settings, "drc"); isEnabled(drc)) {
        QString line = qtTrId("hw_eq_drc");
        // Both texts go into one arg() call, so a percent sign in a sent text is not taken for a
        // placeholder. With d1 = 5 and no d2 the line goes on with "  d1 5  d2 null".
        for (const char *key : {"d1", "d2", "r1", "r2", "o1", "o2"})
            line += u"  %1 %2"_s.arg(QLatin1StringView(key), asSent(*drc, key));
        lines.append(line);
    }
    if (const Json *agl = member(settings, "agl"); isEnabled(agl))
        lines.append(qtTrId("hw_eq_agl") + u"  "_s + asSent(*agl, "th") + u" dBFS"_s);
    return lines.join(u'\n');
}

QList<SignalPathRow> signalPathRows(const SignalPathData &data, const SignalPathContext &context)
{
    QList<SignalPathRow> rows;
    const QString playType = data.playType.value_or(context.playType);
    // This row, the streamer's and the output's are added even with an empty value, so the list
    // has three to five rows.
    rows.append({AppImages::signalPlayTypeIcon(playType, context.isDlna, context.tempArr)
                     .value_or(QString()),
        qtTrId("source"), data.source.value_or(QString())});
    rows.append({AppImages::PngFolder + u"/signal_ico2.png"_s,
        context.deviceType.isEmpty() ? u"ORVIA"_s : u"ORVIA "_s + context.deviceType,
        data.model.value_or(QString())});
    if (const QString eq = signalPathHwEqText(data.hwEqBand); !eq.isEmpty())
        rows.append({AppImages::PngFolder + u"/signal_ico21.png"_s, qtTrId("equalizer"), eq});
    if (const QString dsp = signalPathHwSettingText(data.hwSetting); !dsp.isEmpty())
        rows.append({AppImages::PngFolder + u"/signal_ico1.png"_s, qtTrId("hw_eq_dsp"), dsp});
    rows.append({AppImages::PngFolder + u"/signal_ico3.png"_s, qtTrId("output"),
        data.output.value_or(QString())});
    return rows;
}

SignalPathRowModel::SignalPathRowModel(QList<SignalPathRow> rows, QObject *parent)
    : QAbstractListModel(parent), m_rows(std::move(rows))
{ }

int SignalPathRowModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SignalPathRowModel::data(const QModelIndex &index, int role) const
{
    // Also refuses an index of another model or past the end, which keeps at() below within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SignalPathRow &row = m_rows.at(index.row());
    switch (role) {
    case IconRole:
        return row.icon;
    case LabelRole:
        return row.label;
    case ValueRole:
        return row.value;
    case LastRole:
        // Worked out from the position, so no row has to carry the mark: of four rows, row 3
        // answers true.
        return index.row() == m_rows.size() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> SignalPathRowModel::roleNames() const
{
    // QML delegates read the rows by these names, so a rename here has to be matched there.
    static const QHash<int, QByteArray> names{
        {IconRole, "icon"}, {LabelRole, "label"}, {ValueRole, "value"}, {LastRole, "last"}};
    return names;
}

} // namespace orvia

#include "moc_playing_signal_path.cpp"
