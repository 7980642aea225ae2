#pragma once

#include <QString>

namespace orvia {

struct AppleMusicUser;
struct BugsUser;
struct QobuzUser;
struct ServiceSettingState;
struct TidalUser;

// The account a settings pane shows: the name (the service's own word when the login has
// none) and the line under it (empty: none).
struct ServiceSettingAccount
{
    QString name = {};
    QString subline = {};
    friend bool operator==(const ServiceSettingAccount &, const ServiceSettingAccount &) = default;
};

// Tidal: the user name; under it the subscription's type and the date of its end (the part
// before "T"), only while a subscription with a type is loaded.
[[nodiscard]] ServiceSettingAccount settingAccountOf(
    const TidalUser &user, const ServiceSettingState &state);
// Qobuz: the display name, else the e-mail; no line.
[[nodiscard]] ServiceSettingAccount settingAccountOf(
    const QobuzUser &user, const ServiceSettingState &state);
// Bugs: the nickname; under it the product's name and end date.
[[nodiscard]] ServiceSettingAccount settingAccountOf(
    const BugsUser &user, const ServiceSettingState &state);
// Apple Music: the user name the pane read; no line.
[[nodiscard]] ServiceSettingAccount settingAccountOf(
    const AppleMusicUser &user, const ServiceSettingState &state);

} // namespace orvia
