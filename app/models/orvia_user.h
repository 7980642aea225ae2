#pragma once

#include "core/app_event.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvia {

// The signed-in Orvia account. A record exists only while the access token is non-empty;
// the other fields are empty when unknown.
struct OrviaUser
{
    QString accessToken = {}; // secret: never logged
    QString email = {};
    QString userName = {};
    QString orviaId = {}; // the member id
    QString profileImage = {};

    [[nodiscard]] bool isAuthenticated() const { return !accessToken.isEmpty(); }

    friend bool operator==(const OrviaUser &, const OrviaUser &) = default;
};

enum class OrviaUserAuthChange { login, logout, userDelete, accountSwitched };

// Published on the event bus when the Orvia account changes. Two separately made events never
// compare equal, however alike, so each one counts as news; copies of one event do.
struct OrviaUserAuthChangedEvent
{
    OrviaUserAuthChange change = OrviaUserAuthChange::login;
    std::optional<QString> previousOrviaId = {}; // the member before the change
    std::optional<QString> orviaId = {}; // after it; absent on logout and userDelete
    AppEvent appEvent = {};

    [[nodiscard]] QDateTime timestamp(const Clock &clock) const
    {
        return appEvent.timestamp(clock);
    }

    friend bool operator==(const OrviaUserAuthChangedEvent &, const OrviaUserAuthChangedEvent &)
        = default;
};

} // namespace orvia
