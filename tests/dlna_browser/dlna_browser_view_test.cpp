#include "core/lenient_json.h"
#include "dlna_browser_rig.h"
#include "fakes/fake_cd_play_gate.h"
#include "orvia_one/features/folder/bloc/dlna_bloc.h"
#include "orvia_one/features/folder/bloc/dlna_browser_view.h"
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"
#include "orvia_one/features/folder/bloc/dlna_server_model.h"
#include "orvia_one/features/folder/bloc/folder_view.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace dlna_browser_view_detail {

using namespace dlna_browser_rig;
using namespace streamer_test_support;

// A gate that lets one queue play run at a time and drops what comes meanwhile, as the
// player's queue play does.
class OneAtATimeGate final : public CdPlayGate
{
public:
    bool presentCdPlayBlockIfNeeded() const override { return false; }
    QCoro::Task<std::optional<bool>> runPlayStep(
        std::function<QCoro::Task<bool>()> action) const override
    {
        if (running) {
            ++dropped;
            return none();
        }
        running = true;
        return runThrough(this, std::move(action));
    }

    mutable bool running = false;
    mutable int dropped = 0;

private:
    static QCoro::Task<std::optional<bool>> none() { co_return std::nullopt; }
    static QCoro::Task<std::optional<bool>> runThrough(
        const OneAtATimeGate *gate, std::function<QCoro::Task<bool>()> action)
    {
        const bool answer = co_await action();
        gate->running = false;
        co_return answer;
    }
};

// The root of the test server: a folder, an item the server gives no resource for, and three
// playable items.
void fillLevel(FakeSoapServer &soap)
{
    soap.children.insert(u"0"_s,
        {itemObject(u"n"_s, u"No URL"_s, {}),
            itemObject(u"a"_s, u"a"_s, u"http://10.0.0.5/a.flac"_s),
            folderObject(u"d"_s, u"Disc"_s),
            itemObject(u"b"_s, u"b"_s, u"http://10.0.0.5/b.flac"_s),
            itemObject(u"c"_s, u"c"_s, u"http://10.0.0.5/c.flac"_s)});
    soap.children.insert(u"d"_s, {itemObject(u"x"_s, u"x"_s, u"http://10.0.0.5/x.flac"_s)});
}

QStringList sentNames(const Json &body)
{
    QStringList names;
    for (const Json &track : body["music"])
        names.append(QString::fromStdString(track.value("name", std::string())));
    return names;
}

} // namespace dlna_browser_view_detail

using namespace dlna_browser_view_detail;

// The DLNA browser's view over its own holder: what is playable and from where, what a tap and
// play-all send to the fake streamer, and what an empty level says.
class DlnaBrowserViewTest : public QObject
{
    Q_OBJECT

    static bool settled(const DlnaBrowserView &view)
    {
        return view.isBrowsing() && !view.isLoading();
    }

    // Picks the test server from a search that found it.
    static void openServer(DlnaBrowserRig &rig, FakeSoapServer &soap, DlnaBrowserView &view)
    {
        rig.discovery.search()->add(soap.device());
        rig.discovery.search()->close();
        view.selectServer(0);
    }

private Q_SLOTS:
    // A long level comes page by page as it is scrolled: 200 entries a Browse, each page from
    // the entries in, and until the last one the level says how many of the server's are in.
    void aLongLevelComesPageByPage()
    {
        DlnaBrowserRig rig;
        QVERIFY(rig.folder.rig.started);
        FakeSoapServer soap;
        QList<FakeObject> level;
        for (int i = 0; i < 450; ++i) {
            level.append(itemObject(
                QString::number(i), u"Track %1"_s.arg(i), u"http://10.0.0.5/%1.flac"_s.arg(i)));
        }
        soap.children.insert(u"0"_s, level);
        DlnaBrowserView view({.dlna = rig.dlna});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        const QList<std::pair<int, QString>> pages{{200, FolderView::cutNoteOf(200, 450)},
            {400, FolderView::cutNoteOf(400, 450)}, {450, QString()}};
        for (const auto &[shown, note] : pages) {
            QCOMPARE(view.entries()->count(), shown);
            QCOMPARE(view.countNote(), note);
            QCOMPARE(view.hasMore(), shown < 450);
            if (shown == 450)
                break;
            const auto page = std::make_shared<std::optional<ResultValue<bool>>>();
            [](QCoro::Task<ResultValue<bool>> task,
                std::shared_ptr<std::optional<ResultValue<bool>>> kept) -> QCoro::Task<> {
                *kept = co_await std::move(task);
            }(DlnaWithBloc::blocToLoadMore(*view.bloc(), nullptr), page);
            QVERIFY(waitUntil([&] { return page->has_value() && !view.isLoadingMore(); }));
        }
        QCOMPARE(soap.asked(), (QStringList{u"0@0"_s, u"0@200"_s, u"0@400"_s}));
        QCOMPARE(soap.requestedCounts(), (QList<int>{200, 200, 200}));
    }

