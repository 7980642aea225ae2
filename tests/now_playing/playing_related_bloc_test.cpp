/*
 * Drives the bloc that loads related sections for the playing track, with time, loads and artist
 * pictures all in the test's hands. A Rig gives the bloc a fake clock and a load function that
 * only records its calls. A test asks for a track, moves the clock past the start delay, feeds
 * lists to the recorded listener and then ends the call, with the event loop pumped after the
 * steps. What the bloc made of it is read from its state: the key, the sections and the loading
 * flag. Going back to an earlier track shows what the cache kept.
 */
#include "core/artist_image_override_store.h"
#include "core/completer.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "sources/content_artist_image_fill.h"
#include "sources/content_repository.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playing_related_bloc_detail {

// Loads the test drives by hand: each call is kept with its listener and ends when told.
struct ScriptedLoads
{
    // Shared between the list, through which the test reaches it, and the coroutine that waits for
    // its end.
    struct Call
    {
        QString type;
        PlaybackState playback;
        ContentModulesListener listener;
        Completer<> end;
    };

    // The pointer is taken by value so that it lives in the coroutine's frame: the call and its
    // completer stay alive for as long as the coroutine is suspended. An error put into the
    // completer comes out of the co_await, which is how a test makes a load fail.
    static QCoro::Task<> run(std::shared_ptr<Call> call) { co_await call->end.future(); }

    // The function returned here captures this, so the object must stay in place for as long as
    // the bloc may start loads. The arguments are moved into the Call before run is entered, so
    // nothing in the coroutine depends on the lambda's own parameters.
    PlayingRelatedBloc::Load load()
    {
        return [this](QString type, PlaybackState playback, ContentModulesListener listener) {
            auto call = std::make_shared<Call>(Call{.type = std::move(type),
                .playback = std::move(playback),
                .listener = std::move(listener),
                .end = {}});
            calls.append(call);
            return run(call);
        };
    }

    // In the order in which the loads started; the tests address a load by its index here.
    QList<std::shared_ptr<Call>> calls;
};

// The title doubles as the item's id and title, so comparing titles is enough to tell sections
// apart.
ContentModule section(const QString &title)
{
    ContentModule module;
    module.title = title;
    module.rawTitle = true;
    module.items = {ContentItem{.kind = ContentItemKind::track, .id = title, .title = title}};
    return module;
}

QList<ContentModule> sections(const QStringList &titles)
{
    QList<ContentModule> found;
    for (const QString &title : titles)
        found.append(section(title));
    return found;
}

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

// Tracks made here differ in id and title only. Their keys therefore differ in one part: id 1
// gives "MUSIC|1||Blue Hours|Mira Sol", with the genre part empty because no subAppJson is set.
PlaybackState libraryTrack(const QString &id)
{
    PlaybackState playback;
    playback.playType = u"MUSIC"_s;
    playback.title = u"Song "_s + id;
    playback.artist = u"Mira Sol"_s;
    playback.album = u"Blue Hours"_s;
    playback.trackId = id;
    return playback;
}

// Artist pictures answered by the test, one look-up at a time: a URL, an empty text for none,
// "fail" for a look-up that fails.
class ArtistPictures final : public ContentRepository
{
public:
    // The copy put in pending and the local completer share one state, so completing the copy
    // later fulfils the future returned here.
    QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override
    {
        asked.append(artist.id);
        Completer<std::optional<QString>> answer;
        pending.push_back(answer);
        return answer.future();
    }
    // Gives the same answer to every look-up waiting at this moment. The list is moved out and
    // cleared first, because completing a look-up can resume code that asks for another one, and
    // that would append to pending while the loop runs over it.
    void answer(const QString &picture)
    {
        auto waiting = std::move(pending);
        pending.clear();
        for (const auto &look : waiting) {
            if (picture == u"fail"_s)
                look.completeError(std::make_exception_ptr(std::runtime_error("look-up failed")));
            else
                look.complete(picture.isEmpty() ? std::nullopt : std::optional(picture));
        }
    }

    QStringList asked;
    std::vector<Completer<std::optional<QString>>> pending;
};

