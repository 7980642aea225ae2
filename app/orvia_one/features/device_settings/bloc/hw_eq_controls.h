#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_state.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

namespace hw_eq_controls {

// The number a value typed into the band editor's dialog stands for: the text trimmed, every
// "," dropped (a thousands mark, never a decimal point), then read as a number; none when the
// rest is no number ("", "-", letters).
[[nodiscard]] std::optional<double> parseBandValue(const QString &text);
// `text` with every character but "-", digits, "." and "," taken out.
[[nodiscard]] QString bandValueCharacters(const QString &text);
// The text the dialog starts with: the gain with one decimal and no plus sign (-3.5, 6.0), or
// the frequency as a whole number (1000).
[[nodiscard]] QString bandValueStartText(const HwEqBand &band, bool isGain);

// A parameter slider's grid: `step` 0 or less is continuous.
struct ParamSnap
{
    double min = 0;
    double max = 1;
    double step = 0;

    // The decimals a value on this grid is written with: 0 for a step of 1 or more, else the
    // step's own decimals, 1 to 4.
    [[nodiscard]] int decimals() const;
    // The value on the grid nearest to `x` (halves away from zero), without floating-point
    // residue, within min..max; a continuous slider only clamps.
    [[nodiscard]] double snap(double x) const;
    // (max - min) / step rounded, 1 to 10,000; 0 for a continuous slider.
    [[nodiscard]] int divisions() const;
};

// Rounds `value` to `decimals` decimals, halves away from zero.
[[nodiscard]] double roundTo(double value, int decimals);
// A number QML passed: none for undefined, null or a value that is no number.
[[nodiscard]] std::optional<double> numberOf(const QVariant &value);

// The preset number is one of the five user slots (7, 9, 11, 12, 13).
[[nodiscard]] bool isUserSlot(int presetIndex);

// The band editor's mode button: the user slot's name, "CUSTOM" while edits stand unsaved on a
// fixed preset, else the fixed preset's name (the names as translation keys; "CUSTOM" has no
// translation and shows as it stands).
[[nodiscard]] QString customButtonLabel(const HwEqualizerState &state);

// The top action row: "cancel" in place of "init" while edits stand unsaved; "init" is live
// on a user slot only; "save" only with unsaved edits.
struct ActionRow
{
    bool showsCancel = false;
    bool initActive = false;
    bool saveActive = false;

    [[nodiscard]] static ActionRow of(const HwEqualizerState &state);
    friend bool operator==(const ActionRow &, const ActionRow &) = default;
};

// The text of a band row's values: 1000Hz, +0.0dB / -3.5dB, 0.71.
[[nodiscard]] QString freqText(double freq);
[[nodiscard]] QString gainText(double gain);
[[nodiscard]] QString qText(double q);

} // namespace hw_eq_controls

// The draft of a typed band value, shared by the dialog's text field and the panel that reads
// it when the dialog closes. The field writes every change into `text`, which keeps only the
// characters a number is typed with.
class HwEqBandValueDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the hardware-equaliser view for its value dialog")

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isGain READ isGain CONSTANT)
    Q_PROPERTY(bool readsAsNumber READ readsAsNumber NOTIFY textChanged)

public:
    HwEqBandValueDraft(QString text, bool isGain, QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] bool isGain() const { return m_isGain; }
    [[nodiscard]] bool readsAsNumber() const { return value().has_value(); }
    [[nodiscard]] std::optional<double> value() const;

Q_SIGNALS:
    void textChanged();

private:
    Q_DISABLE_COPY_MOVE(HwEqBandValueDraft)

    QString m_text;
    const bool m_isGain;
};

} // namespace orvia
