/*
 * Links an embedded web page with its app on the streamer: it checks and forwards the page's
 * commands, looks after install state and download folder, and plays the page's media. Page
 * commands pass isAllowedCommand() before a request is made. Both kinds of play run as one busy
 * send that first gathers what the queue entry needs, such as the device token, and ends in
 * m_queue.setQueue(). Methods that use members again after a wait take a guard from m_lifetime and
 * check it after each wait, so that they stop once the object is gone.
 */
#include "usecases/rerovove_use_cases.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/cloud/dudov_orade_dio_service.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/rerovove/rerovove_api_dio_service.h"
#include "services/streamer/device_call.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services/streamer/rerovove_play_dio_service.h"
#include "usecases/device_key.h"

#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Decides how isAllowedCommand() treats a body: "none" accepts at most an empty map, "map" accepts
// fields that pass the size and content checks.
enum class BodyShape {
    none, // no body, or an empty map
    map, // a small map of the page's own fields
};

struct PageCommand
{
    const char *name;
    BodyShape shape;
};

// The commands the page's messages turn into, and nothing else the streamer understands.
constexpr PageCommand PageCommands[] = {
    {"dovarude_vozezav_get_orvia_config", BodyShape::none},
    {"dovarude_vozezav_get_orvia_storage_path", BodyShape::none},
    {"dovarude_vozezav_get_contents", BodyShape::none},
    {"dovarude_vozezav_get_queue", BodyShape::none},
    {"rerovove_content_download", BodyShape::map},
    {"rerovove_download_content_play", BodyShape::map},
    {"rerovove_content_delete", BodyShape::map},
    {"dovarude_vozezav_retry_download", BodyShape::map},
    {"dovarude_vozezav_cancel_download", BodyShape::map},
    {"ruzadev_music_show_view", BodyShape::none},
};

// The body itself is level 1 and its direct values are level 2. In {"a":{"b":1}} the 1 is at level
// 3; any value at level 9, even a plain number, makes the body fail.
constexpr int MaxBodyDepth = 8;
constexpr qsizetype MaxBodyBytes = 64 * 1024;

bool holdsParentSegment(const QString &text)
{
    // The two dots must fill a whole segment, bounded by a slash, a backslash or an end of the
    // text: "..", "a/../b" and "a\.." match, while "a..b" and "..." do not.
    static const QRegularExpression parent(u"(^|[/\\\\])\\.\\.([/\\\\]|$)"_s);
    return parent.match(text).hasMatch();
}

// Every text of `value` (keys included) free of ".." segments, no deeper than `depth` allows.
// A key that would hand the streamer a token of the page's choosing, at any depth of the body
// ("orviaToken" in any letter case).
bool isTokenKey(const std::string &key)
{
    return QString::fromStdString(key).compare(u"orviaToken"_s, Qt::CaseInsensitive) == 0;
}

// Walks the value recursively and stops at the first offence. Keys are tested as well as values,
// since either can carry a path; numbers, booleans and null pass as long as they are not too deep.
bool isTame(const Json &value, int depth)
{
    if (depth > MaxBodyDepth)
        return false;
    if (value.is_string())
        return !holdsParentSegment(fromStd(value.get<std::string>()));
    if (value.is_array()) {
        for (const Json &element : value) {
            if (!isTame(element, depth + 1))
                return false;
        }
    }
    if (value.is_object()) {
        for (const auto &[key, member] : value.items()) {
            if (isTokenKey(key) || holdsParentSegment(fromStd(key)) || !isTame(member, depth + 1))
                return false;
        }
    }
    return true;
}

// The name must match exactly, letter case included. The result points into the constant table, so
// it stays valid, and is null for an unknown command.
const PageCommand *pageCommand(const QString &command)
{
    for (const PageCommand &known : PageCommands) {
        if (command == QLatin1StringView(known.name))
            return &known;
    }
    return nullptr;
}

