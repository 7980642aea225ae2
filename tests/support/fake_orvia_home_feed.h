#pragma once

// The app's side of the cloud feeds in the tests: the loads, the member, the streamer and the
// navigation, answered and recorded as the test sets them.

#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <QStringList>

#include <functional>

namespace orvia::test {

// Loads the test hands in (`primary` with the banner resolution, the others with the media
// types; each unset one is a feed without it, an unset primary answers no sections), a member
// `member` signed in while `signedInNow`, the streamer `device`, a switch while `switchRuns`,
// busy loads counted and run bare, the shell's branch `branch`, taps from no page with every
// item allowed, and the channel checks recorded and answered with `channelOk`.
class FakeOrviaHomeFeed final : public OrviaHomeSectionLoads,
                                public OrviaHomeFeedAccount,
                                public OrviaHomeFeedStreamer,
                                public OrviaHomeFeedNavigation
{
public:
    using Load = std::function<QCoro::Task<QList<ContentModule>>(QString mediaTypes)>;
    using BannerLoad
        = std::function<QCoro::Task<QList<ContentModule>>(QString mediaTypes, QString banner)>;

    QCoro::Task<QList<ContentModule>> primaryModules(QString mediaTypes, QString banner) override
    {
        return primary ? primary(std::move(mediaTypes), std::move(banner)) : none();
    }
    [[nodiscard]] bool hasSecondaryModules() const override { return bool(secondary); }
    QCoro::Task<QList<ContentModule>> secondaryModules(QString mediaTypes, QString banner) override
    {
        return secondary(std::move(mediaTypes), std::move(banner));
    }
    [[nodiscard]] bool hasRecentModules() const override { return bool(recent); }
    QCoro::Task<QList<ContentModule>> recentModules(QString mediaTypes) override
    {
        return recent(std::move(mediaTypes));
    }
    [[nodiscard]] bool hasMyPlaylistModules() const override { return bool(myPlaylists); }
    QCoro::Task<QList<ContentModule>> myPlaylistModules(QString mediaTypes) override
    {
        return myPlaylists(std::move(mediaTypes));
    }

    [[nodiscard]] QString memberId() const override { return member; }
    [[nodiscard]] bool signedIn() const override { return signedInNow; }
    QCoro::Task<bool> ensureSignedIn() override
    {
        return signInCheck ? signInCheck() : answer(signedInNow);
    }

    [[nodiscard]] QString deviceId() const override { return device; }
    [[nodiscard]] bool switching() const override { return switchRuns; }
    QCoro::Task<> runDeviceRefresh(std::function<QCoro::Task<>()> load) override
    {
        ++deviceRefreshes;
        return load();
    }
    QCoro::Task<> runFirstLoad(std::function<QCoro::Task<>()> load) override
    {
        ++firstLoads;
        return load();
    }

    [[nodiscard]] int currentBranch() const override { return branch; }
    [[nodiscard]] NavigationContext context() const override { return {}; }
    QCoro::Task<bool> allowItem(ContentItem) override { return answer(true); }
    QCoro::Task<bool> channelAvailable(QString channelId) override
    {
        checkedChannels.append(channelId);
        return answer(channelOk);
    }

    BannerLoad primary;
    BannerLoad secondary;
    Load recent;
    Load myPlaylists;
    QString member;
    bool signedInNow = true;
    // The sign-in check before a load, answered by the test; unset: `signedInNow` at once.
    std::function<QCoro::Task<bool>()> signInCheck;
    QString device;
    bool switchRuns = false;
    int deviceRefreshes = 0;
    int firstLoads = 0;
    int branch = -1;
    QStringList checkedChannels;
    bool channelOk = true;

private:
    static QCoro::Task<bool> answer(bool value) { co_return value; }
    static QCoro::Task<QList<ContentModule>> none() { co_return {}; }
};

} // namespace orvia::test
