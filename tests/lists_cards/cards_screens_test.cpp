/*
 * Builds small QML scenes around the cards, track tiles, feed views, image viewer and grids, then
 * drives them with mouse and key events and checks what is shown. A slot wraps its QML with
 * scene(), loads it with loadScene(), finds items by objectName and reads their properties; the
 * scene's handlers report back through counters on the root, such as taps and pages. Time is moved
 * by hand, through the fake clock and, where movement matters, the stepped animation driver, which
 * is installed before the scene is loaded. The grabs keep pictures of states beside the checks.
 */
#include "child_items.h"
#include "fake_clock.h"
#include "qml_fixture.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Puts the body inside a root Rectangle and adds the root's closing brace, so a body must leave
// its own braces balanced. Whatever the body declares at its top level, such as a function or a
// required property, becomes a member of the root and can be reached from C++ through it. Handlers
// in the body count events with the id scene, and Cover and Overlay are ready-made fillings for
// the cards.
QByteArray scene(const QByteArray &body)
{
    // Unbound: the scene's components are handed to the cards and created inside them.
    return R"(
import QtQuick
import Ui.Kit
Rectangle {
    id: scene
    color: "black"
    property int taps: 0
    property int moreTaps: 0
    property point morePosition
    property int pages: 0
    component Cover: Rectangle { color: "#3d6e8f" }
    component Overlay: Rectangle {
        color: "#80000000"
        Rectangle { anchors.centerIn: parent; width: 40; height: 40; radius: 20; color: "#B18658" }
    }
)" + body
        + "\n}\n";
}

// Qt 6.4 crashes when asked to create a component that failed to compile: compile first and
// report what is wrong.
QQuickItem *loadScene(
    QmlFixture &fixture, const QByteArray &qml, QSize size, const QVariantMap &properties = {})
{
    // This component serves only to compile the text and is never used to create anything, so
    // required properties without a value do no harm here. The fixture then loads the same text
    // for real.
    QQmlComponent component(&fixture.engine());
    component.setData(qml, QUrl(u"qrc:/lists_cards_test/Scene.qml"_s));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        // Callers check for null with QVERIFY(root) straight after loading, which ends the slot
        // before an item is looked up.
        return nullptr;
    }
    return fixture.load(qml, size, properties);
}

QPoint centreOf(QQuickItem *item)
{
    // Works in the item's own coordinates and maps the result, so the offsets of all its parents
    // are counted: an unscaled 40 by 40 item whose corner lies at (100, 50) in the scene gives
    // (120, 70). Rounded because the QTest mouse calls take whole pixels.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void hover(QmlFixture &fixture, QQuickItem *item)
{
    // On failure QVERIFY2 returns from this helper only. The test is marked as failed, but the
    // calling slot runs on, so the lines after a call must cope with a hover that never happened.
    QVERIFY2(item, "nothing to hover");
    QTest::mouseMove(&fixture.window(), centreOf(item));
    fixture.settle();
}

void click(QmlFixture &fixture, QQuickItem *item)
{
    QVERIFY2(item, "nothing to click");
    // Clicks the middle of the item, so whatever lies on top at that point gets the event. This is
    // how a click on a covered part can be shown to do nothing.
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centreOf(item));
    fixture.settle();
}

QQuickItem *within(QQuickItem *root, const QString &name)
{
    // Taking null lets calls be nested, as in within(fixture.find(...), ...), with the check left
    // to the caller.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth first, and the first match wins. Starting from one card keeps the search inside it,
    // which matters because several cards in a scene can hold parts of the same name, such as
    // cardCover.
    for (QQuickItem *child : childItemsOf(root)) {
        if (QQuickItem *found = within(child, name))
            return found;
    }
    return nullptr;
}

