/*
 * Renders the shared content cards, track rows and section layouts from QML scenes held as text,
 * and tests them with real mouse events. Items built from small JSON records go into list models,
 * which are handed to a scene as required properties; repeaters turn them into cards whose object
 * names end in their position. The cards' signals raise counters, or set a string, on the scene's
 * root, and the tests read these back along with positions, sizes and visible texts. Because the
 * counters run on through a test and are not reset, the order of the clicks is part of what the
 * checks mean. Pictures are grabbed before and after hovering, under names that carry the size of
 * the data row.
 */
#include "accessibility_walk.h"
#include "card_items.h"
#include "models/content_module.h"
#include "orvia_one/shared/content/cards/content_credits_model.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The scenes are loaded from text, so they all share this one address as the document they claim
// to come from.
const QString Url = u"qrc:/content_actions_test/Cards.qml"_s;

// The hover overlay the content actions hand the cards, as a plain dimmed layer with a disc.
const QByteArray Overlay = R"(
    component Overlay: Rectangle {
        objectName: "hoverStandIn"
        color: "#80000000"
        Rectangle { anchors.centerIn: parent; width: 44; height: 44; radius: 22; color: "#B18658" }
    }
)";

// Item cards at one size: the fourth is in a delete selection.
QByteArray cardsScene()
{
    // The text is cut after the background colour because an inline component has to stand inside
    // the root object; Overlay starts with a newline, which ends the colour's line. `required
    // face` and `position` are filled from the model for each card. Positions 3 and 8 are tied to
    // the order of cardItems(): the delete selection and the playlist with its stats switched off.
    return R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentItemListModel faces
    required property real cardSize
    property int taps: 0
    property int deletes: 0
    color: "black")"
        + Overlay + R"(
    Flow {
        x: 20; y: 20; width: parent.width - 40; spacing: 20
        Repeater {
            model: scene.faces
            ContentItemCard {
                required face
                required property int position
                objectName: "card" + position
                size: scene.cardSize
                showPlaylistStats: position !== 8
                deleteMode: position === 3
                hoverActions: true
                hoverActionsOverlay: Overlay {}
                memberId: "m-7"
                onTapped: scene.taps++
                onDeleteRequested: scene.deletes++
            }
        }
    }
}
)";
}

// One item per look of a card. The place in the list matters: the scene and itemCards() address
// the cards by position, from card0 to card8, so a new item belongs at the end unless those
// numbers move too.
QList<ContentItem> cardItems()
{
    // The fifth item's ownerId equals the memberId given to the cards in the scene, which makes it
    // the member's own playlist. The sixth has another owner and is private, so the two differ in
    // what their stats show.
    QList<ContentItem> items{
        cardItem(ContentItemKind::album,
            "{'source':'QOBUZ','hires':true,'streamable':false,'sampleable':true}"_ba, u"a1"_s,
            u"Kind of Blue"_s, u"Miles Davis"_s),
        cardItem(ContentItemKind::artist, "{'source':'TIDAL'}"_ba, u"ar"_s, u"Nina Simone"_s,
            u"Artist"_s),
        cardItem(ContentItemKind::album, "{'source':'KUGOU','quality_label':'hires'}"_ba, u"k1"_s,
            u"A Kugou album with a title long enough to wrap"_s, u"Singer"_s),
        cardItem(
            ContentItemKind::album, "{'source':'TIDAL'}"_ba, u"d1"_s, u"To delete"_s, u"Band"_s),
        cardItem(ContentItemKind::playlist,
            "{'source':'ORVIA','ownerId':'m-7','thumbup':true,'thumbupCount':12,'trackCount':30}"_ba,
            u"p1"_s, u"My evening list"_s, u"Me"_s),
        cardItem(ContentItemKind::playlist,
            "{'source':'ORVIA','ownerId':'m-2','ownerName':'Ann','share':'PRIVATE'}"_ba, u"p2"_s,
            u"Ann's list"_s),
        cardItem(ContentItemKind::playlist,
            "{'source':'TIDAL','promotedArtists':[{'name':'Daft Punk'},{'name':'Air'}]}"_ba,
            u"p3"_s, u"French touch"_s),
        cardItem(ContentItemKind::playlist, "{'source':'YOUTUBE'}"_ba, u"p4"_s, u"Live sessions"_s),
        cardItem(ContentItemKind::playlist, "{'source':'QOBUZ','ownerName':'Qobuz'}"_ba, u"p5"_s,
            u"Qobuz picks"_s),
    };
    // A picture the app would fetch: the blurred cover draws its layers (with no picture
    // pipeline in the test, the failed look: the dark fill, the veil and the thumbnail inside).
    items[7].imageUrl = u"https://img.example.invalid/live.jpg"_s;
    // Item 7, the video service's playlist, is the one whose cover itemCards() measures, so the
    // picture has to stay with that position.
    return items;
}

// Track rows: current and playing, with marks, not playable, numbered and not playable, on
// another streamer, with music videos, and in a delete selection.
QByteArray tilesScene()
{
    // Row 3 gets the number 3 although its record says it cannot be played, so that trackTiles()
    // can check that the number stays away; the other rows pass -1 for no number. All rows share
    // one marks object and add to the same three counters.
    return R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentItemListModel faces
    required property ContentRowMarks marks
    required property real inset
    property int taps: 0
    property int mores: 0
    property int deletes: 0
    color: "black"
    Column {
        width: parent.width
        Repeater {
            model: scene.faces
            ContentTrackTile {
                required face
                required property int position
                objectName: "tile" + position
                width: parent.width
                marks: scene.marks
                sideInset: scene.inset
                showMore: true
                trackNumber: position === 3 ? 3 : -1
                deleteMode: position === 6
                onTapped: scene.taps++
                onMoreRequested: scene.mores++
                onDeleteRequested: scene.deletes++
            }
        }
    }
}
)";
}

