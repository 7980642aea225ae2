/*
 * Puts the music home view, and in some tests its QML page, over the real state holder and a fake
 * streamer's library. Tests compare the view's models, the drawn items, the router's path and the
 * number of GET requests that reached the streamer. Album reads and scanner reads are counted
 * apart, because a refresh of the rows must leave the second number alone. Data is loaded either
 * by showing the page or by awaiting blocToFetch() directly, and later changes are awaited through
 * the rig's waitFor().
 */
#include "card_hover_rig.h"
#include "core/device_connection_store.h"
#include "music_home_rig.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "qml_screen_fixture.h"
#include "route_extra_fields.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_home_rig::HomeRig;

// Answers at once with no record, so connectTo() below depends on no real device.
QCoro::Task<std::optional<DeviceInfoRecord>> noStreamerInfo(QString)
{
    co_return std::nullopt;
}

// The music home page over the real state holder and the fake streamer's library, with the
// app's routes.
struct PageRig
{
    // The order matters: the view is given plain pointers to the state holder and the connection,
    // so both must exist first. The page is left to show(), which lets a test work without QML or
    // put another view in place beforehand.
    explicit PageRig(FakeStreamerState state = FakeStreamerState::withMultiDiscLibrary())
        : home(std::move(state))
    {
        home.make();
        connection
            = std::make_unique<ConnectionBloc>(noStreamerInfo, DeviceConnectionStore(*prefs));
        view = std::make_unique<MusicHomeView>(MusicHomeView::Inputs{.bloc = home.bloc.get(),
            .content = &home.library.content,
            .router = &router,
            .events = &home.events,
            .clock = &home.clock,
            .connection = connection.get()});
    }

    // The connection state holder moves to `ip` with `deviceId`.
    void connectTo(const QString &ip, const QString &deviceId)
    {
        // Blocks until the connection state holder has answered; reloads that the view starts
        // because of it may still be running afterwards.
        const auto answer = QCoro::waitFor(
            connection->blocToConnect(ConnectionConnectFields{.ip = ip, .deviceId = deviceId}));
        QVERIFY(!answer.error);
    }

    // Takes things down from the outside in: the page reads the view, and the view follows the
    // connection. The state holder is closed later by the destructor of `home`, which is declared
    // first and therefore destroyed last.
    ~PageRig()
    {
        screen.reset();
        view.reset();
        if (connection)
            connection->close();
    }

    // Hands the page the view that is set at this moment, so a test that replaces `view` must do
    // so before. Callers treat a null result as a failed load and print the fixture's errors.
    QQuickItem *show()
    {
        screen = std::make_unique<QmlScreenFixture>(u"music_home_"_s, home.clock);
        return screen->load(u"qrc:/Orvia/Features/Music/MusicHomeScreen.qml"_s,
            {{u"view"_s, QVariant::fromValue<QObject *>(view.get())}, {u"gutter"_s, 30}},
            {1280, 900});
    }

    // An item that does not exist counts as not shown, the same as a hidden one. Needs show()
    // first, since there is no fixture before it.
    [[nodiscard]] bool shows(const QString &name) const
    {
        QQuickItem *item = screen->find(name);
        return item && item->isVisible();
    }

    // Counts from the start of the rig, so tests note the number first and compare with "one
    // more".
    int albumReads() const { return int(home.library.musicDb(u"/v1/albums"_s, "GET").size()); }

    HomeRig home;
    TempPreferences prefs;
    UrlRouter router{createAppRouteTable(), u"/music"_s, {}};
    std::unique_ptr<ConnectionBloc> connection;
    std::unique_ptr<MusicHomeView> view;
    std::unique_ptr<QmlScreenFixture> screen;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music home screen and its view over the real state holder.
class MusicHomeScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No fetch is requested by the test: showing the page leads to it. The skeletons are checked
    // before the first wait, while no answer has been handled yet.
    void showsSkeletonsThenTheLibrary()
    {
        PageRig rig(FakeStreamerState::withGeneratedLibrary(150));
        QVERIFY(rig.home.library.rig.started);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.shows(u"statusSkeleton"_s));
        QVERIFY(rig.shows(u"albumSkeleton"_s));
        QVERIFY(!rig.shows(u"albumRow"_s));
        rig.screen->grab(u"loading"_s);

        QVERIFY(rig.home.waitFor([&] { return rig.view->isLoaded(); }));
        // Loaded is the view's word; the page still needs a turn to lay out the new rows before
        // its items are looked up.
        QmlScreenFixture::settle();

