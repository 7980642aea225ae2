/*
 * Lists the apps a streamer has and those the store offers it, and sends the streamer its app
 * commands. The two fetches fill m_known, one record for each control base, and knownEntry takes
 * from it the entry that a command sends. A fetch from the same base must therefore come before
 * any command. The single-app commands go through updateSet, while updateAll builds one request
 * for a whole list. The fetches check the lifetime guard after their waits, before they store
 * anything.
 */
#include "usecases/dudov_orade_use_cases.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/cloud/dudov_orade_dio_service.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/streamer/device_call.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "usecases/device_key.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An entry that is not an object gives an empty name. knownEntry refuses an empty name before any
// lookup, as nameless entries would otherwise match each other.
QString packageNameOf(const Json &app)
{
    return app.is_object() ? memberText(app, "packageName") : QString();
}

// The first match wins when a name occurs twice. The pointer leads into the given list, so it
// holds only while that list lives unchanged.
const Json *entryNamed(const QList<Json> &entries, const QString &packageName)
{
    for (const Json &entry : entries) {
        if (packageNameOf(entry) == packageName)
            return &entry;
    }
    return nullptr;
}

// Empty text counts as absent, so that a blank field in the device information does not replace a
// usable fallback in fetchCatalog.
std::optional<QString> nonEmptyText(const Json &object, std::string_view key)
{
    const QString text = memberText(object, key);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace ORVIA_UNIT
} // namespace

DudovOradeUseCases::DudovOradeUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

std::optional<QList<Json>> DudovOradeUseCases::readInstalled(const Json &reply)
{
    const Json *data = presentMember(reply, "data");
    // Once "data" is an object, only its own "arr" counts; the top-level "arr" is not tried after
    // it.
    const Json *list
        = data && data->is_object() ? presentMember(*data, "arr") : presentMember(reply, "arr");
    if (!list || !list->is_array())
        return std::nullopt;
    return device_call::objectElements(list);
}

QCoro::Task<QList<Json>> DudovOradeUseCases::fetchInstalledApps(
    QString controlBase, std::optional<QString> deviceToken)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    Json body = Json::object();
    device_call::addDeviceToken(body, deviceToken);
    std::optional<Json> reply;
    try {
        reply = co_await m_in.device.postJson(controlBase, u"app_package_info_get"_s, body);
    } catch (const std::exception &error) {
        Logging::w(u"dudovorade: fetchInstalledApps failed"_s, Logging::describe(error));
        throw;
    }
    alive.check();
    const Json answer = reply.value_or(Json());
    std::optional<QList<Json>> installed = readInstalled(answer);
    if (!installed) {
        Logging::w(
            u"dudovorade: app_package_info_get had no arr, response="_s + toJsonText(answer));
        // Not an empty list: the store would offer every app as not installed.
        throw std::runtime_error("dudovorade: app_package_info_get had no arr");
    }
    // Replaces the installed list only; a catalogue read earlier from this base stays. An empty
    // list is a valid answer and is stored as such.
    m_known[controlBase].installed = *installed;
    co_return std::move(*installed);
}

QCoro::Task<QList<Json>> DudovOradeUseCases::fetchCatalog(QString controlBase, QString address,
    std::optional<QString> fallbackDeviceToken, std::optional<QString> fallbackVersion)
{
    using namespace ORVIA_UNIT;
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> accountToken
        = m_in.storedAccountToken ? m_in.storedAccountToken() : std::nullopt;
    // The fallbacks go in first and are replaced one by one, so a streamer that reports only its
    // version still keeps the fallback token.
    std::optional<QString> deviceToken = std::move(fallbackDeviceToken);
    std::optional<QString> version = std::move(fallbackVersion);
    try {
        const Json info = co_await m_in.auth.fetchDeviceInfo(controlBase, address);
        if (std::optional<QString> token = nonEmptyText(info, "deviceOrviaToken"))
            deviceToken = std::move(token);
        if (std::optional<QString> reported = nonEmptyText(info, "deviceVersion"))
            version = std::move(reported);
    } catch (const std::exception &error) {
        Logging::w(u"dudovorade: fetchDeviceInfo failed"_s, Logging::describe(error));
    }
    alive.check();
    const std::optional<QString> deviceKey = deviceKeyOf(deviceToken);
    if (!deviceKey)
        throw std::logic_error("dudovorade: no device key available");

    // Only the token is required: without a version the store is asked with an empty firmware
    // text.
    const QString firmware = version.value_or(QString()).trimmed();
    const Json applications = co_await m_in.store.otaMatch(*deviceKey, firmware, accountToken);
    alive.check();
    QCoro::Task<QList<Json>> filtering = filterKugou(device_call::objectElements(&applications));
    QList<Json> catalogue = co_await std::move(filtering);
    alive.check();
    // Stored after the filter, so an app taken out there can be found by a later command only if
    // it is in the installed list.
    m_known[controlBase].catalogue = catalogue;
    co_return catalogue;
}

