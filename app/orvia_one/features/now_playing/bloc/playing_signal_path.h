#pragma once

#include "core/json.h"
#include "services/records/signal_path_data.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// Number texts of the signal path: whole numbers without decimals, others with one
// ("2.5", "-4", "0.7").
[[nodiscard]] QString signalPathNum(double x);
// "+2.5 dB", "-4 dB": a plus sign for zero and above.
[[nodiscard]] QString signalPathDb(double x);
// "1.5kHz" from 1000 Hz on, else "100Hz".
[[nodiscard]] QString signalPathFreq(double x);

// The equaliser step: the name of the hardware-equaliser preset when "presetIndex" is a number
// (a number that names no preset reads as the basic one), then one line per enabled band
// ("B1  1.5kHz  +2.5 dB", with the filter and Q only when they are not peaking EQ and 1). Disabled
// bands keep their position numbers. Empty without an object.
[[nodiscard]] QString signalPathHwEqText(const std::optional<Json> &hwEqBand);
// The DSP step: one line per enabled setting (balance, gain, DC block, DRC, AGL). Empty
// without an object or with nothing enabled.
[[nodiscard]] QString signalPathHwSettingText(const std::optional<Json> &hwSetting);

// One step of the dialog: the icon (empty: an empty square), the label and the value (may
// have several lines; empty: the label alone).
struct SignalPathRow
{
    QString icon = {};
    QString label = {};
    QString value = {};

    friend bool operator==(const SignalPathRow &, const SignalPathRow &) = default;
};

// What the dialog shows besides the streamer's answer.
struct SignalPathContext
{
    QString deviceType = {};
    // The play type of the current playback, for the source icon when the answer names none.
    QString playType = {};
    QStringList tempArr = {};
    // The playing file is served over DLNA ("isDlnaFile:true" in its path, or the DLNA play
    // type).
    bool isDlna = false;
};

// Source, streamer, equaliser and DSP (each only with text) and output, in that order.
[[nodiscard]] QList<SignalPathRow> signalPathRows(
    const SignalPathData &data, const SignalPathContext &context);

// The dialog's steps, for its QML list.
class SignalPathRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the now-playing tab")

public:
    enum Role { IconRole = Qt::UserRole + 1, LabelRole, ValueRole, LastRole };
    Q_ENUM(Role)

    explicit SignalPathRowModel(QList<SignalPathRow> rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SignalPathRow> m_rows;
};

} // namespace orvia
