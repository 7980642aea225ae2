/*
 * Opens detail screens over a scripted source and checks what they load, show, play and report,
 * partly on the screen objects and partly in a QML window. A test builds a ScreenRig, scripts the
 * source's rows, record or failures, and opens an item under a provider key or through a router.
 * That order matters, because opening a screen also runs its first load to the end. After an
 * action the tests settle the rig's clock and, where a window is up, the fixture, and then read
 * the source's logs, the bloc's state or the visible texts. Whatever is changed in the rig's
 * services reaches the screens through apply() or setInputs().
 */
#include "accessibility_walk.h"
#include "no_cd_playing.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "test_registry.h"

#include "card_items.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "detail_rig.h"
#include "fake_detail_support.h"
#include "fakes/test_http_server.h"
#include "models/member.h"
#include "models/orvia_user.h"
#include "noted_page_reports.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_cover_image.h"
#include "orvia_one/features/detail/bloc/detail_header_view.h"
#include "orvia_one/features/detail/bloc/detail_view_base.h"
#include "orvia_one/features/detail/bloc/kugou_artist_filter.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"
#include "test_time_scale.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/theme.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace detail_rig;

const QString ViewUrl = u"qrc:/Orvia/Features/Detail/DetailScreenView.qml"_s;

// A detail page under the app's toast overlay.
const QByteArray ToastedScene = R"(
import QtQuick
import Orvia.Features.Detail
import Ui.Kit
Item {
    id: scene
    required property DetailScreen screen
    required property ToastOverlayController toasts
    DetailScreenView { anchors.fill: parent; screen: scene.screen }
    ToastOverlay { anchors.fill: parent; controller: scene.toasts }
}
)";

// Two discs of three movements each, as the source lists them (disc 2 first).
QList<ContentItem> twoDiscs()
{
    QList<ContentItem> rows;
    // Disc 2 comes first, so the rows run d2t1, d2t2, d2t3, d1t1, d1t2, d1t3. A page that shows CD
    // 1 above CD 2 must therefore have ordered the discs itself.
    for (int disc : {2, 1}) {
        for (int track = 1; track <= 3; ++track) {
            rows.append(cardItem(ContentItemKind::track,
                "{'source':'QOBUZ','media_number':" + QByteArray::number(disc)
                    + ",'track_number':" + QByteArray::number(track)
                    + ",'duration':" + QByteArray::number(200 + track) + "}",
                u"d%1t%2"_s.arg(disc).arg(track), u"Movement %1 of disc %2"_s.arg(track).arg(disc),
                u"Berliner Philharmoniker"_s));
        }
    }
    return rows;
}

// The ids and titles count from 1: songRows(3, ...) gives t1, t2, t3 with "Song number 1" to "Song
// number 3" and durations 171 to 173. The expected play strings and visible texts in the tests
// rest on these patterns. A count of 0 gives an empty list, which the empty-page cases use.
QList<ContentItem> songRows(int count, const QByteArray &source)
{
    QList<ContentItem> rows;
    for (int i = 1; i <= count; ++i) {
        rows.append(cardItem(ContentItemKind::track,
            "{'source':'" + source + "','duration':" + QByteArray::number(170 + i) + "}",
            u"t%1"_s.arg(i), u"Song number %1"_s.arg(i), u"The Band"_s));
    }
    return rows;
}

// The cards stand for the content of a section. The artist page also uses them under its top
// tracks title, since the test there looks at the number of sections and not at the kind of their
// items.
QList<ContentItem> albumCards(int count, const QByteArray &source)
{
    QList<ContentItem> list;
    for (int i = 1; i <= count; ++i)
        list.append(cardItem(ContentItemKind::album, "{'source':'" + source + "'}", u"a%1"_s.arg(i),
            u"Album %1"_s.arg(i), u"The Band"_s));
    return list;
}

// A cloud playlist of member `owner` named "Mina" on the playlist, with `cover` as its picture.
ContentItem cloudPlaylist(
    const QString &owner, const QString &cover = u"https://img.invalid/p.jpg"_s)
{
    // One tag is a plain string and the other an object whose name has a space on both sides, so a
    // header that shows "rock" and "jazz" has read both forms and trimmed the name. The owner is
    // pasted into the JSON text unescaped and must hold no quote or backslash; the callers pass
    // digits.
    return itemOf(ContentItemKind::playlist, u"p1"_s,
        Json::parse((u"{\"isOrvia\":true,\"ownerId\":\""_s + owner
            + u"\",\"ownerName\":\"Mina\",\"share\":\"FRIEND\",\"tags\":[\"rock\",{\"name\":\" jazz \"}]}"_s)
                        .toStdString()),
        u"Late night drive"_s, cover);
}

