#include "fake_feed_tab.h"
#include "feed_screen_support.h"
#include "feed_test_support.h"
#include "qml_screen_fixture.h"
#include "qobuz/qobuz_source_rig.h"
#include "real_time_wait.h"
#include "switched_sign_in.h"
#include "test_registry.h"

#include "models/list_view_store.h"
#include "orvia_one/features/service_feed/bloc/feed_prefetcher.h"
#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_view.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QSignalSpy>

#include <QTest>
#include <algorithm>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

const QString Api = u"/api.json/0.2"_s;

// The Qobuz genres as the filter's loader hands them over.
QList<QVariantMap> genres()
{
    return {{{u"id"_s, u"10"_s}, {u"name"_s, u"Jazz"_s}},
        {{u"id"_s, u"64"_s}, {u"name"_s, u"Rock"_s}},
        {{u"id"_s, u"80"_s}, {u"name"_s, u"Classical"_s}}};
}

// The genre ids each featured-albums request of the fake Qobuz carried, in order.
QStringList genreIdsAsked(const QobuzSourceRig &s)
{
    QStringList asked;
    for (const TestHttpRequest &request : s.r.qobuz.requestsTo(u"/album/getFeatured"_s))
        asked.append(request.query.queryItemValue(u"genre_ids"_s, QUrl::FullyDecoded));
    return asked;
}

// Every tab's loads done, so nothing is asked of the fake Qobuz after the test.
bool allSettled(std::initializer_list<const ServiceFeedView *> views)
{
    return waitForFake([&views] {
        return std::all_of(views.begin(), views.end(), [](const ServiceFeedView *view) {
            return view->bloc()->isLoaded() && !view->bloc()->isRefreshing();
        });
    });
}

struct GenreRig;

// A tab's genre loads from the Qobuz source, and its saved selection from the app's store.
class GenreFeedSource final : public ServiceFeedSource
{
public:
    GenreFeedSource(GenreRig *rig, QobuzFeedKind kind) : m_rig(rig), m_kind(kind) { }

    Rows genreFeed(QString genreIds) override;
    [[nodiscard]] QString savedGenreIds() const override;

private:
    GenreRig *m_rig;
    QobuzFeedKind m_kind;
};

// The Qobuz home and explore tabs over the Qobuz source and the fake Qobuz, under the screen's
// one genre filter, whose choices arrive when the test says.
struct GenreRig
{
    GenreRig()
        : filter(QobuzFeedGenreFilter::Inputs{.loadGenres = [this] { return choices.future(); },
            .preferences = &*screens.prefs,
            .events = nullptr,
            .cache = nullptr,
            .signIn = &qobuzSignIn,
            .signedOut = [this] { return !qobuzSignIn.isSignedIn(); }})
        , prefetcher([this](QobuzFeedKind kind) { return s.source.feed(kind, savedGenres(kind)); },
              qobuzFeedPrefetcherPolicy())
    {
        Json albums = Json::array();
        for (int i = 1; i <= 6; ++i)
            albums.push_back(
                Json{{"id", "a" + std::to_string(i)}, {"title", "Album " + std::to_string(i)},
                    {"artist", Json{{"name", "Artist " + std::to_string(i)}}}});
        s.r.qobuz.answerJson(
            "GET", Api + u"/album/getFeatured"_s, 200, Json{{"albums", Json{{"items", albums}}}});
        s.r.qobuz.answerJson("GET", Api + u"/playlist/getFeatured"_s, 200,
            qzJson("{'playlists': {'items': [{'id': 7, 'name': 'Picks'}]}}"));
        s.r.qobuz.answerJson("GET", Api + u"/dynamic-tracks/list"_s, 200, qzJson("{'items': []}"));
        s.r.qobuz.answerJson("GET", Api + u"/playlist/getTags"_s, 200, qzJson("{'tags': []}"));
    }

    // What the app keeps as the member's Qobuz genre selection, for the tabs that use it.
    QString savedGenres(QobuzFeedKind kind)
    {
        if (kind != QobuzFeedKind::home && kind != QobuzFeedKind::explore)
            return {};
        return ListViewStore(*screens.prefs).genreFilterSelection(u"qobuz"_s).value_or(QString());
    }

    std::unique_ptr<ServiceFeedView> makeView(QobuzFeedKind kind, int tabIndex)
    {
        signedInTab.deviceId = std::nullopt;
        ServiceFeedPort port{
            .prefetch = std::make_unique<PrefetchedFeedTab<QobuzFeedKind>>(prefetcher, kind),
            .source = std::make_unique<GenreFeedSource>(this, kind),
            .access = std::make_unique<feed_support::FakeServiceFeedAccess>(&signedInTab)};
        auto view = std::make_unique<ServiceFeedView>(
            ServiceFeedView::Inputs{.service = FeedService::qobuz,
                .kind = int(kind),
                .tabIndex = tabIndex,
                .branchIndex = 4,
                .services = {.qobuzGenres = &filter}},
            std::make_unique<ServiceFeedBloc>(ServiceFeedProfile::qobuz(kind), std::move(port)));
        view->setTabController(&tabs);
        return view;
    }

