/*
 * Drives DetailPlayPaths over fakes and compares the commands that reach the content sources as
 * recorded text, such as "playFrom 30 5 play in pl". A table test first pins down the choice
 * between playing the loaded rows, loading the rest first, or leaving the header to the page's
 * source. The remaining tests build a PathsRig, set its page view and play type, run a play and
 * read the calls, page loads, gate steps and dialogs it left behind. Page view, playType, signedIn
 * and guardGate are read when a play runs, so they must be set before it starts.
 */
#include "orvia_one/features/detail/bloc/detail_play_paths.h"
#include "test_registry.h"

#include "core/app_error.h"
#include "core/completer.h"
#include "fake_clock.h"
#include "fakes/fake_cd_play_gate.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The id doubles as the title. Without raw data the row names no source, and the page then treats
// it as its own.
ContentItem rowOf(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    return ContentItem{
        .kind = kind, .id = id, .title = id, .subtitle = {}, .imageUrl = {}, .raw = std::move(raw)};
}

// Ids continue from `from`, so tracks(100, 4) gives t100 to t103 and pages appended one after
// another never repeat an id. Another kind can be passed to get album or video rows.
QList<ContentItem> tracks(int from, int count, ContentItemKind kind = ContentItemKind::track)
{
    QList<ContentItem> rows;
    for (int i = from; i < from + count; ++i)
        rows.append(rowOf(kind, u"t%1"_s.arg(i)));
    return rows;
}

// A source that also writes down the playlist a list comes with.
class RecordingSource final : public FakeQueueingContentSource
{
public:
    using FakeQueueingContentSource::FakeQueueingContentSource;

    QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist) override
    {
        // Gives "playAll 3 shuffle in h"; the shuffle and playlist parts are left out when they do
        // not apply. The two texts go into one arg call, so a percent sign in the first is not
        // taken for a placeholder by the second.
        record(QStringLiteral("playAll %1%2%3")
                   .arg(items.size())
                   .arg(shuffle ? QStringLiteral(" shuffle") : QString(),
                       playlist ? QStringLiteral(" in ") + playlist->id : QString()));
        co_return;
    }
};

// The page's state holder: its rows in pages of 100 out of `sourceRows`, and the plays its own
// source is asked for.
class FakePage final : public DetailPlayPage
{
    Q_OBJECT

public:
    // Returns a copy, so a view taken before loadAllRemaining does not show the rows that call
    // adds.
    DetailPageView pageView() const override { return view; }
    const ContentRepository *source() const override { return repository; }

    QCoro::Task<QList<ContentItem>> loadAllRemaining() override
    {
        // Counted before the failure check, so a load that throws still counts as one.
        ++loads;
        if (failLoad)
            throw AppError(u"load_failed"_s);
        // Appends up to 100 rows a round and signals after each: from 300 to 1200 takes nine
        // rounds, from 10 to 25 a single one of 15. With sourceRows left at 0 no round runs, and
        // the page becomes done with the rows it had.
        while (view.items.size() < sourceRows) {
            view.items.append(tracks(int(view.items.size()),
                int(std::min<qsizetype>(100, sourceRows - view.items.size()))));
            Q_EMIT pageChanged();
        }
        view.done = true;
        co_return view.items;
    }
    QCoro::Task<> playItem(
        ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress) override
    {
        // Records a play as "ar replace shuffle with progress"; the last part tells whether the
        // caller handed over a callback.
        plays.append(u"%1 %2%3%4"_s.arg(item.id, FakeContentSource::modeName(mode),
            shuffle ? u" shuffle"_s : QString(), onProgress ? u" with progress"_s : QString()));
        // Reports 10 of 10 at once, so a caller that shows progress sees it finished before the
        // play returns.
        if (onProgress)
            onProgress(10, 10);
        co_return;
    }

    DetailPageView view;
    qsizetype sourceRows = 0;
    const ContentRepository *repository = nullptr;
    QStringList plays;
    int loads = 0;
    bool failLoad = false;
};

// The gate comes by value, so the coroutine keeps its own copy while it waits. When one is given,
// its answer counts and `allowed` is ignored.
QCoro::Task<bool> grant(bool allowed, std::optional<Completer<bool>> gate)
{
    if (gate)
        co_return co_await gate->future();
    co_return allowed;
}