QCoro::Task<QList<Json>> DudovOradeUseCases::filterKugou(QList<Json> catalogue)
{
    const QString kugou = QString::fromLatin1(KugouPackage);
    // Without the app in the catalogue the region check is not run at all.
    if (!ORVIA_UNIT::entryNamed(catalogue, kugou))
        co_return catalogue;
    // Stays false when no region check was given, so the app is then removed.
    bool served = false;
    if (m_in.kugouRegionCheck) {
        QCoro::Task<bool> checking = m_in.kugouRegionCheck();
        served = co_await std::move(checking);
    }
    if (!served) {
        catalogue.removeIf(
            [&kugou](const Json &entry) { return ORVIA_UNIT::packageNameOf(entry) == kugou; });
    }
    co_return catalogue;
}

// Looks in the preferred list first and in the other one second. Both may hold the app with
// different contents, so the order decides what is sent: an install prefers the store's entry, an
// uninstall the one the streamer reported. The result is a copy, independent of later fetches.
Json DudovOradeUseCases::knownEntry(
    const QString &controlBase, const Json &app, Prefer prefer) const
{
    const QString packageName = ORVIA_UNIT::packageNameOf(app);
    if (packageName.isEmpty())
        throw std::invalid_argument("dudovorade: an app without a package name was refused");
    const auto known = m_known.constFind(controlBase);
    const Json *entry = nullptr;
    if (known != m_known.cend()) {
        const QList<Json> &first
            = prefer == Prefer::catalogue ? known->catalogue : known->installed;
        const QList<Json> &second
            = prefer == Prefer::catalogue ? known->installed : known->catalogue;
        entry = ORVIA_UNIT::entryNamed(first, packageName);
        if (!entry)
            entry = ORVIA_UNIT::entryNamed(second, packageName);
    }
    if (!entry)
        throw std::invalid_argument("dudovorade: an app not read from the store or the streamer "
                                    "was refused");
    return *entry;
}

QCoro::Task<std::optional<Json>> DudovOradeUseCases::updateSet(QString controlBase, Json app,
    ActionType type, std::optional<QString> deviceToken, Prefer prefer)
{
    Json body = Json::object();
    body["data"] = knownEntry(controlBase, app, prefer);
    // The enum's number goes out as it stands, so an uninstall sends 1; renumbering ActionType
    // would change the command.
    body["type"] = int(type);
    device_call::addDeviceToken(body, deviceToken);
    co_return co_await m_in.device.postJson(
        controlBase, u"app_package_update_set"_s, std::move(body));
}

QCoro::Task<std::optional<Json>> DudovOradeUseCases::install(
    QString controlBase, Json app, std::optional<QString> deviceToken)
{
    return updateSet(std::move(controlBase), std::move(app), ActionType::install,
        std::move(deviceToken), Prefer::catalogue);
}

QCoro::Task<std::optional<Json>> DudovOradeUseCases::uninstall(
    QString controlBase, Json app, std::optional<QString> deviceToken)
{
    return updateSet(std::move(controlBase), std::move(app), ActionType::uninstall,
        std::move(deviceToken), Prefer::installed);
}

QCoro::Task<std::optional<Json>> DudovOradeUseCases::deleteData(
    QString controlBase, Json app, std::optional<QString> deviceToken)
{
    return updateSet(std::move(controlBase), std::move(app), ActionType::clearData,
        std::move(deviceToken), Prefer::installed);
}

QCoro::Task<std::optional<Json>> DudovOradeUseCases::updateAll(
    QString controlBase, QList<Json> apps, std::optional<QString> deviceToken)
{
    // Every lookup is done before the request is built: with three apps of which the third is
    // unknown, the first two are not sent either. An empty list is not refused and still leads to
    // a request.
    QList<Json> known;
    known.reserve(apps.size());
    for (const Json &app : std::as_const(apps))
        known.append(knownEntry(controlBase, app, Prefer::catalogue));
    Json body = Json::object();
    // Here "data" is an array and no "type" goes with it, unlike the body of updateSet.
    body["data"] = device_call::jsonArray(std::move(known));
    device_call::addDeviceToken(body, deviceToken);
    co_return co_await m_in.device.postJson(controlBase, u"app_all_update_set"_s, std::move(body));
}

} // namespace orvia
