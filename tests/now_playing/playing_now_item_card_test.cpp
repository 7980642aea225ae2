/*
 * Checks how a playback state turns into the title, subtitle and radio mark of the now-playing
 * card, first as plain data and then drawn in QML. Both halves build their input with the same
 * helper and pass it through PlayingNowItem::of, so the drawn tests rest on the mapping that the
 * data rows pin down. The drawn tests load a small scene around the card, look up its parts by
 * name and keep a picture of the result. English is set before the first test, since the expected
 * texts are English.
 */
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/bloc/playing_now_item.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace now_item_detail {

// A null streamTitle, which is the default, leaves tempArr alone. The check is isNull and not
// isEmpty, so an empty but non-null text would still add a bare "stream_title:" entry.
PlaybackState playing(const QString &type, const QString &title, const QString &artist,
    const QString &streamTitle = {})
{
    PlaybackState playback;
    playback.playType = type;
    playback.title = title;
    playback.artist = artist;
    playback.isPlaying = true;
    if (!streamTitle.isNull())
        playback.tempArr = {u"stream_title:"_s + streamTitle};
    return playback;
}

// The item is a required property, so the scene cannot be created without a value for it; the
// tests hand one over as a QVariant when they load the text.
const QByteArray CardScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying
Rectangle {
    id: scene
    required property playingNowItem item
    color: "black"
    PlayingNowItemCard { anchors.fill: parent; item: scene.item }
}
)";

} // namespace now_item_detail

using namespace now_item_detail;

class PlayingNowItemCardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installAppTranslations(nullptr, English); }
    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(installAppTranslations(nullptr, English));
    }

    void namesWhatPlays_data()
    {
        QTest::addColumn<PlaybackState>("playback");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("radioMark");

        // The stream title wins over the artist "Station" and loses the blanks around it.
        QTest::addRow("radio with a stream title")
            << playing(u"RADIO"_s, u"Jazz FM"_s, u"Station"_s, u"  Take Five  "_s) << u"Jazz FM"_s
            << u"Take Five"_s << true;
        // A stream title of blanks alone counts as none, so the subtitle falls back to the artist.
        // The mark stays, because it depends on the play type and not on the stream title.
        QTest::addRow("radio, blank stream title")
            << playing(u"ORVIA_RADIO"_s, u"Jazz FM"_s, u"Station"_s, u"   "_s) << u"Jazz FM"_s
            << u"Station"_s << true;
        QTest::addRow("FM tuner without artist")
            << playing(u"FM_TUNER"_s, u"98.1"_s, QString()) << u"98.1"_s << QString() << false;
        QTest::addRow("a track") << playing(u"CD"_s, u"Track 1"_s, u"Artist"_s) << u"Track 1"_s
                                 << u"Artist"_s << false;
        // The same stream_title entry is ignored for a play type that is not radio.
        QTest::addRow("a track, stream title is no radio's")
            << playing(u"MUSIC"_s, u"Song"_s, u"Artist"_s, u"Stream"_s) << u"Song"_s << u"Artist"_s
            << false;
        QTest::addRow("a track without artist")
            << playing(u"INOUT"_s, u"Optical"_s, QString()) << u"Optical"_s << QString() << false;
        // The word is matched whatever its case and the blanks around it: "UNKNOWN" and " unknown
        // " both become "Unknown".
        QTest::addRow("the streamer's unknown") << playing(u"CD"_s, u"UNKNOWN"_s, u" unknown "_s)
                                                << u"Unknown"_s << u"Unknown"_s << false;
    }

    void namesWhatPlays()
    {
        QFETCH(PlaybackState, playback);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, radioMark);

        const PlayingNowItem item = PlayingNowItem::of(playback);
        QCOMPARE(item.title, title);
        QCOMPARE(item.subtitle, subtitle);
        // subtitleOf is a second way to the same text and must agree with the item in every row.
        QCOMPARE(PlayingNowItem::subtitleOf(playback), subtitle);
        // Only the presence of an icon is compared, so the icon itself can change without touching
        // the rows.
        QCOMPARE(!item.subtitleIcon.isEmpty(), radioMark);
    }

    void showsARadioWithItsStreamTitle()
    {
        QmlScreenFixture screen(u"now_item_card_"_s);
        PlaybackState radio = playing(u"RADIO"_s, u"Jazz FM"_s, u"Station"_s, u"Take Five"_s);
        QQuickItem *card = screen.loadText(CardScene, QUrl(u"qrc:/now_item_test/Scene.qml"_s),
            {{u"item"_s, QVariant::fromValue(PlayingNowItem::of(radio))}}, {420, 140});
        // Stop here when the scene did not load: the lines below use what find returns without
        // checking it.
        QVERIFY2(card, qPrintable(screen.errors));
        QVERIFY(screen.find(u"playingNowRadioMark"_s)->isVisible());
        QCOMPARE(screen.find(u"playingNowSubtitle"_s)->property("text").toString(), u"Take Five"_s);
        QVERIFY(screen.find(u"playingNowBars"_s)->property("isPlaying").toBool());
        screen.grab(u"radio"_s);
    }

    // No artist and no stream title: the title alone, the bars at rest for a paused track.
    void showsATitleAloneWithoutArtist()
    {
        QmlScreenFixture screen(u"now_item_card_"_s);
        PlaybackState track
            = playing(u"CD"_s, u"A Title Long Enough To Need Two Lines On This Card"_s, QString());
        // The helper marks every state as playing, so this has to be cleared before the item is
        // made from it.
        track.isPlaying = false;
        QQuickItem *card = screen.loadText(CardScene, QUrl(u"qrc:/now_item_test/Scene.qml"_s),
            {{u"item"_s, QVariant::fromValue(PlayingNowItem::of(track))}}, {420, 140});
        QVERIFY2(card, qPrintable(screen.errors));
        QVERIFY(!screen.find(u"playingNowSubtitleRow"_s)->isVisible());
        QVERIFY(!screen.find(u"playingNowBars"_s)->property("isPlaying").toBool());
        screen.grab(u"title_alone"_s);
    }

private:
    const AppLocale English{u"en"_s, u"US"_s};
};

ORVIA_TEST(PlayingNowItemCardTest)

} // namespace orvia::test

#include "playing_now_item_card_test.moc"
