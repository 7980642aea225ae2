#include "core/busy_controller.h"
#include "fake_clock.h"
#include "log_rules.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/features/links/share_target_router.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<std::optional<ContentItem>> nothingFound(ShareTarget)
{
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ShareTargetRouterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWhatTheTargetNames_data();
    void opensWhatTheTargetNames();
    void dropsLinksWhileTheStreamerIsInError_data();
    void dropsLinksWhileTheStreamerIsInError();
    void aFailedLoadCountsAsNotFound_data();
    void aFailedLoadCountsAsNotFound();
    void cloudItemOpensOnHomeFromThePlayer();
};

void ShareTargetRouterTest::opensWhatTheTargetNames_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("location"); // where the router is afterwards
    QTest::addColumn<QString>("raw"); // the opened item's raw record
    QTest::addColumn<QStringList>("toasts");

    const auto s = [](ShareService v) { return int(v); };
    const auto k = [](ShareKind v) { return int(v); };
    QTest::addRow("tidal album: stub detail")
        << s(ShareService::Tidal) << k(ShareKind::Album) << u"/tidal/content_detail"_s
        << uR"({"id":"7","source":"TIDAL"})"_s << QStringList{};
    QTest::addRow("tidal playlist keeps its uuid")
        << s(ShareService::Tidal) << k(ShareKind::Playlist) << u"/tidal/content_detail"_s
        << uR"({"id":"7","source":"TIDAL","uuid":"7"})"_s << QStringList{};
    QTest::addRow("bugs playlist is a music pd")
        << s(ShareService::Bugs) << k(ShareKind::Playlist) << u"/bugs/content_detail"_s
        << uR"({"id":"7","source":"BUGS","es_album_id":"7","realType":"MUSIC_PD"})"_s
        << QStringList{};
    QTest::addRow("qobuz mix") << s(ShareService::Qobuz) << k(ShareKind::Mix)
                               << u"/qobuz/content_detail"_s
                               << uR"({"id":"7","source":"QOBUZ","type":"MIX"})"_s << QStringList{};
    QTest::addRow("cloud channel opens as a playlist")
        << s(ShareService::United) << k(ShareKind::Channel) << u"/home/content_detail"_s
        << uR"({"id":"7","isOrvia":true,"source":"UNITED"})"_s << QStringList{};
    QTest::addRow("cloud track: nothing") << s(ShareService::United) << k(ShareKind::Track)
                                          << u"/home"_s << QString() << QStringList{};
    QTest::addRow("tidal track not found: toast")
        << s(ShareService::Tidal) << k(ShareKind::Track) << u"/home"_s << QString()
        << QStringList{u"share_fetch_failed"_s};
}

void ShareTargetRouterTest::opensWhatTheTargetNames()
{
    QFETCH(int, service);
    QFETCH(int, kind);
    QFETCH(QString, location);
    QFETCH(QString, raw);
    QFETCH(QStringList, toasts);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    QStringList shown;
    ShareTargetRouter share(*router,
        {.deviceHealth = [] { return nullptr; },
            .shareItem = nothingFound,
            .toast = [&shown](const QString &key) { shown.append(key); }});
    QCoro::waitFor(share.routeShareTarget({ShareService(service), ShareKind(kind), u"7"_s}));
    clock.advance(1000);
    QCOMPARE(router->location(), location);
    QCOMPARE(shown, toasts);
    if (!raw.isEmpty()) {
        const QVariantMap extra = router->currentPage().state.extra.toMap();
        QCOMPARE(extra.value(u"source"_s).toString(),
            ShareTargetRouter::sourceKey(ShareService(service)));
        const ContentItem item = extra.value(u"item"_s).value<ContentItem>();
        QCOMPARE(QString::fromStdString(item.raw.dump()), raw);
    }
}

void ShareTargetRouterTest::dropsLinksWhileTheStreamerIsInError_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("location"); // where the router is afterwards
    QTest::addColumn<QString>("log"); // empty: no skip line

    QTest::addRow("offline")
        << int(DeviceHealthStatus::Offline) << u"/home"_s
        << u"[share] skip — device error overlay (status=offline kind=connectFail)"_s;
    QTest::addRow("asleep") << int(DeviceHealthStatus::Sleep) << u"/home"_s
                            << u"[share] skip — device error overlay (status=sleep kind=sleep)"_s;
    QTest::addRow("online") << int(DeviceHealthStatus::Online) << u"/tidal/content_detail"_s
                            << QString();
}

void ShareTargetRouterTest::dropsLinksWhileTheStreamerIsInError()
{
    QFETCH(int, status);
    QFETCH(QString, location);
    QFETCH(QString, log);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    QStringList shown;
    const DeviceHealthState health{.status = DeviceHealthStatus(status), .checked = true};
    ShareTargetRouter share(*router,
        {.deviceHealth = [&health] { return &health; },
            .shareItem = nothingFound,
            .toast = [&shown](const QString &key) { shown.append(key); }});
    const LogRules shareLines(u"orvia.share.debug=true"_s);
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, log.toUtf8().constData());
    QCoro::waitFor(share.routeShareTarget({ShareService::Tidal, ShareKind::Album, u"7"_s}));
    clock.advance(1000);
    QCOMPARE(router->location(), location);
    QVERIFY(shown.isEmpty());
}

void ShareTargetRouterTest::aFailedLoadCountsAsNotFound_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("toasts");

    QTest::addRow("album: stub detail")
        << int(ShareKind::Album) << u"/qobuz/content_detail"_s << QStringList{};
    QTest::addRow("track: toast") << int(ShareKind::Track) << u"/home"_s
                                  << QStringList{u"share_fetch_failed"_s};
}

void ShareTargetRouterTest::aFailedLoadCountsAsNotFound()
{
    QFETCH(int, kind);
    QFETCH(QString, location);
    QFETCH(QStringList, toasts);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    BusyController busy(clock);
    int busyWhileLoading = 0;
    QStringList shown;
    ShareTargetRouter share(*router,
        {.deviceHealth = [] { return nullptr; },
            .shareItem
            = [&busy, &busyWhileLoading](ShareTarget) -> QCoro::Task<std::optional<ContentItem>> {
                busyWhileLoading = busy.activeCount();
                throw std::runtime_error("service down");
            },
            .toast = [&shown](const QString &key) { shown.append(key); },
            .busy = &busy});
    const LogRules shareLines(u"orvia.share.debug=true"_s);
    QTest::ignoreMessage(QtDebugMsg, "[share] route hydrate failed: service down");
    QCoro::waitFor(share.routeShareTarget({ShareService::Qobuz, ShareKind(kind), u"7"_s}));
    clock.advance(1000);
    QCOMPARE(busyWhileLoading, 1);
    QCOMPARE(busy.activeCount(), 0);
    QCOMPARE(router->location(), location);
    QCOMPARE(shown, toasts);
}

void ShareTargetRouterTest::cloudItemOpensOnHomeFromThePlayer()
{
    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    router->go(u"/player"_s);
    QCOMPARE(router->location(), u"/player"_s);
    ShareTargetRouter share(*router, {.deviceHealth = {}, .shareItem = nothingFound, .toast = {}});
    QCoro::waitFor(share.routeShareTarget({ShareService::United, ShareKind::Playlist, u"7"_s}));
    for (int i = 0; i < 5; ++i) {
        clock.advance(100);
        QCoreApplication::processEvents();
    }
    QCOMPARE(router->location(), u"/home/content_detail"_s);
}

ORVIA_TEST(ShareTargetRouterTest)

} // namespace orvia::test

#include "share_target_router_test.moc"