// A section of one artist without a picture.
ContentModule artistSection(const QString &id)
{
    ContentModule module;
    module.title = u"Artists"_s;
    module.rawTitle = true;
    module.items = {ContentItem{.kind = ContentItemKind::artist, .id = id, .title = id}};
    return module;
}

// Yields no value for an empty list, for a first section without items and for an item without a
// picture alike, so a test that cares which it was has to check the sections too.
std::optional<QString> firstPicture(const QList<ContentModule> &modules)
{
    if (modules.isEmpty() || modules.first().items.isEmpty())
        return std::nullopt;
    return modules.first().items.first().imageUrl;
}

// Everything the bloc needs, with shortcuts for the steps the tests repeat. A given `pictures` is
// kept as a bare pointer, so it must outlive the rig; the tests declare it first.
struct Rig
{
    // With `pictures`, missing artist pictures are looked up there for every play type.
    explicit Rig(ContentRepository *pictures = nullptr)
        : fill(store)
        , bloc({.sources = {},
              .imageFill = pictures ? &fill : nullptr,
              .clock = &clock,
              .load = loads.load(),
              .imageSource = pictures ? std::function([this, pictures](const QString &type) {
                  // Records each play type for which the bloc wants a picture source, so that a
                  // test can check which one was asked for.
                  pictureTypes.append(type);
                  return pictures;
              })
                                      : std::function<ContentRepository *(const QString &)>()})
    { }
    // Every load still running ends, so that nothing waits on it when the test is over.
    ~Rig()
    {
        // A load still in its start delay has not been recorded yet. Letting the delay pass first
        // makes it start, so that the loop below can end it as well.
        wait(PlayingRelatedBloc::StartDelayMs);
        for (const auto &call : loads.calls)
            call->end.safeComplete();
        // Lets the time limit for a silent source run out too, before the clock and the bloc are
        // destroyed.
        wait(PlayingRelatedBloc::SilenceLimitMs);
    }

    // Work passes back and forth between the event loop and the clock, and one step can queue the
    // next. A single round could stop half-way through such a chain, so a few rounds are made.
    void pump()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            clock.settle();
        }
    }
    // Moves no time. A load that is due after the start delay is therefore not begun by an ask
    // alone, which several tests use to visit a track without loading it.
    void ask(const PlaybackState &playback)
    {
        bloc.blocToEnsureLoaded(playback);
        pump();
    }
    void wait(int ms)
    {
        // The clock first fires the timers that are due; the pump then lets the work they started
        // run on.
        clock.advance(ms);
        pump();
    }
    // The load's next list, as its source tells it.
    void tell(int call, const QStringList &titles)
    {
        // Each list stands for the whole result so far and replaces the one before: telling {A}
        // and then {A, B} shows A and B, not A twice.
        loads.calls.at(call)->listener(sections(titles));
        pump();
    }
    void end(int call)
    {
        // For a load that ends well, once per call. A failing one is completed with an error by
        // the test itself.
        loads.calls.at(call)->end.complete();
        pump();
    }
    [[nodiscard]] QString key() const { return bloc.state().loadKey; }
    [[nodiscard]] QStringList shown() const { return titlesOf(bloc.state().modules); }
    [[nodiscard]] bool loading() const { return bloc.state().loading; }

    FakeClock clock;
    ScriptedLoads loads;
    ArtistImageOverrideStore store;
    ContentArtistImageFill fill;
    QStringList pictureTypes;
    // Declared last because it is given pointers to members above and members are built in order
    // of declaration. It is also destroyed first, while those are still alive.
    PlayingRelatedBloc bloc;
};

} // namespace orvia::test::playing_related_bloc_detail

