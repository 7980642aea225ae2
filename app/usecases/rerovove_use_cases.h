#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "repositories/queue_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class DudovOradeDioService;
class OrviaAuthDioService;
class OrviaDeviceAccountDioService;
class RerovoveApiDioService;
class RerovovePlayDioService;

struct RerovovePremiumPlayResult
{
    // The premium play never blocks: always false, with no reason.
    bool gateBlocked = false;
    std::optional<QString> gateReason = {};
    // Whether the queue reached the streamer.
    bool ok = false;

    friend bool operator==(const RerovovePremiumPlayResult &, const RerovovePremiumPlayResult &)
        = default;
};

// The classical-music web app in the embedded web view and its counterpart on the streamer:
// whether the streamer's app is installed or offered, its install, its download folder, the
// page's own commands, and playing the page's media on the streamer. `controlBase` is the
// streamer's control API base, `address` its address.
//
// The page is outside code: what it asks of the streamer is checked first. Its commands pass
// only when they are among the page's known commands with a body of that command's shape (see
// premiumCommand), and the download folder only under one of the streamer's storage roots.
class RerovoveUseCases
{
public:
    static constexpr auto RerovovePackage = "com.tessel.orviaweb.rerovovepremium";
    // A video whose description has no picture is sent without one: the video host's own
    // default poster has no address this app can be sure of, and the streamer draws its own.
    static constexpr auto DefaultPoster = "";

    struct Inputs
    {
        // The services and the busy state must outlive the use case.
        OrviaDeviceAccountDioService &device;
        OrviaAuthDioService &auth;
        DudovOradeDioService &store;
        RerovoveApiDioService &api;
        RerovovePlayDioService &play;
        BusyController &busy;
        // The stored account's access token, read at each call; nothing without an account.
        std::function<std::optional<QString>()> storedAccountToken;
        // The streamer's storage roots ("/storage/usb1" …) for a control base.
        std::function<QCoro::Task<QStringList>(QString controlBase)> storageRoots;
    };

    explicit RerovoveUseCases(Inputs inputs);

    RerovoveUseCases(const RerovoveUseCases &) = delete;
    RerovoveUseCases &operator=(const RerovoveUseCases &) = delete;

    // False on any failure.
    [[nodiscard]] QCoro::Task<bool> isInstalled(QString controlBase);
    // Whether the store offers the app for this streamer: false without a stored account, a
    // device token of the streamer's own, or on any failure.
    [[nodiscard]] QCoro::Task<bool> canInstall(QString controlBase, QString address);
    // Failures reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<Json>> requestInstall(QString controlBase);
    // Sets the streamer's download folder to `root` + "/Rerovove". `root` must be one of the
    // streamer's storage roots (a trailing "/" aside) and hold no ".."; otherwise
    // std::invalid_argument is thrown and nothing is sent. Transport failures reach the caller.
    [[nodiscard]] QCoro::Task<> setDownloadPath(QString controlBase, QString root, QString userId);
    // One of the page's commands, passed to the streamer; its reply, decoded from JSON text
    // when it is text. A command the page may not send, or a body not of its shape, is
    // refused without a request (see isAllowedCommand). Nothing when refused or failed.
    [[nodiscard]] QCoro::Task<std::optional<Json>> premiumCommand(
        QString controlBase, QString command, std::optional<Json> body);
    // Registers the streamer with the premium service when the first track names its member,
    // then queues the tracks as a premium queue, in one busy send. Never throws.
    [[nodiscard]] QCoro::Task<RerovovePremiumPlayResult> playPremiumTracks(QString controlBase,
        int position, QString address, QString deviceType, QString deviceName, int playType,
        QList<Json> tracks);
    // Plays one free video when the page's member may watch it, in one busy send. False at
    // once for an empty token or media id; false on any failure. Never throws.
    [[nodiscard]] QCoro::Task<bool> playFreeMedia(
        QString authToken, QString controlBase, QString address, QString mediaId);
    [[nodiscard]] QCoro::Task<std::optional<Json>> closeContinueDialog(
        QString controlBase, bool isContinue);
    [[nodiscard]] QCoro::Task<std::optional<Json>> closeErrorDialog(QString controlBase);

    // The commands the page may send: the premium app's reads ("dovarude_vozezav_get_…")
    // with no body or an empty one, its content actions (download, play, delete, retry,
    // cancel) with a map, and the free player's "ruzadev_music_show_view" with no body. A map
    // must be small (at most 64 KiB as JSON, 8 levels deep), must not name "orviaToken" (the
    // streamer's token is the app's to send) and no text in it may hold a ".." path segment.
    [[nodiscard]] static bool isAllowedCommand(
        const QString &command, const std::optional<Json> &body);
    // The "isRerovoveDownLoad" of the reply ("data" when that is a map): true, 1 or "true".
    [[nodiscard]] static bool readInstalled(const Json &reply);
    // The media's source labelled "1080p", else its first; nothing without sources.
    [[nodiscard]] static std::optional<Json> bestSource(const Json &media);
    // The one queue entry of a free video.
    [[nodiscard]] static Json freeTrack(const Json &media, const Json &source);

private:
    QCoro::Task<std::optional<QString>> deviceOrviaToken(QString controlBase, QString address);
    QCoro::Task<> registerPremiumDevice(
        QString deviceType, QString deviceName, std::optional<QString> deviceToken, QString userId);
    QCoro::Task<> sendPremiumTracks(QString controlBase, int position, QString address,
        QString deviceType, QString deviceName, int playType, QList<Json> tracks);
    QCoro::Task<bool> sendFreeMedia(
        QString authToken, QString controlBase, QString address, QString mediaId);

    Inputs m_in;
    // The busy send around each play is the use case's own: it spans the device's
    // registration too.
    QueueRepository m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