    // A server that ignores the count asked for and sends a whole level in one answer: the
    // level keeps the first DlnaMaxEntries, says how many it leaves out, and asks for no more.
    void aWholeLevelInOneAnswerIsCutWithANote()
    {
        DlnaBrowserRig rig;
        QVERIFY(rig.folder.rig.started);
        FakeSoapServer soap;
        const int sent = DlnaMaxEntries + 1'500;
        soap.ignoresRequestedCount = true;
        soap.pageSize = sent;
        QList<FakeObject> level;
        level.reserve(sent);
        for (int i = 0; i < sent; ++i)
            level.append(itemObject(QString::number(i), u"T%1"_s.arg(i), u"http://h/%1"_s.arg(i)));
        soap.children.insert(u"0"_s, level);
        DlnaBrowserView view({.dlna = rig.dlna});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        QCOMPARE(view.entries()->count(), DlnaMaxEntries);
        QCOMPARE(view.entries()->rowAt(DlnaMaxEntries - 1).entry.title,
            u"T%1"_s.arg(DlnaMaxEntries - 1));
        QCOMPARE(view.countNote(), FolderView::cutNoteOf(DlnaMaxEntries, sent));
        QVERIFY(!view.countNote().isEmpty());
        QVERIFY(!view.hasMore());
        QCOMPARE(soap.asked(), QStringList{u"0@0"_s});
    }