namespace orvia::test {

using namespace playing_related_bloc_detail;

class PlayingRelatedBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row uses track id 7. A key begins with the name of the source, goes on with the track
    // id and then with ids taken from subAppJson, whose layout differs from source to source.
    void keysNameTheTrackOnItsSource_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("key");
        // The play type is put in upper case, the album loses its blanks, and the artist "Unknown"
        // counts as no artist, which leaves the last part empty.
        QTest::addRow("library")
            << u"music"_s
            << uR"({"mMusicSongInfo":{"genre_id":"g1","album":" Blue ","artist":"Unknown"}})"_s
            << u"MUSIC|7|g1|Blue|"_s;
        QTest::addRow("tidal") << u"TIDAL"_s
                               << uR"({"item":{"id":7,"artist":{"id":3},"album":{"id":5}}})"_s
                               << u"TIDAL|7|3|5|false"_s;
        // A video shares the TIDAL prefix, and the last part alone marks it as one. Ids that
        // cannot be found are written as null, so a missing record still gives a key.
        QTest::addRow("tidal video")
            << u"TIDAL_VIDEO"_s << QString() << u"TIDAL|7|null|null|true"_s;
        // Ids may come as text or as a number: "12" and 4 both get in, while the album id "x" ends
        // up as null.
        QTest::addRow("bugs")
            << u"BUGS_MV"_s
            << uR"({"artists":[{"artist_id":"12","genres":[{"genre_id":4}]}],"album":{"album_id":"x"}})"_s
            << u"BUGS|7|12|null|4"_s;
        QTest::addRow("qobuz") << u"QOBUZ"_s << uR"({"album":{"id":"q5"}})"_s << u"QOBUZ|7|q5"_s;
        QTest::addRow("apple music")
            << u"APPLE_MUSIC"_s << QString() << u"APPLE_MUSIC|7|null|null"_s;
        // YOUTUBE is keyed under ZIRUZIRUZ, and a record that is not JSON costs only the id read
        // from it, not the key.
        QTest::addRow("video service") << u"YOUTUBE"_s << u"not json"_s << u"ZIRUZIRUZ|7|null"_s;
        QTest::addRow("radio") << u"RADIO"_s << QString() << QString();
    }
    void keysNameTheTrackOnItsSource()
    {
        QFETCH(QString, playType);
        QFETCH(QString, subApp);
        QFETCH(QString, key);
        PlaybackState playback;
        playback.playType = playType;
        playback.trackId = u"7"_s;
        playback.subAppJson = subApp;
        QCOMPARE(PlayingRelatedBloc::keyFor(playback).value_or(QString()), key);
        // The two functions have to agree: a play type is supported exactly when its playback has
        // a key.
        QCOMPARE(playingSupportsRelated(playType), !key.isEmpty());
    }

    // The sections come in as the source answers; the load starts only after the pause.
    void aLoadShowsItsSectionsAsTheyArrive()
    {
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        QCOMPARE(rig.key(), u"MUSIC|1||Blue Hours|Mira Sol"_s);
        QVERIFY(rig.loading());
        QVERIFY(rig.loads.calls.isEmpty());
        // The ask took no time, so this is one millisecond short of the 350 ms start delay, and
        // the next wait reaches it exactly.
        rig.wait(349);
        QVERIFY(rig.loads.calls.isEmpty());
        rig.wait(1);
        QCOMPARE(rig.loads.calls.size(), 1);
        QCOMPARE(rig.loads.calls.first()->type, u"MUSIC"_s);
        rig.tell(0, {u"A"_s});
        QCOMPARE(rig.shown(), (QStringList{u"A"_s}));
        QVERIFY(rig.loading());
        rig.tell(0, {u"A"_s, u"B"_s});
        rig.end(0);
        QCOMPARE(rig.shown(), (QStringList{u"A"_s, u"B"_s}));
        QVERIFY(!rig.loading());

        // The same track again: nothing changes and nothing is loaded.
        QSignalSpy changes(&rig.bloc, &BlocBase::stateChanged);
        rig.ask(libraryTrack(u"1"_s));
        // Longer than the start delay, so a load set up by the second ask would have started by
        // now.
        rig.wait(400);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.loads.calls.size(), 1);
    }

    // Track 1 is asked for at 0 ms and would load at 350 ms. Track 2 comes at 200 ms and loads at
    // 550 ms. The second wait runs past both moments, so a single call shows that the new ask
    // cancelled the first start.
    void quickSkippingLoadsOnlyTheLastTrack()
    {
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(200);
        rig.ask(libraryTrack(u"2"_s));
        rig.wait(350);
        QCOMPARE(rig.loads.calls.size(), 1);
        QCOMPARE(rig.loads.calls.first()->playback.trackId, u"2"_s);
    }

    // An answer for a track no longer asked about never shows; it is kept for when the track
    // comes back.
    void aTrackChangeDuringALoadDropsTheOldAnswer()
    {
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        rig.ask(libraryTrack(u"2"_s));
        rig.wait(350);
        QCOMPARE(rig.loads.calls.size(), 2);
        const QString second = rig.key();
        // Call 0 still belongs to track 1, although track 2 is the one being shown.
        rig.tell(0, {u"old"_s});
        rig.end(0);
        QCOMPARE(rig.key(), second);
        QVERIFY(rig.shown().isEmpty());
        QVERIFY(rig.loading());
        rig.tell(1, {u"new"_s});
        rig.end(1);
        QCOMPARE(rig.shown(), (QStringList{u"new"_s}));

        rig.ask(libraryTrack(u"1"_s));
        // The cached sections are there straight after the ask, without the start delay and
        // without loading.
        QCOMPARE(rig.shown(), (QStringList{u"old"_s}));
        QVERIFY(!rig.loading());
        QCOMPARE(rig.loads.calls.size(), 2);
    }

    // Asking again for a track whose load runs joins that load.
    void aRunningLoadIsJoined()
    {
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        // No time passes between these two asks, so track 2 never gets as far as loading, and
        // track 1 is asked for again while call 0 is still open.
        rig.ask(libraryTrack(u"2"_s));
        rig.ask(libraryTrack(u"1"_s));
        QVERIFY(rig.loading());
        rig.tell(0, {u"A"_s});
        QCOMPARE(rig.shown(), (QStringList{u"A"_s}));
        rig.end(0);
        // Passes the start delay once more: neither track 2's dropped start nor a second load for
        // track 1 may turn up.
        rig.wait(350);
        QCOMPARE(rig.loads.calls.size(), 1);
        QVERIFY(!rig.loading());
    }

    // A source silent for 15 s ends the wait with what came; the rest reaches the cache only.
    void aSilentLoadEndsTheWaitWithWhatCame()
    {
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        rig.tell(0, {u"A"_s});
        // The load started and told its list at the same moment on the fake clock, so the limit is
        // counted from there. One millisecond before it the bloc still waits.
        rig.wait(PlayingRelatedBloc::SilenceLimitMs - 1);
        QVERIFY(rig.loading());
        rig.wait(1);
        QVERIFY(!rig.loading());
        QCOMPARE(rig.shown(), (QStringList{u"A"_s}));
        rig.tell(0, {u"A"_s, u"B"_s});
        rig.end(0);
        QCOMPARE(rig.shown(), (QStringList{u"A"_s}));

        rig.ask(libraryTrack(u"2"_s));
        rig.ask(libraryTrack(u"1"_s));
        // Track 2 was only passed through to leave track 1. The late B, which the state did not
        // take, now comes from the cache.
        QCOMPARE(rig.shown(), (QStringList{u"A"_s, u"B"_s}));
    }

    void aFailingOrEmptyLoadEndsLoading_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("fails");
        QTest::addRow("fails after a section") << QStringList{u"A"_s} << true;
        QTest::addRow("fails at once") << QStringList{} << true;
        QTest::addRow("finds nothing") << QStringList{} << false;
    }
    void aFailingOrEmptyLoadEndsLoading()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, fails);
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        if (!before.isEmpty())
            rig.tell(0, before);
        // The completer is used directly, since the rig's end can only report success.
        if (fails)
            rig.loads.calls.at(0)->end.completeError(
                std::make_exception_ptr(std::runtime_error("down")));
        else
            rig.loads.calls.at(0)->end.complete();
        rig.pump();
        QVERIFY(!rig.loading());
        // A failure does not take back the sections that had already come.
        QCOMPARE(rig.shown(), before);

        // What was shown is kept for the track; nothing found is asked again.
        rig.ask(libraryTrack(u"2"_s));
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        // With a section shown, track 1 comes from the cache and call 0 stays the only one. With
        // nothing shown it is loaded again, which makes two. Track 2 adds none, as it is left
        // before its delay is over.
        QCOMPARE(rig.loads.calls.size(), before.isEmpty() ? 2 : 1);
    }

    void aPlaybackWithoutRelatedContentReturnsToIdle()
    {
        Rig rig;
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        rig.tell(0, {u"A"_s});
        PlaybackState radio;
        radio.playType = u"RADIO"_s;
        radio.title = u"Radio One"_s;
        rig.ask(radio);
        // The whole state is compared, so the key and the loading flag have to be cleared along
        // with the sections, even though track 1's load is still running.
        QCOMPARE(rig.bloc.state(), PlayingRelatedState{});
    }

    void theVideoServiceSharesOneKeyForBothPlayTypes()
    {
        Rig rig;
        PlaybackState video;
        video.playType = u"ZIRUZIRUZ"_s;
        video.trackId = u"v1"_s;
        video.artistId = u"c1"_s;
        rig.ask(video);
        rig.wait(350);
        rig.tell(0, {u"A"_s});
        rig.end(0);
        // Another track comes between, so the sections seen afterwards must have been found in the
        // cache under the shared key.
        rig.ask(libraryTrack(u"1"_s));
        video.playType = u"YOUTUBE"_s;
        rig.ask(video);
        QCOMPARE(rig.shown(), (QStringList{u"A"_s}));
        QCOMPARE(rig.loads.calls.size(), 1);
    }

    // The twenty most recently used tracks are kept; reading one keeps it longer.
    void theCacheKeepsTheTwentyMostRecentlyUsed()
    {
        // Track 1 is loaded first, then 0, then 2 to 20. Storing 20 would make 21 tracks, so 1,
        // the longest unused, is dropped. Track 0 is read at that point, just before 21 is loaded,
        // which makes it recently used again. At the end track 1 has to be loaded anew.
        Rig rig;
        for (int i = 0; i <= PlayingRelatedBloc::CacheSize; ++i) {
            if (i == PlayingRelatedBloc::CacheSize) {
                rig.ask(libraryTrack(u"0"_s));
                QCOMPARE(rig.shown(), (QStringList{u"0"_s}));
            }
            rig.ask(libraryTrack(QString::number(i + 1)));
            rig.wait(350);
            // The ask and the wait above have just started a load, so the last call is the one for
            // this track.
            rig.tell(int(rig.loads.calls.size()) - 1, {QString::number(i + 1)});
            rig.end(int(rig.loads.calls.size()) - 1);
            if (i == 0) {
                rig.ask(libraryTrack(u"0"_s));
                rig.wait(350);
                rig.tell(int(rig.loads.calls.size()) - 1, {u"0"_s});
                rig.end(int(rig.loads.calls.size()) - 1);
            }
        }
        const qsizetype loads = rig.loads.calls.size();
        rig.ask(libraryTrack(u"0"_s));
        QCOMPARE(rig.loads.calls.size(), loads);
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(350);
        QCOMPARE(rig.loads.calls.size(), loads + 1);
    }

    // A Tidal track shows the artists it names at once, while its load runs.
    void seedsShowWhileTheLoadRuns()
    {
        Rig rig;
        PlaybackState tidal;
        tidal.playType = u"TIDAL"_s;
        tidal.trackId = u"7"_s;
        tidal.artist = u"Mira Sol"_s;
        // The second artist has no id and is left out, so the section holds one item.
        tidal.artists = {{.id = u"3"_s, .name = u"Mira Sol"_s}, {.id = QString(), .name = u"X"_s}};
        tidal.albumId = u"5"_s;
        rig.ask(tidal);
        QVERIFY(rig.loading());
        QCOMPARE(rig.shown(), (QStringList{u"str_artist_info"_s}));
        const ContentModule artists = rig.bloc.state().modules.first();
        QCOMPARE(artists.items.size(), 1);
        QCOMPARE(artists.items.first().kind, ContentItemKind::artist);
        QCOMPARE(memberText(artists.items.first().raw, "source"), u"TIDAL"_s);
        // The seeded item carries the track's album id, as a list holding the text "5".
        QVERIFY(artists.items.first().raw["#aml"] == Json::array({"5"}));
    }

    // Once the load is over, artists that came without a picture get the one their source
    // finds; what was found is kept with the track's cached sections.
    void artistPicturesAreFilledOnceTheLoadIsOver_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addRow("found") << u"https://img.example/a1.jpg"_s
                               << u"https://img.example/a1.jpg"_s;
        QTest::addRow("none") << QString() << QString();
        QTest::addRow("failing look-up") << u"fail"_s << QString();
    }
    void artistPicturesAreFilledOnceTheLoadIsOver()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        // Declared before the rig, which keeps a pointer to it and so has to be destroyed first.
        ArtistPictures pictures;
        Rig rig(&pictures);
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(PlayingRelatedBloc::StartDelayMs);
        // The listener is called directly because the rig's tell builds sections of tracks, and
        // only an artist without a picture is of use here.
        rig.loads.calls.at(0)->listener({artistSection(u"a1"_s)});
        rig.pump();
        QVERIFY(pictures.asked.isEmpty());
        rig.end(0);
        // Loading is already over while the look-up still waits for its answer: filling pictures
        // does not hold the flag.
        QVERIFY(!rig.loading());
        QCOMPARE(rig.pictureTypes, QStringList{u"MUSIC"_s});
        QCOMPARE(pictures.asked, QStringList{u"a1"_s});

        // Set up after the load has ended, so that only the change made by the picture is counted.
        QSignalSpy changes(&rig.bloc, &BlocBase::stateChanged);
        pictures.answer(answer);
        rig.pump();
        QCOMPARE(firstPicture(rig.bloc.state().modules).value_or(QString()), shown);
        // Nothing found changes nothing, so nothing is told.
        QCOMPARE(changes.count(), shown.isEmpty() ? 0 : 1);
        QVERIFY(!rig.loading());

        // Back to the track after another one: its sections come from the cache as filled.
        rig.ask(libraryTrack(u"2"_s));
        rig.wait(PlayingRelatedBloc::StartDelayMs);
        rig.ask(libraryTrack(u"1"_s));
        QCOMPARE(rig.key(), u"MUSIC|1||Blue Hours|Mira Sol"_s);
        QCOMPARE(firstPicture(rig.bloc.state().modules).value_or(QString()), shown);
        // Coming back asks for no second look-up, not even in the rows where the first one found
        // nothing or failed.
        QCOMPARE(pictures.asked, QStringList{u"a1"_s});
    }

    // A picture found after the listener moved on to another track never reaches its state.
    void aPictureForATrackNoLongerShownIsDropped()
    {
        ArtistPictures pictures;
        Rig rig(&pictures);
        rig.ask(libraryTrack(u"1"_s));
        rig.wait(PlayingRelatedBloc::StartDelayMs);
        rig.loads.calls.at(0)->listener({artistSection(u"a1"_s)});
        rig.end(0);
        QCOMPARE(pictures.asked, QStringList{u"a1"_s});

        rig.ask(libraryTrack(u"2"_s));
        rig.wait(PlayingRelatedBloc::StartDelayMs);
        // Call 1 is track 2's load. Its section is on show before the picture arrives, so a
        // picture applied to the wrong track would show up as a changed key or section.
        rig.tell(1, {u"B"_s});
        pictures.answer(u"https://img.example/a1.jpg"_s);
        rig.pump();
        QCOMPARE(rig.key(), u"MUSIC|2||Blue Hours|Mira Sol"_s);
        QCOMPARE(rig.shown(), QStringList{u"B"_s});
    }
};

} // namespace orvia::test

using orvia::test::PlayingRelatedBlocTest;
// The macro stands outside the namespace, so the using declaration above is what makes the bare
// class name visible to it.
ORVIA_TEST(PlayingRelatedBlocTest)

#include "playing_related_bloc_test.moc"
