/*
 * Drives the player's controllers against a fake streamer and checks which pages they open, what
 * they send and what they show. Where playback matters, a test first shapes the fake's state or
 * routes, then starts the rig so that the state is read from it, and then builds a
 * PlayingTabController from rig.tabInputs() or has rig.screens make a PlayerScreenController.
 * Waiting steps run on the rig's fake clock, moved on by settle() or advance(), often inside
 * waitUntil, which repeats its check until it holds. Outcomes are read back from the rig: opened
 * pages, dialogs, toasts, the busy count and the requests the fake received.
 */
#include "core/detach.h"
#include "core/json.h"
#include "dio_services_rig.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/now_playing/bloc/playing_artist_names.h"
#include "orvia_one/features/now_playing/bloc/playing_signal_path.h"
#include "orvia_one/features/now_playing/bloc/playing_video_vlc_cubit.h"
#include "player_screen_rig.h"
#include "repositories/music_repository.h"
#include "test_registry.h"
#include "usecases/video_setting_use_cases.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The fake streamer plays `playType` with the source's record `subApp` and the file `path`.
void play(
    PlayerScreenRig &rig, const QString &playType, const QString &subApp, const QString &path = {})
{
    // This changes the fake's record and nothing else: the rig learns of it when it starts or at a
    // later poll, so the tests call this before rig.start(). Leaving out `path` clears the file
    // path.
    FakeStreamerState &s = rig.fake();
    s.playType = playType;
    s.subAppCurrentData = subApp;
    s.path = path;
}

// The bodies the streamer was sent by command, by their "command" field.
int sentCommands(const PlayerScreenRig &rig, const QString &path)
{
    // Counts the requests to one path whatever their body. A request the fake answers with an
    // error counts too, which the failing rows of actionsSend rely on.
    return int(rig.streamer.fake.requestsTo(path).size());
}

// The table is taken by value so that it lives in the coroutine's own frame; a reference could
// outlive the lambda call that passed it.
QCoro::Task<QHash<QString, QString>> namesOf(QHash<QString, QString> names)
{
    co_return names;
}