bool shown(QQuickItem *item)
{
    // isVisible() is false as soon as a parent is hidden, and a part that was never made counts as
    // not shown too. Opacity plays no role: an item faded to 0 would still be reported as shown.
    return item && item->isVisible();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Holds no members: each slot builds its own clock, fixture and scene, so none depends on what
// another left behind. The clock is declared before the fixture and, as locals go in reverse
// order, outlives it. Keep that order in new slots.
class CardsScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Plain, badged, round, with a hover overlay and the enlarged title, and without a
    // picture; then hovering the texts and the cover of the hover card.
    void mediaCards()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Row {
        x: 20; y: 20; spacing: 20
        MediaCard {
            size: 200; title: "Kind of Blue"; subtitle: "Miles Davis"
            coverComponent: Cover {}
            sourceBadgeAsset: "assets/images/png/main_icon_tidal.png"
        }
        MediaCard {
            size: 200; title: "A title long enough to need two lines of text here"
            coverComponent: Cover {}
            kugouBadgeAsset: "assets/images/png/ico_kugou_hires.png"
            hiresBadgeAsset: "assets/images/png/hires_ico1.png"
        }
        MediaCard {
            size: 200; title: "Nina Simone"; subtitle: "Artist"; circular: true
            titleOverlay: true
            coverComponent: Cover {}
        }
        MediaCard {
            id: hoverCard
            objectName: "hoverCard"
            size: 200; title: "Hover me"; subtitle: "Overlay"
            coverComponent: Cover {}
            hoverOverlay: Overlay {}
            titleOverlay: true; tappable: true
            sourceBadgeAsset: "assets/images/png/main_icon_tidal.png"
            onTapped: scene.taps++
        }
        MediaCard { objectName: "noPicture"; size: 200; title: "No picture"; subtitle: "" }
    })"),
            {1140, 320});
        QVERIFY(root);
        // This card is given no coverComponent, so the placeholder has to fill the picture's
        // place, at the full card size of 200.
        QQuickItem *placeholder = within(fixture.find(u"noPicture"_s), u"placeholderImage"_s);
        QVERIFY(shown(placeholder));
        QCOMPARE(placeholder->width(), 200.0);
        fixture.grab(u"h38_media_cards"_s);

        QQuickItem *card = fixture.find(u"hoverCard"_s);
        hover(fixture, within(card, u"cardTexts"_s));
        QVERIFY(shown(within(card, u"cardTitleOverlay"_s)));
        // The enlarged title takes over the cover, and the source badge gives way to it.
        QVERIFY(!shown(within(card, u"cardSourceBadge"_s)));
        fixture.grab(u"h38_media_card_title_hover"_s);

        hover(fixture, within(card, u"cardCover"_s));
        QVERIFY(!shown(within(card, u"cardTitleOverlay"_s)));
        QVERIFY(shown(within(card, u"cardHoverOverlay"_s)));
        fixture.grab(u"h38_media_card_cover_hover"_s);
        click(fixture, within(card, u"cardCover"_s));
        // The hover overlay is up, so the card must not open although the click lands in the
        // middle of its cover.
        QCOMPARE(root->property("taps").toInt(), 0);

        // The pointer goes back to the texts first, which takes the hover overlay away. A total of
        // exactly 1 also shows that the earlier click on the cover was not counted late.
        hover(fixture, within(card, u"cardTexts"_s));
        click(fixture, within(card, u"cardTexts"_s));
        QCOMPARE(root->property("taps").toInt(), 1);
    }

    void playlistAndGenreCards()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Row {
        x: 20; y: 20; spacing: 20
        PlaylistCard {
            title: "Evening Jazz"; hoverOverlay: Overlay {}
            subtitleComponent: KitText { text: "Twenty tracks"; color: CardTheme.subtitle; horizontalAlignment: Text.AlignHCenter }
        }
        RecentPlaylistCard {
            title: "Played lately"; hoverOverlay: Overlay {}
            subtitleComponent: KitText { text: "Yesterday"; color: "dimgray" }
            sourceBadgeAsset: "assets/images/png/main_icon_tidal.png"
        }
        RecommendPlaylistCard {
            objectName: "recommend"
            size: 200; title: "Picked for you"; subtitle: ""; hoverOverlay: Overlay {}
        }
        FullWidthPlaylistCard { size: 240; title: "Full width"; ownerName: "" }
        MusicGenreCard { cardWidth: 280; genreName: "Classical" }
    })"),
            {1300, 340});
        QVERIFY(root);
        // Passes whether the line is hidden or was not made at all; shown() does not tell the two
        // apart.
        QVERIFY(!shown(fixture.find(u"recommendSubtitle"_s)));
        QVERIFY(!shown(fixture.find(u"playlistOwner"_s)));
        fixture.grab(u"h38_playlist_cards"_s);
        // The effect of this hover is recorded only in the picture that follows, not by a check.
        hover(fixture, fixture.find(u"recommend"_s));
        fixture.grab(u"h38_playlist_cards_hover"_s);
    }

    void trackTiles()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Column {
        objectName: "tiles"
        x: 0; y: 10; width: 900
        PcTrackTile { width: 900; title: "So What"; subtitle: "Miles Davis"; duration: "9:22"
            quality: "FLAC HQ"; badgeAsset: "assets/images/png/main_icon_tidal.png"; tappable: true }
        PcTrackTile { objectName: "numbered"; width: 900; title: "Freddie Freeloader"; trackNumber: 7 }
        PcTrackTile { width: 900; title: "Blue in Green"; trackNumber: 3; isCurrent: true; isPlaying: true }
        PcTrackTile { width: 900; title: "Unknown artist row"; subtitle: "UNKNOWN"; explicitContent: true }
        PcTrackTile { objectName: "unplayable"; width: 900; title: "Not playable"; isPlayable: false }
        PcTrackTile { width: 900; title: "Not playable, numbered"; trackNumber: 5; isPlayable: false }
        PcTrackTile { width: 900; title: "Bugs quality"; bugsQuality: "FLAC"; isCurrent: true }
        PcTrackTile {
            objectName: "withTrailing"; width: 900; title: "With a more button"; subtitle: "Artist"
            tappable: true; onTapped: scene.taps++
            trailing: Rectangle { objectName: "more"; width: 40; height: 40; radius: 20; color: "dimgray" }
        }
        PcTrackTile { width: 900; title: "Current, not playable, numbered"; trackNumber: 4
            isCurrent: true; isPlayable: false }
        PcTrackTile { width: 900; title: "Current, not playable"; isCurrent: true; isPlayable: false }
    })"),
            {900, 920});
        QVERIFY(root);
        fixture.grab(u"h38_track_tiles"_s);
        // Only a current row makes playing bars: in place of its number (unless it cannot
        // play: its mark shows there) or over its dimmed cover, each at its own size.
        QList<int> indicatorSizes;
        // The Column's children come in the order they are declared, so the position in the list
        // names the tile. Position 2 is current and numbered: 26. Positions 6 and 9 are current
        // with a cover: 22. Position 8 is current and numbered but cannot play: 0. A tile added or
        // moved in the scene shifts the expected list.
        for (QQuickItem *tile : fixture.find(u"tiles"_s)->childItems()) {
            const QQuickItem *bars = within(tile, u"trackPlayingIndicator"_s);
            // Hidden bars and bars never made are both written as 0, so the list compares what can
            // be seen.
            indicatorSizes.append(bars && bars->isVisible() ? int(bars->width()) : 0);
        }
        QCOMPARE(indicatorSizes, (QList<int>{0, 0, 26, 0, 0, 0, 22, 0, 0, 22}));
        const QQuickItem *numbered = fixture.find(u"numbered"_s);
        QVERIFY(shown(within(const_cast<QQuickItem *>(numbered), u"trackNumber"_s)));
        // A row with nothing but a title and a number keeps no second line.
        QVERIFY(!shown(within(const_cast<QQuickItem *>(numbered), u"trackSecondLine"_s)));
        // The dimming sits on the tap area and not on the whole tile, so that is the item to read.
        QCOMPARE(within(fixture.find(u"unplayable"_s), u"trackTapArea"_s)->opacity(), 0.5);

        QQuickItem *row = fixture.find(u"withTrailing"_s);
        QQuickItem *tapArea = within(row, u"trackTapArea"_s);
        hover(fixture, tapArea);
        QCOMPARE(tapArea->opacity(), 0.5);
        fixture.grab(u"h38_track_tile_hover"_s);
        // The trailing button lies outside the area that counts as hovered: moving onto it brings
        // the row back from 0.5 to full opacity.
        hover(fixture, within(row, u"more"_s));
        QCOMPARE(tapArea->opacity(), 1.0);
        // Goes to the middle of the tap area, away from the trailing button, and must reach the
        // row's own handler once.
        click(fixture, tapArea);
        QCOMPARE(root->property("taps").toInt(), 1);
    }

    void videoCards()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Row {
        x: 20; y: 20; spacing: 20
        VideoCard {
            objectName: "withDuration"; cardWidth: 360; title: "Live at the hall"; subtitle: "Orchestra"
            durationLabel: "12:04"; hoverOverlay: Overlay {}
            sourceBadgeAsset: "assets/images/png/main_icon_tidal.png"
            onMoreTapped: position => { scene.moreTaps++; scene.morePosition = position }
        }
        VideoCard { objectName: "noDuration"; cardWidth: 360; title: "No chip"; subtitle: ""; hoverOverlay: Overlay {} }
    })"),
            {800, 300});
        QVERIFY(root);
        QVERIFY(shown(within(fixture.find(u"withDuration"_s), u"videoDurationChip"_s)));
        QVERIFY(!shown(within(fixture.find(u"noDuration"_s), u"videoDurationChip"_s)));
        fixture.grab(u"h38_video_cards"_s);
        // Searched from the card with the duration, since only that one has a handler for the
        // button.
        QQuickItem *more = within(fixture.find(u"withDuration"_s), u"videoMore"_s);
        click(fixture, more);
        QCOMPARE(root->property("moreTaps").toInt(), 1);
        // The card reports the position in screen coordinates, so the button's centre, known
        // within the window, is mapped to the screen before comparing. The reported point is
        // rounded as centreOf() rounds, or fractions of a pixel could make the two differ.
        QCOMPARE(root->property("morePosition").toPointF().toPoint(),
            fixture.window().mapToGlobal(centreOf(more)));
    }

    void historyAndShortcutCards()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Column {
        x: 20; y: 20; spacing: 20
        Row {
            spacing: 20
            HistoryBannerCard { title: "Most played"; subtitle: "This month"; pictureFile: "history_most.webp" }
            HistoryBannerCard { objectName: "noPicture"; title: "No picture"; onTapped: scene.taps++ }
        }
        Row {
            spacing: 20
            HistoryGridCard { width: 160; title: "January"; pictureFile: "history_01.webp" }
            HistoryGridCard { width: 160; title: "Missing picture" }
            ShortcutCard { width: 260; title: "Daily mix"; subtitle: "For you" }
            ShortcutCard { width: 260; title: "An artist"; circular: true }
        }
    })"),
            {740, 420});
        QVERIFY(root);
        // No subtitle is set on this card, so its line must not show.
        QVERIFY(!shown(within(fixture.find(u"noPicture"_s), u"historyBannerSubtitle"_s)));
        fixture.grab(u"h38_history_shortcut_cards"_s);
        // A card without a picture must still take taps.
        click(fixture, fixture.find(u"noPicture"_s));
        QCOMPARE(root->property("taps").toInt(), 1);
    }

    // Twelve cells whatever the column count: four rows of three.
    void skeletonsAndEmptyViews()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Row {
        ContentGridSkeleton { objectName: "grid"; width: 420; height: 700; columns: 3; sideInset: 16 }
        ContentListSkeleton { width: 300; height: 700; sideInset: 16; leadingSize: 0 }
        FeedModuleSkeleton { width: 420; height: 700; gutter: 0; sideInset: 16 }
        ScrollableEmptyView { width: 260; height: 700; message: "Nothing here yet" }
    })"),
            {1400, 700});
        QVERIFY(root);
        QQuickItem *cells = fixture.find(u"gridSkeletonCells"_s);
        // A Repeater is itself an item among the children it makes: 13 children less 1 leave the
        // 12 cells.
        QCOMPARE(cells->childItems().size() - 1, 12); // and the Repeater
        QCOMPARE(cells->property("columns").toInt(), 3);
        // A leadingSize of 0 removes the leading block from the list rows instead of leaving an
        // empty one.
        QVERIFY(!shown(fixture.find(u"listSkeletonLeading"_s)));
        fixture.grab(u"h38_skeletons_empty"_s);
    }

    // Loading shows the skeleton even with sections there; no sections, the empty message in a
    // view that still moves under a drag (so a refresh indicator around it can react).
    void feedListBodyStates_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("modules");
        QTest::addColumn<QString>("shownPart");
        // Sections are there as well, so this row proves that loading comes first.
        QTest::newRow("loading with sections") << true << 3 << u"feedSkeleton"_s;
        QTest::newRow("no sections") << false << 0 << u"feedEmpty"_s;
        QTest::newRow("sections") << false << 3 << u"feedList"_s;
    }
    void feedListBodyStates()
    {
        QFETCH(bool, loading);
        QFETCH(int, modules);
        QFETCH(QString, shownPart);
        FakeClock clock;
        QmlFixture fixture;
        // The two required properties have no default, so the root can only be created when both
        // come in with the initial properties. The keys passed below must match their names
        // exactly.
        QQuickItem *root = loadScene(fixture, scene(R"(
    required property bool loadingNow
    required property int moduleRows
    FeedListBody {
        anchors.fill: parent
        loading: scene.loadingNow
        modules: scene.moduleRows
        moduleCount: scene.moduleRows
        emptyMessage: "Nothing here yet"
        section: KitText { required property int index; text: "Section " + index; height: 60 }
    })"),
            {600, 500}, {{u"loadingNow"_s, loading}, {u"moduleRows"_s, modules}});
        QVERIFY(root);
        // All three parts have to exist in every state, and just the expected one may be visible.
        // A part that is missing fails with its own name.
        for (const QString &part : {u"feedSkeleton"_s, u"feedEmpty"_s, u"feedList"_s}) {
            QQuickItem *item = fixture.find(part);
            QVERIFY2(item, qPrintable(part));
            QCOMPARE(item->isVisible(), part == shownPart);
        }
        if (shownPart == u"feedEmpty"_s) {
            QQuickItem *empty = fixture.find(u"feedEmpty"_s);
            // The drag runs down from 150 to 300 in small moves, because a Flickable takes over
            // only once the pointer has gone past the drag threshold.
            QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {300, 150});
            for (int y = 160; y <= 300; y += 20)
                QTest::mouseMove(&fixture.window(), {300, y});
            // Checked while the button is still down: after the release the view goes back to its
            // bounds and contentY would return to 0. A value below 0 means that the content was
            // pulled down past its top.
            QVERIFY(empty->property("contentY").toReal() < 0);
            QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {300, 300});
        }
    }

    void bannerCarousel()
    {
        // Installed before the scene exists, so that its animations move by the steps given below
        // and not by real time.
        SteppedAnimationDriver animations;
        animations.install();
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    Column {
        x: 20; y: 20; spacing: 20
        OrviaHomeBannerCarousel { objectName: "three"; bannerWidth: 800; bannerHeight: 180
            imageUrls: ["", "", ""] }
        OrviaHomeBannerCarousel { objectName: "one"; bannerWidth: 800; bannerHeight: 120; imageUrls: [""] }
    })"),
            {840, 420});
        QVERIFY(root);
        // Dots need more than one banner: three show them, a single one does not.
        QVERIFY(shown(within(fixture.find(u"three"_s), u"bannerDots"_s)));
        QVERIFY(!shown(within(fixture.find(u"one"_s), u"bannerDots"_s)));
        // Five seconds on the fake clock turn the carousel from banner 0 to banner 1. The current
        // index is already the new one before the slide has been stepped.
        clock.advance(5000);
        fixture.settle();
        QCOMPARE(fixture.find(u"three"_s)->property("current").toInt(), 1);
        // Carries the slide forward before the grab, which would otherwise catch the banners as
        // they start to move.
        animations.step(300);
        fixture.grab(u"h38_banner_carousel"_s);
    }

    // The viewer keeps the texts that are not empty, opens within the pictures it has and shows
    // dots only for more than one; with nothing to show it opens nothing.
    void imageViewerAndDevicePicture()
    {
        SteppedAnimationDriver animations;
        animations.install();
        FakeClock clock;
        // The app's picture pipeline, whose providers the viewer reads through.
        QTemporaryDir pictures;
        // The folder is declared before the pipeline that is given its path, and so is removed
        // only after the pipeline is gone.
        OrviaImagePipeline images(clock, pictures.path());
        QmlFixture fixture;
        // Must come before the scene is loaded, so that the providers are known to the engine when
        // the images first ask for them.
        images.install(fixture.engine());
        QQuickItem *root = loadScene(fixture, scene(R"(
    FullScreenImageViewer { id: viewer; objectName: "viewer" }
    DeviceImage { objectName: "device"; x: 20; y: 20; width: 120; height: 80; type: " tk721a "; on: true; dimmed: true }
    function openNothing() { return viewer.openWith(["", 5, null], 0) }
    function openThree() { return viewer.openWith(["a.jpg", "", "b.jpg", "c.jpg"], 7) }
    function openOne() { return viewer.openWith(["a.jpg"], -3) })"),
            {800, 500});
        QVERIFY(root);
        QQuickItem *device = fixture.find(u"device"_s);
        // The type is given as " tk721a ": the blanks and the final a are dropped to get tk721,
        // and on: true picks the picture ending in _on.
        QCOMPARE(device->property("assetPath").toString(), u"assets/images/png/tk721_on.png"_s);
        QCOMPARE(device->opacity(), 0.3);
        QCOMPARE(device->width(), 120.0);

        // Looked up through the QObject tree and handled as a plain QObject, so the test does not
        // need the viewer itself to be an item.
        QObject *viewer = root->findChild<QObject *>(u"viewer"_s);
        QVariant opened;
        // QML functions without declared types take and return QVariant, so the call has to name
        // that type, or it finds no matching method.
        QMetaObject::invokeMethod(root, "openNothing", Q_RETURN_ARG(QVariant, opened));
        QVERIFY(!opened.toBool());
        QVERIFY(!viewer->property("opened").toBool());

        QMetaObject::invokeMethod(root, "openThree", Q_RETURN_ARG(QVariant, opened));
        fixture.settle();
        QVERIFY(opened.toBool());
        QCOMPARE(viewer->property("urls").toStringList(),
            (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s}));
        // Asked for 7 with three pictures kept: the viewer opens at the last one, index 2.
        QCOMPARE(viewer->property("index").toInt(), 2);
        animations.step(300);
        fixture.settle();
        fixture.grab(u"h38_image_viewer"_s);
        QVERIFY(viewer->findChild<QQuickItem *>(u"viewerDots"_s)->isVisible());

        // Opened again without closing. The new list must replace the old one, and the index goes
        // from 2 to 0, since -3 is brought up to the first picture.
        QMetaObject::invokeMethod(root, "openOne", Q_RETURN_ARG(QVariant, opened));
        fixture.settle();
        QCOMPARE(viewer->property("index").toInt(), 0);
        QVERIFY(!viewer->findChild<QQuickItem *>(u"viewerDots"_s)->isVisible());
    }

    // The viewer's arrows and keys: none for one picture (Escape still closes), only forward
    // on the first of three, only back on the last; a key moves one picture, the shown dot is
    // the wide one in the accent.
    void imageViewerPagesByArrowsAndKeys_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("after");
        // The rows cover both ends: right on the last picture stays at 2 and left on the first
        // stays at 0, so paging does not wrap round.
        QTest::addRow("one picture, right key") << 1 << 0 << Qt::Key_Right << 0;
        QTest::addRow("three at the first, right key") << 3 << 0 << Qt::Key_Right << 1;
        QTest::addRow("three at the first, left key") << 3 << 0 << Qt::Key_Left << 0;
        QTest::addRow("three at the last, right key") << 3 << 2 << Qt::Key_Right << 2;
        QTest::addRow("three at the last, left key") << 3 << 2 << Qt::Key_Left << 1;
    }
    void imageViewerPagesByArrowsAndKeys()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(Qt::Key, key);
        QFETCH(int, after);
        SteppedAnimationDriver animations;
        animations.install();
        FakeClock clock;
        QTemporaryDir pictures;
        OrviaImagePipeline images(clock, pictures.path());
        QmlFixture fixture;
        images.install(fixture.engine());
        QQuickItem *root = loadScene(fixture, scene(R"(
    FullScreenImageViewer { id: viewer; objectName: "viewer" }
    function openSome(count, start) {
        return viewer.openWith(["a.jpg", "b.jpg", "c.jpg"].slice(0, count), start)
    })"),
            {800, 500});
        QVERIFY(root);
        QObject *viewer = root->findChild<QObject *>(u"viewer"_s);
        QVariant opened;
        // The scene cuts its list of three down to count pictures, so one function serves all the
        // rows.
        QMetaObject::invokeMethod(root, "openSome", Q_RETURN_ARG(QVariant, opened),
            Q_ARG(QVariant, count), Q_ARG(QVariant, start));
        QVERIFY(opened.toBool());
        animations.step(300);
        fixture.settle();
        // Hides the helper of the same name within this slot. The viewer is held as a QObject, so
        // its parts are found with findChild and not with within(), which walks items.
        const auto shown = [viewer](const char *name) {
            QQuickItem *item = viewer->findChild<QQuickItem *>(QString::fromLatin1(name));
            return item && item->isVisible();
        };
        QCOMPARE(shown("viewerBack"), count > 1 && start > 0);
        // For three pictures starting at index 2, 2 < 2 is false, so no forward arrow is shown,
        // while the back arrow is.
        QCOMPARE(shown("viewerForward"), count > 1 && start < count - 1);
        QCOMPARE(shown("viewerDots"), count > 1);
        if (count == 3 && start == 0)
            fixture.grab(u"h132_viewer_arrows"_s);

        // Sent to the window without clicking first, so the opened viewer must already have the
        // keyboard focus.
        QTest::keyClick(&fixture.window(), key);
        // The index changes with the key press itself; the pager follows while the animation runs,
        // which is why its position is checked only after the step.
        QCOMPARE(viewer->property("index").toInt(), after);
        // The move takes 280 ms; the picture stands still at the end of it.
        animations.step(300);
        fixture.settle();
        QQuickItem *pager = viewer->findChild<QQuickItem *>(u"imagePager"_s);
        QCOMPARE(pager->property("currentIndex").toInt(), after);
        // Standing still means lying exactly on a page: index 2 is two pager widths along. A move
        // stopped halfway would fail here even with the right currentIndex.
        QCOMPARE(pager->property("contentX").toReal(), after * pager->width());
        QCOMPARE(shown("viewerBack"), count > 1 && after > 0);
        QCOMPARE(shown("viewerForward"), count > 1 && after < count - 1);
        if (count > 1) {
            QList<QQuickItem *> dots;
            for (QQuickItem *child :
                viewer->findChild<QQuickItem *>(u"viewerDots"_s)->childItems()) {
                // Children that are not dots, such as a Repeater, are left out by name, or the
                // count would not match.
                if (child->objectName() == u"viewerDot"_s)
                    dots.append(child);
            }
            QCOMPARE(dots.size(), count);
            for (QQuickItem *dot : dots) {
                // Goes by the dot's own index and not by its place in the list, so the order of
                // the children does not matter.
                const bool current = dot->property("index").toInt() == after;
                QCOMPARE(dot->width(), current ? 16.0 : 8.0);
            }
        }

        // Runs for the single picture too, where the arrow keys do nothing but Escape must still
        // close. The closing animation is stepped before opened is read.
        QTest::keyClick(&fixture.window(), Qt::Key_Escape);
        animations.step(300);
        fixture.settle();
        QVERIFY(!viewer->property("opened").toBool());
    }

    void sliverGridLaysOutEqualColumns()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = loadScene(fixture, scene(R"(
    EqualColumnSliverGrid {
        id: sliver
        objectName: "sliver"
        width: 800
        columns: 3
        model: 7
        delegate: Rectangle {
            required property int index
            width: sliver.columnWidth; height: sliver.rowHeight; color: "steelblue"
        }
    })"),
            {800, 700});
        QVERIFY(root);
        QQuickItem *sliver = fixture.find(u"sliver"_s);
        // 800 less 32 and 24 leaves 744, so each of the three columns is 248 wide.
        QCOMPARE(sliver->property("columnWidth").toReal(), (800 - 32 - 24) / 3.0);
        // Three rows of 248, two gaps of 16, 16 above and below.
        QCOMPARE(sliver->implicitHeight(), 3 * 248.0 + 2 * 16 + 32);
    }

    // A grid of equal columns recycles its cells; a short list asks for the next page after
    // the first frame.
    void equalColumnGridPagesAtItsEnd()
    {
        FakeClock clock;
        QmlFixture fixture;
        // The scene plays the data source itself: each request counts a page and adds 4 items, and
        // hasMore turns false at 16.
        QQuickItem *root = loadScene(fixture, scene(R"(
    property int count: 8
    EqualColumnGridView {
        id: grid
        objectName: "grid"
        anchors.fill: parent
        columns: 4
        gutter: 30
        rowExtent: grid.columnWidth + 60
        model: scene.count
        delegate: MediaCard {
            required property int index
            size: grid.columnWidth
            title: "Album " + index
            subtitle: "Artist"
            coverComponent: Cover {}
        }
    }
    PaginationEndFill {
        list: grid.view
        itemCount: scene.count
        hasMore: scene.count < 16
        onEndReached: { scene.pages++; scene.count += 4 }
    })"),
            {900, 1400});
        QVERIFY(root);
        QQuickItem *grid = fixture.find(u"grid"_s);
        // The gutter of 30 on both sides takes 60 and the three gaps of 12 take 36, which leaves
        // 804, or 201 a column. With the 60 added in the scene a row is 261 high.
        QCOMPARE(grid->property("columnWidth").toReal(), (900 - 60 - 3 * 12) / 4.0);
        // Requests come after a frame, not during loading, so frames are run one by one. Ten are
        // more than the two pages need, which would also reveal a request too many.
        for (int frame = 0; frame < 10; ++frame) {
            clock.advance(16);
            fixture.settle();
        }
        // 8 fill two rows of a 1,400-high window: pages come until the source has no more.
        QCOMPARE(root->property("pages").toInt(), 2);
        QCOMPARE(root->property("count").toInt(), 16);
        fixture.grab(u"h38_equal_column_grid"_s);
    }
};

ORVIA_TEST(CardsScreensTest)

} // namespace orvia::test

#include "cards_screens_test.moc"
