/*
 * Runs the use cases of LibraryFolders against a fake cloud held by FolderRig, and checks both the
 * answer each one gives and the request it sent. Each slot builds its own rig, so no folders,
 * favourites or request counts carry over between tests or data rows. A slot first seeds the cloud
 * with folders and favourites or fixes a raw reply, then drives the call through run, and last
 * reads the sent requests back by path. Slots whose names end in _data supply the rows for the
 * slot of the same name, and QTEST compares a result with the column it names. Replies are seeded
 * under a path with /v1, while sentTo looks requests up without it.
 */
#include "library_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using cloud_test_support::sq;
using library_rig::FolderRig;
using library_rig::js;
using library_rig::run;

// "id name thumbnail type" per folder, joined by "|".
QString described(const QList<LibraryFolder> &folders)
{
    // An empty list gives an empty string. Rows that expect no folders therefore check isLast and
    // failed as well, to tell an empty answer from a failed one.
    QStringList parts;
    for (const LibraryFolder &folder : folders)
        parts.append(u"%1 %2 %3 %4"_s.arg(folder.id)
                         .arg(folder.name)
                         .arg(folder.thumbnailIndex)
                         .arg(folder.type));
    // A folder without a name leaves two spaces in a row, so id 3 with the defaults reads "3  1
    // TRACK".
    return parts.join(u'|');
}

QStringList ids(const QList<ContentItem> &items)
{
    // These are the ids as the item carries them, which need not equal the number in the reply: a
    // track with id 10500 in a folder is "k10500", a playlist with id 801 is "801".
    QStringList out;
    for (const ContentItem &item : items)
        out.append(item.id);
    return out;
}

