/*
 * Chooses what a settings row shows at its right end; the QML entry point turns its arguments into
 * the flags of the plain function.
 */
#include "orvia_one/shared/settings/settings_menu_rules.h"

namespace orvia {

SettingsRowTrailing settingsRowTrailing(
    bool hasControl, bool hasValue, bool showArrow, bool hasTapAction)
{
    // The order of the tests is the priority: a row with both a control and a value shows the
    // control.
    if (hasControl)
        return SettingsRowTrailing::Control;
    if (hasValue)
        return SettingsRowTrailing::Value;
    if (showArrow && hasTapAction)
        return SettingsRowTrailing::Arrow;
    return SettingsRowTrailing::Nothing;
}

int SettingsMenuRules::trailing(
    bool hasControl, const QString &value, bool showArrow, bool hasTapAction)
{
    // An empty text counts as no value. The int matches the Trailing enum, whose values are taken
    // from SettingsRowTrailing.
    return int(settingsRowTrailing(hasControl, !value.isEmpty(), showArrow, hasTapAction));
}

} // namespace orvia

#include "moc_settings_menu_rules.cpp"