// The rows of tilesScene(), found by trackTiles() as tile0 to tile6. The first must keep its
// source, id and title in step with the playback state set there, or no row would be the playing
// one.
QList<ContentItem> tileItems()
{
    // Lengths come in two units: `duration` in seconds, so 245 shows as 4:05, and `#len` in
    // milliseconds, so 185000 is 185 seconds and shows as 3:05. The second row is not streamable
    // but sampleable and still counts as playable: the test taps it and expects a play. Both
    // library rows carry `_isPlayable`, which spares them a question to the streamer.
    return {
        cardItem(ContentItemKind::track,
            "{'source':'TIDAL','id':'t1','duration':245,'audioQuality':'HI_RES','explicit':true}"_ba,
            u"t1"_s, u"Around the World"_s, u"Daft Punk"_s),
        cardItem(ContentItemKind::track,
            "{'source':'QOBUZ','maximum_sampling_rate':96,'hires':true,'streamable':false,'sampleable':true,'duration':301}"_ba,
            u"q1"_s, u"So What"_s, u"Miles Davis"_s),
        cardItem(ContentItemKind::track,
            "{'source':'BUGS','bitrates':['flac'],'rights':{'streaming':{'service_yn':false}}}"_ba,
            u"b1"_s, u"Locked track"_s, u"Unknown"_s),
        cardItem(ContentItemKind::track,
            "{'source':'MUSIC','#idx':'3','_isPlayable':false,'#len':185000}"_ba, u"m3"_s,
            u"A file the streamer cannot read"_s, u"Library"_s),
        cardItem(ContentItemKind::track,
            "{'source':'MUSIC','#idx':'4','macAddress':'dev-B','_isPlayable':true}"_ba, u"m4"_s,
            u"On the other streamer"_s, u"Library"_s),
        cardItem(ContentItemKind::track,
            "{'source':'KUGOU','quality_label':'hires','mvs':[{'id':1}],'duration':200}"_ba,
            u"k1"_s, u"A Kugou song with a video"_s, u"Singer"_s),
        cardItem(ContentItemKind::track, "{'source':'TIDAL','duration':180}"_ba, u"t2"_s,
            u"To delete"_s, u"Band"_s),
    };
}

// The small cards of the module sections and grids, each kind in a row of its own.
QByteArray smallCardsScene()
{
    // One model, `videos`, feeds both the plain and the featured video card, and neither name
    // carries a position, so it should hold a single item for a search by name to be unambiguous.
    // The video albums get half of the card width. As all cards share one tap counter, a count of
    // 0 speaks for the whole scene and not just for the card clicked.
    return R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentItemListModel playlists
    required property ContentItemListModel videoGrid
    required property ContentItemListModel videos
    required property ContentItemListModel albums
    required property ContentItemListModel shortcuts
    required property ContentItemListModel videoAlbums
    required property real cardWidth
    property int taps: 0
    property int mores: 0
    property int deletes: 0
    color: "black")"
        + Overlay + R"(
    Column {
        x: 20; y: 20; width: parent.width - 40; spacing: 16
        Row {
            spacing: 20
            Repeater {
                model: scene.playlists
                ContentPlaylistCard {
                    required face
                    required property int position
                    objectName: "playlistCard" + position
                    recentStyle: position === 1
                    hoverOverlay: Overlay {}
                    memberId: "m-7"
                    onTapped: scene.taps++
                }
            }
            Item {
                width: 80; height: 80
                ContentLoadingCenter { size: 50 }
            }
        }
        Row {
            spacing: 20
            Repeater {
                model: scene.videoGrid
                ContentVideoGridCard {
                    required face
                    required property int position
                    objectName: "videoGrid" + position
                    cardWidth: scene.cardWidth
                    largeBadge: position === 1
                    deleteMode: position === 2
                    showMore: true
                    onTapped: scene.taps++
                    onMoreRequested: scene.mores++
                    onDeleteRequested: scene.deletes++
                }
            }
        }
        Row {
            spacing: 20
            Repeater {
                model: scene.videos
                ContentVideoCard {
                    required face
                    objectName: "videoCard"
                    cardWidth: scene.cardWidth
                    hoverOverlay: Overlay {}
                    onTapped: scene.taps++
                    onMoreRequested: scene.mores++
                }
            }
            Repeater {
                model: scene.videos
                ContentFeaturedVideoCard {
                    required face
                    objectName: "featuredVideo"
                    onTapped: scene.taps++
                }
            }
            Repeater {
                model: scene.videoAlbums
                ContentVideoAlbumCard {
                    required face
                    required property int position
                    objectName: "videoAlbum" + position
                    cardWidth: scene.cardWidth / 2
                    onTapped: scene.taps++
                }
            }
        }
        Row {
            spacing: 20
            Column {
                width: 2 * scene.cardWidth
                Repeater {
                    model: scene.albums
                    ContentAlbumTile {
                        required face
                        required property int position
                        objectName: "albumTile" + position
                        width: parent.width
                        onTapped: scene.taps++
                    }
                }
            }
            Column {
                width: scene.cardWidth
                spacing: 10
                Repeater {
                    model: scene.shortcuts
                    ContentShortcutCard {
                        required face
                        required property int position
                        objectName: "shortcut" + position
                        width: parent.width
                        onTapped: scene.taps++
                    }
                }
            }
        }
    }
}
)";
}

