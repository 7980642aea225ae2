/*
 * Runs a PlayingTabController inside a scripted player rig and checks which heart it offers, what
 * star that heart carries and what a tap sends out. Each test loads the fake with a play type, and
 * where needed the current item's JSON and a star, before calling rig.start(), then builds the
 * controller from rig.tabInputs(). Later changes to the fake are checked after rig.advance(),
 * while the effects of a tap are read from the rig's command list, ratings cache, event bus and
 * toasts.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "player_screen_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The now-playing tab's favourite heart over the real PlayerBloc and the fake streamer: which
// tracks have one, under which media type, and that its star and taps go through the streamer.
class PlayingHeartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with heartFollowsWhatPlays by the _data suffix and runs that test once
    // per row. The expected media type can differ from the play type: TIDAL_VIDEO maps to TIDAL,
    // ZIRUZIRUZ to YOUTUBE and BUGS_MV to BUGS. The item id is always expected as a string, even
    // where the JSON holds a number, so 77646 becomes "77646".
    void heartFollowsWhatPlays_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("mediaType"); // empty: no heart
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("radioFavorite");

        // The index sits inside a nested object here, while the local video row has #idx at the
        // top level; both forms must yield an id.
        QTest::addRow("library track") << u"MUSIC"_s << u"{\"mMusicSongInfo\":{\"#idx\":12}}"_s
                                       << u"MUSIC"_s << u"12"_s << false << false;
        QTest::addRow("tidal track")
            << u"TIDAL"_s << u"{\"id\":77646}"_s << u"TIDAL"_s << u"77646"_s << false << false;
        QTest::addRow("tidal video")
            << u"TIDAL_VIDEO"_s << u"{\"id\":5150}"_s << u"TIDAL"_s << u"5150"_s << true << false;
        QTest::addRow("video service") << u"ZIRUZIRUZ"_s << u"{\"id\":\"yt-9\"}"_s << u"YOUTUBE"_s
                                       << u"yt-9"_s << true << false;
        QTest::addRow("bugs music video")
            << u"BUGS_MV"_s << u"{\"mv_id\":\"m9\"}"_s << u"BUGS"_s << u"m9"_s << true << false;
        QTest::addRow("local video")
            << u"VIDEO"_s << u"{\"#idx\":3}"_s << u"VIDEO"_s << u"3"_s << true << false;
        // Radio rows expect no heart but a radio favourite, whereas the input, spotify and cd rows
        // expect neither.
        QTest::addRow("radio station")
            << u"RADIO"_s << QString() << QString() << QString() << false << true;
        QTest::addRow("orvia radio")
            << u"ORVIA_RADIO"_s << QString() << QString() << QString() << false << true;
        QTest::addRow("input") << u"INOUT"_s << QString() << QString() << QString() << false
                               << false;
        QTest::addRow("spotify") << u"SPOTIFY"_s << QString() << QString() << QString() << false
                                 << false;
        QTest::addRow("cd") << u"CD"_s << QString() << QString() << QString() << false << false;
    }
    void heartFollowsWhatPlays()
    {
        QFETCH(QString, playType);
        QFETCH(QString, subApp);
        QFETCH(QString, mediaType);
        QFETCH(QString, itemId);
        QFETCH(bool, video);
        QFETCH(bool, radioFavorite);
        PlayerScreenRig rig;
        rig.fake().playType = playType;
        rig.fake().subAppCurrentData = subApp;
        QVERIFY(rig.start());
        PlayingTabController tab(rig.tabInputs());
        ContentFavoritePlayerHeart *heart = tab.heart();
        // An empty mediaType in the row means the heart must be null, so those rows stop at the
        // return below, before the heart is dereferenced.
        QCOMPARE(heart != nullptr, !mediaType.isEmpty());
        QCOMPARE(tab.isRadioFavoriteShown(), radioFavorite);
        if (!heart)
            return;
        QCOMPARE(heart->mediaType(), mediaType);
        QCOMPARE(heart->item().id, itemId);
        QCOMPARE(heart->item().kind == ContentItemKind::video, video);
        // The comparison needs an optional that holds zero; an empty optional would not equal it.
        QCOMPARE(heart->shownStar(), std::optional(0));
    }

    void noHeartWithoutTheRatings()
    {
        PlayerScreenRig rig;
        rig.fake().playType = u"TIDAL"_s;
        QVERIFY(rig.start());
        PlayingTabController::Inputs inputs = rig.tabInputs();
        inputs.ratings = nullptr;
        PlayingTabController tab(inputs);
        QVERIFY(!tab.heart());
    }

    // One heart follows the track from poll to poll, taking the streamer's star; it goes when
    // a radio station plays, and the radio favourite takes its place.
    void oneHeartFollowsTheStreamersStar()
    {
        PlayerScreenRig rig;
        rig.fake().playType = u"TIDAL"_s;
        rig.fake().subAppCurrentData = u"{\"id\":77646}"_s;
        rig.fake().favoriteStar = 2;
        QVERIFY(rig.start());
        PlayingTabController tab(rig.tabInputs());
        // The spy is attached after construction, so the first heart is not counted. The star
        // going from 2 to 3 must leave the count at 0, and the switch to radio must bring it to 1.
        QSignalSpy swaps(&tab, &PlayingTabController::heartChanged);
        // QPointer turns null when its object is destroyed, which lets the test check after the
        // radio switch that the old heart was deleted and not merely dropped by the tab. A raw
        // pointer would dangle there.
        const QPointer<ContentFavoritePlayerHeart> heart = tab.heart();
        QVERIFY(heart);
        QCOMPARE(heart->star(), 2);

        rig.fake().favoriteStar = 3;
        QVERIFY(rig.advance(500));
        QCOMPARE(tab.heart(), heart.data());
        QCOMPARE(heart->star(), 3);
        QCOMPARE(swaps.count(), 0);

        rig.fake().playType = u"RADIO"_s;
        rig.fake().subAppCurrentData = QString();
        QVERIFY(rig.advance(500));
        QVERIFY(!tab.heart());
        QVERIFY(!heart);
        QVERIFY(tab.isRadioFavoriteShown());
        QCOMPARE(swaps.count(), 1);
    }

    // A tap shows the next star at once and sends the streamer's favourite toggle; the toast
    // and the announcement follow its answer.
    void aTapTogglesTheStreamersFavorite()
    {
        PlayerScreenRig rig;
        rig.fake().playType = u"TIDAL"_s;
        rig.fake().subAppCurrentData = u"{\"id\":77646}"_s;
        rig.fake().favoriteStar = 1;
        QVERIFY(rig.start());
        QList<ContentFavoriteChangedEvent> heard;
        // The callback captures heard by reference, so heard is declared first and outlives the
        // subscription.
        const EventSubscription listening = rig.events.subscribe<ContentFavoriteChangedEvent>(
            [&heard](const ContentFavoriteChangedEvent &event) { heard.append(event); });
        PlayingTabController tab(rig.tabInputs());
        ContentFavoritePlayerHeart *heart = tab.heart();
        QVERIFY(heart);
        // Counted after start-up and construction, so mid(before) leaves just the commands sent
        // from the tap on.
        const int before = int(rig.commands().size());
        heart->tap();
        // Checked before any waiting, so both the heart and the cache must already hold 2, up from
        // 1. The cache key joins media type and item id with a bar.
        QCOMPARE(heart->star(), 2);
        QCOMPARE(rig.ratings.cache.value(u"TIDAL|77646"_s), 2);
        // The clock is settled on each evaluation of the condition, so pending work can progress
        // until the event arrives.
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return !heard.isEmpty();
        }));
        const QStringList sent = rig.commands().mid(before);
        // QCOMPARE leaves the test on a mismatch, so first() below is never called on an empty
        // list.
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().contains(u"\"currentPlayState\":23"_s), qPrintable(sent.first()));
        QCOMPARE(heard.first().mediaType, u"TIDAL"_s);
        QCOMPARE(heard.first().star, 2);
        QVERIFY(heard.first().platformSynced);
        QCOMPARE(rig.toasts.state().message, u"success_add_to_favorite"_s);
    }
};

ORVIA_TEST(PlayingHeartTest)

} // namespace orvia::test
#include "playing_heart_test.moc"
