#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// What the right end of a settings row shows: its own control first, else its value text,
// else the arrow, which only a row that reacts to a tap shows; else nothing.
enum class SettingsRowTrailing { Control, Value, Arrow, Nothing };

[[nodiscard]] SettingsRowTrailing settingsRowTrailing(
    bool hasControl, bool hasValue, bool showArrow, bool hasTapAction);

// The rule above for the rows' QML (PcSettingsMenuItem), as the singleton SettingsMenuRules.
class SettingsMenuRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Trailing {
        Control = int(SettingsRowTrailing::Control),
        Value = int(SettingsRowTrailing::Value),
        Arrow = int(SettingsRowTrailing::Arrow),
        Nothing = int(SettingsRowTrailing::Nothing),
    };
    Q_ENUM(Trailing)

    using QObject::QObject;

    Q_INVOKABLE static int trailing(
        bool hasControl, const QString &value, bool showArrow, bool hasTapAction);
};

} // namespace orvia