// The tag grid, chip rows, credits and genre grid of the module sections.
QByteArray layoutsScene()
{
    // The four sections write to the same `tapped` string, which holds the title of the last item
    // tapped and starts empty. An expected absence of a tap can therefore be checked by the empty
    // string only before the first successful one.
    return R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentItemListModel tags
    required property ContentItemListModel chips
    required property ContentCreditsModel credits
    required property ContentItemListModel genres
    property string tapped: ""
    color: "black"
    Column {
        y: 20; width: parent.width; spacing: 24
        QobuzTagGrid {
            objectName: "tagGrid"
            width: parent.width
            items: scene.tags
            onItemTapped: face => scene.tapped = face.title
        }
        SectionChipsRow {
            objectName: "chipsRow"
            x: 16; width: parent.width - 32
            items: scene.chips
            rows: 3
            onItemTapped: face => scene.tapped = face.title
        }
        SectionCreditsList {
            objectName: "credits"
            x: 16; width: parent.width - 32
            credits: scene.credits
            onItemTapped: face => scene.tapped = face.title
        }
        ClassicGenreGrid {
            objectName: "genreGrid"
            width: parent.width
            items: scene.genres
            onItemTapped: face => scene.tapped = face.title
        }
    }
}
)";
}

// Builds items that differ in nothing but their title. The title also serves as the id, so a
// repeated title would give two items with the same id.
QList<ContentItem> titled(
    ContentItemKind kind, const QStringList &titles, const QByteArray &raw = "{}")
{
    QList<ContentItem> items;
    for (const QString &title : titles)
        items.append(cardItem(kind, raw, title, title));
    return items;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// QtTest runs the private slots as tests, and a slot ending in _data fills the table for the test
// of the same name, which then runs once per row. The tests share no members: each builds its own
// clock, models and screen. The models are declared before the screen, so they are destroyed after
// it and the scene never outlives the data it is bound to.
class ContentCardsScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemCards_data()
    {
        // The column's name and type have to match the QFETCH in the test, and a value streamed
        // into a row must have exactly the column's type: hence 230.0, as a plain 230 would be an
        // int.
        QTest::addColumn<qreal>("cardSize");
        QTest::addRow("grid cards 230 wide") << 230.0;
        QTest::addRow("narrow cards 160 wide") << 160.0;
    }
    // Each kind of item card, a delete selection, and hovering a cover and a title.
    void itemCards()
    {
        QFETCH(qreal, cardSize);
        FakeClock clock;
        ContentItemListModel faces;
        faces.setItems(cardItems());
        QmlScreenFixture screen{u"content_cards_"_s, clock};
        // Exactly five cards fit in a row. At 230 the window is 5 * 250 + 20 = 1270 wide, and the
        // Flow, 40 narrower, has 1230 = 5 * 230 + 4 * 20. The nine cards then take two rows, for
        // which the height allows 110 under each cover.
        const int width = int(5 * (cardSize + 20) + 20);
        // The scene's required properties must be supplied here, under the same names, or QML
        // refuses to create the root object.
        QQuickItem *root = screen.loadText(cardsScene(), QUrl(Url),
            {{u"faces"_s, QVariant::fromValue<QObject *>(&faces)}, {u"cardSize"_s, cardSize}},
            QSize(width, int(2 * (cardSize + 110) + 40)));
        // Ends the test with the QML errors as its message before the null root is used.
        QVERIFY2(root, qPrintable(screen.errors));
        const QString size = QString::number(int(cardSize));
        // Grabbed before any mouse event, so the picture shows the cards at rest.
        screen.grab(u"item_cards_"_s + size);

        // A snapshot of the whole scene, taken before hovering can add texts.
        // QStringList::contains compares whole strings, so "Qobuz" is not satisfied by the title
        // "Qobuz picks", nor is "Me" found inside a longer text.
        const QStringList texts = screen.visibleTexts();
        // The Qobuz album: its subtitle; the member's playlist: its stats; Ann's private one: the
        // private mark in its stats; Tidal's: the promoted artists; Qobuz's (stats off, but a
        // service's anyway): its owner.
        for (const QString &text : {u"Miles Davis"_s, u"playlist_private"_s, u"12"_s,
                 u"total_cnt"_s, u"Daft Punk, Air"_s, u"Qobuz"_s})
            QVERIFY2(texts.contains(text), qPrintable(text));
        // A playlist never shows its plain subtitle.
        QVERIFY(!texts.contains(u"Me"_s));

        QQuickItem *artist = screen.find(u"card1"_s);
        QQuickItem *cover = QmlScreenFixture::findIn(
            artist, [](QQuickItem *item) { return item->objectName() == u"cardCover"_s; });
        QVERIFY(cover);
        QCOMPARE(cover->x(), 0.0); // a round card's cover fills its width, the title is centred

        // A card in a delete selection takes no tap; its delete button does.
        QQuickItem *deleted = screen.find(u"card3"_s);
        // The search starts at the card and not at the root, so it cannot pick up the button of
        // another card.
        QQuickItem *deleteButton = QmlScreenFixture::findIn(
            deleted, [](QQuickItem *item) { return item->objectName() == u"cardDelete"_s; });
        QVERIFY(deleteButton && deleteButton->isVisible());
        // With a width of 24, the click at (12, 12) further down lands in the middle of the
        // button.
        QCOMPARE(deleteButton->width(), 24.0);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            deleted->mapToScene({cardSize / 2, cardSize / 2}).toPoint());
        // Nothing has been clicked before, so 0 shows that the click on the middle of the cover
        // raised no tap.
        QCOMPARE(root->property("taps").toInt(), 0);
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, deleteButton->mapToScene({12, 12}).toPoint());
        // The delete button must not also count as a tap on the card; that shows at the next check
        // of `taps`, which still expects 0.
        QCOMPARE(root->property("deletes").toInt(), 1);

        // The blurred covers: the video service's inset 5 % all round, Qobuz's 15 left and right.
        const auto picture = [](QQuickItem *card) {
            // Two cards use this object name, so the picture is looked up within the card passed
            // in.
            return QmlScreenFixture::findIn(card,
                [](QQuickItem *item) { return item->objectName() == u"blurredCoverPicture"_s; });
        };
        QQuickItem *youtube = picture(screen.find(u"card7"_s));
        QVERIFY(youtube);
        // At 230 the inset is 11.5, at 160 it is 8: it grows with the card, while the 15 of the
        // Qobuz cover below is the same at both sizes.
        QCOMPARE(youtube->x(), cardSize * 0.05);
        QCOMPARE(youtube->y(), cardSize * 0.05);
        // The blurred copy is decoded small, the sharp one at the size it shows at.
        QQuickItem *backdrop = QmlScreenFixture::findIn(screen.find(u"card7"_s),
            [](QQuickItem *item) { return item->objectName() == u"blurredCoverBackdrop"_s; });
        QVERIFY(backdrop);
        QCOMPARE(backdrop->property("decodeWidth").toInt(), 64);
        QCOMPARE(youtube->property("decodeWidth").toInt(), 0);
        QQuickItem *qobuz = picture(screen.find(u"card8"_s));
        QVERIFY(qobuz);
        QCOMPARE(qobuz->x(), 15.0);
        QCOMPARE(qobuz->y(), 0.0);

        // Over the album's cover the hover overlay shows and a click is the overlay's.
        QQuickItem *album = screen.find(u"card0"_s);
        // The pointer has to be over the cover before the click, and the scene has to settle in
        // between, since it is the hovering that brings up the overlay which takes the click.
        QTest::mouseMove(&screen.window, album->mapToScene({cardSize / 2, cardSize / 2}).toPoint());
        QmlScreenFixture::settle();
        QVERIFY(album->property("showsHoverOverlay").toBool());
        QVERIFY(album->property("hoverBackgroundTap").toBool());
        screen.grab(u"item_cards_hover_cover_"_s + size);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            album->mapToScene({cardSize / 2, cardSize / 2}).toPoint());
        // Still 0 after three clicks: the deleted card's cover, its delete button and now a cover
        // under its overlay.
        QCOMPARE(root->property("taps").toInt(), 0);

        // Over Ann's playlist's title the enlarged title shows, with its owner.
        QQuickItem *anns = screen.find(u"card5"_s);
        // The point is 14 below the square of the cover, in the title's line; at 230 that is y =
        // 244.
        QTest::mouseMove(&screen.window, anns->mapToScene({10, cardSize + 14}).toPoint());
        QmlScreenFixture::settle();
        QVERIFY(anns->property("showsTitleOverlay").toBool());
        QVERIFY(screen.visibleTexts().contains(u"Ann"_s));
        screen.grab(u"item_cards_hover_title_"_s + size);
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, anns->mapToScene({10, cardSize + 14}).toPoint());
        // The first tap of the whole test: unlike the overlay over a cover, the enlarged title
        // leaves the click to the card.
        QCOMPARE(root->property("taps").toInt(), 1);
    }

    void trackTiles_data()
    {
        // The inset comes from the table and is not worked out from the width, so the two columns
        // can be changed independently.
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("inset");
        QTest::addRow("a wide list") << 1100 << 90.0;
        QTest::addRow("a narrow list") << 640 << 30.0;
    }
    // Rows in their states: playing, with every mark, not playable, numbered, remote, with
    // music videos and in a delete selection; then hovered.
    void trackTiles()
    {
        QFETCH(int, width);
        QFETCH(qreal, inset);
        // The rig brings the player, the row marks, the toasts and the clock. The screen below is
        // given the same clock, so that rows and marks move on the same time.
        RowMarksRig rig;
        PlaybackState playing;
        playing.playType = u"TIDAL"_s;
        playing.title = u"Around the World"_s;
        playing.trackId = u"t1"_s;
        playing.isPlaying = true;
        // The playback is set, and the clock settled, before the scene is loaded, so the first row
        // meets a player that is already playing its track.
        rig.player.setPlayback(playing);
        rig.clock.settle();
        ContentItemListModel faces;
        faces.setItems(tileItems());
        QmlScreenFixture screen{u"content_cards_"_s, rig.clock};
        // The window allows 90 for each of the seven rows; the clicks at y = 45 below aim at the
        // middle of such a row.
        QQuickItem *root = screen.loadText(tilesScene(), QUrl(Url),
            {{u"faces"_s, QVariant::fromValue<QObject *>(&faces)},
                {u"marks"_s, QVariant::fromValue<QObject *>(&rig.marks)}, {u"inset"_s, inset}},
            QSize(width, 7 * 90));
        QVERIFY2(root, qPrintable(screen.errors));
        // The clock is moved on by a second first, so that a question held back for up to that
        // long would have been recorded in `asked`.
        rig.clock.advance(1000);
        QVERIFY(rig.asked.isEmpty()); // every library row here carries its own mark
        QmlScreenFixture::settle();
        screen.grab(u"track_tiles_"_s + QString::number(width));

        // "Current" and "playing" are separate states of a row. Here the first row is playing; the
        // end of the test takes the two away one after the other.
        QVERIFY(screen.find(u"tile0"_s)->property("isPlaying").toBool());
        QVERIFY(!screen.find(u"tile2"_s)->property("isPlayable").toBool());
        QVERIFY(!screen.find(u"tile3"_s)->property("isPlayable").toBool());
        const QStringList texts = screen.visibleTexts();
        // From the records: 245 seconds, a sampling rate of 96, the bitrate of the locked row,
        // which keeps its mark although it cannot be played, and 185000 milliseconds.
        for (const QString &text : {u"4:05"_s, u"96 kHz"_s, u"FLAC"_s, u"3:05"_s})
            QVERIFY2(texts.contains(text), qPrintable(text));
        // "Unknown" subtitles are not shown; nor the number of an unplayable numbered row.
        QVERIFY(!texts.contains(u"Unknown"_s));
        // Whole strings are compared, so the "3:05" of that same row does not count as a "3".
        QVERIFY(!texts.contains(u"3"_s));
        // The 16 of a row means the screen's side inset.
        QQuickItem *tapArea = QmlScreenFixture::findIn(screen.find(u"tile0"_s),
            [](QQuickItem *item) { return item->objectName() == u"trackTapArea"_s; });
        // The clicks below add this inset to their x, which keeps them 200 inside the tap area at
        // either width.
        QCOMPARE(tapArea->x(), inset);

        // A tap on a locked row: the toast, no play; on a playable one: the play.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            screen.find(u"tile2"_s)->mapToScene({inset + 200, 45}).toPoint());
        // The clock is settled before the toast is read, so that work left pending by the click is
        // done.
        rig.clock.settle();
        QCOMPARE(root->property("taps").toInt(), 0);
        QCOMPARE(rig.toasts.message(), u"track_not_playable"_s);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            screen.find(u"tile1"_s)->mapToScene({inset + 200, 45}).toPoint());
        // The count goes from 0 to 1 here and must stay at 1 after the click on the row in the
        // delete selection, which is why the playable row is tapped in between.
        QCOMPARE(root->property("taps").toInt(), 1);
        // The delete selection's row: no tap, its delete button instead of the more button.
        QQuickItem *deleting = screen.find(u"tile6"_s);
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, deleting->mapToScene({inset + 200, 45}).toPoint());
        QCOMPARE(root->property("taps").toInt(), 1);
        QVERIFY(QmlScreenFixture::findIn(
            deleting, [](QQuickItem *item) { return item->objectName() == u"trackDelete"_s; }));
        // A null result means more than hidden: smallCards() finds its hidden more button with the
        // same search and then asks whether it is visible. In this row the button is not there at
        // all.
        QVERIFY(!QmlScreenFixture::findIn(
            deleting, [](QQuickItem *item) { return item->objectName() == u"trackMore"_s; }));
        // Only the Kugou row has the music-video button.
        const auto musicVideo = [&screen](const QString &tile) {
            // Covers both ways for the button to be missing: not created, or created but hidden.
            QQuickItem *button = QmlScreenFixture::findIn(screen.find(tile),
                [](QQuickItem *item) { return item->objectName() == u"trackMusicVideo"_s; });
            return button && button->isVisible();
        };
        QVERIFY(musicVideo(u"tile5"_s));
        QVERIFY(!musicVideo(u"tile0"_s));

        // Hovering a row dims its tap area.
        QQuickItem *hovered = screen.find(u"tile1"_s);
        // Hovering comes after the clicks and the plain grab, so the dimmed row shows in the
        // second picture and not in the first.
        QTest::mouseMove(&screen.window, hovered->mapToScene({inset + 200, 45}).toPoint());
        QmlScreenFixture::settle();
        QVERIFY(hovered->property("hovered").toBool());
        screen.grab(u"track_tiles_hover_"_s + QString::number(width));

        // The playing row goes still, then stops being current.
        playing.isPlaying = false;
        // The changed state has to be handed to the player again. With the same track, stopping
        // clears `isPlaying` but leaves the row current.
        rig.player.setPlayback(playing);
        rig.clock.settle();
        QVERIFY(screen.find(u"tile0"_s)->property("isCurrent").toBool());
        QVERIFY(!screen.find(u"tile0"_s)->property("isPlaying").toBool());
        // Both id and title are changed, so that the row can no longer match the playing track by
        // either; the source stays the same.
        playing.trackId = u"other"_s;
        playing.title = u"Other"_s;
        rig.player.setPlayback(playing);
        rig.clock.settle();
        QVERIFY(!screen.find(u"tile0"_s)->property("isCurrent").toBool());
    }

    void smallCards_data()
    {
        // The widths drive the video and album cards. The badges and the featured video are
        // checked against fixed sizes, so running at both widths shows that they do not scale.
        QTest::addColumn<qreal>("cardWidth");
        QTest::addRow("grid cards 360 wide") << 360.0;
        QTest::addRow("grid cards 240 wide") << 240.0;
    }
    // The playlist cards (standard and recent), the video cards of rows and grids (with a large
    // badge, in a delete selection), the featured video, the video albums, the album rows and
    // the shortcuts.
    void smallCards()
    {
        QFETCH(qreal, cardWidth);
        FakeClock clock;
        ContentItemListModel playlists;
        // The second playlist is drawn in the recent style because of its position. It has no
        // counts, and its text comes from the owner's name; the 3 likes of the first give the "3"
        // looked for below.
        playlists.setItems(
            {cardItem(ContentItemKind::playlist,
                 "{'source':'ORVIA','ownerName':'Ann','ownerId':'m-1','likes':3,'trackCount':21}"_ba,
                 u"p1"_s, u"Sunday morning"_s),
                cardItem(ContentItemKind::playlist,
                    "{'source':'ORVIA','ownerName':'Ann','ownerId':'m-1'}"_ba, u"p2"_s,
                    u"Played lately"_s)});
        ContentItemListModel videoGrid;
        // 3723 seconds are 1 hour, 2 minutes and 3 seconds, shown as 1:02:03; 95 seconds show as
        // 1:35. The scene gives the second card the large badge and puts the third in the delete
        // selection.
        videoGrid.setItems({cardItem(ContentItemKind::video,
                                "{'source':'VIDEO','duration':3723}"_ba, u"v1"_s,
                                u"A concert film with a long title over two lines"_s, u"Live"_s),
            cardItem(ContentItemKind::video, "{'source':'YOUTUBE','duration':95}"_ba, u"v2"_s,
                u"Studio session"_s),
            cardItem(ContentItemKind::video, "{'source':'VIDEO'}"_ba, u"v3"_s, u"To delete"_s)});
        ContentItemListModel videos;
        videos.setItems({cardItem(ContentItemKind::video, "{'source':'TIDAL','duration':245}"_ba,
            u"tv"_s, u"Music video"_s, u"Artist"_s)});
        ContentItemListModel albums;
        // Both records speak of high resolution, the Kugou one in its quality label, yet only the
        // first may end with the mark.
        albums.setItems(
            {cardItem(ContentItemKind::album, "{'source':'TIDAL','audioQuality':'HI_RES'}"_ba,
                 u"a1"_s, u"Hi-res album"_s, u"Band"_s),
                cardItem(ContentItemKind::album, "{'source':'KUGOU','quality_label':'SQ hires'}"_ba,
                    u"a2"_s, u"Kugou album"_s, u"Singer"_s)});
        ContentItemListModel shortcuts;
        shortcuts.setItems(
            {cardItem(ContentItemKind::artist, "{'source':'TIDAL'}"_ba, u"s1"_s, u"Nina Simone"_s),
                cardItem(ContentItemKind::album, "{'source':'QOBUZ'}"_ba, u"s2"_s, u"Blue Train"_s,
                    u"John Coltrane"_s)});
        ContentItemListModel videoAlbums;
        // The first count is a string and not a number, as in the playlists above. The second item
        // is a single video with an empty record, which leaves its card without a subtitle.
        videoAlbums.setItems(
            {cardItem(ContentItemKind::album, "{'trackCount':'7'}"_ba, u"va1"_s, u"Holidays"_s),
                cardItem(ContentItemKind::video, "{}"_ba, u"va2"_s, u"A single clip"_s)});
        QmlScreenFixture screen{u"content_cards_"_s, clock};
        // The width has to hold the widest rows: three cards with two gaps of 20 and the margins
        // need 3 * cardWidth + 80, and the row with the featured video needs 2 * cardWidth + 380.
        // At 360 the window is 1440 wide, at 240 it is 1080.
        QQuickItem *root = screen.loadText(smallCardsScene(), QUrl(Url),
            {{u"playlists"_s, QVariant::fromValue<QObject *>(&playlists)},
                {u"videoGrid"_s, QVariant::fromValue<QObject *>(&videoGrid)},
                {u"videos"_s, QVariant::fromValue<QObject *>(&videos)},
                {u"albums"_s, QVariant::fromValue<QObject *>(&albums)},
                {u"shortcuts"_s, QVariant::fromValue<QObject *>(&shortcuts)},
                {u"videoAlbums"_s, QVariant::fromValue<QObject *>(&videoAlbums)},
                {u"cardWidth"_s, cardWidth}},
            QSize(int(3 * cardWidth + 360), 1180));
        QVERIFY2(root, qPrintable(screen.errors));
        const QString size = QString::number(int(cardWidth));
        screen.grab(u"small_cards_"_s + size);

        // Taken before hovering, so these texts belong to the cards at rest.
        const QStringList texts = screen.visibleTexts();
        // The standard playlist card shows the stats, the recent one "By " and the owner.
        for (const QString &text :
            {u"3"_s, u"By Ann"_s, u"1:02:03"_s, u"1:35"_s, u"video_bookmark_cnt"_s})
            QVERIFY2(texts.contains(text), qPrintable(text));

        // The video grid: the large badge is 45 wide, the other 30; the delete selection has no
        // more button and takes no tap.
        const auto named = [](QQuickItem *within, const QString &name) {
            // The name is captured by reference, which holds because the search has finished by
            // the time the call returns.
            return QmlScreenFixture::findIn(
                within, [&name](QQuickItem *item) { return item->objectName() == name; });
        };
        QCOMPARE(named(screen.find(u"videoGrid0"_s), u"videoGridBadge"_s)->width(), 30.0);
        QCOMPARE(named(screen.find(u"videoGrid1"_s), u"videoGridBadge"_s)->width(), 45.0);
        QQuickItem *deleting = screen.find(u"videoGrid2"_s);
        QVERIFY(named(deleting, u"videoGridDelete"_s)->isVisible());
        // The more button is still in the tree, as the scene sets showMore on all three cards; the
        // delete selection hides it.
        QVERIFY(!named(deleting, u"videoGridMore"_s)->isVisible());
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            deleting->mapToScene({cardWidth / 2, cardWidth / 4}).toPoint());
        QCOMPARE(root->property("taps").toInt(), 0);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            named(deleting, u"videoGridDelete"_s)->mapToScene({12, 12}).toPoint());
        QCOMPARE(root->property("deletes").toInt(), 1);
        QQuickItem *more = named(screen.find(u"videoGrid0"_s), u"videoGridMore"_s);
        // Press and release at the same spot make up one click on the button, which has to raise
        // `mores` without reaching the card beneath it, as the unchanged `taps` shows.
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, more->mapToScene({20, 20}).toPoint());
        QTest::mouseRelease(
            &screen.window, Qt::LeftButton, {}, more->mapToScene({20, 20}).toPoint());
        QCOMPARE(root->property("mores").toInt(), 1);
        QCOMPARE(root->property("taps").toInt(), 0);

        // The featured video is 280 wide with a picture two thirds as high.
        QQuickItem *featured = screen.find(u"featuredVideo"_s);
        QCOMPARE(featured->width(), 280.0);
        // Written from 280.0 so that the division keeps its fraction: about 186.67.
        QCOMPARE(named(featured, u"featuredPicture"_s)->height(), 280.0 * 2 / 3);
        // A video album card keeps 12 free beside its portrait cover.
        QQuickItem *videoAlbum = screen.find(u"videoAlbum0"_s);
        QQuickItem *cover = named(videoAlbum, u"videoAlbumCover"_s);
        QCOMPARE(cover->x(), 12.0);
        // The cover is as wide as the card less 12 on both sides, and its height is that width
        // over a ratio of 5 to 7. At 360 the card is 180 wide, the cover 156, and its height
        // 218.4; at 240 the height is 134.4.
        QCOMPARE(cover->height(), (cardWidth / 2 - 24) / 0.7142857142857143);
        QVERIFY(!named(screen.find(u"videoAlbum1"_s), u"videoAlbumSubtitle"_s)->isVisible());
        // A screen reader meets the video cards as buttons named by their titles.
        for (const char *card : {"videoAlbum0", "videoAlbum1", "videoCard"})
            QCOMPARE(
                unnamedInteractiveItems(screen.find(QString::fromLatin1(card))), QStringList());
        // The hi-res album row ends with its mark; the Kugou one never does.
        QVERIFY(named(screen.find(u"albumTile0"_s), u"albumTileHires"_s));
        // The mark is looked for, not asked for its visibility: in the Kugou row it must not
        // exist.
        QVERIFY(!named(screen.find(u"albumTile1"_s), u"albumTileHires"_s));

        // Hovering the standard playlist card and the video card.
        QQuickItem *playlist = screen.find(u"playlistCard0"_s);
        QTest::mouseMove(&screen.window, playlist->mapToScene({100, 100}).toPoint());
        QmlScreenFixture::settle();
        // The object name is the one set in the Overlay component, so finding it within the card
        // shows that the card created the overlay it was handed and not one of its own.
        QVERIFY(named(playlist, u"hoverStandIn"_s));
        screen.grab(u"small_cards_hover_playlist_"_s + size);
        QQuickItem *video = screen.find(u"videoCard"_s);
        // Moving on to the video card ends the hovering of the playlist card, so the last picture
        // shows the pointer over the video.
        QTest::mouseMove(
            &screen.window, video->mapToScene({cardWidth / 2, cardWidth / 4}).toPoint());
        QmlScreenFixture::settle();
        QVERIFY(named(video, u"hoverStandIn"_s));
        screen.grab(u"small_cards_hover_"_s + size);
    }

    void sectionLayouts_data()
    {
        QTest::addColumn<int>("width");
        // The expected width of a tag. In the 400 window, two gaps of 8 and another 32 are taken
        // off and the remaining 352 are split in three, about 117.3. The same sum at 1200 would
        // give 384, but there the tag stays at 280.
        QTest::addColumn<qreal>("tileWidth");
        QTest::addRow("a window 1200 wide") << 1200 << 280.0;
        QTest::addRow("a window 400 wide") << 400 << 352.0 / 3;
    }
    // The tag grid (items two to a column, the colours repeating every ten), the chips in three
    // rows, the credits with a linked name, the genre buttons in the colours of their records.
    void sectionLayouts()
    {
        QFETCH(int, width);
        QFETCH(qreal, tileWidth);
        FakeClock clock;
        ContentItemListModel tags;
        // Eleven tags make an odd count, so the last column holds a single tag, and one more than
        // the ten colours, so the last tag starts them over.
        tags.setItems(titled(ContentItemKind::category,
            {u"Jazz"_s, u"Classical"_s, u"Soul"_s, u"Electronic"_s, u"Rock"_s, u"Pop"_s,
                u"Ambient"_s, u"Hip-hop"_s, u"Blues"_s, u"Folk"_s, u"Latin"_s}));
        ContentItemListModel chips;
        // Seven chips in three rows fill two columns and begin a third, which the positions
        // checked below rely on.
        chips.setItems(titled(ContentItemKind::category,
            {u"Focus"_s, u"Workout"_s, u"Late night"_s, u"Party"_s, u"Chill"_s, u"Dinner"_s,
                u"Road trip"_s}));
        ContentCreditsModel credits;
        // Whether a contributor has an id decides how the name is drawn: with one it is a link,
        // without one plain text. The first credit holds one of each, and Bach is the first link
        // in the list.
        credits.setCredits(
            {ContentCredit{.role = u"Composer"_s,
                 .contributors = {{.name = u"Johann Sebastian Bach"_s, .id = u"a1"_s},
                     {.name = u"Anonymous"_s, .id = std::nullopt}}},
                ContentCredit{.role = u"Piano"_s,
                    .contributors = {{.name = u"Glenn Gould"_s, .id = u"a2"_s}}}},
            QString());
        ContentItemListModel genres;
        // The colours come as a pair, as a single value of eight digits without the leading sign,
        // and not at all, so the grid is drawn with complete and incomplete records. The first
        // item has to stay first, since the click at the end expects its title.
        QList<ContentItem> genreItems{
            cardItem(ContentItemKind::category, "{'g1':'#8E2DE2','g2':'#4A00E0'}"_ba, u"g1"_s,
                u"classic_genre_baroque"_s),
            cardItem(ContentItemKind::category, "{'g1':'80FF512F'}"_ba, u"g2"_s,
                u"classic_genre_romantic_with_a_very_long_key"_s),
            cardItem(ContentItemKind::category, "{}"_ba, u"g3"_s, u"Opera"_s),
            cardItem(ContentItemKind::category, "{'g1':'#11998E','g2':'#38EF7D'}"_ba, u"g4"_s,
                u"Chamber"_s)};
        genres.setItems(genreItems);
        QmlScreenFixture screen{u"content_cards_"_s, clock};
        QQuickItem *root = screen.loadText(layoutsScene(), QUrl(Url),
            {{u"tags"_s, QVariant::fromValue<QObject *>(&tags)},
                {u"chips"_s, QVariant::fromValue<QObject *>(&chips)},
                {u"credits"_s, QVariant::fromValue<QObject *>(&credits)},
                {u"genres"_s, QVariant::fromValue<QObject *>(&genres)}},
            QSize(width, 560));
        QVERIFY2(root, qPrintable(screen.errors));
        screen.grab(u"section_layouts_"_s + QString::number(width));

        QList<QQuickItem *> tiles;
        // The search ends at the first match, so a predicate that collects and then returns false
        // makes it walk the whole tree. The checks by index below rely on the tags being met in
        // the order of the model.
        screen.findWhere([&tiles](QQuickItem *item) {
            if (item->objectName() == u"qobuzTag"_s)
                tiles.append(item);
            return false;
        });
        QCOMPARE(tiles.size(), 11);
        QCOMPARE(tiles.at(0)->width(), tileWidth);
        // 0 and 1 form the first column, 2 the top of the next.
        QCOMPARE(tiles.at(1)->x(), tiles.at(0)->x());
        QCOMPARE(tiles.at(1)->y(), tiles.at(0)->height() + 8);
        // One column further on is a tag's width and a gap of 8: 288 in the wide window, about
        // 125.3 in the narrow one.
        QCOMPARE(tiles.at(2)->x(), tiles.at(0)->x() + tileWidth + 8);
        QCOMPARE(tiles.at(2)->y(), 0.0);
        // Two rows of 52 with a gap of 8 give 112; further tags add columns and not height, so
        // this holds at both widths.
        QCOMPARE(screen.find(u"tagGrid"_s)->height(), 2 * 52.0 + 8);

        // The height follows from the three rows and is the same at both window widths.
        QCOMPARE(screen.find(u"chipsRow"_s)->height(), 106.0);
        QList<QQuickItem *> chipItems;
        screen.findWhere([&chipItems](QQuickItem *item) {
            if (item->objectName() == u"sectionChip"_s)
                chipItems.append(item);
            return false;
        });
        QCOMPARE(chipItems.size(), 7);
        // Columns of three: the fourth chip starts the second column, the seventh the third.
        QCOMPARE(chipItems.at(3)->y(), 0.0);
        QVERIFY(chipItems.at(3)->x() > chipItems.at(0)->x());
        QCOMPARE(chipItems.at(6)->y(), 0.0);

        // Only the linked name opens, as an artist.
        QQuickItem *anonymous = screen.findWhere(
            [](QQuickItem *item) { return item->objectName() == u"creditName"_s; });
        // The plain name is clicked first, while `tapped` is still empty; after a successful tap
        // an ignored click would go unnoticed. The point (5, 5) stays near the start of the text,
        // so it also hits a short name.
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, anonymous->mapToScene({5, 5}).toPoint());
        QCOMPARE(root->property("tapped").toString(), QString());
        QQuickItem *bach = screen.findWhere(
            [](QQuickItem *item) { return item->objectName() == u"creditLink"_s; });
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, bach->mapToScene({5, 5}).toPoint());
        QCOMPARE(root->property("tapped").toString(), u"Johann Sebastian Bach"_s);

        QQuickItem *genre = screen.findWhere(
            [](QQuickItem *item) { return item->objectName() == u"classicGenre"_s; });
        // Three columns share what is left after 32 and 20 are taken off: 116 in the 400 window,
        // about 382.7 in the 1200 one. Dividing by 3.0 keeps the fraction.
        QCOMPARE(genre->width(), (width - 32 - 20) / 3.0);
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, genre->mapToScene({10, 10}).toPoint());
        // The item passed on carries its title as the model has it, the key itself, whatever the
        // button displays.
        QCOMPARE(root->property("tapped").toString(), u"classic_genre_baroque"_s);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code is included at the very end, where the class is complete.
ORVIA_TEST(ContentCardsScreensTest)

} // namespace orvia::test
#include "content_cards_screens_test.moc"