    // The tab's first load, finished.
    bool loadFirst(ServiceFeedView &view)
    {
        view.bloc()->add(
            ServiceFeedFetchEvent{.silent = true, .genreIds = savedGenres(QobuzFeedKind::home)});
        return waitForFake(
            [&view] { return view.bloc()->isLoaded() && !view.bloc()->isRefreshing(); });
    }

    QobuzSourceRig s;
    feed_support::SectionServicesRig screens;
    feed_support::SwitchedSignIn qobuzSignIn;
    Completer<QList<QVariantMap>> choices;
    QobuzFeedGenreFilter filter;
    QobuzFeedPrefetcher prefetcher;
    FeedTabController tabs;
    // Signed in, with no streamer.
    feed_support::FeedTabScript signedInTab;
};

GenreFeedSource::Rows GenreFeedSource::genreFeed(QString genreIds)
{
    return m_rig->s.source.feed(m_kind, std::move(genreIds));
}

QString GenreFeedSource::savedGenreIds() const
{
    return m_rig->savedGenres(m_kind);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The genre filter over the Qobuz home and explore tabs: a choice reloads them with the
// genre's rows, the choice outlives a switch between the tabs, and a saved choice restored as
// the choices arrive reloads once.
class QobuzFeedGenreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aGenreChoiceReloadsTheTabsWithTheGenresRows()
    {
        GenreRig rig;
        QVERIFY(rig.s.r.started);
        std::unique_ptr<ServiceFeedView> home = rig.makeView(QobuzFeedKind::home, 0);
        std::unique_ptr<ServiceFeedView> explore = rig.makeView(QobuzFeedKind::explore, 1);
        QVERIFY(home->genreFilter());
        QCOMPARE(explore->genreFilter(), home->genreFilter());
        QVERIFY(rig.loadFirst(*home));
        QCOMPARE(genreIdsAsked(rig.s).value(0), QString());
        rig.choices.complete(genres());
        feed_support::settle();
        // Nothing was chosen before: the arriving choices reload nothing.
        const qsizetype beforeChoice = genreIdsAsked(rig.s).size();
        QVERIFY(home->genreFilter()->hasGenres());
        QCOMPARE(genreIdsAsked(rig.s).size(), beforeChoice);

        home->genreFilter()->add(GenreFilterApplied{{u"10"_s, u"64"_s}});
        QVERIFY(waitForFake([&] {
            return genreIdsAsked(rig.s).contains(u"10,64"_s) && home->bloc()->isLoaded()
                && !home->bloc()->isRefreshing() && !explore->bloc()->isLoading();
        }));
        QCOMPARE(home->modules()->count(), home->bloc()->state().modules.size());
        QVERIFY(!home->bloc()->state().modules.isEmpty());
        // Saved for the next load through the prefetcher too.
        QCOMPARE(rig.savedGenres(QobuzFeedKind::home), u"10,64"_s);

        // To explore and back: the choice stays, and the loaded home tab is not fetched again.
        const qsizetype afterChoice = genreIdsAsked(rig.s).size();
        rig.tabs.setIndex(1);
        feed_support::settle();
        rig.tabs.setIndex(0);
        feed_support::settle();
        QCOMPARE(home->genreFilter()->state().selectedIds, (QStringList{u"10"_s, u"64"_s}));
        QCOMPARE(explore->genreFilter()->state().selectedIds, (QStringList{u"10"_s, u"64"_s}));
        QCOMPARE(genreIdsAsked(rig.s).size(), afterChoice);
        // Explore's pull to refresh asks for the chosen genres.
        static_cast<void>(explore->blocToRefresh());
        QVERIFY(waitForFake([&] {
            return genreIdsAsked(rig.s).size() > afterChoice && explore->bloc()->isLoaded()
                && !explore->bloc()->isRefreshing();
        }));
        QCOMPARE(genreIdsAsked(rig.s).last(), u"10,64"_s);

        // Back to all genres: loaded through the prefetcher, without a filter.
        home->genreFilter()->add(GenreFilterApplied{{}});
        QVERIFY(waitForFake([&] {
            return rig.prefetcher.snapshot(QobuzFeedKind::home)
                && rig.prefetcher.snapshot(QobuzFeedKind::explore);
        }));
        QVERIFY(allSettled({home.get(), explore.get()}));
        QVERIFY(genreIdsAsked(rig.s).last().isEmpty());
    }

    // A saved choice restored as the choices arrive reloads the tab once; with nothing saved
    // the arrival reloads nothing.
    void aSavedChoiceReloadsOnceWhenTheChoicesArrive_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("reloads");
        QTest::addRow("saved") << u"80"_s << 1;
        QTest::addRow("nothing saved") << QString() << 0;
    }
    void aSavedChoiceReloadsOnceWhenTheChoicesArrive()
    {
        QFETCH(QString, saved);
        QFETCH(int, reloads);
        GenreRig rig;
        QVERIFY(rig.s.r.started);
        if (!saved.isEmpty())
            QCoro::waitFor(
                ListViewStore(*rig.screens.prefs).setGenreFilterSelection(u"qobuz"_s, saved));
        std::unique_ptr<ServiceFeedView> home = rig.makeView(QobuzFeedKind::home, 0);
        QVERIFY(rig.loadFirst(*home));
        // A load of the home tab asks for several featured lists.
        const qsizetype perLoad = genreIdsAsked(rig.s).size();
        QVERIFY(perLoad > 0);
        rig.choices.complete(genres());
        QVERIFY(waitForFake([&] {
            return home->bloc()->isLoaded() && !home->bloc()->isRefreshing()
                && genreIdsAsked(rig.s).size() >= perLoad * (1 + reloads);
        }));
        feed_support::settle();
        QVERIFY(allSettled({home.get()}));
        QCOMPARE(int(genreIdsAsked(rig.s).size() / perLoad), 1 + reloads);
        if (reloads > 0)
            QCOMPARE(genreIdsAsked(rig.s).last(), saved);
    }

    // Drawn: the genre bar with the chosen genre over the home rows of the fake Qobuz.
    void theHomeTabShowsItsGenreBar()
    {
        GenreRig rig;
        QVERIFY(rig.s.r.started);
        std::unique_ptr<ServiceFeedView> home = rig.makeView(QobuzFeedKind::home, 0);
        QVERIFY(rig.loadFirst(*home));
        rig.choices.complete(genres());
        feed_support::settle();
        home->genreFilter()->add(GenreFilterApplied{{u"10"_s}});
        QVERIFY(waitForFake([&] {
            return genreIdsAsked(rig.s).contains(u"10"_s) && home->bloc()->isLoaded()
                && !home->bloc()->isRefreshing();
        }));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/ServiceFeed/ServiceFeedTab.qml"_s,
                     rig.screens.tabProperties(home.get()), {1200, 800}),
            qPrintable(screen.errors));
        QmlScreenFixture::settle();
        screen.grab(u"qobuz_home_genre_filter"_s);
        QVERIFY(screen.find(u"genreFilterBar"_s)->isVisible());
        QVERIFY(screen.find(u"feedList"_s)->isVisible());
        QVERIFY2(screen.visibleTexts().contains(u"Jazz"_s),
            qPrintable(screen.visibleTexts().join(u'|')));
        QVERIFY(!screen.visibleTexts().contains(u"qobuz_all_genres"_s));
        QVERIFY(allSettled({home.get()}));
    }

    // Signed out of Qobuz, the filter goes with the signed-in pages and the tabs let go of
    // it; signed in again, they get a new one, which restores the saved choice.
    void signingOutClosesTheFilter()
    {
        GenreRig rig;
        QVERIFY(rig.s.r.started);
        rig.qobuzSignIn.signIn(u"qz"_s);
        std::unique_ptr<ServiceFeedView> home = rig.makeView(QobuzFeedKind::home, 0);
        QPointer<GenreFilterBloc> first = home->genreFilter();
        QVERIFY(first);
        rig.choices.complete(genres());
        feed_support::settle();
        first->add(GenreFilterApplied{{u"64"_s}});
        QVERIFY(waitForFake([&] { return genreIdsAsked(rig.s).contains(u"64"_s); }));
        QVERIFY(allSettled({home.get()}));
        QSignalSpy changed(home.get(), &ServiceFeedView::genreFilterChanged);
        rig.qobuzSignIn.signOut();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!home->genreFilter());
        QVERIFY(first->isClosed());
        QCOMPARE(rig.filter.genreIds(), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        GenreFilterBloc *second = rig.filter.bloc();
        feed_support::settle();
        QVERIFY(second->hasGenres());
        QCOMPARE(second->state().selectedIds, QStringList{u"64"_s});
    }
};

ORVIA_TEST(QobuzFeedGenreTest)

} // namespace orvia::test
#include "qobuz_feed_genre_test.moc"