// The key of the AppError `task` threw; empty when it answered. (QCoro::waitFor does not return
// for a task that throws.)
QCoro::Task<QString> failureOf(QCoro::Task<bool> task)
{
    // Only AppError is turned into a key; another exception type passes through to whoever awaits
    // this task.
    try {
        co_await std::move(task);
    } catch (const AppError &error) {
        co_return error.key();
    }
    co_return QString();
}

// Fills `out` only once the task has answered, so a test can look at the empty optional while the
// work is still under way. `out` has to outlive the task.
QCoro::Task<> storeInto(
    QCoro::Task<QList<ContentItem>> task, std::optional<QList<ContentItem>> *out)
{
    *out = co_await std::move(task);
}

// A detail page of provider `providerId` over `own`, a Qobuz source for foreign items, the
// content actions with a play-type setting and a CD flag, and the track-collecting dialog.
struct PathsRig
{
    explicit PathsRig(const QString &providerId = u"tidal"_s) : own(providerId)
    {
        // The lambda reads playType when asked, so a test may change it after building the rig. It
        // holds `this`, so the rig must stay where it was built.
        services = PlayCommands({.cd = &gate, .playType = [this] { return playType; }});
        page.repository = &own;
        // Counts change signals that arrive with the track dialog on top, not dialogs as such; a
        // second signal while it is still on top would count again.
        QObject::connect(&dialogs, &DialogService::dialogsChanged, &dialogs, [this] {
            if (dialogs.topDialog()
                && dialogs.topDialog()->kind() == OrviaDialogRequest::Kind::GetTrack)
                ++progressDialogs;
        });
        // The names are matched exactly, case included, and any other id gets the Tidal provider
        // over the same source.
        const ContentProvider provider = providerId == u"orvia_home"_s
            ? orviaHomeContentProvider(own)
            : providerId == u"VIDEO"_s ? videoContentProvider(own)
                                       : tidalContentProvider(own);
        paths = std::make_unique<DetailPlayPaths>(page,
            DetailPlayPaths::Inputs{.provider = provider,
                .actions = services,
                .sources = ContentSources{.qobuz = &qobuz},
                .signInGuard =
                    [this](ContentItem item, QString) {
                        // Noted before the answer is known, so a refused item is listed too.
                        guarded.append(item.id);
                        return grant(signedIn, guardGate);
                    },
                .progress = TrackProgressHost{.dialogs = &dialogs, .clock = &clock}});
    }

    template<class T>
    T finish(QCoro::Task<T> task)
    {
        // Blocks until the task has finished while events go on being handled. A task expected to
        // throw goes through failureOf first.
        return QCoro::waitFor(std::move(task));
    }

