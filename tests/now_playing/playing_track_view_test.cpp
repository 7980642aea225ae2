/*
 * Checks the values the player derives from a playback state and from screen sizes, without
 * loading any QML. Most tests are tables: a _data slot lists inputs with expected results, and the
 * slot of the same name runs once per row, so a new case is usually a new row. The seek bar memory
 * and the artist picker keep state between calls, so their tests are sequences in which the order
 * of the steps matters.
 */
#include "orvia_one/features/now_playing/bloc/playing_artist_picker.h"
#include "orvia_one/features/now_playing/bloc/playing_small_controls.h"
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Stands for a layout constraint without a limit.
constexpr qreal Unbounded = std::numeric_limits<qreal>::infinity();

// Title, album and duration are the same for every state made here, so differences in a result
// come from the source, the quality text, the uiState or what a test sets afterwards.
PlaybackState track(const QString &playType, const QString &quality = {}, int uiState = 0)
{
    PlaybackState p;
    p.title = u"Blue in Green"_s;
    p.album = u"Kind of Blue"_s;
    p.playType = playType;
    p.qualityText = quality;
    p.uiState = uiState;
    p.durationSec = 337;
    return p;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlayingTrackViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theArtworksSide_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<qreal>("topInset");
        QTest::addColumn<qreal>("bottomInset");
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<QSizeF>("panel");
        QTest::addColumn<qreal>("side");

        // The panel would allow 300 - 40 = 260, so the floor of 200 still fits inside it and
        // decides the side.
        QTest::newRow("little room: the floor of 200")
            << QSizeF(1200, 500) << 0.0 << 0.0 << false << QSizeF(300, 500) << 200.0;
        QTest::newRow("little room, zoomed: the floor of 160")
            << QSizeF(1200, 500) << 0.0 << 0.0 << true << QSizeF(300, 500) << 160.0;
        // 1500 * 0.7 = 1050. The width limits are looser: 80 % of 2000 is 1600, and the panel
        // allows 1200 - 40 = 1160.
        QTest::newRow("a tall screen: 70 % of its height")
            << QSizeF(2000, 1500) << 0.0 << 0.0 << false << QSizeF(1200, 1400) << 1050.0;
        // The insets leave 1000 - 30 - 20 = 950 of height, and the expected side is 400 less than
        // that. It is also below 70 % of the height, so that limit does not hide the effect of the
        // insets.
        QTest::newRow("the insets take from the room")
            << QSizeF(1200, 1000) << 30.0 << 20.0 << false << QSizeF(1200, 1400) << 550.0;
        // 400 * 0.8 = 320, far below what the height of 1600 would allow.
        QTest::newRow("a narrow screen: 80 % of its width")
            << QSizeF(400, 1600) << 0.0 << 0.0 << false << QSizeF(1200, 1400) << 320.0;
        // The panel allows 180 - 40 = 140. The floor of 200 must not push the artwork past the
        // panel's edge.
        QTest::newRow("the panel's caps win over the floor")
            << QSizeF(1200, 500) << 0.0 << 0.0 << false << QSizeF(180, 500) << 140.0;
        // 30 - 40 is negative, and the side must come out as 0 rather than below it.
        QTest::newRow("a panel narrower than 40 px: nothing")
            << QSizeF(1200, 900) << 0.0 << 0.0 << false << QSizeF(30, 500) << 0.0;
    }

    void theArtworksSide()
    {
        QFETCH(QSizeF, screen);
        QFETCH(qreal, topInset);
        QFETCH(qreal, bottomInset);
        QFETCH(bool, zoomed);
        QFETCH(QSizeF, panel);
        QFETCH(qreal, side);
        const PlayingScreenMetrics metrics{.width = screen.width(),
            .height = screen.height(),
            .topInset = topInset,
            .bottomInset = bottomInset};
        // The panel's height goes before its width, the reverse of QSizeF's order. QCOMPARE
        // compares floating-point values with a small tolerance, so products such as 1500 * 0.7
        // need not be exact to the last bit.
        QCOMPARE(computePlayingThumbnailSize(metrics, zoomed, panel.height(), panel.width()), side);
    }

    void theCoversSquare_data()
    {
        QTest::addColumn<qreal>("maxWidth");
        QTest::addColumn<qreal>("maxHeight");
        QTest::addColumn<qreal>("side");
        QTest::newRow("the smaller side") << 300.0 << 500.0 << 300.0;
        QTest::newRow("unbounded width: the height") << Unbounded << 400.0 << 400.0;
        // Comparisons with NaN are false, so a bare std::min would return 250 or NaN depending on
        // the order of its arguments. A height that is not a number has to be ignored explicitly.
        QTest::newRow("no height: the width")
            << 250.0 << std::numeric_limits<qreal>::quiet_NaN() << 250.0;
        QTest::newRow("both unbounded: nothing") << Unbounded << Unbounded << 0.0;
    }

    void theCoversSquare()
    {
        QFETCH(qreal, maxWidth);
        QFETCH(qreal, maxHeight);
        QFETCH(qreal, side);
        QCOMPARE(playingCoverSquareSide(maxWidth, maxHeight), side);
    }

    void badgesPerSource_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dlna");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("tinted");

        const QString png = u"assets/images/png/"_s;
        // Both this path and the one in the "elsewhere" row start with /storage/. The volume name
        // after it tells them apart: 1A2B counts as USB, emulated does not.
        QTest::newRow("library track on USB: its own colours")
            << u"MUSIC"_s << u"/storage/1A2B/jazz.flac"_s << false << png + u"play_ico_03.png"_s
            << false;
        QTest::newRow("library track on a share")
            << u"MUSIC"_s << u"smb://nas/jazz.flac"_s << false << png + u"net_ico1.png"_s << false;
        // The path is empty here, so the DLNA flag alone has to select the icon.
        QTest::newRow("library track from a DLNA server")
            << u"MUSIC"_s << QString() << true << png + u"dlna_ico1.png"_s << false;
        QTest::newRow("library track elsewhere: the music mark, white")
            << u"MUSIC"_s << u"/storage/emulated/0/a.flac"_s << false
            << png + u"play_ico_music.png"_s << true;
        QTest::newRow("a service: white")
            << u"TIDAL"_s << QString() << false << png + u"play_ico_tidal.png"_s << true;
        QTest::newRow("Roon keeps its colours")
            << u"ROON"_s << QString() << false << png + u"roon_play_ico.png"_s << false;
        QTest::newRow("a local video has none")
            << u"VIDEO"_s << QString() << false << QString() << false;
    }

    void badgesPerSource()
    {
        QFETCH(QString, playType);
        QFETCH(QString, path);
        QFETCH(bool, dlna);
        QFETCH(QString, icon);
        QFETCH(bool, tinted);
        PlaybackState p = track(playType);
        p.path = path;
        p.isDlnaFile = dlna;
        PlayingTrackView view({});
        view.setPlayback(p);
        QCOMPARE(view.badgeIcon(), icon);
        QCOMPARE(view.isBadgeTinted(), tinted);
        // In these rows the desktop badge is shown exactly when there is an icon, so the table
        // needs no column for it.
        QCOMPARE(view.isDesktopBadgeShown(), !icon.isEmpty());
    }

    void qualityMarks_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<int>("uiState");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("mqa");
        QTest::addColumn<bool>("desktopBadge");

        // The text is cut before the ≈ sign, and the space in front of it goes too.
        QTest::newRow("quality line, bit rate dropped")
            << u"TIDAL"_s << u"FLAC 44.1kHz/16bit ≈ 1411 kbps"_s << 0 << u"FLAC 44.1kHz/16bit"_s
            << QString() << QString() << true;
        // The text is split at the @: "MQA 24bit@96kHz" gives the line "MQA 24bit, ", with a comma
        // and a trailing space, and the extra text "96kHz". The uiState of 2 selects the mark
        // mqa2.
        QTest::newRow("MQA with its extra text")
            << u"TIDAL"_s << u"MQA 24bit@96kHz"_s << 2 << u"MQA 24bit, "_s << u"96kHz"_s
            << u"assets/images/png/play_ico_mqa2.png"_s << true;
        QTest::newRow("MQA state 4: no mark")
            << u"TIDAL"_s << u"FLAC"_s << 4 << u"FLAC"_s << QString() << QString() << true;
        // Only the badge depends on something playing. The quality line and the mark for uiState 1
        // are still derived from the state.
        QTest::newRow("nothing plays: no badge at all")
            << u"NONE"_s << u"FLAC"_s << 1 << u"FLAC"_s << QString()
            << u"assets/images/png/play_ico_mqa1.png"_s << false;
    }

    void qualityMarks()
    {
        QFETCH(QString, playType);
        QFETCH(QString, quality);
        QFETCH(int, uiState);
        QFETCH(QString, line);
        QFETCH(QString, extra);
        QFETCH(QString, mqa);
        QFETCH(bool, desktopBadge);
        PlayingTrackView view({});
        view.setPlayback(track(playType, quality, uiState));
        QCOMPARE(view.qualityLine(), line);
        QCOMPARE(view.extraText(), extra);
        QCOMPARE(view.mqaMark(), mqa);
        QCOMPARE(view.isDesktopBadgeShown(), desktopBadge);
        // The seek bar's display must exist in the same cases as the desktop badge, so one column
        // serves both checks.
        QCOMPARE(PlayingAudioInfoMemory::displayOf(track(playType, quality, uiState)).has_value(),
            desktopBadge);
    }

    void theSeekBarBadgeKeepsTheLastQualityOfATrack()
    {
        PlayingAudioInfoMemory memory;
        PlaybackState reported = track(u"MUSIC"_s, u"FLAC 96kHz/24bit"_s);
        reported.path = u"/storage/1A2B/a.flac"_s;
        memory.remember(reported);

        // The same track reported again without a quality: remembering it must not erase the text
        // already kept.
        PlaybackState silent = reported;
        silent.qualityText.clear();
        memory.remember(silent);
        // The empty default makes a missing entry fail as a text mismatch instead of reading an
        // empty optional.
        QCOMPARE(memory.shown(silent).value_or(PlayingAudioInfoDisplay{}).qualityLine,
            u"FLAC 96kHz/24bit"_s);

        // Title and album are unchanged, so the path alone marks this as another track, and the
        // quality of a.flac must not show for it.
        PlaybackState next = silent;
        next.path = u"/storage/1A2B/b.flac"_s;
        memory.remember(next);
        QVERIFY(!memory.shown(next));

        // Puts the quality of a.flac back first. Otherwise the last check would pass merely
        // because of the change to b.flac and would say nothing about stopping.
        memory.remember(reported);
        PlaybackState stopped = silent;
        stopped.playType = u"NONE"_s;
        memory.remember(stopped);
        QVERIFY(!memory.shown(silent));
    }

    // One view is reused for several playbacks, so each check also shows that nothing of the
    // previous state lingers. The connection callback supplies the device type, and with TK721A
    // the INOUT source at the end is expected to show the phono picture.
    void textsAndPictures()
    {
        PlayingTrackView view({.connection = [] {
            DeviceConnection connection;
            connection.type = u"TK721A"_s;
            return connection;
        }});
        PlaybackState p = track(u"RADIO"_s);
        p.artist = u" unknown "_s;
        // The entry is a key and a value joined by a colon, and only the part after
        // "stream_title:" is shown. It stays in p when the source changes to TIDAL below, so the
        // empty title there comes from the source and not from missing data.
        p.tempArr = {u"stream_title:Live at Birdland"_s};
        view.setPlayback(p);
        QCOMPARE(view.artist(), u"unknown"_s);
        QCOMPARE(view.streamTitle(), u"Live at Birdland"_s);
        // A station without artwork shows its title over the placeholder.
        QCOMPARE(view.radioOverlayTitle(), u"Blue in Green"_s);
        p.artUrl = u"http://127.0.0.1/station.jpg"_s;
        view.setPlayback(p);
        QCOMPARE(view.radioOverlayTitle(), QString());
        // A stream title is only a radio's.
        p.playType = u"TIDAL"_s;
        view.setPlayback(p);
        QCOMPARE(view.streamTitle(), QString());

        PlaybackState input;
        input.playType = u"INOUT"_s;
        view.setPlayback(input);
        QCOMPARE(view.inputIcon(), u"assets/images/png/phono_on.png"_s);
    }

    void theArtistPickersRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("label");
        QTest::newRow("its name, trimmed") << u" Miles Davis "_s << u"Band"_s << u"Miles Davis"_s;
        // A name made only of digits is not shown as a label. The fallback takes its place and is
        // trimmed like a name.
        QTest::newRow("digits only: the fallback") << u"123"_s << u" Band "_s << u"Band"_s;
        QTest::newRow("digits, no fallback: the id") << u"123"_s << QString() << u"a-7"_s;
        // Both texts are only spaces and trim to nothing, which leaves the id as the last resort.
        QTest::newRow("no name: the id") << u"  "_s << u"  "_s << u"a-7"_s;
    }

    void theArtistPickersRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, fallback);
        QFETCH(QString, label);
        QCOMPARE(playingArtistLabel({.id = u"a-7"_s, .name = name}, fallback), label);
    }

    // The artist without an id is dropped although it has a name, and the one that is kept comes
    // back unchanged.
    void theArtistPickerOffersArtistsWithAnId()
    {
        const QList<PlaybackArtist> kept = playingArtistChoices(
            {{.id = QString(), .name = u"A"_s}, {.id = u"2"_s, .name = u"B"_s}});
        QCOMPARE(kept, (QList<PlaybackArtist>{{.id = u"2"_s, .name = u"B"_s}}));
    }

    void theArtistPickerAsksOnlyBetweenSeveral()
    {
        PlayingArtistPicker picker;
        const PlaybackArtist miles{.id = u"1"_s, .name = u"Miles Davis"_s};
        // The name is a digit on purpose: the row for this artist has to show the fallback text,
        // while the answer still carries the name "4".
        const PlaybackArtist bill{.id = u"2"_s, .name = u"4"_s};
        const PlaybackArtist unnamed{.id = QString(), .name = u"Paul Chambers"_s};

        // One artist with an id: the answer at once, no dialog.
        auto single = picker.pick({unnamed, bill});
        QVERIFY(!picker.isOpen());
        QCOMPARE(QCoro::waitFor(std::move(single)), std::optional(bill));

        // The unnamed id is filtered out before the rows are built, so row 1 is bill even though
        // he is third in the list passed in. choose() counts rows, not the caller's entries.
        auto chosen = picker.pick({miles, unnamed, bill}, u"Bill Evans"_s);
        QVERIFY(picker.isOpen());
        QCOMPARE(picker.rows()->stringList(), (QStringList{u"Miles Davis"_s, u"Bill Evans"_s}));
        picker.choose(1);
        QVERIFY(!picker.isOpen());
        // waitFor() runs an event loop until the task finishes, so the answer has to be given
        // before it is called; a question left open would keep the test waiting.
        QCOMPARE(QCoro::waitFor(std::move(chosen)), std::optional(bill));

        // A tap outside answers none; so does a new question for the one still open.
        auto dismissed = picker.pick({miles, bill});
        picker.dismiss();
        QCOMPARE(QCoro::waitFor(std::move(dismissed)), std::optional<PlaybackArtist>());
        auto replaced = picker.pick({miles, bill});
        // The order is reversed so that row 1 tells the two questions apart: it was bill in the
        // replaced one and is miles in this one.
        auto newer = picker.pick({bill, miles});
        QCOMPARE(QCoro::waitFor(std::move(replaced)), std::optional<PlaybackArtist>());
        picker.choose(1);
        QCOMPARE(QCoro::waitFor(std::move(newer)), std::optional(miles));
    }

    void theSpotifyButton_data()
    {
        QTest::addColumn<QStringList>("opens");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("opened");
        QTest::newRow("the application")
            << QStringList{u"spotify"_s} << QStringList{u"spotify"_s} << true;
        QTest::newRow("no application: the download page")
            << QStringList{u"https"_s} << QStringList{u"spotify"_s, u"https"_s} << true;
        QTest::newRow("neither, one throwing: nothing")
            << QStringList{} << QStringList{u"spotify"_s, u"https"_s} << false;
    }

    void theSpotifyButton()
    {
        QFETCH(QStringList, opens);
        QFETCH(QStringList, tried);
        QFETCH(bool, opened);
        QStringList attempts;
        PlayingOpenSpotifyButtonController button([&](const QUrl &url) {
            // Recorded before the opener can throw, so an attempt that ends in an exception still
            // counts as tried.
            attempts.append(url.scheme());
            // Reached only in the row where nothing opens. The spotify attempt returns false and
            // the https attempt throws, and openSpotifyApp() must turn that into a plain false
            // instead of letting the exception out.
            if (url.scheme() == u"https"_s && opens.isEmpty())
                throw std::runtime_error("no browser");
            return opens.contains(url.scheme());
        });
        QCOMPARE(button.openSpotifyApp(), opened);
        QCOMPARE(attempts, tried);
    }
};

} // namespace orvia::test

using orvia::test::PlayingTrackViewTest;
ORVIA_TEST(PlayingTrackViewTest)
#include "playing_track_view_test.moc"
