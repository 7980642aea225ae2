#pragma once

#include "core/device_connection.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The streaming services whose items need the service signed in, by source tag. A tag is
// compared upper-cased (not trimmed); every tag not listed, the empty one included, is
// unguarded.
namespace orvia {

class Clock;
class DeviceAccountSyncStatus;
class ToastBloc;

// The translation key naming the tag's service ("TIDAL" for "TIDAL" and "TIDAL_VIDEO",
// "BUGS" for "BUGS", "BUGS_VIDEO" and "BUGS_MV", "QOBUZ", "APPLE_MUSIC", "KUGOU", and
// "service_orvia_tube" for "ZIRUZIRUZ" and "YOUTUBE"); none for an unguarded tag.
[[nodiscard]] std::optional<QString> serviceLabelKeyForSource(const QString &source);
[[nodiscard]] bool isGuardedServiceSource(const QString &source);

// The guarded source tag an item's raw record names, upper-cased, or none. The record's
// "source", "type", "mediaType", "EntityType" and "playType", then those of its "data" map
// but the last, then its "album" map's "type", "source" and "mediaType" are tried in that
// order, each trimmed and upper-cased; the first guarded tag wins, so kind words ("ALBUM")
// and unguarded tags ("MUSIC") are passed over.
[[nodiscard]] std::optional<QString> resolveItemServiceSource(const ContentItem &item);

// The item's own guarded source; failing that, `providerSource` (the id of the provider whose
// list shows the item, "qobuz") trimmed and upper-cased when it is a guarded tag; else none.
[[nodiscard]] std::optional<QString> resolveGatedServiceSource(
    const ContentItem &item, const QString &providerSource);

// Asked before an item of a streaming service or of the video service is played, queued or
// opened: is the service signed in? The streamer holds every login and the app mirrors them.
// The guard lets the start-up account sync finish first (at most 15 s), trusts a mirrored
// login, and otherwise has the service read its login from the streamer again (at most 8 s,
// Apple Music 4 s); still signed out, it shows the account-status toast and answers false.
// Items of unguarded sources pass at once. It keeps no state of its own: each call reads the
// sign-ins as they are then, and a reload it stopped waiting for goes on and counts for later
// calls.
//
// `context` is the asking screen: once it is gone after a wait the answer is false and nothing
// is shown. A null context never goes. Made once by the composition root.
class ServiceLoginGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ReloadLimit{8'000};
    static constexpr std::chrono::milliseconds AppleMusicReloadLimit{4'000};
    static constexpr int ToastDurationMs = 3000;

    // One service's sign-in as the guard reads it.
    struct ServiceLogin
    {
        // Whether the sign-in state holder shows the service signed in; empty: never.
        std::function<bool()> isSignedIn = {};
        // Whether a login of the service is kept locally even though the holder may not show
        // it signed in; empty: never.
        std::function<bool()> hasLinkedAccount = {};
        // Has the holder read the login of the streamer at `controlApiBase`; completes once the
        // read is over. Empty: nothing is reloaded.
        std::function<QCoro::Task<>(QString controlApiBase)> loadFromDevice = {};
    };

    struct Inputs
    {
        ServiceLogin tidal = {};
        ServiceLogin qobuz = {};
        ServiceLogin bugs = {};
        ServiceLogin appleMusic = {};
        ServiceLogin kugou = {};
        // The maker's account, which the video service signs in with: signed in only with an
        // access token.
        ServiceLogin orviaTube = {};
        // How far the start-up account sync has come; null: nothing is waited for.
        DeviceAccountSyncStatus *accountSync = nullptr;
        // The account-status toast's holder; null: no toast.
        ToastBloc *toasts = nullptr;
        // The connected streamer; without a control API base nothing is reloaded.
        std::function<DeviceConnection()> connection = {};
        // The reloads' bounds; must be given and outlive the guard.
        Clock *clock = nullptr;
    };

    explicit ServiceLoginGuard(Inputs inputs, QObject *parent = nullptr);
    ~ServiceLoginGuard() override;

    // Whether the source's holder shows it signed in; true for an unguarded tag.
    [[nodiscard]] bool isServiceAuthenticated(const QString &source) const;
    // As isServiceAuthenticated, but a streaming service with a linked account kept locally
    // counts as signed in too (the video service does not). Never waits: what the item sheet
    // offers is decided by it.
    [[nodiscard]] bool isServiceLoggedIn(const QString &source) const;

    // The guard itself: true when the caller may go on.
    QCoro::Task<bool> ensureServiceLoggedIn(QPointer<QObject> context, QString source);
    // True for an item without a guarded source of its own, else ensureServiceLoggedIn for it.
    QCoro::Task<bool> guardServiceItemAction(QPointer<QObject> context, ContentItem item);
    // The same for an item shown in the list of provider `providerSource`: an item without a
    // usable source of its own is guarded by its list's service.
    QCoro::Task<bool> guardServiceItemOrProvider(
        QPointer<QObject> context, ContentItem item, QString providerSource);
    // Has the source's holder read its login from the streamer and waits for it, at most 8 s;
    // never fails. Without a streamer, or for an unguarded tag, it returns at once.
    QCoro::Task<> refreshServiceAuthFromDevice(QString source);

private:
    Q_DISABLE_COPY_MOVE(ServiceLoginGuard)

    [[nodiscard]] const ServiceLogin *loginOf(const QString &tag) const;
    [[nodiscard]] std::optional<QString> controlApiBase() const;
    // Whether the account sync still runs: a run pending or an account being read.
    [[nodiscard]] bool isAccountSyncRunning() const;
    QCoro::Task<> waitForAccountSync();
    QCoro::Task<> reloadWithin(
        const ServiceLogin *login, QString base, std::chrono::milliseconds limit);
    void showAccountStatusToast(const QString &source) const;

    Inputs m_inputs;
    QPointer<DeviceAccountSyncStatus> m_accountSync;
};

} // namespace orvia