// The command as it may appear in a log line: the page chooses it.
QString loggable(const QString &command)
{
    // Text outside this pattern is described by its length alone: "get queue" is logged as "(a
    // command of 9 characters)".
    static const QRegularExpression plain(u"^[A-Za-z0-9_]{1,64}$"_s);
    return plain.match(command).hasMatch() ? command
                                           : u"(a command of %1 characters)"_s.arg(command.size());
}

// Gives roots one spelling so that they can be compared: "/storage/usb1//" becomes
// "/storage/usb1". A lone "/" is kept.
QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString textOr(const Json &object, std::string_view key, const QString &fallback)
{
    const QString text = memberText(object, key);
    return text.isEmpty() ? fallback : text;
}

} // namespace ORVIA_UNIT
} // namespace

// m_in is declared before m_queue and so is filled first. The endpoint may take the address of
// m_in.play because that is a reference to the service, which outlives this object.
RerovoveUseCases::RerovoveUseCases(Inputs inputs)
    : m_in(std::move(inputs)), m_queue(QueueEndpoints{.rerovove = &m_in.play})
{ }

bool RerovoveUseCases::isAllowedCommand(const QString &command, const std::optional<Json> &body)
{
    using namespace ORVIA_UNIT;
    const PageCommand *known = pageCommand(command);
    if (!known)
        return false;
    // A missing or null body passes for commands of either shape; premiumCommand() sends an empty
    // map in its place.
    if (!body || body->is_null())
        return true;
    if (!body->is_object())
        return false;
    if (known->shape == BodyShape::none)
        return body->empty();
    // Counts the bytes of the JSON text in UTF-8, not its characters, so "é" counts as two if
    // written unescaped. Exactly 65536 bytes still pass.
    if (toJsonText(*body).toUtf8().size() > MaxBodyBytes)
        return false;
    return isTame(*body, 1);
}

bool RerovoveUseCases::readInstalled(const Json &reply)
{
    const Json *value = presentMember(dataPayload(reply), "isRerovoveDownLoad");
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // Compared as a double, so 1 and 1.0 both count as installed and 2 does not.
    if (value->is_number())
        return value->get<double>() == 1.0;
    // Only the exact text "true" counts; "True" and "1" read as not installed.
    return value->is_string() && value->get<std::string>() == "true";
}

std::optional<Json> RerovoveUseCases::bestSource(const Json &media)
{
    const QList<Json> sources = device_call::objectElements(presentMember(media, "sources"));
    if (sources.isEmpty())
        return std::nullopt;
    // The first match wins: with the labels 720p, 1080p, 1080p the second source is returned.
    // Without a match the list's own order decides.
    for (const Json &source : sources) {
        if (memberText(source, "label") == u"1080p"_s)
            return source;
    }
    return sources.first();
}

// Title, artist, picture and duration get a fallback when their text is empty. The address, type
// and label of the source are passed on as they are.
Json RerovoveUseCases::freeTrack(const Json &media, const Json &source)
{
    using ORVIA_UNIT::textOr;
    Json artist = Json::object();
    artist["artist_name"] = textOr(media, "subtitle", u"Unknown Artist"_s);
    Json track = Json::object();
    track["title"] = textOr(media, "title", u"Unknown Title"_s);
    track["artist"] = Json::array({artist});
    track["thumbnail"] = textOr(media, "image", QString::fromLatin1(DefaultPoster));
    track["duration"] = textOr(media, "duration", u"0"_s);
    track["media_type"] = "video";
    track["web_type"] = "REROVOVE_LIVE";
    track["url"] = memberText(source, "file");
    track["codec"] = memberText(source, "type");
    track["resolution"] = memberText(source, "label");
    return track;
}

