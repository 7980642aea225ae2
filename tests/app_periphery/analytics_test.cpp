#include "fake_clock.h"
#include "orvia_one/app_state/analytics/orvia_analytics.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace analytics_detail {

struct AnalyticsRig
{
    FakeClock clock;
    OrviaAnalytics tracker{{.clock = clock}};
    QStringList flushed;

    AnalyticsRig()
    {
        tracker.setSink([this](const OrviaScreenView &view) { flushed.append(view.name); });
        tracker.setReportingAllowed(true);
    }

    void go(const QString &path)
    {
        if (auto view = OrviaScreenView::fromPath(path))
            tracker.report(*view);
    }
};

} // namespace analytics_detail

using namespace analytics_detail;

class AnalyticsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsViewsFromPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("group");

        QTest::addRow("service album") << u"/services/tidal/album/123"_s << u"tidal/album_123"_s
                                       << u"album_123"_s << u"tidal"_s;
        QTest::addRow("one segment") << u"/home"_s << u"home"_s << u"home"_s << u"home"_s;
        QTest::addRow("services alone")
            << u"/services"_s << u"services"_s << u"services"_s << u"services"_s;
        QTest::addRow("unknown service") << u"/services/unknown/x"_s << u"services/unknown_x"_s
                                         << u"unknown_x"_s << u"services"_s;
        QTest::addRow("empty segments")
            << u"//music//albums/"_s << u"music/albums"_s << u"albums"_s << u"music"_s;
        QTest::addRow("a numeric id stays")
            << u"/qobuz/album/0060253780929"_s << u"qobuz/album_0060253780929"_s
            << u"album_0060253780929"_s << u"qobuz"_s;
        QTest::addRow("an address is left out")
            << u"/setting/device/192.168.0.12"_s << u"setting/device_redacted"_s
            << u"device_redacted"_s << u"setting"_s;
        QTest::addRow("an address with its port")
            << u"/connection/10.0.0.2:9283"_s << u"connection/redacted"_s << u"redacted"_s
            << u"connection"_s;
        QTest::addRow("an e-mail is left out")
            << u"/friends/someone@example.org"_s << u"friends/redacted"_s << u"redacted"_s
            << u"friends"_s;
        QTest::addRow("a web token is left out")
            << u"/link/eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl"_s << u"link/redacted"_s
            << u"redacted"_s << u"link"_s;
    }

    void readsViewsFromPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, section);
        QFETCH(QString, group);
        const std::optional<OrviaScreenView> view = OrviaScreenView::fromPath(path);
        QVERIFY(view);
        QCOMPARE(view->name, name);
        QCOMPARE(view->section, section);
        QCOMPARE(view->group, group);
    }

    void aRootPathIsNoView()
    {
        QCOMPARE(OrviaScreenView::fromPath(u"/"_s), std::nullopt);
        QCOMPARE(OrviaScreenView::fromPath(QString()), std::nullopt);
    }

    void mergesQuickNavigations_data()
    {
        QTest::addColumn<QStringList>("paths"); // 100 ms apart
        QTest::addColumn<QStringList>("flushedAtOnce");
        QTest::addColumn<QStringList>("flushedAfter");

        QTest::addRow("the specific view wins") << QStringList{u"/music"_s, u"/music/albums"_s}
                                                << QStringList{} << QStringList{u"music/albums"_s};
        QTest::addRow("also when it came first") << QStringList{u"/music/albums"_s, u"/music"_s}
                                                 << QStringList{} << QStringList{u"music/albums"_s};
        QTest::addRow("two specific views: the later") << QStringList{u"/music/albums"_s,
            u"/music/artists"_s} << QStringList{} << QStringList{u"music/artists"_s};
        QTest::addRow("another group flushes at once")
            << QStringList{u"/music/albums"_s, u"/home"_s} << QStringList{u"music/albums"_s}
            << QStringList{u"music/albums"_s, u"home"_s};
    }

    void mergesQuickNavigations()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, flushedAtOnce);
        QFETCH(QStringList, flushedAfter);
        AnalyticsRig rig;
        for (const QString &path : paths) {
            rig.go(path);
            rig.clock.advance(100);
        }
        QCOMPARE(rig.flushed, flushedAtOnce);
        // 400 ms after the last report, not before.
        rig.clock.advance(299);
        QCOMPARE(rig.flushed, flushedAtOnce);
        rig.clock.advance(1);
        QCOMPARE(rig.flushed, flushedAfter);
        QVERIFY(!rig.tracker.pending());
    }

    void theSameViewTwiceIsOneView()
    {
        AnalyticsRig rig;
        rig.go(u"/home"_s);
        rig.clock.advance(400);
        rig.go(u"/home"_s);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed, QStringList{u"home"_s});
        rig.go(u"/music"_s);
        rig.clock.advance(400);
        rig.go(u"/home"_s);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed, (QStringList{u"home"_s, u"music"_s, u"home"_s}));
    }

    // Off until the user agrees, and nowhere without a sink.
    void nothingLeavesWithoutAgreement()
    {
        AnalyticsRig rig;
        rig.tracker.setReportingAllowed(false);
        rig.go(u"/home"_s);
        rig.clock.advance(400);
        QVERIFY(rig.flushed.isEmpty());
        rig.tracker.setReportingAllowed(true);
        rig.tracker.setSink({});
        rig.go(u"/music"_s);
        rig.clock.advance(400);
        QVERIFY(rig.flushed.isEmpty());
    }

    void detachForgetsEverything()
    {
        AnalyticsRig rig;
        rig.go(u"/home"_s);
        rig.clock.advance(400);
        rig.go(u"/music"_s);
        rig.tracker.detach();
        rig.clock.advance(1'000);
        QCOMPARE(rig.flushed, QStringList{u"home"_s});
        // The last key went too: the same view counts again.
        rig.go(u"/home"_s);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed, (QStringList{u"home"_s, u"home"_s}));
    }

    void serviceTabsReportWhileVisible()
    {
        AnalyticsRig rig;
        TabIndexBloc tabs;
        ServiceScreenAnalytics screen(rig.tracker, u"tidal"_s);
        screen.attach(&tabs, {u"home"_s, u"explore"_s, u"my"_s});

        screen.onVisible(true);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed, QStringList{u"tidal/home"_s});

        tabs.blocToSelectTab(1);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed.last(), u"tidal/explore"_s);

        screen.onVisible(false);
        tabs.blocToSelectTab(2);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed.size(), 2);

        screen.onVisible(true);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed.last(), u"tidal/my"_s);

        tabs.blocToSelectTab(7);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed.size(), 3);

        screen.dispose();
        tabs.blocToSelectTab(0);
        rig.clock.advance(400);
        QCOMPARE(rig.flushed.size(), 3);
    }
};

ORVIA_TEST(AnalyticsTest)

} // namespace orvia::test

#include "analytics_test.moc"
