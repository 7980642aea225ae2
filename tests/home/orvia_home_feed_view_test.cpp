#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/util/tab_index_bloc.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_rules.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_view.h"
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "home_rig.h"
#include "service_feed/feed_test_support.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(orvia::OrviaHomeTapKind)

namespace orvia::test::home {

namespace orvia_home_feed_view_test_detail {

using Rows = QList<ContentModule>;

QCoro::Task<QList<QVariantMap>> genresOf(Completer<QList<QVariantMap>> answer)
{
    QCoro::Task<QList<QVariantMap>> waiting = answer.future();
    co_return co_await std::move(waiting);
}

// The home feed view over loads that record what they were asked (answered at once with one
// recent album section), the home's filter with choices the test hands over, the fake clock.
struct ViewRig
{
    ViewRig()
    {
        filter = std::make_unique<GenreFilterBloc>(GenreFilterBloc::Inputs{
            .loadGenres = [this] { return genresOf(genres); },
            .filterKey = u"orviaHome"_s,
            .preferences = &preferences.prefs(),
            .events = &events});
        filter->add(GenreFilterLoadRequested{});
        view = std::make_unique<OrviaHomeFeedView>(OrviaHomeFeedView::Inputs{
            .bloc = {.fetchModules =
                         [this](QString types, QString banner) {
                             asked.append(types + u'|' + banner);
                             return answer();
                         },
                .clock = &clock,
                .events = &events,
                .switching = [] { return false; }},
            .filter = filter.get(),
            .events = &events,
            .runBusy =
                [this](std::function<QCoro::Task<>()> load) {
                    ++busyLoads;
                    return load();
                }});
        QObject::connect(filter.get(), &BlocBase::stateChanged, view.get(), [this] { view->filterChanged(); });
    }
    ~ViewRig()
    {
        view.reset();
        filter->close();
        clock.settle();
    }

    QCoro::Task<Rows> answer()
    {
        co_return Rows{feed_support::row(u"sec_recent_album"_s, 2)};
    }
    void chooseGenres()
    {
        genres.complete({{{u"id"_s, u"MUSIC"_s}, {u"name"_s, u"Music"_s}}, {{u"id"_s, u"TIDAL"_s}, {u"name"_s, u"Tidal"_s}}});
        clock.settle();
    }

