/*
 * Drives a DlnaBloc with events and checks the state that follows: the server list, a browsed
 * level, its paging and its failures. Finds are pushed by hand into the newest search stream,
 * while levels come over HTTP from a fake server on a loopback address. What a find or the cache
 * brings is therefore checked right after the event, and what needs a server's answer or a
 * search's end is awaited with waitUntil. The fake server's log of requests, written as id@start,
 * tells a level shown from the cache from one fetched again.
 */
#include "dlna_browser_rig.h"
#include "orvia_one/features/folder/bloc/dlna_bloc.h"
#include "test_registry.h"

#include <QTest>

// The macro specialises a Qt template, so it has to stand outside the test's namespace.
Q_DECLARE_METATYPE(QList<orvia::DlnaDevice>)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace dlna_bloc_detail {

using namespace dlna_browser_rig;

// Keeps a reply once it comes.
QCoro::Task<> keepReply(
    QCoro::Task<ResultValue<bool>> task, std::shared_ptr<std::optional<ResultValue<bool>>> kept)
{
    *kept = co_await std::move(task);
}

// Starts the task without blocking and hands back a slot that stays empty until the reply comes,
// so a test can look at the state in between. The coroutine holds its own copy of the pointer: the
// slot stays valid even when a failed check returns from the test early.
std::shared_ptr<std::optional<ResultValue<bool>>> started(QCoro::Task<ResultValue<bool>> task)
{
    auto kept = std::make_shared<std::optional<ResultValue<bool>>>();
    // The returned Task is dropped on purpose: a QCoro coroutine runs at once up to its first
    // suspension and still finishes without its Task object.
    keepReply(std::move(task), kept);
    return kept;
}

// Keeps the list's order, so the comparisons below check the order of the servers too.
QStringList namesOf(const QList<DlnaDevice> &servers)
{
    QStringList names;
    for (const DlnaDevice &server : servers)
        names.append(server.name);
    return names;
}

// A root with two folders and an item; "a" holds two items and a folder "a1".
void fillTree(FakeSoapServer &soap)
{
    // The item stands before the folders here, but the tests expect Albums, Both, Intro: the state
    // puts folders first. That is why entries.at(0) is Albums at the root, also with a page size
    // of 2, where the first page holds Intro and Albums.
    soap.children.insert(u"0"_s,
        {itemObject(u"t0"_s, u"Intro"_s, u"http://127.0.0.1:9/intro.flac"_s),
            folderObject(u"a"_s, u"Albums"_s), folderObject(u"b"_s, u"Both"_s)});
    soap.children.insert(u"a"_s,
        {folderObject(u"a1"_s, u"Deeper"_s), itemObject(u"t1"_s, u"One"_s, u"http://s/1.flac"_s),
            itemObject(u"t2"_s, u"Two"_s, u"http://s/2.flac"_s)});
    soap.children.insert(u"a1"_s, {itemObject(u"t3"_s, u"Three"_s, u"http://s/3.flac"_s)});
    soap.children.insert(u"b"_s, {itemObject(u"t4"_s, u"Four"_s, u"http://s/4.flac"_s)});
}

} // namespace dlna_bloc_detail

using namespace dlna_bloc_detail;

// The DLNA browser's state holder: servers found by hand-fed searches, levels browsed over
// real SOAP from a loopback server of the test's own.
class DlnaBlocTest : public QObject
{
    Q_OBJECT

