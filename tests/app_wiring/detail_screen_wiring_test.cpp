#include "core/detach.h"
#include "core/event_controller.h"
#include "models/orvia_user.h"
#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_items_model.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "orvia_one/features/detail/bloc/detail_view_base.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The shown app with a detail page on top.
struct ShownDetailApp : ShownApp
{
    // A tap on a track plays from it with the tracks after it (the streamer's play type 17).
    ShownDetailApp()
        : ShownApp(u"app_detail_"_s, [](FakeStreamerState &state) { state.musicPlayType = 17; })
    { }

    // The detail page on top once it shows and its page loaded its rows.
    [[nodiscard]] DetailScreen *shownDetail()
    {
        QQuickItem *shown = shownPage(u"DetailScreen"_s, "detailScreens");
        if (!shown)
            return nullptr;
        auto *detail = shown->property("detail").value<DetailScreen *>();
        if (!detail || !rig.settleUntil([&] {
                return detail->bloc()->isLoaded() && detail->bloc()->isDone();
            }))
            return nullptr;
        screen->settle();
        return detail;
    }

    // The library's albums list, pushed on the music branch, once it shows its albums.
    [[nodiscard]] ContentAllScreenHost *albumsList()
    {
        router().go(u"/music"_s);
        const ContentAllSource albums{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}};
        detach(router().push(
                   u"/music/all"_s, viewAllRouteExtra(QVariant::fromValue(albums), u"albums"_s)),
            u"test.push"_s);
        return shownList();
    }

    // The library album "Four Seasons" opened from the albums list.
    [[nodiscard]] DetailScreen *fourSeasons()
    {
        ContentAllScreenHost *list = albumsList();
        if (!list)
            return nullptr;
        for (const ContentItem &item : list->view()->visibleItems()) {
            if (item.title == u"Four Seasons"_s) {
                list->blocToTapItem(
                    ContentAllScreenHost::BodyMode::Normal, QVariant::fromValue(item));
                return shownDetail();
            }
        }
        return nullptr;
    }

    [[nodiscard]] ContentMorePopup *popup() const
    {
        return app->rootProperties().value(u"contentMorePopup"_s).value<ContentMorePopup *>();
    }

    [[nodiscard]] QStringList sheetRows() const
    {
        QStringList labels;
        for (const MoreSheetEntry &entry : popup()->entryList())
            labels.append(entry.label);
        return labels;
    }

    // Closes the open sheet and waits until it is gone.
    bool dismissSheet()
    {
        popup()->dismiss();
        return rig.settleUntil([this] { return !popup()->isOpen(); });
    }
};

// The titles of the rows a page's list shows, disc headers left out, in order.
QStringList rowTitles(DetailItemsModel &rows)
{
    QStringList titles;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (const std::optional<DetailItemsModel::Tap> tap = rows.tapAt(row))
            titles.append(tap->item.title);
    }
    return titles;
}

int rowOf(DetailItemsModel &rows, const QString &title)
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (const std::optional<DetailItemsModel::Tap> tap = rows.tapAt(row);
            tap && tap->item.title == title)
            return row;
    }
    return -1;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The detail pages as the running app opens them on a connected streamer: an album tapped in
