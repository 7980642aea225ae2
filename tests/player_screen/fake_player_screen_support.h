#pragma once

// The app's side of the player screens in the tests: what a screen and its tab ask, answered
// as the test sets it.

#include "models/content_item.h"
#include "orvia_one/features/now_playing/bloc/player_screen_support.h"
#include "orvia_one/shared/player/player_queue_panes.h"

#include <QStringList>

#include <functional>

namespace orvia::test {

// Queue panes from `makePanes` (none when unset), the background-refresh answer and the device
// error cover as the test sets them, the amplifier reloads and Kugou reports counted, the
// detail pages asked for recorded ("TIDAL artist 7"), and no library names, content sources or
// item sheet.
class FakePlayerScreenSupport final : public PlayerScreenSupport, public PlayingTabSupport
{
public:
    [[nodiscard]] std::unique_ptr<PlayerQueuePanes> makeQueuePanes() override
    {
        return makePanes ? makePanes() : nullptr;
    }
    QCoro::Task<bool> shouldSkipBackgroundRefresh() override
    {
        return answer(skipBackgroundRefresh);
    }
    [[nodiscard]] bool deviceErrorCovers() const override { return deviceErrorShown; }

    [[nodiscard]] DeviceConnection connection() const override
    {
        return device ? *device : DeviceConnection();
    }
    QCoro::Task<QHash<QString, QString>> libraryArtistNames(QStringList) override
    {
        return noNames();
    }
    void reloadAmp() override { ++ampReloads; }
    void reportKugouPlayInfo() override { ++kugouPlayInfoReports; }
    [[nodiscard]] ContentRepository *contentRepositoryFor(const QString &) override
    {
        return nullptr;
    }
    void openDetail(const ContentDetailRouteArgs &args) override
    {
        opened.append(QStringLiteral("%1 %2 %3")
                          .arg(args.source, contentItemKindName(args.item.kind), args.item.id));
    }
    [[nodiscard]] ContentMoreSheet *moreSheet() const override { return nullptr; }

    std::function<std::unique_ptr<PlayerQueuePanes>()> makePanes;
    // The streamer the tabs read; null: none connected.
    const DeviceConnection *device = nullptr;
    bool skipBackgroundRefresh = false;
    bool deviceErrorShown = false;
    int ampReloads = 0;
    int kugouPlayInfoReports = 0;
    QStringList opened;

private:
    static QCoro::Task<bool> answer(bool value) { co_return value; }
    static QCoro::Task<QHash<QString, QString>> noNames() { co_return {}; }
};

} // namespace orvia::test