// A picture of one colour, as a music database serves it.
QByteArray pictureOf(QColor colour)
{
    // A QImage made from a size has undefined pixels until it is filled, so fill() has to come
    // before the save.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into `bytes` and has to be open before the save. The format is
    // named because a device has no file suffix to tell it from.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The detail screens over a scripted source standing for one service, the test's own content
// actions and row marks, and no router: each screen is made for an item as a route names it.
struct ScreenRig
{
    // The default id suits the tests of a Qobuz page; other tests pass the id of the service that
    // the scripted source is to stand for.
    explicit ScreenRig(const QString &sourceId = u"QOBUZ"_s)
    {
        source.id = sourceId;
        // Member 42 is the signed-in one. A playlist with owner 42 is thus the member's own, and
        // one with owner 77 is somebody else's.
        profiles.member = u"42"_s;
        // With play type 15 the header's play is logged as "playAll". Tests that tap a row put in
        // 17, which plays from the tapped row.
        actions = PlayCommands({.playType = [] { return 15; }});
        // The section services must exist before `services` is filled below, which takes their
        // plain pointer.
        sections = std::make_unique<ContentSectionServices>(
            ContentSectionServices::Inputs{.rowMarks = &marks.marks});
        // The source slots filled here lead to the same scripted source. The provider key still
        // decides which provider a screen gets, while its requests land in one set of logs. The
        // pointers are to the rig's own members, so a screen must not be used after its rig is
        // gone.
        services = {.detail = {.ratings = &ratings, .listView = &listView},
            .actions = &actions,
            .sources = {.tidal = &source,
                .qobuz = &source,
                .kugou = &source,
                .orviaHome = &source,
                .music = &source},
            .marks = &marks.marks,
            .sections = sections.get(),
            .profiles = &profiles};
        // Applied once here, so a test that changes nothing in `services` can open a screen
        // straight away.
        apply();
    }

    // The screens take `services` as they are now.
    void apply(PlayerAwareGoRouter *router = nullptr)
    {
        // Called without an argument this hands over a null router, so a test that needs
        // navigation passes its router in the same call that applies its services.
        screens.setInputs({.router = router, .services = services});
    }

    // The screen becomes a child of `page` and lives until the rig goes. Settling the clock runs
    // the first load, so rows, record and failures must be scripted before this call. The result
    // is null when the item or the provider key names nothing to show, and a caller that expects a
    // screen checks for that.
    DetailScreen *open(const ContentItem &item, const QString &providerKey)
    {
        DetailScreen *screen
            = screens.createScreenFor(&page, QVariant::fromValue(item), providerKey, {});
        marks.clock.settle();
        return screen;
    }

    // Shows the screen in the fixture's window at `width` by 900 and returns the root item. The
    // callers test the result and print the fixture's errors when it is null. A rig may load
    // several fixtures one after another: the pipeline is made once and then reused.
    QQuickItem *load(QmlScreenFixture &fixture, DetailScreen *screen, int width)
    {
        // The app's picture pipeline, whose providers the cover viewer reads through; the rig
        // outlives the fixture.
        if (!images)
            images = std::make_unique<OrviaImagePipeline>(marks.clock, pictures.path());
        // Image providers belong to an engine, and a new fixture brings a new engine. The check
        // therefore asks this engine and not whether the pipeline exists, and it avoids a second
        // install when the same fixture is loaded again.
        if (!fixture.engine.imageProvider(u"orvia-source"_s))
            images->install(fixture.engine);
        QQuickItem *view
            = fixture.load(ViewUrl, {{u"screen"_s, QVariant::fromValue(screen)}}, {width, 900});
        marks.clock.settle();
        fixture.settle();
        return view;
    }

    // `item`'s detail page of `source` pushed on `router` and its screen made as the page makes
    // it; the page's key, -1 when no screen was made.
    int openOn(PlayerAwareGoRouter &router, const ContentItem &item, const QString &source)
    {
        // The route is taken from the branch the router shows now, and the push is not waited for.
        // `source` is the source name put into the route's extra, such as "ORVIA", where open()
        // takes a provider key such as "orviaHome".
        detach(router.push(detailRouteForBranch(router.shownBranchIndex()),
                   detailRouteExtra(QVariant::fromValue(item), source)),
            u"test.push"_s);
        marks.clock.settle();
        // The key is read after the clock has settled, when the pushed page has become the current
        // one. The screen is then made from that key alone, so item and source have to come out of
        // the route.
        const int pageKey = router.currentPage().key;
        DetailScreen *screen = screens.createScreen(&page, pageKey);
        marks.clock.settle();
        return screen ? pageKey : -1;
    }

    // Scrolls the page's body past its header, so the sticky bar shows on a wide window.
    static void scrollPastHeader(QmlScreenFixture &fixture)
    {
        // A page shows its content in a list, an artist body or a grid, depending on its form. The
        // visibility test picks the one in use and passes over a body of another form that exists
        // but is hidden.
        QQuickItem *body = fixture.findWhere([](QQuickItem *item) {
            return (item->objectName() == u"detailList"_s
                       || item->objectName() == u"detailArtistBody"_s
                       || item->objectName() == u"detailGrid"_s)
                && item->isVisible();
        });
        // QVERIFY returns from this helper and not from the calling test, so without a body the
        // failure is recorded here and the caller goes on with its next line.
        QVERIFY(body);
        // A Flickable's content need not start at 0: a list view with a header 400 high has an
        // originY of -400, and the position to scroll to is then -80. Counting from originY moves
        // the page by 320 pixels whatever the header's height.
        body->setProperty("contentY", body->property("originY").toReal() + 320);
        fixture.settle();
        // The software scene graph repaints only what it marked dirty, which leaves pictures of
        // moved header parts behind in a grab: the window is redrawn whole.
        const QSize size = fixture.window.size();
        // The height changes by one pixel and back, so the final size is the old one. The width
        // stays as it is, because a change there could switch the page between its narrow and wide
        // forms.
        fixture.window.resize(size + QSize(0, 1));
        fixture.settle();
        fixture.window.resize(size);
        fixture.settle();
    }

    // Declared first and so destroyed last: the picture pipeline and the section services below
    // are built on its clock and marks.
    RowMarksRig marks;
    TempPreferences preferences;
    // Built from the preferences above, so it must stay declared after them.
    ListViewStore listView{*preferences};
    FakeFavoriteRatings ratings;
    // Both the script and the log: tests set its rows, record, image, modules and failures, and
    // read back what was asked of it and played on it.
    ScriptedDetailSource source;
    PlayCommands actions;
    std::unique_ptr<ContentSectionServices> sections;
    DetailScreenServices services;
    DetailScreens screens;
    // The parent of the screens the rig makes. Members are destroyed in reverse order, so the page
    // takes its screens down while the source, the actions and the section services they point to
    // still exist.
    QObject page;
    FakeMemberProfiles profiles;
    QTemporaryDir pictures;
    // Made at the first load(). It stands after the directory it stores into and the clock it runs
    // on, so it is destroyed before both.
    std::unique_ptr<OrviaImagePipeline> images;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A detail route's screen: what it makes and loads, and how its pages look on a desktop
// window at the narrow (1,134) and wide (1,600) widths, scrolled so the sticky bar shows.
class DetailScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An album whose tracks the streamer cannot play: the source refuses the header's play and
    // a row's play-from-here with "no_playable_tracks", and the page says so in a toast.
    void anAlbumWithNothingPlayableSaysSo_data()
    {
        // Qt Test calls the _data slot first and then runs the slot of the same name once for each
        // row added here. The column names must match the names given to QFETCH.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("playType");
        QTest::addColumn<QString>("play");
        QTest::addRow("the header's play") << u"detailPlayAll"_s << 15 << u"playAll t1,t2,t3"_s;
        // The logged play lists the ids of the page's rows and ends with the place to start from,
        // the same 1 as in the row's object name.
        QTest::addRow("a row, from here") << u"detailRow1"_s << 17 << u"playFrom t1,t2,t3 1"_s;
    }
    void anAlbumWithNothingPlayableSaysSo()
    {
        QFETCH(QString, control);
        QFETCH(int, playType);
        QFETCH(QString, play);
        ScreenRig rig;
        ToastBloc toasts{rig.marks.clock};
        DialogService dialogs;
        NoCdPlaying cd;
        ToastOverlayController overlay{&toasts, &dialogs, cd, rig.marks.clock};
        // The new commands are assigned into the rig's own object, to which `services` already
        // points, so no apply() is needed. The toasts must be given here, since the rig's default
        // commands have none to report a refusal to.
        rig.actions
            = PlayCommands({.playType = [playType] { return playType; }, .toasts = &toasts});
        rig.source.rows = songRows(3, "QOBUZ");
        // Set before the tap. The source logs the attempt in `plays` and then refuses it, which is
        // why the test can check both the play and the toast.
        rig.source.refuseLists = u"no_playable_tracks"_s;
        DetailScreen *screen = rig.open(albumOf(u"a1"_s, Json{{"source", "QOBUZ"}}), u"qobuz"_s);
        QVERIFY(screen);
        QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
        // The scene is loaded from text in place of the rig's load(), since the toast overlay has
        // to lie above the detail page in the same window.
        QVERIFY2(fixture.loadText(ToastedScene, QUrl(u"qrc:/detail_test/Toasted.qml"_s),
                     {{u"screen"_s, QVariant::fromValue(screen)},
                         {u"toasts"_s, QVariant::fromValue<QObject *>(&overlay)}},
                     {1600, 900}),
            qPrintable(fixture.errors));
        rig.marks.clock.settle();
        fixture.settle();
        // With the translator in place the toast shows an English sentence. Tests without it see
        // the bare keys, such as "player_favorite".
        AppTranslator *translator
            = installAppTranslations(&fixture.engine, AppLocale(u"en"_s, u"US"_s));
        QQuickItem *target = fixture.find(control);
        QVERIFY(target && target->isVisible());
        // The click goes to the item's centre in window coordinates, so the event passes through
        // the real scene and would miss a target that something else covers.
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        rig.marks.clock.settle();
        fixture.settle();
        QCOMPARE(rig.source.plays, QStringList{play});
        QCOMPARE(toasts.message(), u"There are no playable tracks."_s);
        QVERIFY(fixture.find(u"toastBubble"_s)->isVisible());
        QVERIFY(fixture.visibleTexts().contains(u"There are no playable tracks."_s));
        // A translator works for the whole application. Left in place, it could turn the keys that
        // other tests compare with into English.
        QCoreApplication::removeTranslator(translator);
        fixture.grab(u"nothing_playable_"_s + control);
    }

    // The header's heart as a keyboard and a screen reader meet it, on a narrow and a wide
    // window: a button named as a favourite that Tab reaches from the stop before it, showing
    // its focus ring, and on which Space or Enter rates the page as a click does.
    void theHeartIsReachedAndActedOnByKeys_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("key");
        // Two widths with two keys give four rows. 1,134 shows the narrow form of the page and
        // 1,600 the wide one.
        for (const int width : {1134, 1600}) {
            QTest::addRow("%d, Space", width) << width << int(Qt::Key_Space);
            QTest::addRow("%d, Enter", width) << width << int(Qt::Key_Return);
        }
    }
    void theHeartIsReachedAndActedOnByKeys()
    {
        QFETCH(int, width);
        QFETCH(int, key);
        ScreenRig rig;
        rig.source.rows = songRows(3, "QOBUZ");
        DetailScreen *screen = rig.open(albumOf(u"a1"_s, Json{{"source", "QOBUZ"}}), u"qobuz"_s);
        QVERIFY(screen);
        QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
        QVERIFY2(rig.load(fixture, screen, width), qPrintable(fixture.errors));
        // The heart is looked up among visible items, because a hidden item of the same name could
        // not take the focus.
        QQuickItem *heart = fixture.findWhere([](QQuickItem *item) {
            return item->objectName() == u"detailHeart"_s && item->isVisible();
        });
        QVERIFY(heart);
        QVERIFY2(accessibilityGap(heart).isEmpty(), qPrintable(accessibilityGap(heart)));
        QCOMPARE(QAccessible::queryAccessibleInterface(heart)->role(), QAccessible::Button);
        // No translator is installed here, so the accessible name is the text's key itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(heart)->text(QAccessible::Name),
            u"player_favorite"_s);
        QVERIFY(heart->activeFocusOnTab());
        // With `false` the focus chain is walked backwards, which gives the stop before the heart.
        // Were the heart the sole stop, it would get itself back, and the Tab below would prove
        // nothing.
        QQuickItem *before = heart->nextItemInFocusChain(false);
        QVERIFY(before && before != heart);
        // The focus is put on the stop before and moved on by a real Tab key. Focusing the heart
        // directly would not show that it can be reached.
        before->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&fixture.window, Qt::Key_Tab);
        QVERIFY(heart->hasActiveFocus());
        QVERIFY(focusIsDrawn(heart));
        QTest::keyClick(&fixture.window, Qt::Key(key));
        rig.marks.clock.settle();
        fixture.settle();
        // keyClick sends a press and a release, and exactly one write may come of them. The write
        // ends with the album's id and its new rating, 1; what stands before the bar is left
        // unchecked.
        QCOMPARE(rig.ratings.writes.size(), 1);
        QVERIFY2(rig.ratings.writes.first().endsWith(u"|a1=1"_s),
            qPrintable(rig.ratings.writes.first()));
    }

    void aRouteWithoutItemOrProviderMakesNoScreen()
    {
        ScreenRig rig;
        // These two calls use a provider key that works, so the missing screen is due to the item:
        // first an empty variant, then a map that has an id but is not a ContentItem.
        QVERIFY(!rig.screens.createScreenFor(&rig.page, QVariant(), u"qobuz"_s, {}));
        QVERIFY(!rig.screens.createScreenFor(
            &rig.page, QVariantMap{{u"id"_s, u"1"_s}}, u"qobuz"_s, {}));
        // A proper item this time, so that the provider key alone decides the two calls below.
        const QVariant album = QVariant::fromValue(albumOf(u"a1"_s));
        // The video service's classical pages have no provider here, an unknown key neither.
        QVERIFY(!rig.screens.createScreenFor(&rig.page, album, u"ziruzIruzClassic"_s, {}));
        QVERIFY(!rig.screens.createScreenFor(&rig.page, album, u"nowhere"_s, {}));
        // Nothing was asked of the source: no state holder was made.
        QCOMPARE(rig.source.detailAsks, 0);
        // The screens would hang their objects below the page, so a state holder made and then
        // given up would still be found here.
        QVERIFY(rig.page.findChildren<DetailBloc *>().isEmpty());
    }

    void aScreenLoadsItsItemAtOnceAndGoesWithItsPage()
    {
        ScreenRig rig;
        rig.source.rows = twoDiscs();
        // A page of the test's own, since it is deleted below; the rig's page is a plain member
        // and must not be.
        auto *page = new QObject;
        DetailScreen *screen = rig.screens.createScreenFor(
            page, QVariant::fromValue(albumOf(u"a1"_s, Json{{"source", "QOBUZ"}})), u"qobuz"_s, {});
        QVERIFY(screen);
        rig.marks.clock.settle();
        QCOMPARE(rig.source.detailAsks, 1);
        QVERIFY(screen->bloc()->isLoaded());
        QCOMPARE(screen->bloc()->state().items.size(), 6);
        QCOMPARE(screen->paths().provider().kind(), ContentProviderKind::Qobuz);
        // The rows are spread over two discs, so the model takes its grouped form, which can put a
        // heading above each disc.
        QCOMPARE(screen->base()->items()->form(), DetailItemsModel::Form::GroupedRows);
        // A QPointer turns null when its object is destroyed. Reading it right after the delete
        // shows that the bloc goes together with the page and not at some later turn of the event
        // loop.
        QPointer<DetailBloc> bloc = screen->bloc();
        delete page;
        QVERIFY(!bloc);
    }

    void aVideoServiceItemIsRatedUnderItsSiteName()
    {
        ScreenRig rig(u"ZIRUZIRUZ"_s);
        ContentSources sources{.ziruzIruz = &rig.source};
        // The rig's services are replaced as a whole, with the video service as the sole source.
        // Marks, sections, ratings and profiles are left out, as the rating name does not need
        // them.
        rig.screens.setInputs({.services = {.detail = {.listView = &rig.listView},
                                   .actions = &rig.actions,
                                   .sources = sources}});
        DetailScreen *screen = rig.open(playlistOf(u"p1"_s), u"ziruzIruzMy"_s);
        QVERIFY(screen);
        // The source's own id is ZIRUZIRUZ, yet ratings go by the site's name, so the two must not
        // be taken for one another.
        QCOMPARE(screen->bloc()->ratingMediaType(), u"YOUTUBE"_s);
    }

    void aTappedArtistNameWithoutIdOpensNothing()
    {
        ScreenRig rig;
        rig.source.rows = songRows(2, "QOBUZ");
        DetailScreen *screen = rig.open(albumOf(u"a1"_s, Json{{"source", "QOBUZ"}}), u"qobuz"_s);
        // The tap handler is a coroutine, so the test waits for it to finish. Checking earlier
        // could miss a page that is still being opened.
        QCoro::waitFor(screen->header()->onArtistTap(QString(), u"Nobody"_s));
        // The one request is the screen's own load. Opening an artist would have asked for a
        // second detail.
        QCOMPARE(rig.source.detailAsks, 1);
    }

    void theKugouFilterChangesThePagesOrders()
    {
        ScreenRig rig(u"KUGOU"_s);
        DetailScreen *screen = rig.open(
            itemOf(ContentItemKind::artist, u"s1"_s, Json{{"source", "KUGOU"}}, u"Singer"_s),
            u"kugou"_s);
        QVERIFY(screen->header()->showsKugouArtistChips());
        screen->blocToOpenKugouArtistFilter();
        QVERIFY(screen->kugouFilter());
        // Going back throws the filter away and leaves the page's orders alone: the album order
        // read below is still its starting value, 3. The filter object is gone once the clock has
        // settled.
        screen->kugouFilter()->blocToBack();
        rig.marks.clock.settle();
        QVERIFY(!screen->kugouFilter());
        QCOMPARE(screen->bloc()->state().kugouArtistAlbumSort, 3);
        screen->blocToOpenKugouArtistFilter();
        // The picks are made on the filter and reach the page's state with the apply below. The
        // album order then goes from 3 to 2, and the track order becomes 2 as well.
        screen->kugouFilter()->blocToPickSong(2);
        screen->kugouFilter()->blocToPickAlbum(2);
        screen->kugouFilter()->blocToApply();
        rig.marks.clock.settle();
        QVERIFY(!screen->kugouFilter());
        QCOMPARE(screen->bloc()->state().kugouArtistTrackSort, 2);
        QCOMPARE(screen->bloc()->state().kugouArtistAlbumSort, 2);
    }

    void aKugouDetailReportsItsKindOnce()
    {
        ScreenRig rig(u"KUGOU"_s);
        NotedPageReports kugou;
        // A reference to the log and not a copy, so the later checks see what has been reported in
        // the meantime.
        const QStringList &reports = kugou.pages;
        DetailScreenServices services = {.detail = {.listView = &rig.listView},
            .actions = &rig.actions,
            .sources = {.kugou = &rig.source},
            .kugouReports = &kugou};
        rig.screens.setInputs({.services = services});
        DetailScreen *playlist
            = rig.open(playlistOf(u"p1"_s, Json{{"source", "KUGOU"}}), u"kugou"_s);
        QVERIFY(playlist);
        rig.marks.clock.settle();
        // These two pages come from the same service but add no report of their own, so the log
        // compared below still holds the playlist's single entry.
        rig.open(itemOf(ContentItemKind::category, u"c1"_s, Json{{"source", "KUGOU"}}), u"kugou"_s);
        rig.open(itemOf(ContentItemKind::track, u"t1"_s, Json{{"source", "KUGOU"}}), u"kugou"_s);
        rig.marks.clock.settle();
        QCOMPARE(reports, QStringList{u"PlaylistDetail"_s});
        // Another service's page reports nothing.
        rig.screens.setInputs({.services = {.detail = {.listView = &rig.listView},
                                   .actions = &rig.actions,
                                   .sources = {.tidal = &rig.source},
                                   .kugouReports = services.kugouReports}});
        rig.open(playlistOf(u"p2"_s), u"tidal"_s);
        QCOMPARE(reports.size(), 1);
    }

    // The owner row asks for the owner's profile once, shows its name and picture, and opens
    // the owner's profile page on a tap; without an answer it keeps the playlist's own name.
    void anOwnersProfileIsAskedOnceAndOpensOnTap_data()
    {
        // In the answered row the name comes from the profile, "Mina K". In the failed one it
        // falls back to the playlist's "Mina", and there is no picture.
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("avatar");
        QTest::addRow("answered") << false << u"Mina K"_s << u"https://img.invalid/mina.jpg"_s;
        QTest::addRow("failed") << true << u"Mina"_s << QString();
    }
    void anOwnersProfileIsAskedOnceAndOpensOnTap()
    {
        QFETCH(bool, failing);
        QFETCH(QString, name);
        QFETCH(QString, avatar);
        ScreenRig rig;
        // Both lists are references into the fake, so they can be read after the later actions
        // without being fetched again.
        const QList<qint64> &asked = rig.profiles.asked;
        const QList<QStringList> &opened = rig.profiles.opened;
        rig.profiles.profile
            = Member{.name = u"Mina K"_s, .profileImage = u"https://img.invalid/mina.jpg"_s};
        rig.profiles.failing = failing;
        rig.apply();
        rig.source.rows = songRows(3, "ORVIA");
        // The item opened below has no owner. Owner 77 comes with the record that the load
        // returns, so the owner row can be filled in only after the load.
        rig.source.record = cloudPlaylist(u"77"_s);
        DetailScreen *screen
            = rig.open(playlistOf(u"p1"_s, Json{{"isOrvia", true}}), u"orviaHome"_s);
        QVERIFY(screen->header()->isOwnerShown());
        QCOMPARE(screen->header()->ownerName(), name);
        QCOMPARE(screen->header()->ownerAvatar(), avatar);
        // The page changing again (a new order, a reload) asks no second time.
        screen->base()->blocToToggleSort();
        // The returned task is kept in a variable but not waited for; settling the clock carries
        // the reload through.
        QCoro::QmlTask reloading = screen->base()->blocToFetch();
        Q_UNUSED(reloading);
        rig.marks.clock.settle();
        // The whole list is compared, so a second request after the new order or the reload would
        // show as 77 twice and fail.
        QCOMPARE(asked, QList<qint64>{77});
        screen->header()->blocToOpenOwner();
        // The tap passes on what the header shows at that moment. After a failed request that is
        // "Mina" and an empty picture address, and the profile page opens all the same.
        QCOMPARE(opened, (QList<QStringList>{{u"77"_s, name, avatar}}));
    }

    // A page without an owner (another source's playlist, an owner id of 0) asks for nobody.
    void aPageWithoutAnOwnerAsksForNoProfile()
    {
        ScreenRig rig;
        // A profile is ready to be given out, so the empty log at the end means that nobody asked
        // and not that nothing was there to answer.
        rig.profiles.profile = Member{};
        rig.apply();
        // The id arrives as the string "0", which must count as no owner and not as a member with
        // that number.
        rig.source.record = cloudPlaylist(u"0"_s);
        DetailScreen *cloud
            = rig.open(playlistOf(u"p1"_s, Json{{"isOrvia", true}}), u"orviaHome"_s);
        QVERIFY(!cloud->header()->isOwnerShown());
        // With the record cleared, the second page has just its own item to go by. That item has
        // an owner id of 77 but belongs to another source, so the id alone must not lead to a
        // request.
        rig.source.record = std::nullopt;
        rig.open(playlistOf(u"p2"_s, Json{{"source", "QOBUZ"}, {"ownerId", "77"}}), u"qobuz"_s);
        QCOMPARE(rig.profiles.asked.size(), 0);
    }

    // A tap on a tag opens the list of the playlists with that tag.
    void aTagOpensThePlaylistsWithIt()
    {
        ScreenRig rig(u"ORVIA"_s);
        ContentNavigator navigator({});
        // Set before the apply() below, which hands the navigator and the router to the screens
        // together.
        rig.services.navigator = &navigator;
        PlayerAwareGoRouter router(u"/music"_s, {}, createAppRouteTable(), rig.marks.clock);
        rig.apply(&router);
        rig.source.rows = songRows(2, "ORVIA");
        rig.source.record = cloudPlaylist(u"77"_s);
        const int pageKey
            = rig.openOn(router, playlistOf(u"p1"_s, Json{{"isOrvia", true}}), u"ORVIA"_s);
        QVERIFY(pageKey >= 0);
        // openOn() gives back the page's key and not the screen, so the screen is fetched as the
        // newest child of the rig's page.
        DetailScreen *screen = rig.page.findChildren<DetailScreen *>().constLast();
        // The second tag stands in the record as an object named " jazz "; the header gives the
        // bare, trimmed name.
        QCOMPARE(screen->header()->tags(), (QStringList{u"rock"_s, u"jazz"_s}));
        // A tag that is not there opens nothing.
        screen->header()->blocToOpenTag(2);
        rig.marks.clock.settle();
        QCOMPARE(router.currentPage().key, pageKey);
        screen->header()->blocToOpenTag(1);
        rig.marks.clock.settle();
        QCOMPARE(router.path(), u"/home/all"_s);
        // The detail page is still mounted under the list of playlists, so the list was pushed on
        // top of it and going back can return to it.
        QVERIFY(router.contextOf(pageKey).isMounted());
    }

    // A media-tab refresh loads a page of the streamer's library again; any other page stays.
    void aLibraryPageReloadsOnAMediaTabRefresh_data()
    {
        // `loads` counts the first load too: 2 means that the refresh caused one more, 1 that it
        // caused none.
        QTest::addColumn<QString>("sourceId");
        QTest::addColumn<QString>("providerKey");
        QTest::addColumn<int>("loads");
        QTest::addRow("library") << u"MUSIC"_s << u"music"_s << 2;
        QTest::addRow("tidal") << u"TIDAL"_s << u"tidal"_s << 1;
    }
    void aLibraryPageReloadsOnAMediaTabRefresh()
    {
        QFETCH(QString, sourceId);
        QFETCH(QString, providerKey);
        QFETCH(int, loads);
        ScreenRig rig(sourceId);
        EventController events;
        rig.services.events = &events;
        rig.apply();
        rig.source.rows = songRows(3, sourceId.toUtf8());
        DetailScreen *screen
            = rig.open(albumOf(u"a1"_s, Json{{"source", sourceId.toStdString()}}), providerKey);
        QVERIFY(screen->bloc()->isLoaded());
        // The count is taken after the first load, so the difference holds just what the refresh
        // asked for. Adding 1 for the first load gives 1 + 1 = 2 for the library page and 0 + 1 =
        // 1 for the other.
        const qsizetype pages = rig.source.asked.size();
        events.publish(MediaTabRefreshRequestedEvent{});
        rig.marks.clock.settle();
        QCOMPARE(int(rig.source.asked.size() - pages) + 1, loads);
        QVERIFY(screen->bloc()->isLoaded());
    }

    // A playlist whose tracks fail to load says so under its header with a Retry, which loads
    // them once the service answers again; a playlist without tracks says it is empty. A cloud
    // playlist loads page by page, a Qobuz one as a whole list.
    void aFailedTrackListShowsTheFailureAndRetries_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("providerKey");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("failing");
        // The failing cases have three rows in store, so a Retry has something to bring; the cases
        // without tracks must not look like a failure.
        QTest::addRow("cloud, tracks fail") << u"ORVIA"_s << u"orviaHome"_s << 3 << true;
        QTest::addRow("cloud, no tracks") << u"ORVIA"_s << u"orviaHome"_s << 0 << false;
        QTest::addRow("qobuz, tracks fail") << u"QOBUZ"_s << u"qobuz"_s << 3 << true;
        QTest::addRow("qobuz, no tracks") << u"QOBUZ"_s << u"qobuz"_s << 0 << false;
    }
    void aFailedTrackListShowsTheFailureAndRetries()
    {
        QFETCH(QString, source);
        QFETCH(QString, providerKey);
        QFETCH(int, rows);
        QFETCH(bool, failing);
        ScreenRig rig(source);
        rig.source.rows = songRows(rows, source.toUtf8());
        // Offset 0 is the start of the list, so the very first request for tracks fails and no row
        // is on the page.
        if (failing)
            rig.source.failOffsets = {0};
        // The two kinds of playlist are told apart by their raw data: a cloud playlist by its
        // flag, here with the signed-in member 42 as its owner, the other one by its source name.
        const Json raw = source == u"ORVIA"_s ? Json{{"isOrvia", true}, {"ownerId", "42"}}
                                              : Json{{"source", source.toStdString()}};
        DetailScreen *screen = rig.open(playlistOf(u"p1"_s, raw), providerKey);
        QVERIFY(screen);
        QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
        QVERIFY2(rig.load(fixture, screen, 1134), qPrintable(fixture.errors));
        QQuickItem *failed = fixture.find(u"detailLoadFailed"_s);
        QVERIFY(failed);
        // The failure and the empty message exclude each other, so each case checks that one of
        // them shows and the other does not. Both items exist either way, which is why visibility
        // is compared and not presence.
        QCOMPARE(failed->isVisible(), failing);
        QCOMPARE(fixture.find(u"listEmpty"_s)->isVisible(), !failing);
        if (!failing)
            return;
        // The expected wording is read from the item itself, so the check does not depend on the
        // text or its language.
        QVERIFY(fixture.visibleTexts().contains(failed->property("message").toString()));
        fixture.grab(u"tracks_failed_"_s + source.toLower());

        // The source has to answer again before the click, since Retry asks for the same offset
        // that has just failed.
        rig.source.failOffsets.clear();
        QQuickItem *retry = fixture.find(u"loadFailedRetry"_s);
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
            retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
        // The rows are drawn once the list has laid them out, which a loaded machine may leave
        // to a later frame.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Both are settled at each try: the clock lets the load go on, and the fixture
                // lets the list lay out the rows that have arrived. The limit grows with the
                // machine's time scale.
                rig.marks.clock.settle();
                fixture.settle();
                return fixture.visibleTexts().contains(u"Song number 3"_s);
            },
            scaledMs(10000)));
        // After a good retry neither message may be left over beside the rows.
        QVERIFY(!failed->isVisible());
        QVERIFY(!fixture.find(u"listEmpty"_s)->isVisible());
    }

    // Signing out, or switching members, closes an open cloud playlist page of the member's;
    // signing in closes nothing, and another service's page stays open.
    void aCloudPlaylistPageClosesWhenTheMemberSignsOut_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("source");
        // The change travels through the table as an int and is turned back into the enum when the
        // event is published.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("closes");
        // Owner 42 is the member the rig has signed in, so this is a playlist of the member's own.
        const QByteArray cloud = R"({"isOrvia":true,"ownerId":"42"})";
        QTest::addRow("sign-out") << cloud << u"ORVIA"_s << int(OrviaUserAuthChange::logout)
                                  << true;
        QTest::addRow("switch") << cloud << u"ORVIA"_s << int(OrviaUserAuthChange::accountSwitched)
                                << true;
        QTest::addRow("account deleted")
            << cloud << u"ORVIA"_s << int(OrviaUserAuthChange::userDelete) << true;
        QTest::addRow("sign-in") << cloud << u"ORVIA"_s << int(OrviaUserAuthChange::login) << false;
        QTest::addRow("qobuz playlist") << QByteArray(R"({"source":"QOBUZ"})") << u"QOBUZ"_s
                                        << int(OrviaUserAuthChange::logout) << false;
    }
    void aCloudPlaylistPageClosesWhenTheMemberSignsOut()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, source);
        QFETCH(int, change);
        QFETCH(bool, closes);
        ScreenRig rig(source);
        EventController events;
        rig.services.events = &events;
        PlayerAwareGoRouter router(u"/music"_s, {}, createAppRouteTable(), rig.marks.clock);
        rig.apply(&router);
        rig.source.rows = songRows(2, source.toUtf8());
        const int pageKey
            = rig.openOn(router, playlistOf(u"p1"_s, Json::parse(raw.toStdString())), source);
        QVERIFY(pageKey >= 0);
        // Checked before the event, so that an unmounted page afterwards can be put down to the
        // event.
        QVERIFY(router.contextOf(pageKey).isMounted());
        events.publish(OrviaUserAuthChangedEvent{.change = OrviaUserAuthChange(change)});
        rig.marks.clock.settle();
        // A page that has closed is no longer mounted in the router. The cases that close nothing
        // go through the same line and expect it to be still there.
        QCOMPARE(!router.contextOf(pageKey).isMounted(), closes);
    }

    void aClassicCatalogueArtistIsAListOfItsRows()
    {
        ScreenRig rig(u"ZIRUZIRUZ"_s);
        // The classic key gets its provider from this service and not from the table of sources.
        // Without it no screen is made for the key, as aRouteWithoutItemOrProviderMakesNoScreen
        // shows.
        rig.services.classicCatalogue
            = ContentProvider::of(ContentProviderKind::ZiruzIruzMy, rig.source);
        rig.apply();
        rig.source.rows = songRows(3, "ZIRUZIRUZ");
        const ContentItem artist
            = itemOf(ContentItemKind::artist, u"c7"_s, Json::object(), u"Clara Haskil"_s);
        DetailScreen *screen = rig.open(artist, u"ziruzIruzClassic"_s);
        QVERIFY(screen);
        QCOMPARE(screen->base()->body(), DetailViewBase::Body::ClassicArtist);
        // Its rows are loaded as a list's; no artist sections are asked for.
        QCOMPARE(idsOf(screen->bloc()->state().items), (QStringList{u"t1"_s, u"t2"_s, u"t3"_s}));
        // An artist page would have asked the source for modules. The empty log shows that this
        // one went the way of a list, although its item is an artist.
        QVERIFY(rig.source.moduleAsks.isEmpty());
        QVERIFY(!screen->header()->showsNarrowPlayRow());
        QVERIFY(!screen->header()->showsTrailing());
        QVERIFY(!screen->header()->isKugouForm());
        // The same artist under another provider is an artist page.
        QCOMPARE(rig.open(artist, u"tidal"_s)->base()->body(), DetailViewBase::Body::Artist);
    }

    void aClassicCatalogueArtistIsDrawn()
    {
        ScreenRig rig(u"ZIRUZIRUZ"_s);
        rig.services.classicCatalogue
            = ContentProvider::of(ContentProviderKind::ZiruzIruzMy, rig.source);
        rig.apply();
        rig.source.rows = songRows(4, "ZIRUZIRUZ");
        rig.source.image = u"https://img.invalid/artist.jpg"_s;
        const ContentItem artist
            = itemOf(ContentItemKind::artist, u"c7"_s, Json::object(), u"Clara Haskil"_s);
        {
            // The screen and its window live in a block of their own, so this fixture is gone
            // before the wide one is made over the same rig.
            DetailScreen *screen = rig.open(artist, u"ziruzIruzClassic"_s);
            QVERIFY(screen);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QVERIFY2(rig.load(fixture, screen, 1134), qPrintable(fixture.errors));
            QVERIFY(fixture.find(u"detailArtistHeader"_s)->isVisible());
            QVERIFY(fixture.find(u"detailClassicCountRow"_s)->isVisible());
            QVERIFY(!fixture.find(u"detailCountTrailing"_s)->isVisible());
            QVERIFY(fixture.find(u"detailRow3"_s)->isVisible());
            // A narrow window: no play row at all, neither the header's nor a row of its own.
            QVERIFY(!fixture.find(u"detailWidePlayRow"_s)->isVisible());
            // The two play rows are missing in different ways: the wide one exists and is hidden,
            // the narrow one is not created at all for this page. Calling isVisible() on the
            // second would go through a null pointer.
            QVERIFY(!fixture.find(u"detailNarrowPlayRow"_s));
            QVERIFY(!fixture.find(u"listEmpty"_s)->isVisible());
            const QStringList texts = fixture.visibleTexts();
            QVERIFY(texts.contains(u"Clara Haskil"_s));
            QVERIFY(texts.contains(u"Song number 4"_s));
            QVERIFY(texts.contains(screen->header()->countText()));
            QVERIFY(screen->header()->countText().startsWith(u"4 "_s));
            QVERIFY(texts.contains(screen->header()->totalDuration()));
            fixture.grab(u"classic_artist_1134"_s);

            // A tap on a row plays from it, among the page's rows (with the play type that queues
            // from the tapped row).
            rig.actions = PlayCommands({.playType = [] { return 17; }});
            QQuickItem *row = fixture.find(u"detailRow1"_s);
            QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
                row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
            rig.marks.clock.settle();
            fixture.settle();
            QCOMPARE(rig.source.plays, QStringList{u"playFrom t1,t2,t3,t4 1"_s});
        }

        // On a wide window the header's play row plays the page's rows, as the header of a list
        // does (not the artist item, as an artist page does).
        {
            DetailScreen *screen = rig.open(artist, u"ziruzIruzClassic"_s);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QVERIFY2(rig.load(fixture, screen, 1600), qPrintable(fixture.errors));
            QQuickItem *playRow = fixture.find(u"detailWidePlayRow"_s);
            QVERIFY(playRow->isVisible());
            fixture.grab(u"classic_artist_1600"_s);
            // The tap in the narrow window has left its playFrom entry in the log, which would
            // otherwise come before the two plays expected below.
            rig.source.plays.clear();
            QQuickItem *playAll = fixture.find(u"detailPlayAll"_s);
            QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
                playAll->mapToScene(QPointF(playAll->width() / 2, playAll->height() / 2))
                    .toPoint());
            rig.marks.clock.settle();
            fixture.settle();
            QQuickItem *shuffle = fixture.find(u"detailShuffle"_s);
            QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
                shuffle->mapToScene(QPointF(shuffle->width() / 2, shuffle->height() / 2))
                    .toPoint());
            rig.marks.clock.settle();
            fixture.settle();
            // The play type is still 17 from the narrow window. The header plays the whole list
            // even so, and the shuffle differs from it by the mark at the end.
            QCOMPARE(rig.source.plays,
                (QStringList{u"playAll t1,t2,t3,t4"_s, u"playAll t1,t2,t3,t4 shuffle"_s}));
        }

        // An artist without rows shows the empty message once loaded.
        rig.source.rows.clear();
        DetailScreen *empty = rig.open(artist, u"ziruzIruzClassic"_s);
        QmlScreenFixture emptyFixture(u"detail_screen_"_s, rig.marks.clock);
        QVERIFY2(rig.load(emptyFixture, empty, 1134), qPrintable(emptyFixture.errors));
        // The empty message is checked on a finished load; before that, an empty list could just
        // as well mean that the rows are still on their way.
        QVERIFY(empty->bloc()->isDone());
        QVERIFY(emptyFixture.find(u"listEmpty"_s)->isVisible());
        QVERIFY(emptyFixture.find(u"detailArtistHeader"_s)->isVisible());
        emptyFixture.grab(u"classic_artist_empty_1134"_s);
    }

    void aClassicCataloguePageClosesWhenTheMemberSignsOut_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("closes");
        QTest::addRow("sign-out") << int(OrviaUserAuthChange::logout) << true;
        QTest::addRow("switch") << int(OrviaUserAuthChange::accountSwitched) << true;
        QTest::addRow("sign-in") << int(OrviaUserAuthChange::login) << false;
    }
    void aClassicCataloguePageClosesWhenTheMemberSignsOut()
    {
        QFETCH(int, change);
        QFETCH(bool, closes);
        ScreenRig rig(u"ZIRUZIRUZ"_s);
        EventController events;
        rig.services.events = &events;
        rig.services.classicCatalogue
            = ContentProvider::of(ContentProviderKind::ZiruzIruzMy, rig.source);
        PlayerAwareGoRouter router(u"/music"_s, {}, createAppRouteTable(), rig.marks.clock);
        rig.apply(&router);
        rig.source.rows = songRows(2, "ZIRUZIRUZ");
        const ContentItem artist
            = itemOf(ContentItemKind::artist, u"c7"_s, Json::object(), u"Clara Haskil"_s);
        // The classic route is pushed by its path with the bare item as its extra, so openOn(),
        // which builds a detail route with a source name, does not fit here.
        detach(router.push(u"/orvia_tube/classic/detail"_s, QVariant::fromValue(artist)),
            u"test.push"_s);
        rig.marks.clock.settle();
        const int pageKey = router.currentPage().key;
        // The screen belongs to the rig's page, so the test does not keep the pointer. The screen
        // has to exist for the sign-out to close its page.
        QVERIFY(rig.screens.createScreen(&rig.page, pageKey));
        rig.marks.clock.settle();
        QVERIFY(router.contextOf(pageKey).isMounted());
        events.publish(OrviaUserAuthChangedEvent{.change = OrviaUserAuthChange(change)});
        rig.marks.clock.settle();
        QCOMPARE(!router.contextOf(pageKey).isMounted(), closes);
    }

    void thePagesAreDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("1134") << 1134;
        QTest::addRow("1600") << 1600;
    }
    void thePagesAreDrawn()
    {
        QFETCH(int, width);
        // 1,200 just tells the two test widths apart, 1,134 as narrow and 1,600 as wide. It is not
        // the page's own limit.
        const bool wide = width > 1200;
        // The width ends the name of each grab, so the pictures of the two runs do not overwrite
        // one another.
        const QString suffix = u"_"_s + QString::number(width);

        // A two-disc album: its discs in order, the count and the duration.
        {
            ScreenRig rig;
            rig.source.rows = twoDiscs();
            // The record brings title, release date and artist with the load. The date is shown
            // without its time: "2019-07-04T00:00:00Z" becomes "2019-07-04".
            rig.source.record = itemOf(ContentItemKind::album, u"a1"_s,
                Json::parse(
                    R"({"source":"QOBUZ","releaseDate":"2019-07-04T00:00:00Z","audioQuality":"HIRES","artists":[{"id":"7","name":"Berliner Philharmoniker"}]})"),
                u"Symphonies Nos. 5 and 7"_s, u"https://img.invalid/cover.jpg"_s);
            DetailScreen *screen
                = rig.open(albumOf(u"a1"_s, Json{{"source", "QOBUZ"}}), u"qobuz"_s);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QVERIFY2(rig.load(fixture, screen, width), qPrintable(fixture.errors));
            QStringList texts = fixture.visibleTexts();
            QVERIFY(texts.contains(u"Symphonies Nos. 5 and 7"_s));
            QVERIFY(texts.contains(u"2019-07-04"_s));
            QVERIFY(texts.contains(u"Berliner Philharmoniker"_s));
            // indexOf gives -1 for a missing text, which would pass as coming before CD 2, so the
            // presence of CD 1 is checked on its own.
            QVERIFY(texts.indexOf(u"CD 1"_s) >= 0);
            QVERIFY(texts.indexOf(u"CD 1"_s) < texts.indexOf(u"CD 2"_s));
            QCOMPARE(screen->header()->countText().startsWith(u"6 "_s), true);
            QCOMPARE(fixture.find(u"detailWidePlayRow"_s)->isVisible(), wide);
            QCOMPARE(fixture.find(u"detailNarrowPlayRow"_s)->isVisible(), !wide);
            // A screen reader meets the shown play row's play and shuffle, and nothing of the
            // row the width hides.
            QQuickItem *shownRow
                = fixture.find(wide ? u"detailWidePlayRow"_s : u"detailNarrowPlayRow"_s);
            QQuickItem *hiddenRow
                = fixture.find(wide ? u"detailNarrowPlayRow"_s : u"detailWidePlayRow"_s);
            const QStringList rowNames = shownControlNamesIn(&fixture.window, shownRow);
            QVERIFY2(rowNames.contains(u"tidal_shuffle"_s), qPrintable(rowNames.join(u", "_s)));
            // Two names make up the row, the shuffle and the play; a third would be a control that
            // a screen reader should not meet there.
            QVERIFY2(rowNames.size() == 2, qPrintable(rowNames.join(u", "_s)));
            QCOMPARE(shownControlNamesIn(&fixture.window, hiddenRow), QStringList());
            // The walk covers the whole window, but the check below looks for the shuffle's name
            // alone. Faults of other controls do not fail this test.
            const QStringList faults = accessibilityFaults(&fixture.window);
            QVERIFY2(
                !faults.join(u'\n').contains(u"tidal_shuffle"_s), qPrintable(faults.join(u'\n')));
            fixture.grab(u"album"_s + suffix);
            ScreenRig::scrollPastHeader(fixture);
            QCOMPARE(fixture.find(u"stickyBar"_s)->isVisible(), wide);
            // The header's play row went up with the header, under the sticky bar.
            QQuickItem *playRow
                = fixture.find(wide ? u"detailWidePlayRow"_s : u"detailNarrowPlayRow"_s);
            // The row's lower edge is mapped into the window. Lying above 320 shows that the row
            // has moved up with the content and has not stayed where it was.
            QVERIFY(playRow->mapToScene(QPointF(0, playRow->height())).y() < 320);
            fixture.grab(u"album_scrolled"_s + suffix);
        }
        // A cloud playlist of the member's own, with its owner row (the owner's profile picture
        // and name), sharing label and tags, and a library cover with three pictures; then
        // another member's. A tap on the cover opens the viewer on the three.
        for (const QString &owner : {u"42"_s, u"77"_s}) {
            ScreenRig rig;
            // A real HTTP server plays the music database. It stands before the probe and the
            // fixture, so it is still there when they are destroyed.
            TestHttpServer database;
            QVERIFY(database.listen());
            const QList<QColor> colours{
                QColor(0x8a, 0x5a, 0x2b), QColor(0x2b, 0x5a, 0x8a), QColor(0x3a, 0x8a, 0x4b)};
            // Five numbers are routed but just three have a picture: 0 to 2 answer 200 with a PNG,
            // 3 and 4 have an empty body and answer 404. The cover is expected to end up with the
            // three.
            for (int n = 0; n < 5; ++n) {
                const QByteArray body
                    = n < colours.size() ? pictureOf(colours.at(n)) : QByteArray();
                database.route("GET", u"/v1/albumarts/77/%1"_s.arg(n),
                    [body](const std::shared_ptr<TestHttpExchange> &exchange) {
                        exchange->respond(
                            body.isEmpty() ? 404 : 200, body, {{"Content-Type", "image/png"}});
                    });
            }
            // The server's address is copied into the callback, which the probe may call at a
            // later time.
            DetailCoverProbe probe(
                [base = database.baseUrl()] { return std::optional<QString>(base); });
            rig.services.coverProbe = &probe;
            rig.profiles.profile = Member{.name = u"Mina K"_s};
            rig.apply();
            rig.source.rows = songRows(14, "ORVIA");
            // The cover is the first track's, a picture of the streamer's music database.
            for (ContentItem &row : rig.source.rows)
                row.imageUrl = database.url(u"/v1/albumarts/77/0"_s);
            // The record names picture 0 alone; the other two have to be found by the probe.
            rig.source.record = cloudPlaylist(owner, database.url(u"/v1/albumarts/77/0"_s));
            DetailScreen *screen
                = rig.open(playlistOf(u"p1"_s, Json{{"isOrvia", true}}), u"orviaHome"_s);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QQuickItem *view = rig.load(fixture, screen, width);
            QVERIFY2(view, qPrintable(fixture.errors));
            QQuickItem *pagerItem = fixture.find(u"detailCoverPager"_s);
            QVERIFY(pagerItem);
            // The cover object is not the pager itself, so it is looked for among the children of
            // the pager's parent.
            auto *cover = pagerItem->parentItem()->findChild<DetailCoverImage *>();
            QVERIFY(cover);
            // The probe talks to the server over the network, which settling the rig's clock does
            // not wait for. The loop waits for the signal and then asks isProbing() again, since
            // neither a change nor the end of the time limit proves that the probe has finished.
            while (cover->isProbing()) {
                auto probed = qCoro(cover, &DetailCoverImage::probingChanged, scaledBudget(10s));
                QCoro::waitFor(std::move(probed));
            }
            fixture.settle();
            QCOMPARE(cover->shown().size(), 3);
            QVERIFY(fixture.find(u"detailCoverPager"_s)->isVisible());
            const QStringList texts = fixture.visibleTexts();
            QVERIFY(texts.contains(u"Mina K"_s));
            QVERIFY(texts.contains(u"3"_s));
            QVERIFY(texts.contains(u"rock"_s));
            QVERIFY(texts.contains(u"jazz"_s));
            QVERIFY(fixture.find(u"detailOwnerAvatar"_s)->isVisible());
            // The sharing label belongs to the member's own playlist: it is filled for owner 42
            // and empty for owner 77.
            QCOMPARE(screen->header()->shareLabel().isEmpty(), owner != u"42"_s);
            const QString name = owner == u"42"_s ? u"playlist_own"_s : u"playlist_foreign"_s;
            fixture.grab(name + suffix);
            // The viewer does not depend on the owner, so it is tried with one of the two
            // playlists.
            if (owner == u"77"_s) {
                QQuickItem *pager = fixture.find(u"detailCoverPager"_s);
                const QPointF centre
                    = pager->mapToScene(QPointF(pager->width() / 2, pager->height() / 2));
                QTest::mouseClick(&fixture.window, Qt::LeftButton, {}, centre.toPoint());
                fixture.settle();
                QObject *viewer = view->findChild<QObject *>(u"detailImageViewer"_s);
                QVERIFY(viewer);
                // The viewer gets the same list as the cover, in the same order, and starts at the
                // picture that was shown when the cover was tapped.
                QCOMPARE(viewer->property("urls").toStringList(), cover->shown());
                QCOMPARE(viewer->property("index").toInt(), 0);
                fixture.grab(u"playlist_viewer"_s + suffix);
                QTest::keyClick(&fixture.window, Qt::Key_Escape);
                fixture.settle();
            }
            ScreenRig::scrollPastHeader(fixture);
            QCOMPARE(fixture.find(u"stickyBar"_s)->isVisible(), wide);
            fixture.grab(name + u"_scrolled"_s + suffix);
        }
        // An artist: the round picture, the play row where the width puts it, the sections.
        {
            ScreenRig rig(u"TIDAL"_s);
            rig.source.image = u"https://img.invalid/artist.jpg"_s;
            // The outer list holds one answer of the source, and this answer holds two modules, so
            // the page is expected to have two sections and not one.
            rig.source.moduleLists = {{ContentModule{.title = u"tidal_artist_albums"_s,
                                           .items = albumCards(6, "TIDAL")},
                ContentModule{.title = u"tidal_top_tracks"_s, .items = albumCards(4, "TIDAL")}}};
            DetailScreen *screen = rig.open(
                itemOf(ContentItemKind::artist, u"ar1"_s, Json{{"source", "TIDAL"}}, u"The Band"_s),
                u"tidal"_s);
            QCOMPARE(screen->base()->body(), DetailViewBase::Body::Artist);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QVERIFY2(rig.load(fixture, screen, width), qPrintable(fixture.errors));
            QVERIFY(fixture.find(u"detailArtistHeader"_s)->isVisible());
            // The picture's corners are the page's: the placeholder shows as a circle.
            const QQuickItem *picture = fixture.find(u"detailArtistPicture"_s);
            const QImage drawn = fixture.window.grabWindow();
            // For a picture 200 pixels wide, the point (4, 4) lies about 136 from the centre,
            // outside the circle's radius of 100, and must show the page's background. The point
            // (100, 8) lies 92 from the centre, inside the circle, and must not.
            const QPointF corner = picture->mapToScene(QPointF(4, 4));
            const QPointF middle = picture->mapToScene(QPointF(picture->width() / 2, 8));
            QCOMPARE(drawn.pixelColor(corner.toPoint()), QColor(Theme::background()));
            QVERIFY(drawn.pixelColor(middle.toPoint()) != QColor(Theme::background()));
            QCOMPARE(fixture.find(u"detailNarrowPlayRow"_s)->isVisible(), !wide);
            QCOMPARE(screen->artistSections()->count(), 2);
            fixture.grab(u"artist"_s + suffix);
            ScreenRig::scrollPastHeader(fixture);
            QCOMPARE(fixture.find(u"stickyBar"_s)->isVisible(), wide);
            fixture.grab(u"artist_scrolled"_s + suffix);
        }
        // A Kugou artist: the two order chips; a Kugou category page: no artist header and, once
        // loaded without sections, the empty message.
        {
            ScreenRig rig(u"KUGOU"_s);
            rig.source.moduleLists = {
                {ContentModule{.title = u"kugou_artist_songs"_s, .items = albumCards(5, "KUGOU")}}};
            DetailScreen *screen = rig.open(
                itemOf(ContentItemKind::artist, u"s1"_s, Json{{"source", "KUGOU"}}, u"Singer"_s),
                u"kugou"_s);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QVERIFY2(rig.load(fixture, screen, width), qPrintable(fixture.errors));
            QVERIFY(fixture.find(u"detailKugouArtistChips"_s)->isVisible());
            fixture.grab(u"kugou_artist"_s + suffix);
            // The filter is opened through the screen and not by a click, as its chips are what is
            // to be drawn here.
            screen->blocToOpenKugouArtistFilter();
            fixture.settle();
            QVERIFY(fixture.find(u"kugouFilterChip_str_order_of_popularity"_s));
            fixture.grab(u"kugou_filter"_s + suffix);
        }
        // (Its sections come from the Kugou service itself, which the scripted source is not: the
        // page loads none.)
        {
            ScreenRig rig(u"KUGOU"_s);
            DetailScreen *screen = rig.open(itemOf(ContentItemKind::category, u"c1"_s,
                                                Json{{"source", "KUGOU"}}, u"Chinese pop"_s),
                u"kugou"_s);
            QmlScreenFixture fixture(u"detail_screen_"_s, rig.marks.clock);
            QVERIFY2(rig.load(fixture, screen, width), qPrintable(fixture.errors));
            // The header item exists on this page too but stays hidden, so visibility is what is
            // checked.
            QVERIFY(!fixture.find(u"detailArtistHeader"_s)->isVisible());
            // The empty message belongs to a finished load, so the load's end is checked before
            // the message.
            QVERIFY(screen->bloc()->isDone());
            QVERIFY(fixture.find(u"detailCategoryEmpty"_s)->isVisible());
            fixture.grab(u"kugou_category"_s + suffix);
            ScreenRig::scrollPastHeader(fixture);
            fixture.grab(u"kugou_category_scrolled"_s + suffix);
        }
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the output of moc has to be included
// after it, as the last line does. Without it the class has no meta-object, through which Qt Test
// finds the slots to run.
ORVIA_TEST(DetailScreenTest)

} // namespace orvia::test

#include "detail_screen_test.moc"