// Needs no lifetime guard, because nothing of this object is used after the wait.
QCoro::Task<bool> RerovoveUseCases::isInstalled(QString controlBase)
{
    try {
        const std::optional<Json> reply
            = co_await m_in.device.postJson(controlBase, u"rerovove_install_get"_s);
        co_return reply &&readInstalled(*reply);
    } catch (const std::exception &error) {
        Logging::w(u"rerovove install state check failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"rerovove install state check failed"_s);
    }
    co_return false;
}

QCoro::Task<bool> RerovoveUseCases::canInstall(QString controlBase, QString address)
{
    // The object may be destroyed during either wait below; check() then throws before m_in is
    // used again.
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> accountToken
        = m_in.storedAccountToken ? m_in.storedAccountToken() : std::nullopt;
    if (!accountToken || accountToken->isEmpty())
        co_return false;
    try {
        const Json info = co_await m_in.auth.fetchDeviceInfo(controlBase, address);
        alive.check();
        // The catalogue is asked by device key, so a streamer whose token yields no key ends here
        // with false.
        const std::optional<QString> deviceKey
            = deviceKeyOf(presentMemberText(info, "deviceOrviaToken"));
        if (!deviceKey)
            co_return false;
        const QString version = memberText(info, "deviceVersion");
        const Json catalogue = co_await m_in.store.otaMatch(*deviceKey, version, accountToken);
        alive.check();
        for (const Json &entry : device_call::objectElements(&catalogue)) {
            if (memberText(entry, "packageName") == QLatin1StringView(RerovovePackage))
                co_return true;
        }
    } catch (const std::exception &error) {
        // When the check inside the try has thrown, this one throws again and leaves the handler.
        // The end of the object thus reaches the caller and is not logged as a failed catalogue
        // check.
        alive.check();
        Logging::w(u"rerovove catalog check failed"_s, Logging::describe(error));
    } catch (...) {
        alive.check();
        Logging::w(u"rerovove catalog check failed"_s);
    }
    co_return false;
}

QCoro::Task<std::optional<Json>> RerovoveUseCases::requestInstall(QString controlBase)
{
    return m_in.device.postJson(std::move(controlBase), u"rerovove_install_set"_s);
}

QCoro::Task<> RerovoveUseCases::setDownloadPath(QString controlBase, QString root, QString userId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString chosen = ORVIA_UNIT::withoutTrailingSlashes(root.trimmed());
    // Refuses a relative path, and ".." anywhere in the text, even inside a name such as "/a..b".
    // This happens before the roots are read, so such a path costs no request.
    if (!chosen.startsWith(u'/') || chosen.contains(u".."_s))
        throw std::invalid_argument("rerovove: the download folder is not a storage root");
    QStringList roots;
    if (m_in.storageRoots) {
        QCoro::Task<QStringList> reading = m_in.storageRoots(controlBase);
        roots = co_await std::move(reading);
        alive.check();
    }
    // The folder must equal a root, not merely lie below one: with the root "/storage/usb1/", the
    // choice "/storage/usb1" passes and "/storage/usb1/music" does not. Without a storageRoots
    // callback the list stays empty and every choice is refused.
    bool known = false;
    for (const QString &storage : std::as_const(roots)) {
        if (!storage.contains(u".."_s)
            && ORVIA_UNIT::withoutTrailingSlashes(storage.trimmed()) == chosen)
            known = true;
    }
    if (!known)
        throw std::invalid_argument("rerovove: the download folder is not a storage root");
    Json body = Json::object();
    // The path is built from the cleaned text, so "/storage/usb1/" gives "/storage/usb1/Rerovove"
    // with a single slash.
    body["path"] = chosen + u"/Rerovove"_s;
    body["dovarude_vozezav_userid"] = userId;
    co_await m_in.device.postAny(controlBase, u"rerovove_download_path_set"_s, std::move(body));
}

QCoro::Task<std::optional<Json>> RerovoveUseCases::premiumCommand(
    QString controlBase, QString command, std::optional<Json> body)
{
    // Must come before the request. The handlers below can log the command as it is, since by then
    // it is known to be one of the table's names.
    if (!isAllowedCommand(command, body)) {
        Logging::w(
            u"rerovove: the page's command "_s + ORVIA_UNIT::loggable(command) + u" was refused"_s);
        co_return std::nullopt;
    }
    try {
        Json sent = body && body->is_object() ? *body : Json::object();
        co_return co_await m_in.device.postAny(controlBase, command, std::move(sent));
    } catch (const std::exception &error) {
        Logging::w(u"dovarude vozezav "_s + command + u" failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"dovarude vozezav "_s + command + u" failed"_s);
    }
    co_return std::nullopt;
}

// A failure derived from std::exception becomes "no token", so both plays go on and queue their
// tracks without one.
QCoro::Task<std::optional<QString>> RerovoveUseCases::deviceOrviaToken(
    QString controlBase, QString address)
{
    try {
        const Json info = co_await m_in.auth.fetchDeviceInfo(controlBase, address);
        co_return presentMemberText(info, "deviceOrviaToken");
    } catch (const std::exception &error) {
        Logging::w(u"rerovove: the device information failed"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

// Registration is a side step of the premium play: without a member or a device key it is skipped,
// and a failed request is only logged, so that the tracks are still queued.
QCoro::Task<> RerovoveUseCases::registerPremiumDevice(
    QString deviceType, QString deviceName, std::optional<QString> deviceToken, QString userId)
{
    const QString member = userId.trimmed();
    const QString deviceUuid = deviceKeyOf(deviceToken).value_or(QString());
    if (member.isEmpty() || deviceUuid.isEmpty())
        co_return;
    // A blank name is replaced by the device key, so the service always gets a name; a blank type
    // is left out as no model.
    const QString name = deviceName.trimmed().isEmpty() ? deviceUuid : deviceName.trimmed();
    std::optional<QString> model;
    if (!deviceType.trimmed().isEmpty())
        model = deviceType.trimmed();
    try {
        co_await m_in.api.registerPremiumDevice(model, name, deviceUuid, member);
    } catch (const std::exception &error) {
        Logging::w(u"rerovove device register failed"_s, Logging::describe(error));
    }
}

QCoro::Task<> RerovoveUseCases::sendPremiumTracks(QString controlBase, int position,
    QString address, QString deviceType, QString deviceName, int playType, QList<Json> tracks)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<std::optional<QString>> reading = deviceOrviaToken(controlBase, address);
    const std::optional<QString> token = co_await std::move(reading);
    alive.check();
    Logging::d(u"dovarude vozezav play: device token "_s + (token ? u"found"_s : u"missing"_s));
    // The member is read from the first track, so the list must not be empty; playPremiumTracks()
    // makes sure of that. It has to happen before the tracks are moved into the queue below.
    const QString userId = memberText(tracks.first(), "dovarude_vozezav_userid").trimmed();
    QCoro::Task<> registering = registerPremiumDevice(deviceType, deviceName, token, userId);
    co_await std::move(registering);
    alive.check();
    // Takes the token as the device gave it, not the key derived from it for the registration.
    QueueSend queue{.route = QueueRoute::RerovovePremium,
        .base = std::move(controlBase),
        .tracks = std::move(tracks),
        .playType = playType,
        .deviceToken = token,
        .currentPosition = position};
    co_await m_queue.setQueue(std::move(queue));
}

QCoro::Task<RerovovePremiumPlayResult> RerovoveUseCases::playPremiumTracks(QString controlBase,
    int position, QString address, QString deviceType, QString deviceName, int playType,
    QList<Json> tracks)
{
    if (tracks.isEmpty())
        co_return RerovovePremiumPlayResult{};
    try {
        // The lambda copies its values and is no coroutine itself. sendPremiumTracks() takes its
        // parameters by value, so the running coroutine owns them and does not depend on the
        // lambda.
        QCoro::Task<> sending = m_in.busy.runSend(
            [this, controlBase, position, address, deviceType, deviceName, playType, tracks] {
                return sendPremiumTracks(
                    controlBase, position, address, deviceType, deviceName, playType, tracks);
            });
        co_await std::move(sending);
        // Reached only when the queue was sent without an exception; an empty list or a caught
        // failure returns the default result, with ok false.
        co_return RerovovePremiumPlayResult{.ok = true};
    } catch (const std::exception &error) {
        Logging::w(u"dovarude vozezav play failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"dovarude vozezav play failed"_s);
    }
    co_return RerovovePremiumPlayResult{};
}

QCoro::Task<bool> RerovoveUseCases::sendFreeMedia(
    QString authToken, QString controlBase, QString address, QString mediaId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The reply is not looked at, but an exception here ends the play before the entitlement is
    // asked for.
    co_await m_in.device.postJson(controlBase, u"ruzadev_music_show_view"_s);
    alive.check();
    const std::optional<Json> entitlement = co_await m_in.api.checkEntitlement(mediaId, authToken);
    alive.check();
    // Only a JSON boolean true lets the play go on; a missing member, 1 or "true" ends it with
    // false.
    const Json *entitled = entitlement ? presentMember(*entitlement, "entitled") : nullptr;
    if (!entitled || !entitled->is_boolean() || !entitled->get<bool>())
        co_return false;
    // The description is fetched with this token from the entitlement reply, not with the page's
    // authToken.
    const QString mediaToken = memberText(*entitlement, "token");
    if (mediaToken.isEmpty())
        co_return false;
    const std::optional<Json> description
        = co_await m_in.api.fetchJwPlayerMedia(mediaId, mediaToken);
    alive.check();
    const Json *playlist = description ? presentMember(*description, "playlist") : nullptr;
    if (!playlist || !playlist->is_array() || playlist->empty() || !playlist->front().is_object())
        co_return false;
    // Only the first playlist entry is played, even when the description lists more.
    const Json media = playlist->front();
    const std::optional<Json> source = bestSource(media);
    if (!source)
        co_return false;
    const QList<Json> entries{freeTrack(media, *source)};
    // Read last, once there is something to play, so a refused video costs no device request for
    // the token.
    QCoro::Task<std::optional<QString>> reading = deviceOrviaToken(controlBase, address);
    const std::optional<QString> token = co_await std::move(reading);
    alive.check();
    QueueSend queue{.route = QueueRoute::Rerovove,
        .base = controlBase,
        .tracks = entries,
        .playType = 15,
        .deviceToken = token};
    co_await m_queue.setQueue(std::move(queue));
    alive.check();
    co_return true;
}

QCoro::Task<bool> RerovoveUseCases::playFreeMedia(
    QString authToken, QString controlBase, QString address, QString mediaId)
{
    // Tested before the busy send starts, so an empty value neither shows as busy nor writes a log
    // line.
    if (authToken.isEmpty() || mediaId.isEmpty())
        co_return false;
    try {
        QCoro::Task<bool> sending
            = m_in.busy.runSend([this, authToken, controlBase, address, mediaId] {
                  return sendFreeMedia(authToken, controlBase, address, mediaId);
              });
        // A false from sendFreeMedia(), for example for a member without entitlement, is passed on
        // without a log line; only exceptions are logged.
        co_return co_await std::move(sending);
    } catch (const std::exception &error) {
        Logging::w(u"rerovove play failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"rerovove play failed"_s);
    }
    co_return false;
}

// Returns the service's task directly and catches nothing, so unlike in premiumCommand() a failure
// reaches the caller when the task is awaited.
QCoro::Task<std::optional<Json>> RerovoveUseCases::closeContinueDialog(
    QString controlBase, bool isContinue)
{
    Json body = Json::object();
    body["isContinue"] = isContinue;
    return m_in.device.postJson(
        std::move(controlBase), u"dovarude_vozezav_continue_dialog_close"_s, std::move(body));
}

QCoro::Task<std::optional<Json>> RerovoveUseCases::closeErrorDialog(QString controlBase)
{
    return m_in.device.postJson(std::move(controlBase), u"dovarude_vozezav_error_dialog_close"_s);
}

} // namespace orvia
