#pragma once

// What the feeds of the member's cloud sections (the home feed, the music home's cloud rows,
// the music tab's own collection) ask of the app around them: the sections they load, the
// member they load for, the streamer and its busy indicator, and where their taps lead. The
// composition root implements all four.

#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace orvia {

class AuthBloc;
class Clock;
class DeviceAccountSyncStatus;

// The sections of the member's cloud: the primary ones, and where the feed has them, the
// secondary ones loaded beside them, the recent ones, the member's playlists alone and the
// artist pictures the sources find. Media types are comma-joined keys ("MUSIC", "TIDAL,QOBUZ");
// empty: all. Each load gives nothing without a signed-in member. The defaults are a feed
// without the call: it loads in one step, follows no recent sections, reloads no playlists on
// their own and fills no pictures.
class OrviaHomeSectionLoads
{
public:
    virtual ~OrviaHomeSectionLoads() = default;

    // `bannerResolution` is "PC" or "MOBILE".
    virtual QCoro::Task<QList<ContentModule>> primaryModules(
        QString mediaTypes, QString bannerResolution)
        = 0;
    [[nodiscard]] virtual bool hasSecondaryModules() const { return false; }
    virtual QCoro::Task<QList<ContentModule>> secondaryModules(
        QString mediaTypes, QString bannerResolution);
    // Reloaded on RecentModulesFetchedEvent.
    [[nodiscard]] virtual bool hasRecentModules() const { return false; }
    virtual QCoro::Task<QList<ContentModule>> recentModules(QString mediaTypes);
    // The member's own rows, reloaded alone when the member's playlists change (the home
    // feeds: the playlists; the music tab's own collection: all its rows).
    [[nodiscard]] virtual bool hasMyPlaylistModules() const { return false; }
    virtual QCoro::Task<QList<ContentModule>> myPlaylistModules(QString mediaTypes);
    // The sections with the artist pictures their sources found.
    [[nodiscard]] virtual bool fillsArtistImages() const { return false; }
    virtual QCoro::Task<QList<ContentModule>> fillArtistImages(QList<ContentModule> modules);

protected:
    OrviaHomeSectionLoads() = default;
};

// The member a feed loads for.
class OrviaHomeFeedAccount
{
public:
    virtual ~OrviaHomeFeedAccount() = default;

    // The signed-in member's id, part of the cache key; empty: nobody.
    [[nodiscard]] virtual QString memberId() const = 0;
    // Whether a member is signed in now.
    [[nodiscard]] virtual bool signedIn() const = 0;
    // Whether a member is signed in, after waiting for the streamer's account where the app
    // waits for it; asked before each load.
    virtual QCoro::Task<bool> ensureSignedIn() = 0;

protected:
    OrviaHomeFeedAccount() = default;
};

// The stock sign-in check of a home feed's account (OrviaHomeFeedAccount::ensureSignedIn): waits
// for the streamer's account where the app reads it (at most 8 s), then a member token; without
// one, and unless signed out, asks the account holder to read the member from the streamer at
// `controlBase` and waits at most 12 s.
[[nodiscard]] QCoro::Task<bool> ensureOrviaSignIn(
    AuthBloc *auth, DeviceAccountSyncStatus *sync, QString controlBase, Clock *clock);

// The streamer a feed loads on, and the busy indicator over its loads.
class OrviaHomeFeedStreamer
{
public:
    virtual ~OrviaHomeFeedStreamer() = default;

    // The current streamer's device id, read at every use; empty: none.
    [[nodiscard]] virtual QString deviceId() const = 0;
    // Whether a streamer switch runs now; the default is DeviceSwitchQuietGate::isRaised.
    [[nodiscard]] virtual bool switching() const;
    // Runs a load after another streamer under the busy indicator; the default runs it bare.
    virtual QCoro::Task<> runDeviceRefresh(std::function<QCoro::Task<>()> load);
    // Runs a feed's first load under the busy indicator; the default runs it bare.
    virtual QCoro::Task<> runFirstLoad(std::function<QCoro::Task<>()> load);

protected:
    OrviaHomeFeedStreamer() = default;
};

// Where a feed sits and where its taps lead: the shell's shown branch, the page a tap opens
// from, the sign-in guard of a streaming-service item and the video channel check.
class OrviaHomeFeedNavigation
{
public:
    virtual ~OrviaHomeFeedNavigation() = default;

    // The shell's shown branch.
    [[nodiscard]] virtual int currentBranch() const = 0;
    [[nodiscard]] virtual NavigationContext context() const = 0;
    // Whether `item` may open or play: its service's sign-in, asked for where needed.
    virtual QCoro::Task<bool> allowItem(ContentItem item) = 0;
    // Whether a video channel can be shown (the user told why not); the default: every one.
    virtual QCoro::Task<bool> channelAvailable(QString channelId);

protected:
    OrviaHomeFeedNavigation() = default;
};

} // namespace orvia
