#pragma once

#include "models/tidal_user.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The member's Tidal login as the content source reads it.
class TidalSession
{
public:
    virtual ~TidalSession() = default;

    // The stored user, its country defaulted. Synchronous and cheap.
    [[nodiscard]] virtual std::optional<TidalUser> currentUser() const = 0;
    // The stored user with its id and country completed; nothing without a login.
    [[nodiscard]] virtual QCoro::Task<std::optional<TidalUser>> resolveCatalogIdentity() = 0;
    // The check before play: the streamer at `base` still holds the login. Never throws.
    [[nodiscard]] virtual QCoro::Task<> ensureDeviceSession(QString base) = 0;

protected:
    TidalSession() = default;
};

} // namespace orvia
