/*
 * Checks the arithmetic and the decisions behind a card's hover overlay without drawing one.
 * Tables of sizes go straight into the static functions of CardHoverActions. Playing runs over two
 * recording sources and a fake clock, which has to settle before the calls are compared. The
 * choice between heart and like button is made by a CardHoverFavorite, which is given its actions,
 * face and flag first and completed last.
 */
#include "core/json.h"
#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "fakes/fake_favorite_ratings.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "playlist_rig.h"
#include "test_metatypes.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The "source" key is written for every item, so an item without a source carries an empty text
// rather than lacking the key.
ContentItem cardItem(const QString &id, const char *source)
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = id,
        .title = u"A"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json{{"source", source}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using playlist_rig::PlaylistRig;

// What a desktop card's hover overlay plays and how large its play button is.
class CardHoverActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePlayButtonFollowsTheCard_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("side");
        // The finite rows work out as 0.42 of the height, held between 24 and 48: here 0.42 * 80 =
        // 33.6. In each of them the height is no larger than the width.
        QTest::newRow("middle") << 100.0 << 80.0 << 33.6;
        // 0.42 * 120 would be 50.4, just over the upper limit, so 48 is expected.
        QTest::newRow("a wide card") << 160.0 << 120.0 << 48.0;
        QTest::newRow("a small card") << 60.0 << 60.0 << 25.2;
        // 0.42 * 40 would be 16.8, so the lower limit of 24 applies.
        QTest::newRow("small") << 40.0 << 40.0 << 24.0;
        QTest::newRow("large") << 400.0 << 300.0 << 48.0;
        // A width that is not finite gives 0, not the upper limit, even though the height is
        // known.
        QTest::newRow("unknown") << std::numeric_limits<double>::infinity() << 100.0 << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 100.0 << 0.0;
    }
    void thePlayButtonFollowsTheCard()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, side);
        // QCOMPARE compares doubles with a relative tolerance, so a rounded product still matches
        // 33.6; an expected 0 has to be met exactly.
        QCOMPARE(CardHoverActions::playButtonSize(width, height), side);
    }

    // The item of the screen's own source plays through the screen's holder; another
    // source's through a holder of its own, or not at all when none can be made (never
    // through the screen's); one with no source through the screen's.
    void theItemPlaysThroughTheRightHolder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("ownHolders");
        // These two columns hold the calls expected on each source, joined by "|"; an empty text
        // means that source must not be called.
        QTest::addColumn<QString>("music");
        QTest::addColumn<QString>("tidal");
        QTest::newRow("the screen's source")
            << u"MUSIC"_s << true << u"play a1 directAdd"_s << QString();
        QTest::newRow("another source")
            << u"TIDAL"_s << true << QString() << u"play a1 directAdd"_s;
        // The Tidal source is still registered in this row; only the action services are missing,
        // and that alone must keep both sources silent.
        QTest::newRow("another source, no holder of its own")
            << u"TIDAL"_s << false << QString() << QString();
        QTest::newRow("no source of its own")
            << QString() << true << u"play a1 directAdd"_s << QString();
    }
    void theItemPlaysThroughTheRightHolder()
    {
        QFETCH(QString, source);
        QFETCH(bool, ownHolders);
        QFETCH(QString, music);
        QFETCH(QString, tidal);
        FakeClock clock;
        const std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
        FakeContentSource musicSource(u"MUSIC"_s);
        FakeContentSource tidalSource(u"tidal"_s);
        PlayCommands services;
        ContentSources sources;
        sources.music = &musicSource;
        sources.tidal = &tidalSource;
        CardHoverActions hover(
            {.sources = sources, .actionServices = ownHolders ? &services : nullptr});
        // The toLatin1() temporary lives until the end of this full expression, so the pointer
        // stays valid while cardItem builds the item.
        QCoro::Task<> playing = hover.playContentItem(router->contextOf(-1),
            cardItem(u"a1"_s, source.toLatin1().constData()), musicContentProvider(musicSource));
        clock.settle();
        QVERIFY(playing.isReady());
        // Both sources are compared in every row, so a play that reaches the wrong one, or one
        // that happens twice, fails the test.
        QCOMPARE(musicSource.calls.join(u'|'), music);
        QCOMPARE(tidalSource.calls.join(u'|'), tidal);
    }

    void theFitNeverEnlarges_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("roomWidth");
        QTest::addColumn<double>("scale");
        // There is room to grow here, 100 / 44 being about 2.27, but the scale stops at 1.
        QTest::newRow("fits") << 44.0 << 100.0 << 1.0;
        // 22 / 44 = 0.5.
        QTest::newRow("too wide") << 44.0 << 22.0 << 0.5;
        // A room of 0 counts as not measured yet and leaves the scale at 1 instead of shrinking
        // the control to nothing.
        QTest::newRow("no room known") << 44.0 << 0.0 << 1.0;
    }
    void theFitNeverEnlarges()
    {
        QFETCH(double, width);
        QFETCH(double, roomWidth);
        QFETCH(double, scale);
        // The height of 35 in a room of 200 is never the tighter side, so the widths alone decide
        // the result.
        QCOMPARE(CardHoverActions::fitScale(width, 35, roomWidth, 200), scale);
    }

    // Which control the overlay shows on the left: the heart of a rated item, the like button
    // of another member's public cloud playlist, nothing for a plain video-service playlist or
    // with only the play button.
    void theCardShowsTheHeartOrTheLikeButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("playOnly");
        QTest::addColumn<QString>("shown");
        // The kinds travel through the table as int and are cast back to ContentItemKind in the
        // test.
        const int album = int(ContentItemKind::album);
        const int playlist = int(ContentItemKind::playlist);
        QTest::newRow("a Tidal album") << album << "{'source':'TIDAL'}"_ba << false << u"heart"_s;
        // The owner "m-2" differs from the "m-1" that the test gives as the signed-in member,
        // which makes this somebody else's playlist.
        QTest::newRow("another member's public cloud playlist")
            << playlist << "{'source':'ORVIA','orviaPublicPlaylist':true,'ownerId':'m-2'}"_ba
            << false << u"like"_s;
        QTest::newRow("a plain video-service playlist")
            << playlist << "{'source':'YOUTUBE','url':'https://v.example.invalid/list'}"_ba << false
            << u"none"_s;
        // The same item as in the first row; only the flag differs, so the flag is what takes the
        // heart away.
        QTest::newRow("only the play button")
            << album << "{'source':'TIDAL'}"_ba << true << u"none"_s;
    }
    void theCardShowsTheHeartOrTheLikeButton()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(bool, playOnly);
        QFETCH(QString, shown);
        PlaylistRig rig;
        // QVERIFY returns from the test when it fails, so nothing below works on a rig that did
        // not start.
        QVERIFY(rig.started);
        FakeFavoriteRatings ratings;
        // The controls keep to parts owned by the rig and to `ratings`; declared after both, they
        // are destroyed before them.
        ContentFavoriteControls favorites({.ratings = &ratings,
            .events = rig.events,
            .toasts = &rig.toasts,
            .playlists = rig.playlists.get(),
            .memberId = [] { return u"m-1"_s; }});
        FakeContentSource tidalSource(u"tidal"_s);
        ContentSources sources;
        sources.tidal = &tidalSource;
        CardHoverActions hover({.sources = sources, .favorites = &favorites});
        ContentItem item = cardItem(u"p1"_s, "TIDAL");
        item.kind = ContentItemKind(kind);
        // The rows write their JSON with single quotes, turned into double quotes here, so no
        // value in the table may contain an apostrophe. Text that does not parse becomes an empty
        // object.
        item.raw = parseJson(raw.replace('\'', '"')).value_or(Json::object());

        // The calls follow the order in which a QML engine sets up an object: classBegin, the
        // properties, then componentComplete. The control therefore knows its actions, face and
        // flag before it chooses.
        CardHoverFavorite control;
        control.classBegin();
        control.setActions(&hover);
        ContentItemFace face;
        face.item = item;
        control.setFace(face);
        control.setPlayOnly(playOnly);
        QVERIFY(!control.heart() && !control.likeButton()); // made once complete
        control.componentComplete();
        // The heart is asked for first, so "like" also says that no heart was made.
        const QString made = control.heart() ? u"heart"_s
            : control.likeButton()           ? u"like"_s
                                             : u"none"_s;
        QCOMPARE(made, shown);
    }

    void noHeartWithoutTheFavourites()
    {
        // A Tidal album gets a heart in the table above; with no favourites among the inputs the
        // same kind of item yields null.
        CardHoverActions hover({});
        QVERIFY(!hover.contentCardFavoriteHeart(cardItem(u"a1"_s, "TIDAL")));
    }
};

ORVIA_TEST(CardHoverActionsTest)

} // namespace orvia::test

#include "card_hover_actions_test.moc"
