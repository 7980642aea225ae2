#pragma once

#include "models/tidal_user.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The member's sessions on Tidal, Qobuz and Bugs, and how the streamer links them: its key
// toward Bugs and its playlist-sync mode. Read at every call.
class ServiceSessions
{
public:
    virtual ~ServiceSessions() = default;

    // The signed-in Tidal user; none while signed out.
    [[nodiscard]] virtual std::optional<TidalUser> tidalUser() const = 0;
    // The signed-in Qobuz and Bugs users' tokens; none while signed out.
    [[nodiscard]] virtual std::optional<QString> qobuzToken() const = 0;
    [[nodiscard]] virtual std::optional<QString> bugsToken() const = 0;
    // The streamer's key toward Bugs; "" when there is none.
    [[nodiscard]] virtual QString bugsDeviceId() const = 0;
    // The streamer's playlist-sync mode; may throw (the callers read that as off).
    virtual QCoro::Task<bool> syncMode() = 0;

protected:
    ServiceSessions() = default;
};

} // namespace orvia