// Builds records with consecutive ids and titles counted from 1: tracks(3, 1) gives ids 1, 2, 3
// titled "Track 1" to "Track 3". The same records also fill folders of albums and playlists, where
// only their ids and number matter.
Json tracks(int count, qint64 firstId)
{
    // Starting from an array keeps a count of 0 a valid empty list instead of a null value.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(FolderRig::record(firstId + i, u"Track %1"_s.arg(i + 1)));
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The use cases of the member's library folders against the fake cloud: what each sends, how
// it reads the answer, and the neutral answer of every failure.
class LibraryFoldersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Signed out comes in two forms, no token at all and a token that is present but empty. Both
    // have to stop a call before it reaches the network.
    void signedOutSendsNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addRow("no member") << std::optional<QString>();
        QTest::addRow("empty token") << std::optional<QString>(QString());
    }
    void signedOutSendsNothing()
    {
        QFETCH(std::optional<QString>, token);
        FolderRig s;
        QVERIFY(s.started);
        // The token has to be replaced before the first call, because the request count at the end
        // covers every call in this slot.
        s.token = token;
        const LibraryFolders &f = s.folders;
        // Being signed out ends the paging but is not marked as failed, unlike the refused read in
        // anUnauthorisedListIsAFailure.
        QCOMPARE(*run(f.fetchFolders(0, 10)), (LibraryFolderPage{.isLast = true}));
        // run's own result is dereferenced first. What remains is the use case's answer, here an
        // optional id that is empty.
        QCOMPARE(*run(f.createFolder(u"TRACK"_s, u"A"_s, 1)), std::nullopt);
        QCOMPARE(*run(f.editFolder(1, u"A"_s, 1)), false);
        QCOMPARE(*run(f.deleteFolder(1)), false);
        QCOMPARE(*run(f.moveFolder(true, 1, 0)), false);
        QCOMPARE(*run(f.addContent(u"TRACK"_s, 1, {2})), false);
        QCOMPARE(*run(f.removeFolderContent(u"TRACK"_s, 1, {2})), false);
        QCOMPARE(*run(f.moveFolderContent(u"TRACK"_s, 1, true, 2, 0)), false);
        QCOMPARE(*run(f.fetchFolderMeta(1)), std::nullopt);
        QCOMPARE(*run(f.fetchFolderContentsWithTotal(1, ContentItemKind::track, 0, 500)),
            LibraryFolderContentPage{});
        QCOMPARE(*run(f.fetchFavoritesForType(u"TRACK"_s, {}, 0)), LibraryPickPage{});
        // A member id is passed on purpose. An empty one stops the call by itself, as
        // readsTheMembersOwnPlaylists shows, and would hide whether the token was looked at.
        QCOMPARE(*run(f.fetchMyPlaylists({}, 0, u"7"_s)), LibraryPickPage{});
        QCOMPARE(s.requestCount(), 0);
    }

    void readsTheFolderList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("folders");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<bool>("failed");
        // The second folder has neither picture nor type, so this row also fixes the defaults:
        // picture 1 and type TRACK.
        QTest::addRow("two folders, the last page")
            << sq("{'code':'200','folderList':[{'id':1,'name':'Jazz','thumbnailIndex':3,"
                  "'type':'ALBUM'},{'id':2,'name':'Late'}],'last':true}")
            << u"1 Jazz 3 ALBUM|2 Late 1 TRACK"_s << true << false;
        // Only a real boolean counts as "last". Text is read as false without failing the page.
        QTest::addRow("last given as text is not last")
            << sq("{'folderList':[{'id':1,'name':'A'}],'last':'true'}") << u"1 A 1 TRACK"_s << false
            << false;
        // A missing list is a valid empty answer. The same key holding an object is a failure, as
        // the last row shows.
        QTest::addRow("no list: no folders") << sq("{'code':'200'}") << QString() << false << false;
        QTest::addRow("an entry that is no map is skipped")
            << sq("{'folderList':[5,'x',{'id':3}],'last':true}") << u"3  1 TRACK"_s << true
            << false;
        // Fractions are dropped, not rounded: 12.7 becomes 12 and 4.9 becomes 4. A name given as a
        // number is taken as its text, and a missing "last" reads as false.
        QTest::addRow("a real id and picture are cut")
            << sq("{'folderList':[{'id':12.7,'name':7,'thumbnailIndex':4.9}]}") << u"12 7 4 TRACK"_s
            << false << false;
        // One bad id discards the good folder before it too, whereas an entry that is no map is
        // merely skipped. The reply says "last" is false, yet a failure answers true, so a caller
        // that pages until the last page stops.
        QTest::addRow("an id as text fails the whole list")
            << sq("{'folderList':[{'id':1},{'id':'12'}],'last':false}") << QString() << true
            << true;
        QTest::addRow("a picture as text fails the whole list")
            << sq("{'folderList':[{'id':1,'thumbnailIndex':'2'}]}") << QString() << true << true;
        QTest::addRow("a list that is an object fails")
            << sq("{'folderList':{'id':1}}") << QString() << true << true;
    }
    void readsTheFolderList()
    {
        QFETCH(QByteArray, body);
        FolderRig s;
        QVERIFY(s.started);
        s.cloud().answer("GET", u"/v1/member/folders"_s, 200, body);
        // Page and size differ from each other and from the values used elsewhere, so swapped or
        // fixed arguments would show up in the query below.
        const LibraryFolderPage page = *run(s.folders.fetchFolders(2, 30));
        QTEST(described(page.folders), "folders");
        QTEST(page.isLast, "isLast");
        QTEST(page.failed, "failed");
        // value(0) gives a default request when none was sent, so a missing request fails the
        // comparisons instead of indexing past the end of the list.
        const TestHttpRequest sent = s.sentTo(u"/member/folders"_s).value(0);
        QCOMPARE(sent.query.queryItemValue(u"page"_s), u"2"_s);
        QCOMPARE(sent.query.queryItemValue(u"size"_s), u"30"_s);
        QCOMPARE(sent.header("Authorization"), "Bearer " + s.net.token().toUtf8());
    }

    void anUnauthorisedListIsAFailure()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.addFolder(1, u"A"_s);
        // Only one read is set to fail. The second fetch below then has to return the folder,
        // which shows that a failure leaves nothing behind that blocks later reads.
        s.cloud().failFolderReads(1);
        QCOMPARE(*run(s.folders.fetchFolders(0, 10)),
            (LibraryFolderPage{.isLast = true, .failed = true}));
        QCOMPARE(described(run(s.folders.fetchFolders(0, 10))->folders), u"1 A 1 TRACK"_s);
    }

    // The rows fix the order of the lookup: "id" wins over "folderId", and both may also sit
    // inside a "data" map. So {'id':3,'folderId':4} gives 3. A number, a whole real number and
    // numeric text are all accepted, but "data" must be a map, so 'data':'57' gives no id.
    void readsTheNewFolderId_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::addRow("id") << sq("{'code':'200','id':57}") << std::optional<qint64>(57);
        QTest::addRow("real id") << sq("{'id':57.0}") << std::optional<qint64>(57);
        QTest::addRow("folderId as text") << sq("{'folderId':'57'}") << std::optional<qint64>(57);
        QTest::addRow("id before folderId")
            << sq("{'id':3,'folderId':4}") << std::optional<qint64>(3);
        QTest::addRow("in data, folderId as text")
            << sq("{'data':{'folderId':'57'}}") << std::optional<qint64>(57);
        QTest::addRow("in data, id")
            << sq("{'data':{'id':8,'folderId':9}}") << std::optional<qint64>(8);
        QTest::addRow("data as text") << sq("{'data':'57'}") << std::optional<qint64>();
        QTest::addRow("nothing") << sq("{'code':'200'}") << std::optional<qint64>();
        QTest::addRow("not a number") << sq("{'id':'abc'}") << std::optional<qint64>();
    }
    void readsTheNewFolderId()
    {
        QFETCH(QByteArray, body);
        FolderRig s;
        QVERIFY(s.started);
        s.cloud().answer("POST", u"/v1/member/folders"_s, 200, body);
        // The type comes first among the arguments but is sent as "dataType". The body is checked
        // in every row, including those whose reply holds no usable id.
        QTEST(*run(s.folders.createFolder(u"ALBUM"_s, u"Jazz"_s, 7)), "id");
        QCOMPARE(library_rig::bodyText(s.sentTo(u"/member/folders"_s).value(0)),
            library_rig::jsonText(js("{'name':'Jazz','thumbnailIndex':7,'dataType':'ALBUM'}")));
    }

    // The HTTP status is 200 in every row, so only the "code" in the body decides. The number 200
    // and the text "200" both count, but "0200" does not, so text is not converted to a number
    // before it is compared. A body of plain true is valid JSON but has no code to read.
    void aChangeSucceedsOnCode200Only_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("agreed");
        QTest::addRow("code 200 as a number") << sq("{'code':200}") << true;
        QTest::addRow("code 200 as text") << sq("{'code':'200'}") << true;
        QTest::addRow("code 0200") << sq("{'code':'0200'}") << false;
        QTest::addRow("code 201") << sq("{'code':201}") << false;
        QTest::addRow("no code") << sq("{'message':'ok'}") << false;
        QTest::addRow("no map") << QByteArray("true") << false;
    }
    void aChangeSucceedsOnCode200Only()
    {
        QFETCH(QByteArray, body);
        FolderRig s;
        QVERIFY(s.started);
        s.cloud().answer("PUT", u"/v1/member/folders"_s, 200, body);
        QTEST(*run(s.folders.editFolder(4, u"Mine"_s, 9)), "agreed");
        QCOMPARE(library_rig::bodyText(s.sentTo(u"/member/folders"_s).value(0)),
            library_rig::jsonText(js("{'id':4,'name':'Mine','thumbnailIndex':9}")));
    }

    // Create, edit, reorder and delete folders, then fill one and order and remove its items,
    // each answered by the cloud's state; unknown folders and targets are refused.
    void changesTheFolders()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.addFolder(11, u"One"_s);
        s.addFolder(12, u"Two"_s);
        const LibraryFolders &f = s.folders;
        const std::optional<qint64> id = *run(f.createFolder(u"TRACK"_s, u"Three"_s, 4));
        // The cloud picks the new id, so the later steps use *id. QVERIFY leaves the slot when the
        // id is empty, which keeps those dereferences valid.
        QVERIFY(id);
        QCOMPARE(s.folderIds(), (QList<qint64>{11, 12, *id}));
        QVERIFY(*run(f.editFolder(*id, u"Third"_s, 5)));
        QCOMPARE(described(run(f.fetchFolders(0, 10))->folders),
            u"11 One 1 TRACK|12 Two 1 TRACK|%1 Third 5 TRACK"_s.arg(*id));
        QVERIFY(!*run(f.editFolder(999, u"X"_s, 1)));

        // With the first argument true the folder goes to the front, and the target is passed as
        // 0.
        QVERIFY(*run(f.moveFolder(true, *id, 0)));
        QCOMPARE(s.folderIds(), (QList<qint64>{*id, 11, 12}));
        // With false the folder lands directly behind the target: moving *id behind 12 turns {*id,
        // 11, 12} into {11, 12, *id}.
        QVERIFY(*run(f.moveFolder(false, *id, 12)));
        QCOMPARE(s.folderIds(), (QList<qint64>{11, 12, *id}));
        QCOMPARE(library_rig::bodyText(s.sentTo(u"/member/folders/order"_s).last()),
            u"{\"selectedFolderId\":%1,\"targetFolderId\":12,\"isTop\":false}"_s.arg(*id));
        // An unknown target and a folder moved behind itself are both refused. The order is
        // compared afterwards to show that a refused move changes nothing.
        QVERIFY(!*run(f.moveFolder(false, *id, 404)));
        QVERIFY(!*run(f.moveFolder(false, 11, 11)));
        QCOMPARE(s.folderIds(), (QList<qint64>{11, 12, *id}));

        // Creates favourite tracks 500, 501 and 502. This has to come before the adds, since 77,
        // which is not among them, is refused below.
        s.addFavorites(u"track"_s, 3, 500);
        // The ids are given out of numeric order to show that the folder keeps the order of the
        // call.
        QVERIFY(*run(f.addContent(u"TRACK"_s, 11, {502, 500})));
        QCOMPARE(s.contentIds(11), (QList<qint64>{502, 500}));
        QCOMPARE(library_rig::bodyText(s.sentTo(u"/member/folders/11/add"_s).value(0)),
            library_rig::jsonText(js("{'targetIds':[502,500],'dataType':'TRACK'}")));
        // Track 501 is a favourite and not yet in the folder, so only the type is wrong here. The
        // same id is accepted as TRACK two lines further down.
        QVERIFY(!*run(f.addContent(u"ALBUM"_s, 11, {501})));
        QVERIFY(!*run(f.addContent(u"TRACK"_s, 11, {77})));
        QVERIFY(*run(f.addContent(u"TRACK"_s, 11, {501})));
        // Items move by the same rule as folders. To the top gives {501, 502, 500}, and then
        // behind 500 gives {502, 500, 501}.
        QVERIFY(*run(f.moveFolderContent(u"TRACK"_s, 11, true, 501, 0)));
        QCOMPARE(s.contentIds(11), (QList<qint64>{501, 502, 500}));
        QVERIFY(*run(f.moveFolderContent(u"TRACK"_s, 11, false, 501, 500)));
        QCOMPARE(s.contentIds(11), (QList<qint64>{502, 500, 501}));
        QCOMPARE(library_rig::bodyText(s.sentTo(u"/member/folders/11/order"_s).last()),
            library_rig::jsonText(js("{'selectedContentId':501,'targetContentId':500,'dataType':'"
                                     "TRACK','isTop':false}")));
        QVERIFY(*run(f.removeFolderContent(u"TRACK"_s, 11, {502, 501})));
        QCOMPARE(s.contentIds(11), (QList<qint64>{500}));
        QCOMPARE(s.sentTo(u"/member/folders/11/remove"_s).value(0).method, "DELETE");

        QVERIFY(*run(f.deleteFolder(12)));
        QCOMPARE(s.folderIds(), (QList<qint64>{11, *id}));
        // Deleting the same folder again is refused, so a repeated delete answers false rather
        // than success.
        QVERIFY(!*run(f.deleteFolder(12)));
    }

    // A folder's own fields come with the reply that lists its contents. The use case therefore
    // asks for page 0 with size 1 and no sort, and gets the whole record although the folder holds
    // three items.
    void readsAFoldersOwnRecord()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.addFolder(21, u"Blue"_s, u"PLAYLIST"_s, 7, tracks(3, 1));
        const std::optional<LibraryFolder> meta = *run(s.folders.fetchFolderMeta(21));
        QCOMPARE(meta,
            (LibraryFolder{
                .id = 21, .name = u"Blue"_s, .thumbnailIndex = 7, .type = u"PLAYLIST"_s}));
        const TestHttpRequest sent = s.sentTo(u"/member/folders/21"_s).value(0);
        QCOMPARE(sent.query.queryItemValue(u"page"_s), u"0"_s);
        QCOMPARE(sent.query.queryItemValue(u"size"_s), u"1"_s);
        QVERIFY(!sent.query.hasQueryItem(u"sortType"_s));
        // Contents without the folder's own id are no folder.
        s.cloud().answer("GET", u"/v1/member/folders/22"_s, 200,
            sq("{'code':'200','contents':[{'id':1,'title':'A'}]}"));
        QCOMPARE(*run(s.folders.fetchFolderMeta(22)), std::nullopt);
    }

    void pagesAFoldersItems()
    {
        FolderRig s;
        QVERIFY(s.started);
        // 620 items with a page size of 500 make one full page and a rest of 120. The ids run from
        // 10000 to 10619.
        s.addFolder(31, u"Big"_s, u"TRACK"_s, 1, tracks(620, 10'000));
        const LibraryFolderContentPage first
            = *run(s.folders.fetchFolderContentsWithTotal(31, ContentItemKind::track, 0, 500));
        QCOMPARE(first.items.size(), 500);
        // The total counts the whole folder, not the 500 items of this page.
        QCOMPARE(first.total, std::optional(620));
        QCOMPARE(first.items.first().kind, ContentItemKind::track);
        QCOMPARE(first.items.first().raw.value("id", qint64(0)), qint64(10'000));
        const LibraryFolderContentPage second = *run(s.folders.fetchFolderContentsWithTotal(
            31, ContentItemKind::track, 1, 500, u"TRACK_TITLE_ASC"_s));
        QCOMPARE(second.items.size(), 120);
        // The second page starts at 10000 + 500. The item's id has a "k" in front, while the raw
        // record above keeps the plain number.
        QCOMPARE(ids(second.items).first(), u"k10500"_s);
        // Index 1 is the second request to this path. The first page was asked for at index 0
        // without a sort.
        const TestHttpRequest sent = s.sentTo(u"/member/folders/31"_s).value(1);
        QCOMPARE(sent.query.queryItemValue(u"sortType"_s), u"TRACK_TITLE_ASC"_s);
        QCOMPARE(sent.query.queryItemValue(u"page"_s), u"1"_s);
    }

    // A total is cut like an id, so 9.8 gives 9, and an absent one stays empty without failing the
    // page. A total given as text fails the whole page, which then loses its readable item too. In
    // the "absent" row the entry 5 is no map and is skipped, leaving one item.
    void readsTheTotal_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("items");
        QTest::addRow("a number") << sq("{'contents':[{'id':1}],'totalCount':9}")
                                  << std::optional<int>(9) << false << 1;
        QTest::addRow("a real number is cut")
            << sq("{'contents':[],'totalCount':9.8}") << std::optional<int>(9) << false << 0;
        QTest::addRow("absent") << sq("{'contents':[{'id':1},5]}") << std::optional<int>() << false
                                << 1;
        QTest::addRow("text fails")
            << sq("{'contents':[{'id':1}],'totalCount':'9'}") << std::optional<int>() << true << 0;
    }
    void readsTheTotal()
    {
        QFETCH(QByteArray, body);
        FolderRig s;
        QVERIFY(s.started);
        s.cloud().answer("GET", u"/v1/member/folders/5"_s, 200, body);
        const LibraryFolderContentPage page
            = *run(s.folders.fetchFolderContentsWithTotal(5, ContentItemKind::album, 0, 50));
        QTEST(page.total, "total");
        QTEST(page.failed, "failed");
        QTEST(int(page.items.size()), "items");
    }

    // A sorted page that fails is asked once more with the same sort, never unsorted; an
    // unsorted one is not asked again.
    void aFailedSortedPageIsAskedAgainSorted_data()
    {
        QTest::addColumn<std::optional<QString>>("sort");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("failed");
        // Two requests are the limit for a sorted page. One failure is made good by the second
        // request, while two failures use up both and the page is reported as failed.
        QTest::addRow("sorted, fails once")
            << std::optional(u"ALBUM_TITLE_ASC"_s) << 1 << 2 << false;
        QTest::addRow("sorted, fails twice")
            << std::optional(u"ALBUM_TITLE_ASC"_s) << 2 << 2 << true;
        QTest::addRow("unsorted, fails once") << std::optional<QString>() << 1 << 1 << true;
    }
    void aFailedSortedPageIsAskedAgainSorted()
    {
        QFETCH(std::optional<QString>, sort);
        QFETCH(int, failures);
        FolderRig s;
        QVERIFY(s.started);
        s.addFolder(41, u"Albums"_s, u"ALBUM"_s, 1, tracks(3, 1));
        s.cloud().failFolderReads(failures);
        const LibraryFolderContentPage page
            = *run(s.folders.fetchFolderContentsWithTotal(41, ContentItemKind::album, 0, 50, sort));
        QTEST(page.failed, "failed");
        // A failed page carries no items. A good one holds the three albums seeded above.
        QCOMPARE(page.items.size(), page.failed ? 0 : 3);
        const QList<TestHttpRequest> sent = s.sentTo(u"/member/folders/41"_s);
        QTEST(int(sent.size()), "requests");
        // Every request is checked, so a second attempt that dropped the sort would be caught, as
        // would a sort added to an unsorted call.
        for (const TestHttpRequest &request : sent)
            QCOMPARE(request.query.hasQueryItem(u"sortType"_s), sort.has_value());
    }

    // The type is accepted in any of the letter cases used here and selects both the path and the
    // sort. Pages hold 50 items: 51 tracks give a full page that is not the last, 49 give a short
    // one that is.
    void readsTheFavouritesOfAType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sortType");
        QTest::addColumn<bool>("isLast");
        QTest::addRow("a full page with more behind it")
            << u"TRACK"_s << 51 << u"/member/track/favorite"_s << u"TRACK_RECENT"_s << false;
        QTest::addRow("49 tracks are the last page")
            << u"track"_s << 49 << u"/member/track/favorite"_s << u"TRACK_RECENT"_s << true;
        QTest::addRow("albums") << u"Album"_s << 60 << u"/member/album/favorite"_s
                                << u"ALBUM_RECENT"_s << false;
        QTest::addRow("artists") << u"ARTIST"_s << 2 << u"/member/artist/favorite"_s
                                 << u"ARTIST_RECENT"_s << true;
    }
    void readsTheFavouritesOfAType()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(QString, path);
        FolderRig s;
        QVERIFY(s.started);
        s.addFavorites(type.toLower(), count);
        const LibraryPickPage page
            = *run(s.folders.fetchFavoritesForType(type, u"TIDAL,QOBUZ"_s, 0));
        // The page is cut at 50, so 51 and 60 favourites both give 50 items, while 49 and 2 come
        // back whole.
        QCOMPARE(page.items.size(), std::min(count, 50));
        QTEST(page.isLast, "isLast");
        QCOMPARE(page.items.first().raw.value("source", std::string()), "TIDAL");
        const TestHttpRequest sent = s.sentTo(path).value(0);
        QTEST(sent.query.queryItemValue(u"sortType"_s), "sortType");
        QCOMPARE(sent.query.queryItemValue(u"isFavorite"_s), u"true"_s);
        QCOMPARE(sent.query.queryItemValue(u"size"_s), u"50"_s);
        // The comma may travel percent-encoded in the query, so the value is fully decoded before
        // it is compared.
        QCOMPARE(sent.query.queryItemValue(u"mediaTypes"_s, QUrl::FullyDecoded), u"TIDAL,QOBUZ"_s);
    }

    // Exactly 50 with "last" false is not the last page; 49 are, whatever "last" says.
    void aShortPageIsTheLast_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("isLast");
        QTest::addRow("50, not last") << 50 << false;
        QTest::addRow("49") << 49 << true;
    }
    void aShortPageIsTheLast()
    {
        QFETCH(int, count);
        FolderRig s;
        QVERIFY(s.started);
        // The reply is written by hand instead of seeding favourites, so that "last" stays false
        // for both counts and only the number of items can make the page the last one.
        Json body = Json::object();
        body["code"] = "200";
        body["tracks"] = tracks(count, 1);
        body["last"] = false;
        s.cloud().answerJson("GET", u"/v1/member/track/favorite"_s, 200, body);
        const LibraryPickPage page = *run(s.folders.fetchFavoritesForType(u"TRACK"_s, {}, 0));
        QCOMPARE(page.items.size(), count);
        QTEST(page.isLast, "isLast");
    }

    void readsTheFavouritePlaylists()
    {
        FolderRig s;
        QVERIFY(s.started);
        for (int i = 0; i < 3; ++i)
            s.cloud().playlists().push_back(FolderRig::record(700 + i, u"Mix %1"_s.arg(i)));
        // Three playlists do not reach page 2, so the page is empty and the last, but not an
        // error. The path has no "favorite" part as the other types do; the isFavorite query item
        // makes the choice.
        const LibraryPickPage page = *run(s.folders.fetchFavoritesForType(u"PLAYLIST"_s, {}, 2));
        QCOMPARE(page.items.size(), 0);
        QVERIFY(page.isLast);
        const TestHttpRequest sent = s.sentTo(u"/member/playlist"_s).value(0);
        QCOMPARE(sent.query.queryItemValue(u"sortType"_s), u"PLAYLIST_RECENT"_s);
        QCOMPARE(sent.query.queryItemValue(u"isFavorite"_s), u"true"_s);
        QCOMPARE(sent.query.queryItemValue(u"page"_s), u"2"_s);
        const LibraryPickPage first = *run(s.folders.fetchFavoritesForType(u"playlist"_s, {}, 0));
        QCOMPARE(first.items.size(), 3);
        QCOMPARE(first.items.first().kind, ContentItemKind::playlist);
    }

    void readsTheMembersOwnPlaylists()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.cloud().playlists().push_back(FolderRig::record(801, u"Mine"_s));
        // An empty member id gives the neutral answer without a request even though the member is
        // signed in. The count is checked before the next call sends one.
        QCOMPARE(*run(s.folders.fetchMyPlaylists({}, 0, QString())), LibraryPickPage{});
        QCOMPARE(s.requestCount(), 0);
        // The member's id becomes the last part of the path, so it is taken from the rig rather
        // than written out, and the lookup below builds the same path.
        const QString member = QString::number(s.net.member->id);
        const LibraryPickPage page = *run(s.folders.fetchMyPlaylists({}, 0, member));
        QCOMPARE(ids(page.items), QStringList{u"801"_s});
        QVERIFY(page.isLast);
        const TestHttpRequest sent = s.sentTo(u"/member/playlist/member/"_s + member).value(0);
        QCOMPARE(sent.query.queryItemValue(u"sortType"_s), u"PLAYLIST_RECENT"_s);
        QCOMPARE(sent.query.queryItemValue(u"size"_s), u"50"_s);
        // With no media types given the item is left out of the query altogether, not sent empty.
        QVERIFY(!sent.query.hasQueryItem(u"mediaTypes"_s));
    }
};

} // namespace orvia::test

using orvia::test::LibraryFoldersTest;
// The class is named without its namespace, so the using line has to stand above. The .moc include
// has to follow the class, because a Q_OBJECT class defined in a .cpp file needs its generated
// code compiled where the full definition is visible.
ORVIA_TEST(LibraryFoldersTest)
#include "library_folders_test.moc"
