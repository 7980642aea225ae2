/*
 * Feeds navigation events to a folder bloc over a fake streamer with a USB storage tree, and reads
 * the outcome from the bloc's state. A step that needs the network waits until the state is
 * browsing and idle at the expected path, while a step answered from the cache is checked straight
 * after add(). The number of listing requests per path tells a cached level from a fetched one. On
 * this base the tests cover paging, answers for a level already left, a change of streamer, and
 * loads that fail.
 */
#include "folder_usb_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace folder_usb_rig;

// A folder entry built from its path alone: the name is the last segment, so "/a/b" is named "b".
// The raw object repeats the path and the kind as JSON.
FolderEntry dir(const QString &path)
{
    return FolderEntry{.path = path,
        .uiPath = path,
        .name = path.section(u'/', -1),
        .isDir = true,
        .raw = Json{{"path", path.toStdString()}, {"isDir", true}, {"isFile", false}}};
}

QStringList entryNames(const FolderState &state)
{
    QStringList names;
    for (const FolderEntry &entry : state.entryList())
        names.append(entry.name);
    return names;
}

// Waits until the bloc shows this path with no fetch running. The path is part of the condition
// because an idle state may still be the one of the level before, whose entries a test would then
// read by mistake. The failed flag is not looked at, so a test that cares checks it itself.
bool settled(FolderBloc &bloc, const QString &path)
{
    return waitForFake([&] {
        const FolderState &state = bloc.state();
        return state.isBrowsing() && !state.loading && !state.loadingMore && state.path() == path;
    });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The USB browser's state holder against the fake streamer's storage tree.
class FolderBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aVisitedLevelIsFetchedOnce()
    {
        UsbRig s;
        QVERIFY(s.rig.started);
        FolderBloc bloc({.folders = s.folders, .extensions = {u"flac"_s}, .events = &s.events});
        bloc.add(FolderRootOpened{.root = dir(Usb2)});
        QVERIFY(settled(bloc, Usb2));
        QCOMPARE(entryNames(bloc.state()).first(), u"Albums"_s);

        const QString albums = Usb2 + u"/Albums"_s;
        bloc.add(FolderOpened{.entry = dir(albums)});
        QVERIFY(settled(bloc, albums));
        QCOMPARE(entryNames(bloc.state()),
            (QStringList{u"Blue"_s, u"Red"_s, u"Green Room"_s, u"Plain"_s}));
        bloc.add(FolderBackRequested{});
        QCOMPARE(bloc.state().path(), Usb2); // from the cache, at once
        QVERIFY(!bloc.state().loading);
        bloc.add(FolderOpened{.entry = dir(albums)});
        QVERIFY(settled(bloc, albums));
        // Albums was opened twice and its parent shown twice, yet each was listed once.
        QCOMPARE(s.listingsOf(albums), 1);
        QCOMPARE(s.listingsOf(Usb2), 1);

        // The last crumb is the level shown; a file is no level.
        const FolderState before = bloc.state();
        // The stack holds the root and Albums, so depth 2 is the level already on view. The state
        // is compared as a whole after an event pass, so that a fetch started by either event
        // would show up.
        bloc.add(FolderBreadcrumbTapped{.depth = 2});
        bloc.add(FolderOpened{.entry = FolderEntry{.path = albums + u"/x.flac"_s}});
        QCoreApplication::processEvents();
        QCOMPARE(bloc.state(), before);
        // The first crumb of the path is the root.
        bloc.add(FolderBreadcrumbTapped{.depth = 1});
        QCOMPARE(bloc.state().path(), Usb2);
        // The depth is the number of levels kept: 1 leaves the root alone on the stack.
        QCOMPARE(bloc.state().pathStack.size(), 1);
    }

    void pagesAppendUntilTheLastOrAStall()
    {
        UsbRig s;
        FolderBloc bloc({.folders = s.folders, .extensions = {u"flac"_s}});
        bloc.add(FolderRootOpened{.root = dir(Usb2 + u"/Paged"_s)});
        QVERIFY(settled(bloc, Usb2 + u"/Paged"_s));
        // The folder's five tracks come in pages of two, two and one, so the list grows from 2 to
        // 4 to 5 entries.
        QCOMPARE(entryNames(bloc.state()), (QStringList{u"p1.flac"_s, u"p2.flac"_s}));
        QVERIFY(bloc.state().hasMore);
        const auto firstPage = bloc.state().entries;
        bloc.add(FolderLoadMoreRequested{});
        bloc.add(FolderLoadMoreRequested{}); // dropped: one page at a time
        QVERIFY(bloc.state().loadingMore);
        QCOMPARE(bloc.state().entries, firstPage); // the flag alone keeps the list
        QVERIFY(settled(bloc, Usb2 + u"/Paged"_s));
        QCOMPARE(entryNames(bloc.state()).size(), 4);
        bloc.add(FolderLoadMoreRequested{});
        QVERIFY(settled(bloc, Usb2 + u"/Paged"_s));
        QCOMPARE(entryNames(bloc.state()).size(), 5);
        QVERIFY(!bloc.state().hasMore);
        // Three pages have been read by now.
        QCOMPARE(bloc.state().nextPage, 3);

        // A page that repeats only known entries ends the paging instead of looping.
        bloc.add(FolderRootOpened{.root = dir(Usb2 + u"/Repeat"_s)});
        QVERIFY(settled(bloc, Usb2 + u"/Repeat"_s));
        QVERIFY(bloc.state().hasMore);
        bloc.add(FolderLoadMoreRequested{});
        // The flag is already set when add() returns, as checked above, so waiting for it to clear
        // cannot end before the page was handled.
        QVERIFY(waitForFake([&] { return !bloc.state().loadingMore; }));
        // The repeated entries are not appended a second time: two names stay two.
        QCOMPARE(entryNames(bloc.state()), (QStringList{u"r1.flac"_s, u"r2.flac"_s}));
        QVERIFY(!bloc.state().hasMore);
    }

    void aPageOfALeftLevelIsDropped()
    {
        UsbRig s;
        FolderBloc bloc({.folders = s.folders, .extensions = {u"flac"_s}});
        bloc.add(FolderRootOpened{.root = dir(Usb2)});
        QVERIFY(settled(bloc, Usb2));
        const QString paged = Usb2 + u"/Paged"_s;
        bloc.add(FolderOpened{.entry = dir(paged)});
        QVERIFY(settled(bloc, paged));
        bloc.add(FolderLoadMoreRequested{});
        // The second page is still on its way when this event leaves the level.
        bloc.add(FolderBackRequested{});
        QCOMPARE(bloc.state().path(), Usb2);
        // The second listing of this folder is the page request. Waiting for it proves that the
        // streamer was really asked, and the event pass gives its late answer the chance to
        // disturb the parent's state.
        QVERIFY(waitForFake([&] { return s.listingsOf(paged) == 2; }));
        QCoreApplication::processEvents();
        QCOMPARE(bloc.state().path(), Usb2);
        QCOMPARE(entryNames(bloc.state()).first(), u"Albums"_s);

        const QString albums = Usb2 + u"/Albums"_s;
        // Overlapping levels: the one asked for last is shown, whichever page comes last.
        const QString raw = Usb2 + u"/Raw"_s;
        bloc.add(FolderOpened{.entry = dir(albums)});
        // Going back to the root first makes Raw a sibling of Albums, not its child, so the stack
        // ends with two levels. No step waits for the one before it.
        bloc.add(FolderBreadcrumbTapped{.depth = 1});
        bloc.add(FolderOpened{.entry = dir(raw)});
        QVERIFY(settled(bloc, raw));
        // Albums was requested too, so its answer could have replaced Raw's; the checks after the
        // event pass show that it did not.
        QVERIFY(waitForFake([&] { return s.listingsOf(albums) == 1; }));
        QCoreApplication::processEvents();
        QCOMPARE(bloc.state().path(), raw);
        QCOMPARE(bloc.state().pathStack.size(), 2);
    }

    void aStreamerSwitchReloadsTheSameLevelAfresh()
    {
        UsbRig s;
        FolderBloc bloc({.folders = s.folders, .extensions = {u"flac"_s}, .events = &s.events});
        bloc.add(FolderRootOpened{.root = dir(Usb2)});
        QVERIFY(settled(bloc, Usb2));
        const QString albums = Usb2 + u"/Albums"_s;
        bloc.add(FolderOpened{.entry = dir(albums)});
        QVERIFY(settled(bloc, albums));

        // A resync of the same device is no switch: the level is not listed again.
        s.events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        QCoreApplication::processEvents();
        QCOMPARE(s.listingsOf(albums), 1);
        s.events.publish(DeviceChangedEvent{.switched = true});
        QVERIFY(waitForFake([&] { return s.listingsOf(albums) == 2; }));
        QVERIFY(settled(bloc, albums));
        // The place in the tree survives the switch: the root and Albums are still on the stack,
        // only their contents are fetched anew.
        QCOMPARE(bloc.state().pathStack.size(), 2);
        // The cache went with the old streamer: the parent is fetched again too.
        bloc.add(FolderBackRequested{});
        QVERIFY(bloc.state().loading);
        QVERIFY(waitForFake([&] { return s.listingsOf(Usb2) == 2; }));
    }

    void aRefreshAnswersWhatItDid()
    {
        UsbRig s;
        FolderBloc bloc({.folders = s.folders, .extensions = {u"flac"_s}});
        // With no level open there is nothing to refresh. The answer is a default result, which
        // differs from the true that a completed refresh gives.
        const auto idle = run(bloc.blocToFetch());
        QVERIFY(idle.value);
        QCOMPARE(*idle.value, ResultValue<bool>{});

        bloc.add(FolderRootOpened{.root = dir(Usb2)});
        QVERIFY(settled(bloc, Usb2));
        const auto fresh = run(bloc.blocToFetch());
        QVERIFY(fresh.value);
        QCOMPARE(fresh.value->data, std::optional<bool>(true));
        // The level was loaded already, so a second listing shows that a refresh asks the streamer
        // and does not settle for the cache.
        QCOMPARE(s.listingsOf(Usb2), 2);

        s.connection.ip
            = u"127.0.0.1:1"_s; // the streamer went away: the refresh fails, the level stays
        const auto failed = run(bloc.blocToFetch());
        // The error goes to the caller alone. The state keeps its entries and its failed flag
        // stays off, so a failed refresh does not empty the view.
        QVERIFY(failed.value && failed.value->error);
        QCOMPARE(entryNames(bloc.state()).first(), u"Albums"_s);
        QVERIFY(!bloc.state().failed);
    }

    void aFailedLevelIsShownAsFailed()
    {
        UsbRig s;
        // The address is changed before the first load, so unlike a failed refresh this one has no
        // earlier entries to keep.
        s.connection.ip = u"127.0.0.1:1"_s;
        FolderBloc bloc({.folders = s.folders, .extensions = {u"flac"_s}});
        bloc.add(FolderRootOpened{.root = dir(Usb2)});
        // Only the end of loading is awaited, with a larger budget, since giving up on a
        // connection can take longer than getting an answer.
        QVERIFY(waitForFake([&] { return bloc.state().isBrowsing() && !bloc.state().loading; },
            scaledBudget(std::chrono::seconds(15))));
        QVERIFY(bloc.state().failed);
        QVERIFY(bloc.state().entryList().isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::FolderBlocTest;
ORVIA_TEST(FolderBlocTest)
#include "folder_bloc_test.moc"