    FakeClock clock;
    DialogService dialogs;
    RecordingSource own;
    RecordingSource qobuz{u"qobuz"_s};
    FakePage page;
    FakeCdPlayGate gate;
    PlayCommands services;
    // Declared after the clock, dialogs, sources, page and commands it works with, so it is
    // destroyed before them. The pointer lets a test drop it in the middle of a play.
    std::unique_ptr<DetailPlayPaths> paths;
    QStringList guarded;
    bool signedIn = true;
    // While set, the sign-in guard answers only when the test completes it.
    std::optional<Completer<bool>> guardGate;
    // Tests that do not set a play type run with 15, under which a tapped foreign track is sent as
    // directAdd.
    int playType = 15;
    int progressDialogs = 0;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// How a detail page hands its header, its rows and foreign items to the streamer.
class DetailPlayPathsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHeaderPlayTakesItsRoad_data()
    {
        QTest::addColumn<int>("header");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("road");
        const int album = int(ContentItemKind::album);
        const int playlist = int(ContentItemKind::playlist);
        const int mix = int(ContentItemKind::mix);
        const int artist = int(ContentItemKind::artist);
        const int category = int(ContentItemKind::category);
        const int track = int(ContentItemKind::track);
        const int video = int(ContentItemKind::video);
        // The same value as `album` above; this name is used in the rows column, the other in the
        // header column.
        const int albums = int(ContentItemKind::album);
        const int loaded = int(DetailHeaderPlayRoad::PlayLoaded);
        const int loadFirst = int(DetailHeaderPlayRoad::LoadRemainingThenPlay);
        const int source = int(DetailHeaderPlayRoad::SourcePlaysHeader);
        QTest::addRow("an album, done")
            << album << "{}"_ba << u"tidal"_s << albums << true << loaded;
        QTest::addRow("a playlist, still loading")
            << playlist << "{}"_ba << u"tidal"_s << track << false << loadFirst;
        QTest::addRow("a mix, done") << mix << "{}"_ba << u"tidal"_s << track << true << loaded;
        QTest::addRow("a radio artist, still loading")
            << artist << R"({"_radio":1})"_ba << u"tidal"_s << albums << false << loadFirst;
        // An artist header over albums would go to the source elsewhere, as the Tidal row further
        // down shows; at home the loaded rows are played.
        QTest::addRow("any header at home")
            << artist << "{}"_ba << u"orvia_home"_s << albums << true << loaded;
        // In capitals the name no longer means home, so the artist of albums falls back to the
        // source's own play.
        QTest::addRow("home is named exactly")
            << artist << "{}"_ba << u"ORVIA_HOME"_s << albums << true << source;
        // For an artist the kind of the rows decides. Tracks or videos are played as a list,
        // loading the rest first if needed, while albums are left to the source.
        QTest::addRow("an artist of tracks, done")
            << artist << "{}"_ba << u"tidal"_s << track << true << loaded;
        QTest::addRow("an artist of videos, still loading")
            << artist << "{}"_ba << u"tidal"_s << video << false << loadFirst;
        QTest::addRow("an artist of albums, done")
            << artist << "{}"_ba << u"tidal"_s << albums << true << source;
        QTest::addRow("an artist of albums, still loading")
            << artist << "{}"_ba << u"tidal"_s << albums << false << source;
        // The video library plays an artist's albums as loaded rows, but only once the page is
        // done. While it is loading, the source plays the header and no load is asked for.
        QTest::addRow("an artist of albums on the video library")
            << artist << "{}"_ba << u"video"_s << albums << true << loaded;
        QTest::addRow("the same, still loading")
            << artist << "{}"_ba << u"VIDEO"_s << albums << false << source;
        QTest::addRow("a category of tracks")
            << category << "{}"_ba << u"kugou"_s << track << true << loaded;
        // -1 stands for a page with no rows. With no row to judge by, the artist goes to the
        // source.
        QTest::addRow("an artist without rows yet")
            << artist << "{}"_ba << u"tidal"_s << -1 << false << source;
    }
    void theHeaderPlayTakesItsRoad()
    {
        QFETCH(int, header);
        QFETCH(QByteArray, raw);
        QFETCH(QString, provider);
        QFETCH(int, rows);
        QFETCH(bool, done);
        QFETCH(int, road);
        const DetailPageView page{
            .header = rowOf(ContentItemKind(header), u"h"_s, Json::parse(raw.toStdString())),
            .items = rows < 0 ? QList<ContentItem>() : tracks(0, 3, ContentItemKind(rows)),
            .total = std::nullopt,
            .done = done};
        QCOMPARE(int(detailHeaderPlayRoad(page, provider)), road);
        // Both helpers must agree with the chosen road: items are offered exactly for PlayLoaded,
        // and a load is asked for exactly for LoadRemainingThenPlay. When the source plays the
        // header, neither applies.
        QCOMPARE(detailPlayAllItems(page, provider).has_value(),
            road == int(DetailHeaderPlayRoad::PlayLoaded));
        QCOMPARE(detailNeedsEnsureAllTracks(page, provider),
            road == int(DetailHeaderPlayRoad::LoadRemainingThenPlay));
    }