    static bool settled(const DlnaBloc &bloc)
    {
        // A failed level counts as settled too, and nothing here says which level it is. Waits
        // after opening a folder therefore add the stack's size, the number of requests or the
        // failed flag.
        return bloc.state().isBrowsing() && !bloc.state().loading && !bloc.state().loadingMore;
    }

private Q_SLOTS:
    void listsEachServerOnce_data()
    {
        QTest::addColumn<QList<DlnaDevice>>("found");
        QTest::addColumn<QStringList>("listed");
        const DlnaDevice a{.name = u"A"_s,
            .location = u"http://10.0.0.2:1/d.xml"_s,
            .controlUrl = u"http://10.0.0.2:1/ctl"_s,
            .udn = u"uuid:AAA"_s};
        DlnaDevice aAgain = a;
        aAgain.name = u"A again"_s;
        // Differs from the first in case and in the blanks around it, and the name and location
        // differ as well: the trimmed UDN, compared without case, is enough to make it the same
        // server.
        aAgain.udn = u" UUID:aaa "_s;
        aAgain.location = u"http://10.0.0.2:1/other.xml"_s;
        // Without a UDN the description URL stands in for it.
        const DlnaDevice noUdn{.name = u"Shelf"_s,
            .location = u"http://10.0.0.3:1/d.xml"_s,
            .controlUrl = u"http://10.0.0.3:1/ctl"_s,
            .udn = u"http://10.0.0.3:1/d.xml"_s};
        DlnaDevice noUdnAgain = noUdn;
        noUdnAgain.name = u" SHELF "_s;
        // Same host but port 2 instead of 1, so the URLs differ as strings and the match has to
        // come from the host and the trimmed name.
        noUdnAgain.location = u"http://10.0.0.3:2/d.xml"_s;
        noUdnAgain.udn = noUdnAgain.location;
        // Location and control URL stay those of the copied server; a shared address alone must
        // not merge two servers that have different names.
        DlnaDevice otherName = noUdn;
        otherName.name = u"Cellar"_s;
        otherName.udn = u"http://10.0.0.3:3/d.xml"_s;
        // The first find wins: the later name "A again" does not replace "A".
        QTest::addRow("the same UDN twice") << QList<DlnaDevice>{a, aAgain} << QStringList{u"A"_s};
        QTest::addRow("no UDN, same host and name in any case")
            << QList<DlnaDevice>{noUdn, noUdnAgain} << QStringList{u"Shelf"_s};
        // Shelf before Cellar is the order of arrival, not of the alphabet.
        QTest::addRow("no UDN, same host, other name")
            << QList<DlnaDevice>{noUdn, otherName} << QStringList{u"Shelf"_s, u"Cellar"_s};
        QTest::addRow("different servers")
            << QList<DlnaDevice>{a, noUdn} << QStringList{u"A"_s, u"Shelf"_s};
    }
    void listsEachServerOnce()
    {
        QFETCH(QList<DlnaDevice>, found);
        DlnaBrowserRig rig;
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDiscoveryStarted{});
        QVERIFY(bloc.state().searching);
        // The search exists as soon as the event is added; without this check a missing one would
        // be a null pointer in the loop below.
        QVERIFY(rig.discovery.search());
        for (const DlnaDevice &server : std::as_const(found))
            rig.discovery.search()->add(server);
        // Read without a wait: a find reaches the state while add() runs. The second look after
        // the close shows that the end of a search leaves the list as it is.
        QTEST(namesOf(bloc.state().servers), "listed");
        QVERIFY(bloc.state().searching);
        rig.discovery.search()->close();
        QVERIFY(waitUntil([&] { return !bloc.state().searching; }));
        QTEST(namesOf(bloc.state().servers), "listed");
    }

    // Back from a server's root shows the list found before at once; a refresh there keeps it
    // until the new search's first find, which replaces it whole.
    void theServerListIsRememberedAndRefreshedInPlace()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        QVERIFY(soap.listening);
        fillTree(soap);
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDiscoveryStarted{});
        const DlnaDevice shelf = soap.device();
        const DlnaDevice cellar = soap.device(u"Cellar"_s, u"uuid:cellar"_s);
        rig.discovery.search()->add(shelf);
        rig.discovery.search()->add(cellar);
        rig.discovery.search()->close();
        QVERIFY(waitUntil([&] { return !bloc.state().searching; }));

        bloc.add(DlnaDeviceSelected{shelf});
        QVERIFY(waitUntil([&] { return settled(bloc); }));
        QCOMPARE(titlesOf(bloc.state().entries), (QStringList{u"Albums"_s, u"Both"_s, u"Intro"_s}));
        // Counted before going back, so that a search started by the return to the list would show
        // as one more.
        const int searches = int(rig.discovery.made.size());
        bloc.add(DlnaBackRequested{});
        QCOMPARE(bloc.state().kind, DlnaState::Kind::DeviceList);
        QCOMPARE(namesOf(bloc.state().servers), (QStringList{u"Shelf"_s, u"Cellar"_s}));
        QVERIFY(!bloc.state().searching);
        QCOMPARE(rig.discovery.made.size(), searches);

        // In the server list a fetch means a new search. Its reply stays open until that search
        // closes, which leaves time to check the old list first and then its replacement.
        const auto refreshed = started(DlnaWithBloc::blocToFetch(bloc));
        QVERIFY(bloc.state().searching);
        QCOMPARE(namesOf(bloc.state().servers), (QStringList{u"Shelf"_s, u"Cellar"_s}));
        const DlnaDevice attic = soap.device(u"Attic"_s, u"uuid:attic"_s);
        rig.discovery.search()->add(attic);
        // Shelf and Cellar are gone after a single find: the new list is not merged into the old
        // one.
        QCOMPARE(namesOf(bloc.state().servers), QStringList{u"Attic"_s});
        rig.discovery.search()->close();
        QVERIFY(waitUntil([&] { return refreshed->has_value(); }));
        QCOMPARE((*refreshed)->data, std::optional<bool>(true));
        QCOMPARE(namesOf(bloc.state().servers), QStringList{u"Attic"_s});
        QVERIFY(!bloc.state().searching);
    }

    // A server found while another is browsed waits in the list; the level stays on screen.
    void aFindWhileBrowsingKeepsTheLevel()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        fillTree(soap);
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDiscoveryStarted{});
        rig.discovery.search()->add(soap.device());
        // The search is still open here, and choosing a server must not end it: the next find goes
        // through search(), which is null once nobody holds the stream.
        bloc.add(DlnaDeviceSelected{soap.device()});
        QVERIFY(waitUntil([&] { return settled(bloc); }));
        rig.discovery.search()->add(soap.device(u"Cellar"_s, u"uuid:cellar"_s));
        rig.discovery.search()->close();
        // The rig keeps weak pointers, so null means that the bloc has let go of the closed stream
        // and has dealt with its end.
        QVERIFY(waitUntil([&] { return rig.discovery.search() == nullptr; }));
        QVERIFY(settled(bloc));
        QCOMPARE(bloc.state().entries.size(), 3);
        bloc.add(DlnaBackRequested{});
        QCOMPARE(namesOf(bloc.state().servers), (QStringList{u"Shelf"_s, u"Cellar"_s}));
        QCOMPARE(rig.discovery.made.size(), 1);
    }

    // Opening a container always asks the server; back and the path bar show what was seen.
    void backAndPathBarUseTheCacheOpeningFetches()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        fillTree(soap);
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDeviceSelected{soap.device()});
        QVERIFY(waitUntil([&] { return settled(bloc); }));
        // A copy, because the state's entries change with the level and this folder is opened
        // again at the end.
        const DlnaEntry albums = bloc.state().entries.at(0);
        bloc.add(DlnaFolderOpened{albums});
        // The stack leaves out the root: it is empty there, 1 in Albums and 2 in Deeper.
        QVERIFY(waitUntil([&] { return settled(bloc) && bloc.state().stack.size() == 1; }));
        QCOMPARE(titlesOf(bloc.state().entries), (QStringList{u"Deeper"_s, u"One"_s, u"Two"_s}));
        bloc.add(DlnaFolderOpened{bloc.state().entries.at(0)});
        QVERIFY(waitUntil([&] { return settled(bloc) && bloc.state().stack.size() == 2; }));
        QCOMPARE(soap.asked(), (QStringList{u"0@0"_s, u"a@0"_s, u"a1@0"_s}));

        bloc.add(DlnaBackRequested{});
        // No wait between the event and the checks: the level has to come from what was seen
        // before.
        QCOMPARE(bloc.state().stack.size(), 1);
        QCOMPARE(titlesOf(bloc.state().entries), (QStringList{u"Deeper"_s, u"One"_s, u"Two"_s}));
        bloc.add(DlnaBreadcrumbTapped{0});
        QVERIFY(bloc.state().stack.isEmpty());
        QCOMPARE(bloc.state().entries.size(), 3);
        // The last crumb (and beyond) does nothing.
        bloc.add(DlnaBreadcrumbTapped{5});
        // Still the three requests of the way down; neither the way back nor the crumbs added one.
        QCOMPARE(soap.asked().size(), 3);

        bloc.add(DlnaFolderOpened{albums});
        // The fourth request is part of the condition, since Albums could be shown from the cache
        // without it.
        QVERIFY(waitUntil([&] { return soap.asked().size() == 4 && settled(bloc); }));
        QCOMPARE(soap.asked().last(), u"a@0"_s);
    }

    // Pages are asked from the number of entries shown; one that brings nothing ends the
    // paging although the server still announces more.
    void aShortPageEndsThePaging()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        soap.pageSize = 2;
        soap.children.insert(u"0"_s,
            {itemObject(u"1"_s, u"a"_s, u"http://s/a"_s),
                itemObject(u"2"_s, u"b"_s, u"http://s/b"_s),
                itemObject(u"3"_s, u"c"_s, u"http://s/c"_s)});
        // Three children plus five make a total of 8. The pages then bring 2, 1 and 0 entries,
        // asked from 0, 2 and 3.
        soap.extraAnnounced.insert(u"0"_s, 5);
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDeviceSelected{soap.device()});
        QVERIFY(waitUntil([&] { return settled(bloc); }));
        QVERIFY(bloc.state().hasMore);

        auto page = started(DlnaWithBloc::blocToLoadMore(bloc, &rig.folder.busy));
        QVERIFY(waitUntil([&] { return page->has_value(); }));
        QCOMPARE((*page)->data, std::optional<bool>(true));
        QCOMPARE(titlesOf(bloc.state().entries), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        // One entry is less than a full page, yet 3 of 8 are shown, so paging goes on; the empty
        // page after it is what ends it.
        QVERIFY(bloc.state().hasMore);

        page = started(DlnaWithBloc::blocToLoadMore(bloc, &rig.folder.busy));
        QVERIFY(waitUntil([&] { return page->has_value(); }));
        QVERIFY(!bloc.state().hasMore);
        QCOMPARE(bloc.state().entries.size(), 3);
        QCOMPARE(soap.asked(), (QStringList{u"0@0"_s, u"0@2"_s, u"0@3"_s}));

        // Nothing more is asked.
        page = started(DlnaWithBloc::blocToLoadMore(bloc, &rig.folder.busy));
        QVERIFY(waitUntil([&] { return page->has_value(); }));
        // An empty reply without a request tells "nothing to load" from a page that was loaded,
        // which gives true.
        QCOMPARE((*page)->data, std::nullopt);
        QCOMPARE(soap.asked().size(), 3);
    }

    // What a server answers for a level the user has left changes nothing: neither a level's
    // first page nor a further page.
    void answersForALeftLevelAreDropped()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        fillTree(soap);
        soap.pageSize = 2;
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDeviceSelected{soap.device()});
        QVERIFY(waitUntil([&] { return settled(bloc); }));

        // The first page of the root: "Albums" and "Intro".
        soap.holding.insert(u"a"_s);
        // The answer is held at the server, which keeps the level loading until the user has gone
        // back to the root.
        bloc.add(DlnaFolderOpened{bloc.state().entries.at(0)});
        QVERIFY(waitUntil([&] { return soap.heldCount(u"a"_s) == 1; }));
        QVERIFY(bloc.state().loading);
        bloc.add(DlnaBreadcrumbTapped{0});
        QVERIFY(bloc.state().stack.isEmpty());
        soap.holding.clear();
        soap.release(u"a"_s);
        // Nothing signals a dropped answer, so the test gives it 300 ms to do harm and expects the
        // wait to run out.
        QVERIFY(!waitUntil(
            [&] { return !bloc.state().stack.isEmpty(); }, std::chrono::milliseconds(300)));

        // The root has a second page; it is held while the user opens "Albums".
        soap.holding = {u"0"_s};
        const auto page = started(DlnaWithBloc::blocToLoadMore(bloc, nullptr));
        QVERIFY(waitUntil([&] { return soap.heldCount(u"0"_s) == 1; }));
        QVERIFY(bloc.state().loadingMore);
        soap.holding.clear();
        bloc.add(DlnaFolderOpened{bloc.state().entries.at(0)});
        QCOMPARE(bloc.state().stack.size(), 1);
        // Albums settles while the root's page is still held: leaving a level also ends its
        // loadingMore.
        QVERIFY(waitUntil([&] { return settled(bloc) && bloc.state().stack.size() == 1; }));
        soap.release(u"0"_s);
        QVERIFY(waitUntil([&] { return page->has_value(); }));
        QCOMPARE((*page)->data, std::nullopt);
        // Two entries are the first page of Albums; had the late page been taken, Both from the
        // root would stand among them.
        QCOMPARE(titlesOf(bloc.state().entries), (QStringList{u"Deeper"_s, u"One"_s}));
    }

    // A level that cannot be listed shows as failed and empty; a refresh that fails keeps the
    // level and hands back the error.
    void failedLevelsShowEmpty_data()
    {
        QTest::addColumn<bool>("malformed");
        QTest::addRow("HTTP error") << false;
        QTest::addRow("malformed listing") << true;
    }
    void failedLevelsShowEmpty()
    {
        QFETCH(bool, malformed);
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        fillTree(soap);
        (malformed ? soap.malformed : soap.failing).insert(u"a"_s);
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDeviceSelected{soap.device()});
        QVERIFY(waitUntil([&] { return settled(bloc); }));
        bloc.add(DlnaFolderOpened{bloc.state().entries.at(0)});
        QVERIFY(waitUntil([&] { return settled(bloc) && bloc.state().failed; }));
        QVERIFY(bloc.state().entries.isEmpty());

        bloc.add(DlnaBackRequested{});
        // The root was listed before it is made to fail, so there are three entries for the
        // failing refresh to keep.
        QCOMPARE(bloc.state().entries.size(), 3);
        (malformed ? soap.malformed : soap.failing).insert(u"0"_s);
        const auto refreshed = started(DlnaWithBloc::blocToFetch(bloc));
        QVERIFY(waitUntil([&] { return refreshed->has_value(); }));
        QVERIFY((*refreshed)->error.has_value());
        QCOMPARE(bloc.state().entries.size(), 3);
        QVERIFY(!bloc.state().failed);
    }
};

ORVIA_TEST(DlnaBlocTest)

} // namespace orvia::test

#include "dlna_bloc_test.moc"
