#pragma once

// What the app's update checks ask of the app around them. The composition root implements it.

#include "core/device_connection.h"
#include "orvia_one/app_state/update/app_store_version_lookup.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// What the update checks read and ask: the connected streamer, the app version the cloud names
// for its firmware, the store listing's release notes, and this app's version and language.
class AppUpdateSources
{
public:
    virtual ~AppUpdateSources() = default;

    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    // The app version the cloud names for a firmware version, or nothing.
    virtual QCoro::Task<std::optional<QString>> fetchTargetVersion(QString firmware) = 0;
    // The release notes of the store listing, or nothing.
    virtual QCoro::Task<std::optional<AppStoreVersionInfo>> lookupNotes(bool korean) = 0;
    // This app's display version.
    [[nodiscard]] virtual QString appVersion() const = 0;
    // Whether the app speaks Korean.
    [[nodiscard]] virtual bool korean() const = 0;

protected:
    AppUpdateSources() = default;
};

} // namespace orvia
