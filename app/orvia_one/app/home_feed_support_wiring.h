#pragma once

// The app's side of the cloud feeds: the home feed's, the music home's cloud rows and the music
// tab's own collection.

#include "core/device_connection.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace orvia {

class AuthBloc;
class BusyController;
class Clock;
class ConnectionBloc;
class ContentArtistImageFill;
class DeviceAccountSyncStatus;
class DeviceRefreshRunner;
class MusicMyRows;
class OrviaHomeSource;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;
class TubeSource;

// Answers a home view's feed from the root's objects: the cloud home source's module sets with
// the artist pictures its sources find, the account (waiting for the streamer's account as the
// app does), the connected streamer and the busy indicator, the shell's branch, the sign-in
// guard and the video service's channel check. Made for each home view, which keeps it.
class AppOrviaHomeFeed final : public OrviaHomeSectionLoads,
                               public OrviaHomeFeedAccount,
                               public OrviaHomeFeedStreamer,
                               public OrviaHomeFeedNavigation
{
public:
    // Every pointer but the router's and the toasts' must outlive this object.
    struct Inputs
    {
        OrviaHomeSource *cloud = nullptr;
        const ContentArtistImageFill *fill = nullptr;
        AuthBloc *auth = nullptr;
        std::function<DeviceConnection()> connection;
        // May be null.
        DeviceAccountSyncStatus *sync = nullptr;
        Clock *clock = nullptr;
        std::shared_ptr<DeviceRefreshRunner> refresh;
        TubeSource *tube = nullptr;
        BusyController *busy = nullptr;
        QPointer<ToastBloc> toasts;
        QPointer<PlayerAwareGoRouter> router;
        // The sign-in guard of a streaming-service item; empty: every item passes.
        std::function<QCoro::Task<bool>(ContentItem)> guard;
    };

    explicit AppOrviaHomeFeed(Inputs inputs);
    ~AppOrviaHomeFeed() override;
    AppOrviaHomeFeed(const AppOrviaHomeFeed &) = delete;
    AppOrviaHomeFeed &operator=(const AppOrviaHomeFeed &) = delete;

    QCoro::Task<QList<ContentModule>> primaryModules(
        QString mediaTypes, QString bannerResolution) override;
    [[nodiscard]] bool hasSecondaryModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> secondaryModules(
        QString mediaTypes, QString bannerResolution) override;
    [[nodiscard]] bool hasRecentModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> recentModules(QString mediaTypes) override;
    [[nodiscard]] bool hasMyPlaylistModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> myPlaylistModules(QString mediaTypes) override;
    [[nodiscard]] bool fillsArtistImages() const override { return true; }
    QCoro::Task<QList<ContentModule>> fillArtistImages(QList<ContentModule> modules) override;

    [[nodiscard]] QString memberId() const override;
    [[nodiscard]] bool signedIn() const override;
    QCoro::Task<bool> ensureSignedIn() override;

    [[nodiscard]] QString deviceId() const override;
    QCoro::Task<> runDeviceRefresh(std::function<QCoro::Task<>()> load) override;
    QCoro::Task<> runFirstLoad(std::function<QCoro::Task<>()> load) override;

    [[nodiscard]] int currentBranch() const override;
    [[nodiscard]] NavigationContext context() const override;
    QCoro::Task<bool> allowItem(ContentItem item) override;
    QCoro::Task<bool> channelAvailable(QString channelId) override;

private:
    Inputs m_in;
};

// Answers the music home's cloud rows from the root's objects: the cloud home source's music
// sets, the account as the app holds it (no wait), the streamer as the connection holder has it
// loaded, the busy indicator, the sign-in guard and the music branch's router. Made once with
// the music home, which keeps it for as long as the rows.
class AppMusicHomeCloudFeed final : public OrviaHomeSectionLoads,
                                    public OrviaHomeFeedAccount,
                                    public OrviaHomeFeedStreamer,
                                    public OrviaHomeFeedNavigation
{
public:
    // Every pointer but the guard's and the router's must outlive this object.
    struct Inputs
    {
        OrviaHomeSource *cloud = nullptr;
        AuthBloc *auth = nullptr;
        QPointer<ConnectionBloc> connection;
        std::shared_ptr<DeviceRefreshRunner> refresh;
        QPointer<PlayerAwareGoRouter> router;
        QPointer<ServiceLoginGuard> guard;
    };

    explicit AppMusicHomeCloudFeed(Inputs inputs);
    ~AppMusicHomeCloudFeed() override;
    AppMusicHomeCloudFeed(const AppMusicHomeCloudFeed &) = delete;
    AppMusicHomeCloudFeed &operator=(const AppMusicHomeCloudFeed &) = delete;

    QCoro::Task<QList<ContentModule>> primaryModules(
        QString mediaTypes, QString bannerResolution) override;
    [[nodiscard]] bool hasSecondaryModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> secondaryModules(
        QString mediaTypes, QString bannerResolution) override;
    [[nodiscard]] bool hasRecentModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> recentModules(QString mediaTypes) override;
    [[nodiscard]] bool hasMyPlaylistModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> myPlaylistModules(QString mediaTypes) override;

    // No member id: the rows' cache key names nobody.
    [[nodiscard]] QString memberId() const override { return {}; }
    [[nodiscard]] bool signedIn() const override;
    QCoro::Task<bool> ensureSignedIn() override;

    [[nodiscard]] QString deviceId() const override;
    QCoro::Task<> runDeviceRefresh(std::function<QCoro::Task<>()> load) override;

    [[nodiscard]] int currentBranch() const override;
    [[nodiscard]] NavigationContext context() const override;
    QCoro::Task<bool> allowItem(ContentItem item) override;

private:
    Inputs m_in;
};

// Answers the my tab's rows' holder from the root's objects: the streamer library's own rows
// (whatever media types it is asked for) and the same rows after a collection change, the
// account as the app holds it, the connected streamer, the sign-in guard and the router.
class AppMusicMyTabFeed final : public OrviaHomeSectionLoads,
                                public OrviaHomeFeedAccount,
                                public OrviaHomeFeedStreamer,
                                public OrviaHomeFeedNavigation
{
public:
    // The source and the account must outlive this object.
    struct Inputs
    {
        MusicMyRows *my = nullptr;
        AuthBloc *auth = nullptr;
        std::function<DeviceConnection()> connection;
        QPointer<PlayerAwareGoRouter> router;
        QPointer<ServiceLoginGuard> guard;
    };

    explicit AppMusicMyTabFeed(Inputs inputs);
    ~AppMusicMyTabFeed() override;
    AppMusicMyTabFeed(const AppMusicMyTabFeed &) = delete;
    AppMusicMyTabFeed &operator=(const AppMusicMyTabFeed &) = delete;

    QCoro::Task<QList<ContentModule>> primaryModules(
        QString mediaTypes, QString bannerResolution) override;
    [[nodiscard]] bool hasMyPlaylistModules() const override { return true; }
    QCoro::Task<QList<ContentModule>> myPlaylistModules(QString mediaTypes) override;

    [[nodiscard]] QString memberId() const override;
    [[nodiscard]] bool signedIn() const override;
    // The tab drops its rows' holder on a sign-out, so the holder's loads wait for nothing.
    QCoro::Task<bool> ensureSignedIn() override;

    // A reload after another streamer runs bare: the tab shows no busy indicator for it.
    [[nodiscard]] QString deviceId() const override;

    [[nodiscard]] int currentBranch() const override;
    [[nodiscard]] NavigationContext context() const override;
    QCoro::Task<bool> allowItem(ContentItem item) override;

private:
    Inputs m_in;
};

} // namespace orvia