    FakeClock clock;
    EventController events;
    TempPreferences preferences;
    Completer<QList<QVariantMap>> genres;
    std::unique_ptr<GenreFilterBloc> filter;
    std::unique_ptr<OrviaHomeFeedView> view;
    QStringList asked;
    int busyLoads = 0;
};

} // namespace orvia_home_feed_view_test_detail

using namespace orvia_home_feed_view_test_detail;

// The home feed tab's decisions and how its view loads.
class OrviaHomeFeedViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMemberPlaylistViewAllDropsItsMediaTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::addRow("media types before the sort") << u"home_my_playlist,TIDAL,QOBUZ:recent"_s << u"home_my_playlist:recent"_s;
        QTest::addRow("no colon") << u"home_my_playlistTIDAL"_s << u"home_my_playlist"_s;
        QTest::addRow("plain") << u"home_my_playlist"_s << u"home_my_playlist"_s;
        QTest::addRow("another list") << u"recent_album:MUSIC"_s << u"recent_album:MUSIC"_s;
    }
    void aMemberPlaylistViewAllDropsItsMediaTypes()
    {
        QFETCH(QString, path);
        QTEST(orviaHomeViewAllPath(path), "result");
    }

    void aTapLeadsWhereItsItemBelongs_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("known");
        QTest::addColumn<OrviaHomeTapKind>("kind");
        QTest::addColumn<QString>("value");
        const auto item = [](ContentItemKind kind, const QString &id, Json raw = Json::object()) {
            return ContentItem{.kind = kind, .id = id, .raw = std::move(raw)};
        };
        QTest::addRow("all-time history") << item(ContentItemKind::unknown, u"history:most"_s) << QString() << false
                                          << OrviaHomeTapKind::history << QString();
        QTest::addRow("a month of history") << item(ContentItemKind::unknown, u"history:2025-04"_s) << QString() << false
                                            << OrviaHomeTapKind::history << u"2025-04"_s;
        QTest::addRow("a video service artist with its channel")
            << item(ContentItemKind::artist, u"a1"_s, Json{{"channelId", "UC9"}}) << u"ZIRUZIRUZ"_s << true
            << OrviaHomeTapKind::tubeChannel << u"UC9"_s;
        QTest::addRow("a video artist without a channel id") << item(ContentItemKind::artist, u"a2"_s) << u"YOUTUBE"_s
                                                             << true << OrviaHomeTapKind::tubeChannel << u"a2"_s;
        QTest::addRow("a Tidal playlist") << item(ContentItemKind::playlist, u"p1"_s, Json{{"type", "TIDAL"}})
                                          << u"TIDAL"_s << true << OrviaHomeTapKind::serviceDetail << u"TIDAL"_s;
        QTest::addRow("a music playlist is the cloud's")
            << item(ContentItemKind::playlist, u"p2"_s, Json{{"type", "MUSIC"}}) << u"TIDAL"_s << true
            << OrviaHomeTapKind::orviaDetail << u"ORVIA"_s;
        QTest::addRow("a synced Tidal playlist is the cloud's")
            << item(ContentItemKind::playlist, u"p3"_s, Json{{"type", "TIDAL"}, {"isOrvia", true}}) << u"TIDAL"_s
            << true << OrviaHomeTapKind::orviaDetail << u"ORVIA"_s;
        QTest::addRow("an album of an unknown source") << item(ContentItemKind::album, u"b1"_s) << u"NOPE"_s << false
                                                       << OrviaHomeTapKind::nothing << QString();
        QTest::addRow("a track plays") << item(ContentItemKind::track, u"t1"_s) << u"TIDAL"_s << true
                                       << OrviaHomeTapKind::play << QString();
    }
    void aTapLeadsWhereItsItemBelongs()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, source);
        QFETCH(bool, known);
        QFETCH(OrviaHomeTapKind, kind);
        QFETCH(QString, value);
        const OrviaHomeTap tap = orviaHomeTapRoute(item, source, known);
        QCOMPARE(tap.kind, kind);
        QCOMPARE(tap.value, value);
    }

    void theEnabledMenuPlacesTheEntryBeforeSettings_data()
    {
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QByteArray>("entry");
        QTest::addRow("enabled entries below and above settings")
            << R"([{"menu":"A","status":1,"order":3},{"menu":"B","status":1,"order":7},{"menu":"C","status":1,"order":12},
                  {"menu":"SETTING","status":1,"order":10},{"menu":"DOVARUDE_VOZEZAV","status":0,"order":20,"x":"kept"}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":8.5,"x":"kept"})"_ba;
        QTest::addRow("none enabled below settings")
            << R"([{"menu":"A","status":0,"order":3},{"menu":"SETTING","status":1,"order":"10"},{"menu":"DOVARUDE_VOZEZAV","status":"0","order":2}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":9.5})"_ba;
        QTest::addRow("no settings entry: its own order as a number")
            << R"([{"menu":"A","status":1,"order":3},{"menu":"DOVARUDE_VOZEZAV","status":0,"order":"4"}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":4.0})"_ba;
        QTest::addRow("already enabled: unchanged")
            << R"([{"menu":"SETTING","status":1,"order":10},{"menu":"DOVARUDE_VOZEZAV","status":1,"order":30}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":30})"_ba;
    }
    void theEnabledMenuPlacesTheEntryBeforeSettings()
    {
        QFETCH(QByteArray, menu);
        QFETCH(QByteArray, entry);
        const QList<DeviceMenuItem> items = DeviceMenuItem::listFromJson(Json::parse(menu.toStdString()));
        const QList<DeviceMenuItem> enabled = rerovoveEnabledMenu(items);
        QCOMPARE(enabled.size(), items.size());
        QCOMPARE(QString::fromStdString(enabled.last().json.dump()), QString::fromStdString(Json::parse(entry.toStdString()).dump()));
        for (qsizetype i = 0; i + 1 < items.size(); ++i)
            QCOMPARE(enabled.at(i), items.at(i));
    }

    // No load before the filter's choices; their arrival starts the first one, under the busy
    // indicator since nothing is cached.
    void theFirstLoadWaitsForTheFilterChoices()
    {
        ViewRig rig;
        rig.view->start();
        rig.clock.settle();
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(!rig.view->initialFetchStarted());
        rig.chooseGenres();
        QCOMPARE(rig.asked, QStringList{u"|MOBILE"_s});
        QCOMPARE(rig.busyLoads, 1);
        QCOMPARE(rig.view->modules()->count(), 1);
        QVERIFY(!rig.view->skeleton());
    }

    void aResizeAcross900ReloadsWithTheOtherResolution()
    {
        ViewRig rig;
        rig.view->setWindowWidth(800);
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        QCOMPARE(rig.asked, QStringList{u"|MOBILE"_s});
        rig.view->setWindowWidth(880);
        rig.clock.settle();
        QCOMPARE(rig.asked.size(), 1);
        rig.view->setWindowWidth(901);
        rig.clock.settle();
        QCOMPARE(rig.asked, (QStringList{u"|MOBILE"_s, u"|PC"_s}));
    }

    // Back on the tab with a loaded feed only the recent sections are asked for.
    void aReturnToTheTabAsksForTheRecentSectionsOnly()
    {
        ViewRig rig;
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        int recent = 0;
        const EventSubscription counting
            = rig.events.subscribe<RecentModulesFetchedEvent>([&](const RecentModulesFetchedEvent &) { ++recent; });
        rig.view->onFeedTabRefresh();
        rig.clock.settle();
        QCOMPARE(recent, 1);
        QCOMPARE(rig.asked.size(), 1);
    }

    // A refresh request reloads and is answered.
    void aRefreshRequestReloadsAndIsAnswered()
    {
        ViewRig rig;
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        const Completer<> done;
        rig.events.publish(OrviaHomeRefreshRequestedEvent{.completer = done});
        rig.clock.settle();
        QVERIFY(done.isCompleted());
        QCOMPARE(rig.asked.size(), 2);
    }

    // The received requests: 12 shown of 30; signing out hides them.
    void theRequestsListTwelveAndHideOnSignOut()
    {
        HomeRig rig;
        for (int i = 0; i < 30; ++i)
            rig.cloud().friendList(u"receive"_s).push_back(memberRecord(100 + i, "Member"));
        bool signedIn = true;
        TabIndexBloc auth;
        OrviaHomeFriendRequests requests({.friends = &rig.social.friends,
            .signedIn = [&] { return signedIn; },
            .authChanges = &auth,
            .events = &rig.events});
        QVERIFY(!requests.shown());
        requests.reload();
        QVERIFY(rig.waitUntil([&] { return requests.shown(); }));
        QCOMPARE(requests.members()->count(), 12);

        signedIn = false;
        auth.blocToSelectTab(1);
        QVERIFY(rig.waitUntil([&] { return !requests.shown(); }));
        QCOMPARE(requests.members()->count(), 0);
    }
};

} // namespace orvia::test::home

using orvia::test::home::OrviaHomeFeedViewTest;
ORVIA_TEST(OrviaHomeFeedViewTest)

#include "orvia_home_feed_view_test.moc"