// the library's albums list opens its page with its tracks under their discs, and a tapped
// track plays on the streamer with the album's other tracks; the player's album link (its
// route with the album) opens the same page.
class DetailScreenWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anAlbumOpensFromTheListAndPlaysFromATappedTrack()
    {
        ShownDetailApp shown;
        QVERIFY(shown.started);
        QCOMPARE(shown.router().screenPage(u"DetailScreen"_s).file,
            u"qrc:/Orvia/Features/Detail/DetailPage.qml"_s);
        ContentAllScreenHost *list = shown.albumsList();
        QVERIFY(list);
        std::optional<ContentItem> album;
        for (const ContentItem &item : list->view()->visibleItems()) {
            if (item.title == u"Four Seasons"_s)
                album = item;
        }
        QVERIFY(album);
        list->blocToTapItem(ContentAllScreenHost::BodyMode::Normal, QVariant::fromValue(*album));
        DetailScreen *detail = shown.shownDetail();
        QVERIFY(detail);
        QCOMPARE(detail->bloc()->provider().kind(), ContentProviderKind::Music);
        DetailItemsModel &rows = *detail->base()->items();
        QCOMPARE(rows.form(), DetailItemsModel::Form::GroupedRows);
        const QStringList titles = rowTitles(rows);
        QCOMPARE(titles.size(), 5);
        // Disc 1's three tracks first, then disc 2 in track order.
        QCOMPARE(titles.mid(3), (QStringList{u"Winter I"_s, u"Winter II"_s}));
        QVERIFY(shown.screen->visibleTexts().contains(u"Four Seasons"_s));
        shown.screen->grab(u"album"_s);

        const auto sent = shown.streamer.requestsTo(u"/music_song"_s).size();
        const int autumn = rowOf(rows, u"Autumn"_s);
        QVERIFY(autumn >= 0);
        QCoro::QmlTask tapping = detail->base()->blocToTapRow(autumn);
        Q_UNUSED(tapping);
        QVERIFY(shown.rig.settleUntil(
            [&] { return shown.streamer.requestsTo(u"/music_song"_s).size() > sent; }));
        const std::optional<Json> body = shown.streamer.requestsTo(u"/music_song"_s).last().json();
        QVERIFY(body);
        const QString sentText = QString::fromStdString(body->dump());
        QVERIFY2(sentText.contains(u"Autumn"_s), qPrintable(sentText.left(400)));
        // Played from here: the album's other tracks go with it.
        QCOMPARE(shown.root().contentActionsServices().playType(), 17);
        QVERIFY2(sentText.contains(u"Winter II"_s), qPrintable(sentText.left(600)));

        // Under the tracks, the artist's albums, titled in words, not by their key.
        QQuickItem *page = shown.screen->find(u"detailList"_s);
        QVERIFY(page);
        QVERIFY(shown.rig.settleUntil([&] {
            page->setProperty("contentY",
                std::max(0.0, page->property("contentHeight").toReal() - page->height()));
            shown.screen->settle();
            return shown.screen->visibleTexts().contains(u"tidal_artist_albums"_s);
        }));
        QQuickItem *title = shown.screen->findWhere([](QQuickItem *item) {
            return item->isVisible()
                && item->property("text").toString() == u"tidal_artist_albums"_s;
        });
        QVERIFY(title);
        auto *content = page->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        page->setProperty("contentY", title->mapToItem(content, QPointF(0, 0)).y() - 120);
        shown.screen->settle();
        const QImage sections = shown.screen->grab(u"album_sections"_s);
        Q_UNUSED(sections);
    }

    // A track row's more opens that track's sheet over the page: its from-here actions
    // come with the page's rows; the header's more opens the album's own sheet without them.
    void aRowsMoreButtonOpensTheTracksSheet()
    {
        ShownDetailApp shown;
        QVERIFY(shown.started);
        DetailScreen *detail = shown.fourSeasons();
        QVERIFY(detail);
        QVERIFY(shown.popup());
        const int autumn = rowOf(*detail->base()->items(), u"Autumn"_s);
        QVERIFY(autumn >= 0);
        // The row's more button, with the row brought to the middle of the list.
        QQuickItem *list = shown.screen->find(u"detailList"_s);
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, autumn), Q_ARG(int, 1));
        shown.screen->settle();
        QQuickItem *row = shown.screen->find(u"detailRow"_s + QString::number(autumn));
        QVERIFY(row);
        QQuickItem *more = QmlScreenFixture::findIn(row, [](QQuickItem *item) {
            return item->objectName() == u"trackMore"_s && item->isVisible();
        });
        QVERIFY(more);
        const QPointF centre = more->mapToScene(QPointF(more->width() / 2, more->height() / 2));
        QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, centre.toPoint());
        QVERIFY(shown.rig.settleUntil([&] { return shown.popup()->isOpen(); }));
        shown.screen->settle();
        QCOMPARE(shown.popup()->title(), u"Autumn"_s);
        const QStringList rows = shown.sheetRows();
        for (const char *label : {"more_queue_last", "more_play_from_here", "more_add_playlist"})
            QVERIFY2(rows.contains(QLatin1StringView(label)), qPrintable(rows.join(u',')));
        QVERIFY2(!rows.contains(u"playlist_track_delete"_s), qPrintable(rows.join(u',')));
        shown.screen->grab(u"row_more"_s);
        QVERIFY(shown.dismissSheet());

        detail->blocToShowHeaderMore(QPointF(300, 200));
        QVERIFY(shown.rig.settleUntil([&] { return shown.popup()->isOpen(); }));
        QCOMPARE(shown.popup()->title(), u"Four Seasons"_s);
        const QStringList albumRows = shown.sheetRows();
        QVERIFY2(albumRows.contains(u"more_queue_last"_s), qPrintable(albumRows.join(u',')));
        QVERIFY2(!albumRows.contains(u"more_play_from_here"_s), qPrintable(albumRows.join(u',')));
        QVERIFY(shown.dismissSheet());
    }

    // Another member's public cloud playlist shows the like button where the heart would be.
    void anotherMembersCloudPlaylistShowsTheLikeButton()
    {
        ShownDetailApp shown;
        QVERIFY(shown.started);
        // Past the start-up's session restore: finding nobody signed in, it announces a
        // sign-out, which closes cloud playlist pages. (It may have come already.)
        bool restored = false;
        EventSubscription watch
            = shown.rig.serviceLocator.get<EventController>().subscribe<OrviaUserAuthChangedEvent>(
                [&restored](const OrviaUserAuthChangedEvent &) { restored = true; });
        const AuthBloc &auth = shown.root().authBloc();
        QVERIFY(shown.rig.settleUntil(
            [&] { return !std::holds_alternative<AuthInitialState>(auth.state()); }));
        Q_UNUSED(shown.rig.settleUntil([&] { return restored; }, std::chrono::seconds(3)));
        shown.router().go(u"/music"_s);
        const ContentItem pick{.kind = ContentItemKind::playlist,
            .id = u"p1"_s,
            .title = u"Pick"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"orviaPublicPlaylist", true}, {"isOrvia", true}, {"ownerId", 7}}};
        // As a cloud section opens a playlist: the branch's detail route with the item and its
        // source.
        detach(shown.router().push(u"/music/content_detail"_s,
                   detailRouteExtra(QVariant::fromValue(pick), u"ORVIA"_s)),
            u"test.push"_s);
        QQuickItem *page = shown.shownPage(u"DetailScreen"_s, "detailScreens");
        QVERIFY(page);
        auto *detail = page->property("detail").value<DetailScreen *>();
        QVERIFY(detail);
        QVERIFY(shown.rig.settleUntil(
            [&] { return detail->likeButton() && detail->likeButton()->isLoaded(); }));
        QCOMPARE(detail->base()->heart(), DetailViewBase::Heart::PlaylistLike);
        shown.screen->settle();
        QQuickItem *like = shown.screen->find(u"playlistLikeButton"_s);
        QVERIFY(like);
        QVERIFY(like->isVisible());
        QVERIFY(!shown.screen->find(u"detailHeart"_s)->isVisible());
        shown.screen->grab(u"cloud_playlist_like"_s);
    }

    void thePlayersAlbumLinkOpensTheAlbumsPage()
    {
        ShownDetailApp shown;
        QVERIFY(shown.started);
        ContentAllScreenHost *list = shown.albumsList();
        QVERIFY(list);
        const ContentItem album = list->view()->visibleItems().first();
        // As the player's album link does: the library's detail route with the album.
        detach(shown.router().push(u"/music/detail"_s, QVariant::fromValue(album)), u"test.push"_s);
        DetailScreen *detail = shown.shownDetail();
        QVERIFY(detail);
        QCOMPARE(detail->bloc()->routeItem().id, album.id);
        QVERIFY(detail->bloc()->state().items.size() > 0);
    }
};

} // namespace orvia::test

using orvia::test::DetailScreenWiringTest;
ORVIA_TEST(DetailScreenWiringTest)
#include "detail_screen_wiring_test.moc"