    void whichItemsThePageSourcePlays_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("native");
        // An item that names no source counts as the page's own.
        QTest::addRow("no source") << u"tidal"_s << QString() << true;
        QTest::addRow("its own source in another case") << u"tidal"_s << u"TIDAL"_s << true;
        QTest::addRow("another service") << u"tidal"_s << u"QOBUZ"_s << false;
        QTest::addRow("home plays everything") << u"orvia_home"_s << u"QOBUZ"_s << true;
    }
    void whichItemsThePageSourcePlays()
    {
        QFETCH(QString, provider);
        QFETCH(QString, source);
        QFETCH(bool, native);
        QCOMPARE(detailIsNativeSource(provider, source), native);
    }

    void aTapPlaysFromHereOnlyInsideTheList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("fromHere");
        QTest::addRow("row 5 with 17") << 5 << 17 << true;
        QTest::addRow("row 5 with 19") << 5 << 19 << true;
        QTest::addRow("row 5 with 12") << 5 << 12 << false;
        // The list has ten rows, so 0 to 9 are valid and 10 is already outside.
        QTest::addRow("an index equal to the count") << 10 << 17 << false;
        QTest::addRow("a negative index") << -1 << 18 << false;
    }
    void aTapPlaysFromHereOnlyInsideTheList()
    {
        QFETCH(int, index);
        QFETCH(int, playType);
        QFETCH(bool, fromHere);
        QCOMPARE(tapUsesFromHerePlay(tracks(0, 10), index, playType), fromHere);
        // Without a list there is nothing to play on from, whatever the index and the play type.
        QVERIFY(!tapUsesFromHerePlay(std::nullopt, index, playType));
    }

    void aLoadedListIsSentWithItsPlaylist_data()
    {
        QTest::addColumn<int>("header");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<QString>("sent");
        // "in h" in the expected text means the header went along as the playlist. A plain album
        // is sent without it.
        QTest::addRow("an album goes alone")
            << int(ContentItemKind::album) << "{}"_ba << false << u"playAll 3"_s;
        QTest::addRow("an Apple Music library album goes with its list")
            << int(ContentItemKind::album) << R"({"type":"Library-Albums"})"_ba << false
            << u"playAll 3 in h"_s;
        QTest::addRow("a playlist, shuffled")
            << int(ContentItemKind::playlist) << "{}"_ba << true << u"playAll 3 shuffle in h"_s;
    }
    void aLoadedListIsSentWithItsPlaylist()
    {
        QFETCH(int, header);
        QFETCH(QByteArray, raw);
        QFETCH(bool, shuffle);
        QFETCH(QString, sent);
        PathsRig r;
        r.page.view
            = {.header = rowOf(ContentItemKind(header), u"h"_s, Json::parse(raw.toStdString())),
                .items = tracks(0, 3),
                .total = std::nullopt,
                .done = true};
        QVERIFY(r.finish(r.paths->playAllFromHeader(shuffle)));
        QCOMPARE(r.own.calls, QStringList{sent});
        QCOMPARE(r.gate.steps, 1);
        // The step asked about the CD as it opened; the list's send does not ask again.
        QCOMPARE(r.gate.checks, 0);
        QCOMPARE(r.page.loads, 0);
        QCOMPARE(r.progressDialogs, 0);
    }

    // The streamer's verdicts leave tracks out of the list the header sends; with none left the
    // user is told and nothing goes.
    void aLoadedListLeavesOutWhatTheStreamerCannotPlay_data()
    {
        QTest::addColumn<int>("unplayable");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("toast");
        QTest::addRow("one of three") << 1 << true << QStringList{u"playAll 2"_s} << QString();
        QTest::addRow("all three") << 3 << false << QStringList{} << u"track_not_playable"_s;
    }
    void aLoadedListLeavesOutWhatTheStreamerCannotPlay()
    {
        QFETCH(int, unplayable);
        QFETCH(bool, result);
        PathsRig r;
        ToastBloc toasts(r.clock);
        QStringList judged;
        // The first `unplayable` tracks get a refusal: with 1, t0 is dropped while t1 and t2 are
        // sent.
        for (const ContentItem &item : tracks(0, unplayable))
            judged.append(item.id);
        // The commands are replaced after paths was built, so the test relies on paths working
        // with the new ones.
        r.services = PlayCommands({.cd = &r.gate,
            .playType = [] { return 15; },
            .toasts = &toasts,
            .verdicts = [judged](const ContentItem &item) -> std::optional<bool> {
                if (judged.contains(item.id))
                    return false;
                // No verdict is not a refusal: a track the streamer has not judged stays in the
                // list.
                return std::nullopt;
            }});
        r.page.view = {.header = rowOf(ContentItemKind::album, u"al"_s),
            .items = tracks(0, 3),
            .total = std::nullopt,
            .done = true};
        QCOMPARE(r.finish(r.paths->playAllFromHeader(false)), result);
        QTEST(r.own.calls, "sent");
        QTEST(toasts.message(), "toast");
        // The step is opened before the list is filtered, so it counts even when nothing is left
        // to send.
        QCOMPARE(r.gate.steps, 1);
        QCOMPARE(r.gate.checks, 0);
    }

    void theMissingPagesComeFirst_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("dialogs");
        QTest::addRow("1200 with 300 loaded, behind the dialog") << 1200 << 300 << 1;
        QTest::addRow("120 with 100 loaded, without one") << 120 << 100 << 0;
    }
    void theMissingPagesComeFirst()
    {
        QFETCH(int, total);
        QFETCH(int, loaded);
        QFETCH(int, dialogs);
        PathsRig r;
        r.page.view = {.header = rowOf(ContentItemKind::playlist, u"pl"_s),
            .items = tracks(0, loaded),
            .total = total,
            .done = false};
        // Has to equal the total, because the fake page stops loading at sourceRows and not at the
        // view's total.
        r.page.sourceRows = total;
        QVERIFY(r.finish(r.paths->playAllFromHeader(false)));
        QCOMPARE(r.page.loads, 1);
        // One send with the full list after a single load call, not one send per page.
        QCOMPARE(r.own.calls, QStringList{u"playAll %1 in pl"_s.arg(total)});
        QCOMPARE(r.progressDialogs, dialogs);
        // The dialog must be closed again by the time the play answers.
        QCOMPARE(r.dialogs.openCount(), 0);
        QCOMPARE(r.gate.steps, 1);
    }

    void aPageOfAlbumsLetsItsSourcePlayTheHeader()
    {
        PathsRig r;
        r.page.view = {.header = rowOf(ContentItemKind::artist, u"ar"_s),
            .items = tracks(0, 4, ContentItemKind::album),
            .total = std::nullopt,
            .done = false};
        // Play type 12 reaches the source as the replace mode.
        r.playType = 12;
        QVERIFY(r.finish(r.paths->playAllFromHeader(true)));
        QCOMPARE(r.page.plays, QStringList{u"ar replace shuffle with progress"_s});
        // The page is not done, yet nothing is loaded: the source gets the header itself and does
        // not need the rows.
        QCOMPARE(r.page.loads, 0);
        QVERIFY(r.own.calls.isEmpty());
        // One queue-play step: the header's, not a second one inside it.
        QCOMPARE(r.gate.steps, 1);
        // The header item itself is not guarded again.
        QVERIFY(r.guarded.isEmpty());
    }

    void anEmptyPageSendsNothing()
    {
        PathsRig r;
        // sourceRows stays 0, so the load succeeds without bringing a row. The play then answers
        // false instead of sending an empty list.
        r.page.view = {.header = rowOf(ContentItemKind::playlist, u"pl"_s), .done = false};
        QVERIFY(!r.finish(r.paths->playAllFromHeader(false)));
        QCOMPARE(r.page.loads, 1);
        QVERIFY(r.own.calls.isEmpty());
    }

    void aFailedLoadReachesTheCaller()
    {
        PathsRig r;
        r.page.view = {.header = rowOf(ContentItemKind::playlist, u"pl"_s),
            .items = tracks(0, 600),
            .total = 900,
            .done = false};
        r.page.failLoad = true;
        QCOMPARE(QCoro::waitFor(failureOf(r.paths->playAllFromHeader(false))), u"load_failed"_s);
        // A load that throws must not leave a progress dialog open behind it.
        QCOMPARE(r.dialogs.openCount(), 0);
        QVERIFY(r.own.calls.isEmpty());
    }

    void aCdPlayingSendsNothing()
    {
        PathsRig r;
        r.gate.cdPlays = true;
        r.page.view = {
            .header = rowOf(ContentItemKind::album, u"al"_s), .items = tracks(0, 3), .done = true};
        // The refusal comes back as false, not as an exception.
        QVERIFY(!r.finish(r.paths->playAllFromHeader(false)));
        QVERIFY(r.own.calls.isEmpty());
    }

    void aTappedRowPlaysFromHereWithItsWholeList_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("loads");
        QTest::addColumn<QString>("sent");
        // Types 17 and 18 both load the missing 20 rows and start at index 5 of 30; they differ in
        // the mode sent, play or clean.
        QTest::addRow("17: every page first, then from row 5")
            << 17 << int(ContentItemKind::playlist) << 1 << u"playFrom 30 5 play in pl"_s;
        QTest::addRow("18 on an album")
            << 18 << int(ContentItemKind::album) << 1 << u"playFrom 30 5 clean"_s;
        // Type 12 does not play from here, so no page is loaded. With a playlist header the single
        // track goes as a list, which can carry the playlist; on an album it is a plain play.
        QTest::addRow("12: the tapped track alone replaces the queue, with its playlist")
            << 12 << int(ContentItemKind::playlist) << 0 << u"enqueueItems t5 replace in pl"_s;
        QTest::addRow("12 on an album: the track alone")
            << 12 << int(ContentItemKind::album) << 0 << u"play t5 replace"_s;
    }
    void aTappedRowPlaysFromHereWithItsWholeList()
    {
        QFETCH(int, playType);
        QFETCH(int, header);
        QFETCH(int, loads);
        QFETCH(QString, sent);
        PathsRig r;
        r.playType = playType;
        r.page.view = {.header = rowOf(ContentItemKind(header), u"pl"_s),
            .items = tracks(0, 10),
            .total = 30,
            .done = false};
        r.page.sourceRows = 30;
        // Kept as a separate list of ten, since the page's own list grows to thirty during the
        // play. The sent count of 30 shows that the loaded page list was used, not this one.
        const QList<ContentItem> siblings = r.page.view.items;
        QVERIFY(r.finish(r.paths->playTappedTrack(siblings.at(5), 5, siblings)));
        QCOMPARE(r.own.calls, QStringList{sent});
        QCOMPARE(r.page.loads, loads);
        // The guard is asked once, for the tapped row, and not for its siblings.
        QCOMPARE(r.guarded, QStringList{u"t5"_s});
        QCOMPARE(r.gate.steps, 1);
    }

    void siblingsFromAnotherListAreTakenAsGiven()
    {
        PathsRig r;
        r.playType = 17;
        r.page.view = {.header = rowOf(ContentItemKind::playlist, u"pl"_s),
            .items = tracks(0, 10),
            .total = 30,
            .done = false};
        r.page.sourceRows = 30;
        const QList<ContentItem> section = tracks(100, 4);
        // Marked as Other, the four rows go out unchanged with index 1 inside them, although the
        // page itself still lacks 20 rows. The page's header still goes along as the playlist.
        QVERIFY(r.finish(
            r.paths->playTappedTrack(section.at(1), 1, section, DetailSiblingsOrigin::Other)));
        QCOMPARE(r.own.calls, QStringList{u"playFrom 4 1 play in pl"_s});
        QCOMPARE(r.page.loads, 0);
    }

    void aForeignTrackGoesThroughItsOwnService_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("qobuz");
        QTest::addRow("on a Tidal page, through Qobuz")
            << u"tidal"_s << QString() << u"play q1 directAdd"_s;
        QTest::addRow("at home, through the home source")
            << u"orvia_home"_s << u"play q1 directAdd"_s << QString();
    }
    void aForeignTrackGoesThroughItsOwnService()
    {
        QFETCH(QString, provider);
        QFETCH(QString, own);
        QFETCH(QString, qobuz);
        PathsRig r(provider);
        r.page.view = {
            .header = rowOf(ContentItemKind::album, u"al"_s), .items = tracks(0, 3), .done = true};
        // The QOBUZ source makes this track foreign on the Tidal page, while home counts every
        // source as its own.
        const ContentItem foreign
            = rowOf(ContentItemKind::track, u"q1"_s, Json{{"source", "QOBUZ"}});
        QVERIFY(r.finish(r.paths->playTappedTrack(foreign, 0, QList<ContentItem>{foreign})));
        // An empty column means no call at all, so it becomes an empty list and not a list with
        // one empty string.
        QCOMPARE(r.own.calls, own.isEmpty() ? QStringList() : QStringList{own});
        QCOMPARE(r.qobuz.calls, qobuz.isEmpty() ? QStringList() : QStringList{qobuz});
        QVERIFY(r.page.plays.isEmpty());
        QCOMPARE(r.gate.steps, 1);
    }

    void aForeignHeaderItemIsQueuedWithoutShuffle()
    {
        PathsRig r;
        r.page.view = {
            .header = rowOf(ContentItemKind::album, u"al"_s), .items = tracks(0, 3), .done = true};
        const ContentItem album = rowOf(ContentItemKind::album, u"qa"_s, Json{{"source", "QOBUZ"}});
        QVERIFY(r.finish(r.paths->play(album, QueuePlayMode::replace, true, false, {}, true)));
        QCOMPARE(r.qobuz.calls, QStringList{u"play qa replace"_s});
        QVERIFY(r.page.plays.isEmpty());
        // Played by the page's own source, the shuffle flag goes along.
        const ContentItem own = rowOf(ContentItemKind::album, u"ta"_s, Json{{"source", "TIDAL"}});
        QVERIFY(r.finish(r.paths->play(own, QueuePlayMode::replace, true, false, {}, true)));
        // No "with progress" here, since no callback reaches the page, unlike a header play.
        QCOMPARE(r.page.plays, QStringList{u"ta replace shuffle"_s});
    }

    void aRefusedSignInEndsTheTap()
    {
        PathsRig r;
        r.signedIn = false;
        r.page.view = {
            .header = rowOf(ContentItemKind::album, u"al"_s), .items = tracks(0, 3), .done = true};
        QVERIFY(!r.finish(r.paths->playTappedTrack(r.page.view.items.at(1), 1, r.page.view.items)));
        QVERIFY(r.own.calls.isEmpty());
        // The sign-in is checked before the queue-play step opens, so a refusal leaves no step
        // behind.
        QCOMPARE(r.gate.steps, 0);
    }

    void theSheetQueuesThePagesWholeList()
    {
        PathsRig r;
        r.page.view = {.header = rowOf(ContentItemKind::playlist, u"pl"_s),
            .items = tracks(0, 10),
            .total = 25,
            .done = false};
        r.page.sourceRows = 25;
        // The id, the kind and the source all have to match the page's header; then the missing 15
        // rows are loaded and all 25 are returned.
        const std::optional<QList<ContentItem>> all = r.finish(
            r.paths->headerTracksForQueue(rowOf(ContentItemKind::playlist, u"pl"_s), &r.own));
        QVERIFY(all);
        QCOMPARE(all->size(), 25);
        // Another playlist, or the same one from another source, is none of the page's business.
        QVERIFY(!r.finish(
            r.paths->headerTracksForQueue(rowOf(ContentItemKind::playlist, u"other"_s), &r.own)));
        QVERIFY(!r.finish(
            r.paths->headerTracksForQueue(rowOf(ContentItemKind::playlist, u"pl"_s), &r.qobuz)));
        // A track that happens to share the playlist's id does not match either.
        QVERIFY(!r.finish(
            r.paths->headerTracksForQueue(rowOf(ContentItemKind::track, u"pl"_s), &r.own)));
    }

    void aLongLoadedListShowsTheDialogBriefly()
    {
        PathsRig r;
        r.page.view = {.header = rowOf(ContentItemKind::playlist, u"pl"_s),
            .items = tracks(0, 600),
            .total = 600,
            .done = true};
        std::optional<QList<ContentItem>> list;
        // The task starts running at once and stops at its first wait, so the state in between can
        // be checked before the clock moves.
        QCoro::Task<> running = storeInto(
            r.paths->siblingsForPlayFrom(r.page.view.items, DetailSiblingsOrigin::PageRows), &list);
        r.clock.settle();
        // The rows are all loaded, yet the answer is held back while the dialog is up; it arrives
        // once the clock has moved on by 300.
        QVERIFY(!list);
        QCOMPARE(r.progressDialogs, 1);
        r.clock.advance(300);
        QVERIFY(list);
        QCOMPARE(list->size(), 600);
        QCOMPARE(r.page.loads, 0);
    }

    void aClosedPageEndsThePlaySilently()
    {
        PathsRig r;
        const Completer<bool> gate;
        // The rig holds a copy of the completer, and completing `gate` below must release the play
        // waiting on that copy.
        r.guardGate = gate;
        r.page.view = {
            .header = rowOf(ContentItemKind::album, u"al"_s), .items = tracks(0, 3), .done = true};
        const ContentItem row = r.page.view.items.at(0);
        // Runs as far as the sign-in guard and waits there, with nothing sent yet.
        QCoro::Task<bool> tapping = r.paths->playTappedTrack(row, 0, r.page.view.items);
        // The page goes while the sign-in is being checked.
        r.paths.reset();
        gate.complete(true);
        // The sign-in was granted, but the play must notice on waking that its paths object is
        // gone, answer false and touch nothing of it.
        QVERIFY(!QCoro::waitFor(std::move(tapping)));
        QVERIFY(r.own.calls.isEmpty());
    }
};

ORVIA_TEST(DetailPlayPathsTest)

} // namespace orvia::test

#include "detail_play_paths_test.moc"
