#pragma once

#include "core/json.h"
#include "core/lifetime.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class DudovOradeDioService;
class OrviaAuthDioService;
class OrviaDeviceAccountDioService;

// The streamer's own apps: the store's catalogue for the connected streamer, the apps
// installed on it, and the streamer's install, uninstall, clear-data and update of them.
// `controlBase` is the streamer's control API base; the device token is the connection's.
//
// Entries are JSON maps passed through as the store and the streamer give them. An action
// sends an entry only as it was read: the entry handed in is matched by its "packageName"
// against the last catalogue and installed list read from that same `controlBase`, and the
// entry read is sent in its place. An app that was never read there (or has no package name)
// is refused with std::invalid_argument and nothing is sent.
class DudovOradeUseCases
{
public:
    static constexpr auto KugouPackage = "com.tessel.orviakugou";

    // What the streamer is told to do with an app.
    enum class ActionType { install = 0, uninstall = 1, clearData = 2 };

    struct Inputs
    {
        // The services must outlive the use case.
        OrviaDeviceAccountDioService &device;
        OrviaAuthDioService &auth;
        DudovOradeDioService &store;
        // The stored account's access token, read at each call; nothing without an account.
        std::function<std::optional<QString>()> storedAccountToken;
        // Whether the Kugou service serves this network; never throws.
        std::function<QCoro::Task<bool>()> kugouRegionCheck;
    };

    explicit DudovOradeUseCases(Inputs inputs);

    DudovOradeUseCases(const DudovOradeUseCases &) = delete;
    DudovOradeUseCases &operator=(const DudovOradeUseCases &) = delete;

    // The apps installed on the streamer. Throws (logged) when the streamer fails or answers
    // without a list, so that a failure never reads as "nothing installed".
    [[nodiscard]] QCoro::Task<QList<Json>> fetchInstalledApps(
        QString controlBase, std::optional<QString> deviceToken);
    // The apps the store offers for the streamer. The streamer's own device information gives
    // the token and firmware version, the two fallbacks stand in where it gives none (or
    // fails). Throws std::logic_error "dudovorade: no device key available" without any token,
    // and the store's failures. The Kugou app stays only where the Kugou service is served.
    [[nodiscard]] QCoro::Task<QList<Json>> fetchCatalog(QString controlBase, QString address,
        std::optional<QString> fallbackDeviceToken, std::optional<QString> fallbackVersion);

    // The streamer's reply map, or nothing; transport failures reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<Json>> install(
        QString controlBase, Json app, std::optional<QString> deviceToken);
    [[nodiscard]] QCoro::Task<std::optional<Json>> uninstall(
        QString controlBase, Json app, std::optional<QString> deviceToken);
    [[nodiscard]] QCoro::Task<std::optional<Json>> deleteData(
        QString controlBase, Json app, std::optional<QString> deviceToken);
    // Every app must have been read; one that was not refuses the whole update.
    [[nodiscard]] QCoro::Task<std::optional<Json>> updateAll(
        QString controlBase, QList<Json> apps, std::optional<QString> deviceToken);

    // The installed list in an "app_package_info_get" reply ("data"."arr", else "arr"): its
    // map entries; nothing when there is no such list.
    [[nodiscard]] static std::optional<QList<Json>> readInstalled(const Json &reply);

private:
    // The entries last read from one streamer.
    struct Known
    {
        QList<Json> catalogue;
        QList<Json> installed;
    };
    enum class Prefer { catalogue, installed };

    [[nodiscard]] Json knownEntry(const QString &controlBase, const Json &app, Prefer prefer) const;
    QCoro::Task<std::optional<Json>> updateSet(QString controlBase, Json app, ActionType type,
        std::optional<QString> deviceToken, Prefer prefer);
    QCoro::Task<QList<Json>> filterKugou(QList<Json> catalogue);

    Inputs m_in;
    QHash<QString, Known> m_known;
    // Last, so it ends first: a fetch whose answer comes after this went stores nothing.
    Lifetime m_lifetime;
};

} // namespace orvia
