#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class DialogService;

// The input knob of a TB190 in its dialog: the selected input and the knob picture's turn,
// which follows each new selection the shorter way and keeps adding up (it is never brought
// back within one turn, so the picture never spins the long way round). A tap on an input,
// the selected one too, selects it and tells `onSelect` its input number at once.
class AmpSourceKnob : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showAmpSourceKnobDialog")

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    // In turns: 1 is 360 degrees clockwise.
    Q_PROPERTY(qreal turns READ turns NOTIFY changed)
    Q_PROPERTY(QStringList labels READ labels CONSTANT)

public:
    // `initialIndex` is kept within the inputs; `onSelect` receives the input number (1..5).
    AmpSourceKnob(
        int initialIndex, std::function<void(int inputNumber)> onSelect, QObject *parent = nullptr);

    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] qreal turns() const { return m_turns; }
    [[nodiscard]] QStringList labels() const;

    Q_INVOKABLE void select(int index);

    // Where each input's bar and name button go in a square `width` wide, in index order:
    // maps of "label", "barX", "barY" (the bar's centre), "barLength", "angle" (degrees),
    // "labelX" and "labelY" (the button's top-left corner).
    Q_INVOKABLE QVariantList placements(qreal width) const;
    // The knob picture in that square: "x", "y" (its top-left corner) and "size".
    Q_INVOKABLE QVariantMap knobPlacement(qreal width) const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AmpSourceKnob)

    int m_selected = 0;
    qreal m_turns = 0;
    std::function<void(int)> m_onSelect;
};

struct AmpSourceKnobDialogOptions
{
    QString title;
    QString confirmText;
    QString cancelText;
    int initialIndex = 0;
    // Every tap's input number (1..5); may be empty.
    std::function<void(int inputNumber)> onChanged = {};
};

// The standard dialog with the knob as its content. Answers the index last selected when
// confirmed, nothing when cancelled or dismissed. `dialogs` must outlive the dialog.
[[nodiscard]] QCoro::Task<std::optional<int>> showAmpSourceKnobDialog(
    DialogService &dialogs, AmpSourceKnobDialogOptions options);

} // namespace orvia