    // Items without a resource are shown but not playable: no action button, no play, and the
    // positions handed on count the playable items only.
    void onlyItemsWithAUrlArePlayable()
    {
        DlnaBrowserRig rig;
        QVERIFY(rig.folder.rig.started);
        FakeSoapServer soap;
        fillLevel(soap);
        FakeCdPlayGate gate;
        const PlayCommands play({.cd = &gate, .playType = [] { return 15; }});
        DlnaBrowserView view({.dlna = rig.dlna, .page = {.play = &play}});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        QStringList rows;
        QList<int> positions;
        for (const DlnaEntryRow &row : view.entries()->rows()) {
            rows.append(row.entry.title);
            positions.append(row.playIndex);
        }
        QCOMPARE(rows, (QStringList{u"Disc"_s, u"No URL"_s, u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(positions, (QList<int>{-1, -1, 0, 1, 2}));
        QCOMPARE(titlesOf(view.playable()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

        // A tap on the item without URL sends nothing; one on "a" plays position 0.
        view.tap(1);
        QVERIFY(run(view.runFileTap(-1)).value);
        QVERIFY(rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).isEmpty());
        QVERIFY(run(view.runFileTap(0)).value);
        Json body = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(sentNames(body), QStringList{u"a"_s});
        QCOMPARE(memberText(body["music"][0], "path"), u"http://10.0.0.5/a.flac"_s);
        QCOMPARE_JSON(body["music"][0]["isDlna"], Json(true));

        // Play-all skips it too; through the CD gate.
        QVERIFY(run(view.runPlayAll(false)).value);
        body = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(sentNames(body), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(gate.steps, 1);

        // Sheets open only inside the playable list.
        QVERIFY(!view.openMore(-1, {}));
        QVERIFY(!view.openMore(3, {}));
    }

    void aTapPlaysByThePlayType_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<QStringList>("sent");
        QTest::addRow("18: the tapped item and the later ones")
            << 18 << QStringList{u"b"_s, u"c"_s};
        QTest::addRow("12: the tapped item alone") << 12 << QStringList{u"b"_s};
    }
    void aTapPlaysByThePlayType()
    {
        QFETCH(int, playType);
        DlnaBrowserRig rig;
        QVERIFY(rig.folder.rig.started);
        FakeSoapServer soap;
        fillLevel(soap);
        const PlayCommands play({.playType = [playType] { return playType; }});
        DlnaBrowserView view({.dlna = rig.dlna, .page = {.play = &play}});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        QVERIFY(run(view.runFileTap(1)).value);
        const Json body = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QTEST(sentNames(body), "sent");
        QCOMPARE_JSON(body["musicPlayType"], Json(playType));
    }

    // While a CD plays play-all shows the CD block and sends nothing; a second play-all while
    // one runs is dropped without a message.
    void playAllGoesThroughTheQueuePlay()
    {
        DlnaBrowserRig rig;
        QVERIFY(rig.folder.rig.started);
        FakeSoapServer soap;
        fillLevel(soap);
        FakeCdPlayGate cd;
        cd.cdPlays = true;
        const PlayCommands blocked({.cd = &cd});
        DlnaBrowserView view({.dlna = rig.dlna, .page = {.play = &blocked}});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        QVERIFY(run(view.runPlayAll(true)).value);
        QCOMPARE(cd.checks + cd.steps, 1);
        QVERIFY(rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).isEmpty());

        OneAtATimeGate gate;
        ToastBloc toasts(rig.folder.seekClock);
        const PlayCommands play({.cd = &gate});
        DlnaBrowserRig second;
        FakeSoapServer soap2;
        fillLevel(soap2);
        DlnaBrowserView other({.dlna = second.dlna, .page = {.toasts = &toasts, .play = &play}});
        openServer(second, soap2, other);
        QVERIFY(waitUntil([&] { return settled(other); }));
        auto first = other.runPlayAll(false);
        QVERIFY(gate.running);
        QVERIFY(run(other.runPlayAll(true)).value);
        QCOMPARE(gate.dropped, 1);
        QVERIFY(run(std::move(first)).value);
        QCOMPARE(second.folder.rig.fake.requestsTo(u"/music_network_play"_s).size(), 1);
        QCOMPARE_JSON(second.folder.rig.receivedJson(u"/music_network_play"_s)["shuffle"], Json(0));
    }

    // A level that fails is no empty level whatever the search (it says so itself, with a
    // Retry); one whose search hides every entry says so.
    void emptyLevelsSayWhy_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("key");
        QTest::addRow("failed") << true << QString() << QString();
        QTest::addRow("failed, with a search") << true << u"a"_s << QString();
        QTest::addRow("search hides all") << false << u"zzz"_s << u"content_search_empty"_s;
        QTest::addRow("search shows some") << false << u" DIS "_s << QString();
    }
    void emptyLevelsSayWhy()
    {
        QFETCH(bool, fails);
        QFETCH(QString, search);
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        fillLevel(soap);
        if (fails)
            soap.malformed.insert(u"0"_s);
        DlnaBrowserView view({.dlna = rig.dlna});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        view.setSearchText(search);
        QTEST(view.emptyKey(), "key");
        QCOMPARE(view.isFailed(), fails);
        QCOMPARE(view.showsEntries(), !fails && view.emptyKey().isEmpty());
    }

    // Opening another container clears the search; the path bar names the server and the
    // opened containers, and back at the root goes to the server list, then leaves.
    void navigationClearsTheSearchAndBackClimbs()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        fillLevel(soap);
        DlnaBrowserView view({.dlna = rig.dlna});
        openServer(rig, soap, view);
        QVERIFY(waitUntil([&] { return settled(view); }));
        QCOMPARE(view.rootLabel(), u"Shelf"_s);
        view.setSearchText(u"disc"_s);
        QCOMPARE(view.entries()->count(), 1);
        view.tap(0);
        QVERIFY(waitUntil([&] { return settled(view) && view.depth() == 1; }));
        QCOMPARE(view.searchText(), QString());
        QCOMPARE(view.crumbs(), QStringList{u"Disc"_s});
        QVERIFY(view.backWithinBrowser());
        QCOMPARE(view.depth(), 0);
        QVERIFY(view.backWithinBrowser());
        QVERIFY(!view.isBrowsing());
        QCOMPARE(view.servers()->count(), 1);
        QVERIFY(!view.backWithinBrowser());
    }

    // Thumbnails reach the picture pipeline only as http(s) URLs, on either screen.
    void thumbnailsAreWebUrlsOnly_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("music");
        QTest::addColumn<QString>("video");
        QTest::addRow("http") << u"http://10.0.0.5/t.jpg"_s << u"http://10.0.0.5/t.jpg"_s
                              << u"http://10.0.0.5/t.jpg"_s;
        QTest::addRow("trimmed") << u"  https://s/t.jpg "_s << u"https://s/t.jpg"_s
                                 << u"https://s/t.jpg"_s;
        QTest::addRow("file URL") << u"file:///home/me/.ssh/id.png"_s << QString() << QString();
        QTest::addRow("a path") << u"/storage/t.jpg"_s << QString() << QString();
        QTest::addRow("another scheme") << u"ftp://s/t.jpg"_s << QString() << QString();
        QTest::addRow("blank") << u"  "_s << QString() << QString();
    }
    void thumbnailsAreWebUrlsOnly()
    {
        QFETCH(QString, raw);
        QTEST(DlnaBrowserView::thumbnailUrl(raw, false).value_or(QString()), "music");
        QTEST(DlnaBrowserView::thumbnailUrl(raw, true).value_or(QString()), "video");
    }

