#include "fake_clock.h"
#include "orvia_one/features/links/share_target_router.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {

QCoro::Task<std::optional<ContentItem>> nothingFound(ShareTarget)
{
    co_return std::nullopt;
}

} // namespace

class ShareTargetRouterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWhatTheTargetNames_data();
    void opensWhatTheTargetNames();
    void dropsLinksWhileTheDeviceErrorShows();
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
        {.deviceBlocksShare = [] { return false; },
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

void ShareTargetRouterTest::dropsLinksWhileTheDeviceErrorShows()
{
    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    QStringList shown;
    ShareTargetRouter share(*router,
        {.deviceBlocksShare = [] { return true; },
            .shareItem = nothingFound,
            .toast = [&shown](const QString &key) { shown.append(key); }});
    QCoro::waitFor(share.routeShareTarget({ShareService::Tidal, ShareKind::Album, u"7"_s}));
    clock.advance(1000);
    QCOMPARE(router->location(), u"/home"_s);
    QVERIFY(shown.isEmpty());
}

ORVIA_TEST(ShareTargetRouterTest)

} // namespace orvia::test

#include "share_target_router_test.moc"