// The co_return after the throw is not reached, but it makes this function a coroutine. Without it
// the exception would leave at the call itself instead of being kept in the task and thrown again
// where the task is awaited.
QCoro::Task<QHash<QString, QString>> failingNames()
{
    throw std::runtime_error("library unreachable");
    co_return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// QtTest runs the private slots; one ending in _data fills the table for the slot of the same
// name, which then runs once per row. Each run builds its own PlayerScreenRig, so requests, toasts
// and dialogs are counted from a fresh start.
class PlayerScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which page a tap on the artist and on the album opens, per source, from what the streamer
    // reports (the real state reading underneath).
    void identityNavigation_data()
    {
        // `opened` is in the order of the taps, artist before album. An empty list also means that
        // neither line may be shown as a link.
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("opened");

        QTest::addRow("library track")
            << u"MUSIC"_s
            << u"{\"mMusicSongInfo\":{\"#idx\":12,\"album_key\":\"34\",\"artistIds\":[\"7\"]}}"_s
            << QString() << QStringList{u"MUSIC artist 7"_s, u"MUSIC album 34"_s};
        // The ids are JSON numbers here and strings in the library row; both must come out as
        // text, 3346 as "3346".
        QTest::addRow("tidal track")
            << u"TIDAL"_s
            << u"{\"id\":77646,\"artists\":[{\"id\":3346,\"name\":\"Miles Davis\"}],\"album\":{\"id\":77640}}"_s
            << QString() << QStringList{u"TIDAL artist 3346"_s, u"TIDAL album 77640"_s};
        // The same record gives two sources: the artist opens under TIDAL while the album stays
        // under TIDAL_VIDEO.
        QTest::addRow("tidal video: the album keeps the video source")
            << u"TIDAL_VIDEO"_s
            << u"{\"id\":5,\"artists\":[{\"id\":3346,\"name\":\"Miles Davis\"}],\"album\":{\"id\":77640}}"_s
            << QString() << QStringList{u"TIDAL artist 3346"_s, u"TIDAL_VIDEO album 77640"_s};
        QTest::addRow("radio stream: nothing, though it names artists")
            << u"RADIO"_s
            << u"{\"artists\":[{\"id\":\"9\",\"name\":\"Host\"}],\"album\":{\"id\":\"5\"}}"_s
            << QString() << QStringList{};
        QTest::addRow("usb file: nothing")
            << u"MUSIC"_s << u"{\"mDirectFileInfo\":{\"path\":\"/mnt/usb1/Jazz/So What.flac\"}}"_s
            << u"/mnt/usb1/Jazz/So What.flac"_s << QStringList{};
        // The record holds an album id as well, yet the two taps together open one page, the
        // channel.
        QTest::addRow("video service: its channel, never an album")
            << u"YOUTUBE"_s << u"{\"channelId\":\"UCjazz\",\"album\":{\"id\":\"5\"}}"_s << QString()
            << QStringList{u"channel UCjazz"_s};
    }
    void identityNavigation()
    {
        QFETCH(QString, playType);
        QFETCH(QString, subApp);
        QFETCH(QString, path);
        QFETCH(QStringList, opened);

        PlayerScreenRig rig;
        play(rig, playType, subApp, path);
        QVERIFY(rig.start());
        // With these inputs an opened page is noted in rig.opened as text, such as "TIDAL artist
        // 3346", instead of going through the router.
        PlayingTabController tab(rig.tabInputs());
        // Either flag is enough, because a source may link just one of the two lines. For the
        // radio row both must be false, matching its empty list.
        QCOMPARE(tab.isArtistLinked() || tab.isAlbumLinked(), !opened.isEmpty());
        tab.tapArtist();
        tab.tapAlbum();
        // Opening a page is not finished when the tap returns; settling the clock runs what is
        // pending before the record is compared.
        rig.clock.settle();
        QCOMPARE(rig.opened, opened);
    }

    void severalArtistsAreChosenFrom()
    {
        PlayerScreenRig rig;
        play(rig, u"TIDAL"_s,
            u"{\"artists\":[{\"id\":1,\"name\":\"Miles Davis\"},{\"id\":2,\"name\":\"John Coltrane\"}]}"_s);
        QVERIFY(rig.start());
        PlayingTabController tab(rig.tabInputs());
        PlayingArtistPicker *picker = tab.artistPicker();

        tab.tapArtist();
        rig.clock.settle();
        QVERIFY(picker->isOpen());
        QCOMPARE(picker->rows()->stringList(), (QStringList{u"Miles Davis"_s, u"John Coltrane"_s}));
        // The choice is a popup of the tab itself and not a request to the dialog controller, so
        // the dialog count stays at 0 while the picker is open.
        QCOMPARE(rig.dialogs.openCount(), 0);
        QVERIFY(rig.opened.isEmpty());
        // Rows count from 0, so 1 is John Coltrane, whose id is 2. The page is opened by the id,
        // not by the row.
        picker->choose(1);
        rig.clock.settle();
        QVERIFY(!picker->isOpen());
        QCOMPARE(rig.opened, QStringList{u"TIDAL artist 2"_s});

        // Dismissed (a tap outside): nothing opens.
        tab.tapArtist();
        rig.clock.settle();
        QVERIFY(picker->isOpen());
        picker->dismiss();
        rig.clock.settle();
        // The one entry is the page opened by the earlier choice; the dismissed picker added none.
        QCOMPARE(rig.opened.size(), 1);
    }

    void missingArtistNamesAreLookedUp_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QStringList>("reported"); // "id:name"
        QTest::addColumn<QStringList>("answer"); // "id:name"; "fail" throws
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("names");

        // One empty name makes the library be asked for all ids, but the answer fills empty names
        // only: artist 1 keeps "Miles" although the library says "Miles Davis".
        QTest::addRow("library: every id asked, the empty name filled")
            << u"MUSIC"_s << QStringList{u"1:Miles"_s, u"2:"_s}
            << QStringList{u"1:Miles Davis"_s, u"2:John Coltrane"_s} << QStringList{u"1"_s, u"2"_s}
            << QStringList{u"Miles"_s, u"John Coltrane"_s};
        // The answer holds a blank name for 1 and nothing for 2. Library names stay empty at this
        // step; the picker's rows take the artist text later, as libraryNamesTheArtistChoice
        // shows.
        QTest::addRow("library without an answer: names stay empty")
            << u"VIDEO"_s << QStringList{u"1:"_s, u"2:"_s} << QStringList{u"1:"_s}
            << QStringList{u"1"_s, u"2"_s} << QStringList{QString(), QString()};
        // The play type is in lower case on purpose: the source has to be recognised whatever its
        // case.
        QTest::addRow("library lookup fails: names stay")
            << u"music"_s << QStringList{u"1:"_s, u"2:B"_s} << QStringList{u"fail"_s}
            << QStringList{u"1"_s, u"2"_s} << QStringList{QString(), u"B"_s};
        // Artist 1 has a name and is not asked for. The answer names 2 as "B", and 3, which it
        // does not know, takes the playing artist text "Band".
        QTest::addRow("catalogue: only the unnamed asked, an unknown one takes the artist text")
            << u"APPLE_MUSIC"_s << QStringList{u"1:A"_s, u"2:"_s, u"3:"_s} << QStringList{u"2:B"_s}
            << QStringList{u"2"_s, u"3"_s} << QStringList{u"A"_s, u"B"_s, u"Band"_s};
        QTest::addRow("catalogue answers nothing: the artist text")
            << u"APPLE_MUSIC"_s << QStringList{u"1:"_s, u"2:"_s} << QStringList{}
            << QStringList{u"1"_s, u"2"_s} << QStringList{u"Band"_s, u"Band"_s};
        // A failed lookup differs from an empty answer: here the name stays empty, while the row
        // above falls back to "Band".
        QTest::addRow("catalogue lookup fails: names stay")
            << u"APPLE_MUSIC"_s << QStringList{u"1:"_s} << QStringList{u"fail"_s}
            << QStringList{u"1"_s} << QStringList{QString()};
        QTest::addRow("every name there: nobody asked")
            << u"MUSIC"_s << QStringList{u"1:A"_s, u"2:B"_s} << QStringList{u"1:X"_s}
            << QStringList{} << QStringList{u"A"_s, u"B"_s};
        QTest::addRow("another service: nobody asked")
            << u"TIDAL"_s << QStringList{u"1:"_s} << QStringList{u"1:X"_s} << QStringList{}
            << QStringList{QString()};
    }
    void missingArtistNamesAreLookedUp()
    {
        QFETCH(QString, playType);
        QFETCH(QStringList, reported);
        QFETCH(QStringList, answer);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, names);

        PlayerScreenRig rig;
        QVERIFY(rig.start());
        QStringList askedIds;
        QHash<QString, QString> known;
        // The text up to the first colon is the id and all that follows is the name, so "2:" gives
        // an empty name. The entry "fail" has no colon and lands as a key with an empty name; it
        // is not used, since the lookup then throws.
        for (const QString &entry : answer)
            known.insert(entry.section(u':', 0, 0), entry.section(u':', 1));
        const bool fails = answer == QStringList{u"fail"_s};
        PlayingTabController::Inputs inputs = rig.tabInputs();
        // `known` and `fails` are copied into the lambda, while `askedIds` is a reference so that
        // the test sees what was asked. It stays empty when no lookup is made, which is what the
        // "nobody asked" rows compare.
        const PlayingTabController::ArtistNames lookup
            = [&askedIds, known, fails](QStringList ids) {
                  askedIds = ids;
                  return fails ? failingNames() : namesOf(known);
              };
        // Both sources get the same lookup, so `askedIds` tells which ids were asked for, not
        // which of the two inputs was used.
        inputs.libraryArtistNames = lookup;
        inputs.appleMusicArtistNames = lookup;
        PlayingTabController tab(inputs);

        PlaybackState playback;
        playback.playType = playType;
        // The spaces around the name are deliberate: the expected fallback is "Band", so the text
        // has to be trimmed before it is used.
        playback.artist = u" Band "_s;
        QList<PlaybackArtist> choices;
        for (const QString &entry : reported)
            choices.append({.id = entry.section(u':', 0, 0), .name = entry.section(u':', 1)});
        // waitFor blocks until the coroutine ends and would throw its exception again here. The
        // failing rows therefore also check that resolveArtistDisplayNames catches what the lookup
        // throws.
        const QList<PlaybackArtist> resolved
            = QCoro::waitFor(tab.resolveArtistDisplayNames(playback, choices));
        QStringList shown;
        for (const PlaybackArtist &artist : resolved)
            shown.append(artist.name);
        QCOMPARE(shown, names);
        QCOMPARE(askedIds, asked);
    }

    // Without a recorder the detail page opens in the shown branch, the player gone first.
    // Artists the streamer reported by id alone take the names of its media library; an
    // artist the library does not know, or a library that cannot be read, leaves the name to
    // the playing artist text.
    void libraryNamesTheArtistChoice_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("rows");

        // The record lists a1, a2 and a9. The library names the first two; a9 is unknown to it and
        // takes the playing artist text "Miles Davis". When the library fails, all three rows read
        // so.
        QTest::addRow("library answers")
            << 200 << QStringList{u"Mira Sol"_s, u"The Harbour Band"_s, u"Miles Davis"_s};
        QTest::addRow("library fails")
            << 500 << QStringList{u"Miles Davis"_s, u"Miles Davis"_s, u"Miles Davis"_s};
    }
    void libraryNamesTheArtistChoice()
    {
        QFETCH(int, status);
        QFETCH(QStringList, rows);

        PlayerScreenRig rig;
        rig.fake().albums = FakeStreamerState::withLibrary().albums;
        play(rig, u"MUSIC"_s,
            u"{\"mMusicSongInfo\":{\"#idx\":12,\"artistIds\":[\"a1\",\"a2\",\"a9\"]}}"_s);
        // For status 200 the fake answers from the albums set above; another status replaces that
        // route before the tab can ask for names.
        if (status != 200)
            rig.streamer.fake.route(streamer_port::MusicDatabase, "POST", u"/v1/artists"_s,
                TestHttpServer::json(status, Json::object()));
        QVERIFY(rig.start());
        const MusicRepository library(appDioServices().orviaMusic);
        PlayingTabController::Inputs inputs = rig.tabInputs();
        // The lambda holds references to `library` and `rig`. Both are declared before the tab and
        // so are destroyed after it; keep that order.
        inputs.libraryArtistNames = [&](QStringList ids) {
            return libraryArtistNames(&library, rig.connection, std::move(ids));
        };
        PlayingTabController tab(std::move(inputs));

        tab.tapArtist();
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return tab.artistPicker()->isOpen();
        }));
        QCOMPARE(tab.artistPicker()->rows()->stringList(), rows);
        // The three ids go out in one request, not in one for each artist.
        QCOMPARE(rig.streamer.fake.requestsTo(u"/v1/artists"_s).size(), qsizetype(1));
        tab.artistPicker()->choose(1);
        rig.clock.settle();
        // In the failing row the three names are alike, so this also shows that the chosen row is
        // mapped to its id and not looked up by name.
        QCOMPARE(rig.opened, QStringList{u"MUSIC artist a2"_s});
    }

    void libraryNamesNeedAConnectedStreamer()
    {
        PlayerScreenRig rig;
        const MusicRepository library(appDioServices().orviaMusic);
        // The empty connection is a temporary that lives until the end of this statement; waitFor
        // finishes the coroutine within it.
        const QHash<QString, QString> names
            = QCoro::waitFor(libraryArtistNames(&library, DeviceConnection{}, {u"a1"_s}));
        QVERIFY(names.isEmpty());
        // An empty result alone could also come from a failed read. The missing request shows that
        // the connection is checked before anything is sent.
        QVERIFY(rig.streamer.fake.requestsTo(u"/v1/artists"_s).isEmpty());
    }

    // A song the streamer recognised on a radio station: its buttons show over the artwork for
    // the radio lists only; the search asks the video-service tab of the global search for the
    // stream title and the station, the close button ends the result on the streamer.
    void recognisedSongIsSearched_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("streamTitle");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("query");

        // The query is the stream title, a space and the station: "So What - Miles Davis" and
        // "Jazz FM". Without a stream title the station stands alone, with no space before it.
        QTest::addRow("radio with a stream title") << u"RADIO"_s << u"So What - Miles Davis"_s
                                                   << true << u"So What - Miles Davis Jazz FM"_s;
        QTest::addRow("orvia radio without one: the station")
            << u"ORVIA_RADIO"_s << QString() << true << u"Jazz FM"_s;
        QTest::addRow("fm tuner: no buttons") << u"FM_TUNER"_s << QString() << false << QString();
        QTest::addRow("library track: no buttons") << u"MUSIC"_s << QString() << false << QString();
    }
    void recognisedSongIsSearched()
    {
        QFETCH(QString, playType);
        QFETCH(QString, streamTitle);
        QFETCH(bool, shown);
        QFETCH(QString, query);

        PlayerScreenRig rig;
        play(rig, playType, {});
        rig.fake().titleName = u"Jazz FM"_s;
        rig.fake().tempArr = {u"isShazamMode:true"_s, u"isShazamSearching:false"_s};
        if (!streamTitle.isEmpty())
            rig.fake().tempArr.append(u"stream_title:"_s + streamTitle);
        QVERIFY(rig.start());
        // The recognition has to be active in each row, the ones without buttons too. It follows
        // that the play type is what hides them there, not a missing song.
        QVERIFY(rig.shazam.isShazamActive());
        PlayingTabController tab(rig.tabInputs());
        QCOMPARE(tab.isRecognitionShown(), shown);
        if (!shown)
            return;

        tab.searchRecognised();
        // The page opens in several steps on the fake clock, so the clock is settled again at each
        // try until the router has arrived.
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.router->path() == "/global_search"_L1;
        }));
        const QVariantMap arguments = rig.router->currentPage().screen.arguments;
        QCOMPARE(arguments.value(u"query"_s).toString(), query);
        QCOMPARE(arguments.value(u"service"_s).toString(), u"ziruzIruz"_s);

        // Made only now, so that signals sent while the search page was opening are not counted
        // for the close button.
        QSignalSpy changes(&tab, &PlayingTabController::changed);
        tab.closeRecognition();
        // The buttons go at once, before the streamer has received the cancel; that request is
        // waited for separately below.
        QVERIFY(!tab.isRecognitionShown());
        QVERIFY(changes.count() > 0);
        QVERIFY(waitUntil([&] { return sentCommands(rig, u"/set.shazm.serarch_cancel"_s) == 1; }));
    }

    // The artwork opens full screen unless an input plays or there is none; a local video
    // through the streamer's VLC player carries the VLC mark.
    void artworkTapAndVlcMark_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("artwork");
        QTest::addColumn<bool>("vlc");
        QTest::addColumn<bool>("tappable");
        QTest::addColumn<bool>("vlcMark");

        QTest::addRow("library track") << u"MUSIC"_s << true << false << true << false;
        QTest::addRow("no artwork") << u"MUSIC"_s << false << false << false << false;
        // An input has artwork to draw, so artUrl() is filled, but the tap is refused because of
        // the play type alone.
        QTest::addRow("input") << u"INOUT"_s << true << false << false << false;
        QTest::addRow("local video through vlc") << u"VIDEO"_s << true << true << true << true;
        QTest::addRow("local video, own player") << u"VIDEO"_s << true << false << true << false;
    }
    void artworkTapAndVlcMark()
    {
        QFETCH(QString, playType);
        QFETCH(bool, artwork);
        QFETCH(bool, vlc);
        QFETCH(bool, tappable);
        QFETCH(bool, vlcMark);

        PlayerScreenRig rig;
        play(rig, playType, {});
        if (artwork)
            rig.fake().thumbnail = {u"/art/1.jpg"_s};
        FakeStreamerControl control{rig.streamer.fake, rig.clock};
        // Set before the rig starts and before the cubit asks, so the first answer already tells
        // which player is used.
        control.state().isVlc = vlc;
        QVERIFY(rig.start());
        VideoSettingUseCases videoSettings{{.services = appDioServices(),
            .busy = rig.busy,
            .connection = [&rig] { return rig.connection; }}};
        PlayingVideoVlcCubit vlcState(videoSettings);
        vlcState.syncForPlayType(playType);
        PlayingTabController tab(rig.tabInputs());
        // The tab is given a pointer to the cubit, which is declared before the tab and therefore
        // outlives it. The same order holds between the cubit and the use cases it was made from.
        tab.setVideo(&vlcState, nullptr);
        // The setting arrives from the streamer later. Judged before that, the "own player" row
        // could pass just because nothing was loaded yet.
        if (playType == "VIDEO"_L1)
            QVERIFY(waitUntil([&] { return vlcState.isLoaded(); }));
        QCOMPARE(tab.isCoverTappable(), tappable);
        QCOMPARE(!tab.artUrl().isEmpty(), artwork);
        QCOMPARE(tab.isVlcMarkShown(), vlcMark);
    }

    void detailOpensThroughTheRouter()
    {
        // Starting on the player's own route gives the router a player to close before the detail
        // page opens.
        PlayerScreenRig rig(u"/player"_s);
        play(rig, u"TIDAL"_s, u"{\"artists\":[{\"id\":3346,\"name\":\"Miles Davis\"}]}"_s);
        QVERIFY(rig.start());
        // The false leaves the page recorder out, so the tap goes through the real router and
        // rig.opened is not used.
        PlayingTabController tab(rig.tabInputs(false));
        tab.tapArtist();
        // The router waits a frame (on the fake clock) between closing the player and going on.
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.router->path() == u"/home/content_detail"_s;
        }));
    }

    void signalPath_data()
    {
        // An empty `body` leaves the fake's own answer in place. Empty `labels` stand for the rows
        // in which no dialog may open, and an empty `toast` means the user is told nothing.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("toast"); // empty: none

        QTest::addRow("the streamer's answer")
            << 200 << QByteArray() << true
            << QStringList{u"source"_s, u"ORVIA TK720"_s, u"output"_s} << QString();
        // The equaliser row stands between the device and the output, following the signal's way;
        // without a band in the answer it is left out, as in the row above.
        QTest::addRow("with an equaliser")
            << 200
            << R"({"item":{"source":"Tidal","hwEqBand":{"bands":[{"isEnabled":true,"freq":60}]}}})"_ba
            << true << QStringList{u"source"_s, u"ORVIA TK720"_s, u"equalizer"_s, u"output"_s}
            << QString();
        QTest::addRow("failure: no dialog, a toast says so")
            << 500 << R"({"message":"busy"})"_ba << true << QStringList{} << u"load_failed"_s;
        QTest::addRow("item not an object: no dialog, a toast says so")
            << 200 << R"({"item":[1]})"_ba << true << QStringList{} << u"load_failed"_s;
        QTest::addRow("no streamer: nothing asked, nothing shown")
            << 200 << QByteArray() << false << QStringList{} << QString();
    }
    void signalPath()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, connected);
        QFETCH(QStringList, labels);
        QFETCH(QString, toast);

        PlayerScreenRig rig;
        QVERIFY(rig.start());
        if (!body.isEmpty()) {
            rig.streamer.fake.route(streamer_port::Control, "POST", u"/signal.path.get"_s,
                TestHttpServer::json(status, parseJson(body).value()));
        }
        // The second label, "ORVIA TK720", carries this type, so it has to be set before the path
        // is asked for.
        rig.connection.type = u"TK720"_s;
        // Taken away after the start, so the rig has read the streamer normally and just the
        // request of the signal path finds no connection.
        if (!connected)
            rig.connection = {};
        PlayingTabController tab(rig.tabInputs());
        // These rows have no dialog whose opening could be waited for, so the coroutine is awaited
        // directly instead of tapping the button.
        if (labels.isEmpty()) {
            // Ends once the answer was taken in, with nothing shown.
            const int toasted = rig.toasts.sequence();
            QCoro::waitFor(tab.openSignalPath());
            QCOMPARE(rig.dialogs.openCount(), 0);
            QCOMPARE(rig.streamer.fake.requestsTo(u"/signal.path.get"_s).size(),
                qsizetype(connected ? 1 : 0));
            rig.clock.settle();
            // The sequence number is compared instead of the text: it moves when a toast is shown,
            // so the row without a streamer can prove that none was.
            QCOMPARE(rig.toasts.sequence() != toasted, !toast.isEmpty());
            if (!toast.isEmpty())
                QCOMPARE(rig.toasts.message(), toast);
            return;
        }
        tab.tapAction(u"signalPath"_s);
        QVERIFY(waitUntil([&] { return rig.dialogs.openCount() == 1; }));
        OrviaDialogRequest *dialog = rig.dialogs.topDialog();
        QCOMPARE(dialog->title(), u"signal_path"_s);
        // The dialog carries its rows as a plain QObject pointer inside a variant. The cast gives
        // null for an object of another type, which the check below catches.
        auto *rows = qobject_cast<SignalPathRowModel *>(
            dialog->contentProperties().value(u"rows"_s).value<QObject *>());
        QVERIFY(rows);
        QStringList shown;
        for (int row = 0; row < rows->rowCount(); ++row)
            shown.append(rows->data(rows->index(row), SignalPathRowModel::LabelRole).toString());
        QCOMPARE(shown, labels);

        // The rows go with the dialog; a second tap asks the streamer anew.
        QPointer<SignalPathRowModel> guarded(rows);
        dialog->confirm();
        // The guard turns null when the model is deleted, which happens some time after confirm().
        // From here on `rows` points to nothing and must not be used.
        QVERIFY(waitUntil([&] { return guarded.isNull(); }));
        tab.tapAction(u"signalPath"_s);
        QVERIFY(waitUntil([&] { return rig.dialogs.openCount() == 1; }));
        QCOMPARE(rig.streamer.fake.requestsTo(u"/signal.path.get"_s).size(), 2);
    }

    // The buttons that send go to the streamer; a failing remote view stays silent.
    void actionsSend_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");

        QTest::addRow("remote play view")
            << u"remotePlayView"_s << u"/remote_current_play_view"_s << 200;
        QTest::addRow("remote play view failing")
            << u"remotePlayView"_s << u"/remote_current_play_view"_s << 500;
        QTest::addRow("hdmi") << u"hdmi"_s << u"/hdmi_on_off"_s << 200;
    }
    void actionsSend()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(int, status);

        PlayerScreenRig rig;
        play(rig, u"TIDAL_VIDEO"_s, {});
        QVERIFY(rig.start());
        // The failing route has to stand before the tap, as the button sends right away.
        if (status != 200)
            rig.streamer.fake.route(
                streamer_port::Control, "POST", path, TestHttpServer::json(status, Json::object()));
        PlayingTabController tab(rig.tabInputs());
        tab.tapAction(kind);
        QVERIFY(waitUntil([&] { return sentCommands(rig, path) == 1; }));
        // The answer has to be dealt with before the dialogs are counted; one opened by a refusal
        // could otherwise come after the check.
        QVERIFY(rig.settled());
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    void transportCancelsARunningSearch()
    {
        PlayerScreenRig rig;
        play(rig, u"RADIO"_s, {});
        QVERIFY(rig.start());
        PlayingTabController tab(rig.tabInputs());
        QSignalSpy changes(&tab, &PlayingTabController::changed);
        QVERIFY(!tab.isSearching());
        tab.tapAction(u"recognition"_s);
        QVERIFY(waitUntil([&] { return rig.shazam.isSearching(); }));
        QVERIFY(tab.isSearching());
        QVERIFY(changes.count() > 0);

        tab.transport(u"next"_s);
        // Checked without waiting: the search ends inside transport() itself, while the cancel
        // request and the play command are still on their way.
        QVERIFY(!rig.shazam.isSearching());
        QVERIFY(waitUntil([&] { return sentCommands(rig, u"/set.shazm.serarch_cancel"_s) == 1; }));
        QVERIFY(waitUntil([&] { return !rig.commands().isEmpty(); }));
        // The command that was asked for must still go out after the cancel; "next" is the play
        // state 18 in the body sent last.
        QVERIFY2(rig.commands().constLast().contains(u"\"currentPlayState\":18"_s),
            qPrintable(rig.commands().join(u' ')));
    }

    // The audio language of a playing video: the picker opens on the chosen language (the first
    // when the chosen one is not offered); a failed send records nothing.
    void audioTrackChoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("initialRow");
        QTest::addColumn<QString>("recorded");

        // The streamer offers "en" and "ko", so "ko" is row 1 and "fr" is not found, which gives
        // row 0. The test picks row 0 each time: a successful send records "en", a failed one
        // leaves the language as it was.
        QTest::addRow("second chosen, first picked") << u"ko"_s << 200 << 1 << u"en"_s;
        QTest::addRow("chosen one not offered: the first") << u"fr"_s << 200 << 0 << u"en"_s;
        QTest::addRow("send fails: nothing recorded") << u"ko"_s << 500 << 1 << u"ko"_s;
    }
    void audioTrackChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(int, status);
        QFETCH(int, initialRow);
        QFETCH(QString, recorded);

        PlayerScreenRig rig;
        rig.connection.apiVersion = 10;
        play(rig, u"YOUTUBE"_s, u"{\"id\":\"v1\"}"_s);
        rig.fake().audioTracks = {u"en"_s, u"ko"_s};
        rig.fake().audioLang = chosen;
        QVERIFY(rig.start());
        if (status != 200)
            rig.streamer.fake.route(streamer_port::Control, "POST", u"/tube_audio_track_set"_s,
                TestHttpServer::json(status, Json::object()));
        PlayingTabController tab(rig.tabInputs());
        // The button appears once the tracks have been read from the streamer; a tap before that
        // would have no languages to offer.
        QVERIFY(waitUntil([&] { return tab.isAudioTrackShown(); }));

        tab.tapAudioTrack();
        QVERIFY(waitUntil([&] { return rig.dialogs.openCount() == 1; }));
        OrviaDialogRequest *picker = rig.dialogs.topDialog();
        QCOMPARE(picker->optionLabels(), (QStringList{u"en"_s, u"ko"_s}));
        QCOMPARE(picker->selectedIndex(), initialRow);
        picker->select(0);
        picker->confirm();
        QVERIFY(waitUntil(
            [&] { return !rig.streamer.fake.requestsTo(u"/tube_audio_track_set"_s).isEmpty(); }));
        // A request that arrived has not yet been answered. The busy count returns to 0 when the
        // send is over, whether it worked or not, and only then does the recorded language mean
        // anything.
        QVERIFY(waitUntil([&] { return rig.busy.activeCount() == 0; }));
        rig.clock.settle();
        QCOMPARE(rig.bloc.state().tubeAudioLang, recorded);
    }

    // A search that ends without a song says so once, while the tab is shown.
    void searchWithoutAResultIsTold()
    {
        PlayerScreenRig rig;
        play(rig, u"RADIO"_s, {});
        QVERIFY(rig.start());
        // Held by a pointer so that the tab can be destroyed in the middle of the test while the
        // rig lives on.
        auto tab = std::make_unique<PlayingTabController>(rig.tabInputs());
        tab->tapAction(u"recognition"_s);
        QVERIFY(waitUntil([&] { return rig.shazam.isSearching(); }));
        // Moves the fake clock by the whole search limit, which ends the search without a song and
        // without real waiting.
        rig.clock.advance(ShazamController::SearchLimit.count());
        QCOMPARE(rig.toasts.message(), u"toast_no_album"_s);
        // The number is kept because a second toast would have the same text; only the sequence
        // can show that none was added.
        const int shown = rig.toasts.sequence();

        // With the tab gone nothing is told.
        tab.reset();
        QVERIFY(rig.advance(2000));
        // The search belongs to rig.shazam and can run with no tab, so it is started there
        // directly. Telling the user is the tab's part, which is why this second search ends
        // silently.
        rig.shazam.blocToToggle();
        QVERIFY(waitUntil([&] { return rig.shazam.isSearching(); }));
        rig.clock.advance(ShazamController::SearchLimit.count());
        QCOMPARE(rig.toasts.sequence(), shown);
    }

    // The radio favourite stands among the bar's trailing controls for the radio lists; with no
    // streamer connected the bar is empty, its trailing controls too.
    void radioFavoriteShowsForRadioLists_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("shown");

        QTest::addRow("radio") << u"RADIO"_s << true << true;
        QTest::addRow("orvia radio") << u"ORVIA_RADIO"_s << true << true;
        QTest::addRow("fm tuner") << u"FM_TUNER"_s << true << false;
        QTest::addRow("tidal") << u"TIDAL"_s << true << false;
        QTest::addRow("radio, no streamer") << u"RADIO"_s << false << false;
    }
    void radioFavoriteShowsForRadioLists()
    {
        QFETCH(QString, playType);
        QFETCH(bool, connected);
        QFETCH(bool, shown);
        PlayerScreenRig rig;
        play(rig, playType, {});
        QVERIFY(rig.start());
        // The connection goes after the start, so the play type is still RADIO and the missing
        // streamer alone empties the bar.
        if (!connected)
            rig.connection = DeviceConnection{};
        PlayingTabController tab(rig.tabInputs());
        QCOMPARE(tab.isBarShown(), connected);
        // The favourite stands inside the bar, so it counts as shown only if the bar is shown too.
        QCOMPARE(tab.isBarShown() && tab.isRadioFavoriteShown(), shown);
    }

    void coverSide_data()
    {
        // `area` is the room for the cover and the action row together. The side is the smallest
        // of the area's width, its height less 50 for the action row, and a limit taken from the
        // window.
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<double>("side");

        // The area would allow min(900, 1000 - 50) = 900; the window's limit cuts that to 756,
        // which is 0.7 of its height.
        QTest::addRow("1920x1080 limits to 756")
            << QSizeF(1920, 1080) << QSizeF(900, 1000) << 756.0;
        // The area allows min(600, 700 - 50) = 600, and the limit of this smaller window is 450,
        // half its height.
        QTest::addRow("1200x900 limits to 450") << QSizeF(1200, 900) << QSizeF(600, 700) << 450.0;
        // 350 - 50 = 300, less than both the width of 900 and the window's limit of 756.
        QTest::addRow("the action row takes 50") << QSizeF(1920, 1080) << QSizeF(900, 350) << 300.0;
        QTest::addRow("narrower than high") << QSizeF(1920, 1080) << QSizeF(200, 900) << 200.0;
        // 97 - 50 = 47, one short of the smallest side of 48, so the result is 0 and no cover is
        // drawn.
        QTest::addRow("below 48: hidden") << QSizeF(1920, 1080) << QSizeF(900, 97) << 0.0;
        // The area allows min(300, 1000 - 50) = 300, but 300 * 0.8 = 240 keeps a margin beside the
        // cover.
        QTest::addRow("a thin window: four fifths of its width")
            << QSizeF(300, 1080) << QSizeF(300, 1000) << 240.0;
    }
    void coverSide()
    {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, area);
        QFETCH(double, side);
        PlayerScreenRig rig;
        PlayingTabController tab(rig.tabInputs());
        // The rig is not started: the result rests on the four numbers passed. The area comes
        // first and the window second, the reverse of the table's columns.
        QCOMPARE(tab.coverSide(area.width(), area.height(), window.width(), window.height()), side);
    }

    void queueTabLoadsOnceAndScrolls()
    {
        PlayerScreenRig rig;
        QVERIFY(rig.start());
        // The screen goes with the page it was made for. The page is declared after the rig and so
        // is destroyed before it.
        QObject page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player"_s);
        QVERIFY(screen);
        QVERIFY(waitUntil([&] { return rig.queueReads() == 1; }));
        QCOMPARE(screen->scrollToCurrentToken(), 0);

        screen->applyTab(1);
        // The second call finds the queue already shown and is no new entry: one read is added,
        // from 1 to 2, and the scroll token moves once.
        screen->applyTab(1);
        QVERIFY(waitUntil([&] { return rig.queueReads() == 2; }));
        QVERIFY(rig.settled());
        // Counted again after everything has settled, so that a second read that came late would
        // be noticed.
        QCOMPARE(rig.queueReads(), 2);
        QCOMPARE(screen->scrollToCurrentToken(), 1);
        QCOMPARE(screen->effectiveTab(), 1);

        // Every entry into the queue tab scrolls it again.
        screen->applyTab(0);
        screen->applyTab(1);
        QCOMPARE(screen->scrollToCurrentToken(), 2);

        // A resume while the queue shows reads it again, without the busy overlay.
        rig.events.publish(AppResumedEvent{});
        QVERIFY(waitUntil([&] { return rig.queueReads() == 4; }));
        // Ends with no load under way, because the page and the rig are destroyed as the test
        // returns.
        QVERIFY(waitUntil([&] { return !PlayerScreenRig::queueOf(screen)->isLoading(); }));
    }

    // Opening on the queue loads it under the busy overlay, unless the device error page covers
    // the window: the overlay would stand over the page while nothing can load.
    void theQueueLoadsUnderTheBusyOverlay_data()
    {
        QTest::addColumn<bool>("deviceError");
        QTest::addColumn<int>("busy");
        QTest::newRow("streamer answers") << false << 1;
        QTest::newRow("device error page") << true << 0;
    }

    void theQueueLoadsUnderTheBusyOverlay()
    {
        QFETCH(bool, deviceError);
        QFETCH(int, busy);
        PlayerScreenRig rig;
        // Has to be set before the screen is made: opening on the queue starts the load, and the
        // overlay is decided at that moment.
        rig.support.deviceErrorShown = deviceError;
        QObject page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player?tab=1"_s);
        // Read straight after creation with no event handled in between, so the overlay must
        // already be up by then. In the error row the queue still loads, just without it.
        QCOMPARE(rig.busy.activeCount(), busy);
        QVERIFY(rig.queueLoaded(screen));
        QVERIFY(waitUntil([&] { return rig.busy.activeCount() == 0; }));
    }

    // Back in the foreground an open player reloads the amplifier and the streamer's volume
    // information, and the queue while it shows; not while another page covers it, nor while
    // the background-refresh test says a reload would fail (streamer not checked, in error, or
    // the computer offline).
    // Kugou is told once that its track's play information was opened, as the screen opens;
    // other sources are not reported, and a poll of the open screen sends no second report.
    void openingTheTabWhileKugouPlaysReportsIt_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<int>("reports");
        QTest::newRow("kugou") << u"KUGOU"_s << 1;
        QTest::newRow("kugou in lower case") << u"kugou"_s << 1;
        QTest::newRow("tidal") << u"TIDAL"_s << 0;
        QTest::newRow("nothing playing") << u"NONE"_s << 0;
    }
    void openingTheTabWhileKugouPlaysReportsIt()
    {
        QFETCH(QString, playType);
        QFETCH(int, reports);
        PlayerScreenRig rig;
        play(rig, playType, {});
        QVERIFY(rig.start());
        QCOMPARE(rig.bloc.state().playback.playType, playType);
        // Reading that Kugou plays reports nothing by itself; the report comes from opening the
        // screen.
        QCOMPARE(rig.support.kugouPlayInfoReports, 0);
        QQuickItem page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player"_s);
        QVERIFY(screen);
        QCOMPARE(rig.support.kugouPlayInfoReports, reports);

        // The changed position gives the next polls something new to bring in, so an update of the
        // open screen is really tested and not an unchanged state.
        rig.fake().curPositionMs += 5000;
        QVERIFY(rig.advance(2000));
        QVERIFY(rig.queueLoaded(screen));
        QCOMPARE(rig.support.kugouPlayInfoReports, reports);
    }

    void aResumeRefreshesTheOpenPlayer_data()
    {
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("on display") << true << false << true;
        QTest::newRow("covered by another page") << false << false << false;
        QTest::newRow("background refresh skipped") << true << true << false;
    }

    void aResumeRefreshesTheOpenPlayer()
    {
        QFETCH(bool, pageShown);
        QFETCH(bool, skip);
        QFETCH(bool, refreshes);
        PlayerScreenRig rig;
        // Only the screen's own reads are counted: not the mini player's on resume.
        rig.volume.reset();
        // The volume keys are added so that the screen has a volume to reload. The inputs must be
        // replaced before the screen is made from them.
        PlayerScreens::Inputs inputs = rig.screenInputs();
        inputs.volume = &rig.volumeKeys;
        rig.screens.setInputs(std::move(inputs));
        QVERIFY(rig.start());
        // A QQuickItem, not a plain QObject, because the page's visibility tells the screen
        // whether another page covers it.
        QQuickItem page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player?tab=1"_s);
        QVERIFY(rig.queueLoaded(screen));
        // The screen's own reads as it opens are over once a later one of the test's is.
        QVERIFY(rig.readVolumeInfo());
        // Opening the screen already caused reloads, so the counts are taken here and just the
        // differences after the resume are compared.
        const int ampReloads = rig.support.ampReloads;
        const int volumeReads = rig.volumeReads();
        const int queueReads = rig.queueReads();

        rig.support.skipBackgroundRefresh = skip;
        page.setVisible(pageShown);
        rig.events.publish(AppResumedEvent{});
        // Where nothing is refreshed there is no event to wait for. The test's own volume read
        // below then serves as the end mark for the checks that follow.
        if (refreshes)
            QVERIFY(waitUntil([&] { return rig.queueReads() == queueReads + 1; }));
        QVERIFY(rig.readVolumeInfo());
        QCOMPARE(rig.support.ampReloads, ampReloads + int(refreshes));
        // The extra 1 is the test's own read just above: two more reads with a refresh, one
        // without.
        QCOMPARE(rig.volumeReads(), volumeReads + int(refreshes) + 1);
        QCOMPARE(rig.queueReads(), queueReads + int(refreshes));
        QVERIFY(waitUntil([&] { return !PlayerScreenRig::queueOf(screen)->isLoading(); }));
    }

    // A screen can outlive the maker that made it (its page may go after the app object):
    // from then on it asks the app nothing. A resume still reloads its queue, never skipped,
    // but no longer reloads the amplifier through an app side that may be gone.
    void aScreenWhoseMakerWentAsksTheAppNothing()
    {
        PlayerScreenRig rig;
        QVERIFY(rig.start());
        // A maker of its own, apart from rig.screens, can be destroyed while the rig and the page
        // stay.
        auto maker = std::make_unique<PlayerScreens>();
        maker->setInputs(rig.screenInputs());
        QQuickItem page;
        PlayerScreenController *screen = maker->createPlayerScreen(&page, u"/player?tab=1"_s);
        QVERIFY(rig.queueLoaded(screen));
        // The tab asked as it started.
        QCOMPARE(rig.support.ampReloads, 1);
        maker.reset();
        // If the screen still asked the app, this would stop its reload. The queue read that
        // follows therefore proves that it no longer asks.
        rig.support.skipBackgroundRefresh = true;
        const int queueReads = rig.queueReads();
        rig.events.publish(AppResumedEvent{});
        QVERIFY(waitUntil([&] { return rig.queueReads() == queueReads + 1; }));
        QCOMPARE(rig.support.ampReloads, 1);
        QVERIFY(waitUntil([&] { return !PlayerScreenRig::queueOf(screen)->isLoading(); }));
    }

    // The queue's type tabs come from the menus the streamer enables, in its order, and follow
    // a new menu of the open screen.
    void queueMenuCodesAreTheStreamersEnabledMenus()
    {
        PlayerScreenRig rig;
        QObject page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player?tab=1"_s);
        QVERIFY(rig.queueLoaded(screen));
        QCOMPARE(screen->queueMenuCodes(), QStringList());
        QSignalSpy changes(screen, &PlayerScreenController::queueMenuCodesChanged);
        // QOBUZ has status 0 and is left out; TIDAL stays before MUSIC because the streamer sent
        // them in that order.
        const std::optional<Json> menu = parseJson(QByteArray(
            R"([{"menu":"TIDAL","status":1},{"menu":"QOBUZ","status":0},{"menu":"MUSIC","status":1}])"));
        QVERIFY(menu);
        detach(rig.services.blocToSyncFromDevice(DeviceMenuItem::listFromJson(*menu)), u"test"_s);
        // Checked without waiting, so the menus must be taken over before the coroutine first
        // suspends, and the whole list gives one signal, not one for each menu.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(screen->queueMenuCodes(), (QStringList{u"TIDAL"_s, u"MUSIC"_s}));
    }

    void lyricsTabNeedsLyrics()
    {
        PlayerScreenRig rig;
        QObject page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player?tab=2"_s);
        QVERIFY(rig.queueLoaded(screen));
        QSignalSpy tabs(screen, &PlayerScreenController::tabChanged);
        // Asked for before the lyrics are known: now playing shows.
        QCOMPARE(screen->effectiveTab(), 0);
        // The request for tab 2 was kept while now playing stood in for it, so the lyrics appear
        // as soon as they are available, with no second request.
        screen->setLyricsAvailable(true);
        QCOMPARE(screen->effectiveTab(), 2);
        // Losing the lyrics also resets the request to 0; a later track with lyrics will not
        // switch the tab by itself.
        screen->setLyricsAvailable(false);
        QCOMPARE(screen->requestedTab(), 0);
        QCOMPARE(screen->effectiveTab(), 0);
        QVERIFY(tabs.count() >= 2);
    }

    void queuePaneFollowsThePlayType()
    {
        PlayerScreenRig rig;
        QVERIFY(rig.start());
        QObject page;
        PlayerScreenController *screen = rig.screens.createPlayerScreen(&page, u"/player?tab=1"_s);
        QVERIFY(rig.queueLoaded(screen));
        QCOMPARE(screen->queuePane(), u"queue"_s);
        QSignalSpy panes(screen, &PlayerScreenController::queuePaneChanged);
        rig.fake().playType = u"VIDEO"_s;
        // The open screen learns of the new play type from a poll, so the clock has to move before
        // the pane can follow.
        QVERIFY(rig.advance(500));
        QCOMPARE(screen->queuePane(), u"video"_s);
        // Written in lower case to check that the pane is chosen whatever the case of the play
        // type.
        rig.fake().playType = u"cd"_s;
        QVERIFY(rig.advance(500));
        QCOMPARE(screen->queuePane(), u"cd"_s);
        QCOMPARE(panes.count(), 2);
        // Only the pane inside the queue tab changes; the user is not moved to another tab by a
        // new source.
        QCOMPARE(screen->effectiveTab(), 1);
    }

    // The mini player's queue button switches the player mounted last; one that goes while a
    // newer one is mounted leaves the newer one in charge.
    void miniPlayerSwitchesTheMountedPlayer()
    {
        PlayerScreenRig rig;
        // Held by a pointer so that the older page, and its screen with it, can go while the newer
        // one stays.
        auto first = std::make_unique<QObject>();
        QObject second;
        PlayerScreenController *older = rig.screens.createPlayerScreen(first.get(), u"/player"_s);
        PlayerScreenController *newer = rig.screens.createPlayerScreen(&second, u"/home/player"_s);
        QVERIFY(rig.queueLoaded(older));
        QVERIFY(rig.queueLoaded(newer));
        // The button's signal is joined to the maker of the screens, not to one screen, so the
        // maker decides which player is switched.
        QObject::connect(&rig.mini, &PcMiniPlayerController::playerTabRequested, &rig.screens,
            &PlayerScreens::requestTab);
        // Only the full-window player carries its own mini player bar.
        QVERIFY(older->isOverlay());
        QVERIFY(!newer->isOverlay());
        // `older` goes with its page and must not be used after this. Its leaving must not clear
        // the mounted player, which by now is `newer`.
        first.reset();
        QCOMPARE(rig.screens.mounted(), newer);
        // Sent by hand in place of a tap on the queue button.
        Q_EMIT rig.mini.playerTabRequested(1);
        QCOMPARE(newer->effectiveTab(), 1);
    }
};

ORVIA_TEST(PlayerScreenTest)

} // namespace orvia::test
#include "player_screen_test.moc"