    void marksTheCurrentItem_data()
    {
        QTest::addColumn<PlaybackState>("playback");
        QTest::addColumn<bool>("current");
        QTest::addRow("the same URL") << PlaybackState{.title = u"Song"_s,
            .path = u" http://s/m/1.flac "_s,
            .playType = u"NETWORK"_s} << true;
        QTest::addRow("a path ending in the title") << PlaybackState{.title = u"x"_s,
            .path = u"/storage/a/Song.flac"_s,
            .playType = u"NETWORK"_s} << true;
        QTest::addRow("another item") << PlaybackState{.title = u"x"_s,
            .path = u"http://s/m/2.flac"_s,
            .playType = u"NETWORK"_s} << false;
        QTest::addRow("no track") << PlaybackState{.path = u"http://s/m/1.flac"_s,
            .playType = u"NETWORK"_s}
                                  << false;
        QTest::addRow("a video without a title by its path")
            << PlaybackState{.path = u"http://s/m/1.flac"_s, .playType = u"VIDEO"_s} << true;
        QTest::addRow("a video by its title")
            << PlaybackState{.title = u"song"_s, .path = u"/x/y.mkv"_s, .playType = u"VIDEO"_s}
            << true;
        QTest::addRow("a source outside the queue") << PlaybackState{.title = u"Song"_s,
            .path = u"http://s/m/1.flac"_s,
            .playType = u"AIRPLAY"_s} << false;
    }
    void marksTheCurrentItem()
    {
        QFETCH(PlaybackState, playback);
        const DlnaEntry entry{
            .dlnaId = u"1"_s, .title = u"Song.flac"_s, .url = u"http://s/m/1.flac"_s};
        QTEST(DlnaBrowserView::isFileCurrent(entry, playback), "current");
    }
};

ORVIA_TEST(DlnaBrowserViewTest)

} // namespace orvia::test

#include "dlna_browser_view_test.moc"