        QVERIFY(rig.shows(u"statusBar"_s));
        QVERIFY(!rig.shows(u"statusSkeleton"_s));
        // The generated library of 150 tracks has 15 albums. The count covers the whole library,
        // while the row below is cut to ten.
        QCOMPARE(rig.view->albumCount(), u"15"_s);
        QCOMPARE(rig.view->trackCount(), u"150"_s);
        QVERIFY(rig.screen->visibleTexts().contains(u"150"_s));
        // More than ten recent albums: the row holds ten.
        QCOMPARE(rig.view->albums()->count(), 10);
        QVERIFY(rig.view->artists()->count() > 0);
        rig.screen->grab(u"library"_s);
    }

    // A library without content still ends as loaded, with "0" as its count and not a skeleton.
    // The empty text appears twice, once for the albums and once for the artists.
    void anEmptyLibraryShowsZeroCountsAndEmptyRows()
    {
        PageRig rig(FakeStreamerState{});
        QVERIFY(rig.home.library.rig.started);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.home.waitFor([&] { return rig.view->isLoaded(); }));
        QmlScreenFixture::settle();

        QCOMPARE(rig.view->albumCount(), u"0"_s);
        QCOMPARE(rig.view->albums()->count(), 0);
        QCOMPARE(rig.view->artists()->count(), 0);
        QCOMPARE(rig.screen->visibleTexts().count(u"list_empty"_s), 2);
        rig.screen->grab(u"empty"_s);
    }

    // Hovering a card of the album or the artist row shows the content cards' overlay; its
    // more button opens the card's sheet.
    void aRowCardShowsTheHoverActions_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("albums") << u"albumRow"_s;
        QTest::newRow("artists") << u"artistRow"_s;
    }

    // Each data row names the list whose first card is hovered; the steps are the same for both.
    void aRowCardShowsTheHoverActions()
    {
        QFETCH(QString, row);
        PageRig rig(FakeStreamerState::withGeneratedLibrary(150));
        // Declared after the rig and so destroyed before it, which is why the page has to be
        // dropped by hand at the end.
        CardHoverRig hover({.music = &rig.home.library.content});
        // Replaces the rig's view with one that also gets the sections, before show() passes a
        // pointer to it to the page.
        rig.view
            = std::make_unique<MusicHomeView>(MusicHomeView::Inputs{.bloc = rig.home.bloc.get(),
                .content = &rig.home.library.content,
                .router = &rig.router,
                .events = &rig.home.events,
                .clock = &rig.home.clock,
                .connection = rig.connection.get(),
                .sections = &hover.sections});
        QVERIFY(rig.home.library.rig.started);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.home.waitFor([&] { return rig.view->isLoaded(); }));
        QmlScreenFixture::settle();
        QCOMPARE(rig.view->cardHoverActions(), hover.hover.get());

        QQuickItem *cards = rig.screen->find(row);
        QVERIFY(cards);
        // The row makes its cards once it is laid out with the loaded rows.
        QQuickItem *card = nullptr;
        // Each try settles the page and searches again, as the cards may appear some turns after
        // the data. `card` is set from inside the condition and used below.
        QVERIFY(rig.home.waitFor([&] {
            QmlScreenFixture::settle();
            card = QmlScreenFixture::findIn(
                cards, [](QQuickItem *item) { return item->objectName() == u"contentItemCard"_s; });
            return card != nullptr;
        }));
        // Nothing is there before the pointer arrives, so the overlay found next was made by the
        // hover.
        QVERIFY(!CardHoverRig::named(cards, u"cardHoverActions"_s));
        QQuickItem *overlay = CardHoverRig::hoverOverCover(*rig.screen, card);
        QVERIFY(overlay);
        QVERIFY(CardHoverRig::named(overlay, u"cardHoverPlay"_s));
        QQuickItem *more = CardHoverRig::named(overlay, u"cardHoverMore"_s);
        QVERIFY(more);

        QVERIFY(!hover.popup.isOpen());
        hover.clickOn(*rig.screen, more);
        QVERIFY(hover.popup.isOpen());
        // The sheet bears the title of the hovered card, which shows that the button acted on that
        // card and not on another one.
        QCOMPARE(hover.popup.title(), card->property("title").toString());
        // The press was the overlay's: the card opened nothing.
        QCOMPARE(rig.router.path(), u"/music"_s);
        // The screen goes before the actions it draws.
        rig.screen.reset();
    }

    // Before anything is loaded the call opens nothing and the path stays /music. After the fetch
    // the list gets all 15 loaded albums, not the ten that the row holds.
    void viewAllOpensEveryLoadedAlbum()
    {
        PageRig rig(FakeStreamerState::withGeneratedLibrary(150));
        QVERIFY(rig.home.library.rig.started);
        rig.view->viewAllAlbums();
        QCOMPARE(rig.router.path(), u"/music"_s);
        QVERIFY(rig.home.await(rig.home.bloc->blocToFetch()).data);

        rig.view->viewAllAlbums();

        QCOMPARE(rig.router.path(), u"/music/all"_s);
        const QVariantMap extra = extraFields(rig.router.currentPage().state.extra);
        QCOMPARE(extra.value(u"title"_s).toString(), u"music_home_recent_add_album"_s);
        const ContentAllSource source = extra.value(u"source"_s).value<ContentAllSource>();
        QVERIFY(source.as<ContentAllStatic>());
        QCOMPARE(source.as<ContentAllStatic>()->items.size(), 15);
        QVERIFY(!source.as<ContentAllStatic>()->musicAlbumSort);
    }

    void closingAnOpenedAlbumRefreshesTheRowsNotTheCounts()
    {
        PageRig rig;
        QVERIFY(rig.home.library.rig.started);
        QVERIFY(rig.home.await(rig.home.bloc->blocToFetch()).data);
        // Both numbers are taken after the first load, so what is compared later comes from
        // closing the album alone.
        const int scans = rig.home.scannerReads();
        const int albums = rig.albumReads();

        rig.view->openAlbum(0);
        QCOMPARE(rig.router.path(), u"/music/detail"_s);
        // The opened album travels as the extra of the route, so the detail page has its title
        // without another read.
        const ContentItem opened = rig.router.currentPage().state.extra.value<ContentItem>();
        QCOMPARE(opened.kind, ContentItemKind::album);
        QCOMPARE(opened.title, rig.home.bloc->state().albums.first().title);
        // Set up after the album is opened and before the pop, so it counts changes caused by the
        // closing.
        QSignalSpy changes(rig.home.bloc.get(), &MusicHomeBloc::stateChanged);
        rig.router.pop();

        // The artists come back in a new random order: the rows change once both are in.
        QVERIFY(rig.home.waitFor([&] { return changes.count() == 1; }));
        QCOMPARE(rig.albumReads(), albums + 1);
        QCOMPARE(rig.home.scannerReads(), scans);
    }

    // Scanner reads show the reloads: 1 after the first fetch, 2 after the new address, 3 after
    // the other streamer, and still 3 when the same address and id come again.
    void aNewControlAddressReloadsKeepingTheRowsOnlyForTheSameStreamer()
    {
        PageRig rig;
        QVERIFY(rig.home.library.rig.started);
        const QString id = rig.home.deviceId();
        rig.connectTo(u"127.0.0.1"_s, id);
        QVERIFY(rig.home.await(rig.home.bloc->blocToFetch()).data);
        QList<MusicHomeState::Phase> phases;
        QObject::connect(rig.home.bloc.get(), &MusicHomeBloc::stateChanged, rig.view.get(),
            [&] { phases.append(rig.home.bloc->state().phase); });

        // The same streamer at a new address: reloaded with the rows kept.
        rig.connectTo(u"127.0.0.9"_s, id);
        // The read is seen at the streamer before its answer changes the state, hence a second
        // wait for the first phase.
        QVERIFY(rig.home.waitFor([&] { return rig.home.scannerReads() == 2; }));
        QVERIFY(rig.home.waitFor([&] { return !phases.isEmpty(); }));
        QVERIFY(!phases.contains(MusicHomeState::Phase::Loading));

        // Another streamer: the rows go until its data is in.
        phases.clear();
        rig.connectTo(u"127.0.0.10"_s, u"OTHER"_s);
        // Two changes are expected: Loading, which clears the rows of the former streamer, then
        // Loaded with the new data.
        QVERIFY(rig.home.waitFor([&] { return phases.size() == 2; }));
        QCOMPARE(phases,
            (QList<MusicHomeState::Phase>{
                MusicHomeState::Phase::Loading, MusicHomeState::Phase::Loaded}));

        // The same address again changes nothing.
        rig.connectTo(u"127.0.0.10"_s, u"OTHER"_s);
        // Gives a reload that should not happen the chance to start before the count is read.
        rig.home.clock.settle();
        QCOMPARE(rig.home.scannerReads(), 3);
    }

    // The flag decides how much is read again: false refreshes the rows with one more album read
    // and leaves the scanner at 1, true reads the scanner as well and brings it to 2.
    void mediaTabRefreshesReloadWhatTheyShould()
    {
        PageRig rig;
        QVERIFY(rig.home.library.rig.started);
        // Nothing loaded yet: nothing to refresh.
        rig.view->onMediaTabRefresh(true);
        rig.home.clock.settle();
        QCOMPARE(rig.home.scannerReads(), 0);

        QVERIFY(rig.home.await(rig.home.bloc->blocToFetch()).data);
        const int albums = rig.albumReads();
        QSignalSpy changes(rig.home.bloc.get(), &MusicHomeBloc::stateChanged);
        rig.view->onMediaTabRefresh(false);
        // The artists come back in a new random order: the rows change once both are in.
        QVERIFY(rig.home.waitFor([&] { return changes.count() == 1; }));
        QCOMPARE(rig.albumReads(), albums + 1);
        QCOMPARE(rig.home.scannerReads(), 1);

        rig.view->onMediaTabRefresh(true);
        // The spy keeps counting from the refresh before, so the second change is number 2.
        QVERIFY(rig.home.waitFor([&] { return changes.count() == 2; }));
        QCOMPARE(rig.home.scannerReads(), 2);
    }
};

} // namespace orvia::test

using orvia::test::MusicHomeScreenTest;
ORVIA_TEST(MusicHomeScreenTest)

#include "music_home_screen_test.moc"
