/*
 * Drives the sheet's download, tag editor, label, channel and feed handlers, and the picture
 * chosen for a share, over fakes that note what they were asked. A test builds a rig around one
 * provider, makes an opening (the item plus what the page knows about it), runs the handler to its
 * end and compares the notes, the toast or the router's location. Pushes and events may land later
 * than the handler ends, so the tests settle the rig or process events before they look. One test
 * keeps a step of the fake editor open to destroy the handlers in the middle of an action.
 */
#include "core/completer.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fake_more_sheet_support.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_meta_info::MetaInfoEdit;

// The image is separate from the record, so a test can give an item a picture of its own beside,
// or in conflict with, the one its record names.
ContentItem actionItemOf(ContentItemKind kind, const QString &id, Json raw = Json::object(),
    std::optional<QString> image = std::nullopt)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = u"Title "_s + id,
        .subtitle = {},
        .imageUrl = std::move(image),
        .raw = std::move(raw)};
}

// A source whose detail lists hold `tracks`, writing down the limit and offset of each page and
// the albums it was asked to complete.
class ListingQobuzSource : public FakeContentSource
{
public:
    using FakeContentSource::FakeContentSource;

    // Answers every page with the same full list and no total, so the notes and not the paging are
    // what a test reads. A call for 500 from the start is noted as "500@0"; -1 stands for no limit
    // given.
    QCoro::Task<ContentPage> detailItemsPage(
        ContentItem, std::optional<int> limit, int offset) override
    {
        pages.append(u"%1@%2"_s.arg(limit.value_or(-1)).arg(offset));
        co_return ContentPage{.items = tracks, .total = std::nullopt};
    }

    // Works on its own copy of the album: the record is replaced as a whole by completedRaw and
    // the other fields stay. With the default empty record, completing an album adds no label.
    QCoro::Task<ContentItem> albumDetail(ContentItem album) override
    {
        completed.append(album.id);
        album.raw = completedRaw;
        co_return album;
    }

    QList<ContentItem> tracks;
    QStringList pages;
    QStringList completed;
    Json completedRaw = Json::object();
};

// The handlers of the download, tag, label, feed and channel actions over fake sources, pages
// and tag editor that write down what they were asked.
struct ItemActionsRig
{
    // The handlers are made in the body, when the members they are given pointers to exist. Those
    // pointers lead into this object, so a rig has to stay where it was built.
    explicit ItemActionsRig(ContentProvider provider) : actions(std::move(provider))
    {
        handlers
            = std::make_unique<ContentMoreHandlers>(ContentMoreHandlers::Inputs{.toasts = &toasts,
                .events = &events,
                .serviceActions = &sourceActions,
                .pages = &pages,
                .metaInfo = &metaInfo});
    }

    // Lets a push land.
    void settle()
    {
        // The fake clock moves only when told to. Five steps of 100 with the event loop run after
        // each let something queued by one step set a timer that a later step fires.
        for (int i = 0; i < 5; ++i) {
            clock.advance(100);
            QCoreApplication::processEvents();
        }
    }

    // Every opening carries the rig's own provider, so the service an action works for is decided
    // by how the rig was built.
    MoreSheetOpening opening(ContentItem item)
    {
        return MoreSheetOpening{
            .context = router->contextOf(-1), .item = std::move(item), .actions = actions};
    }

    // The clock precedes the router and toasts that are built on it; `handlers` is last and so is
    // destroyed first, before the fakes it points to.
    FakeClock clock;
    std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
    ToastBloc toasts{clock};
    EventController events;
    PlayCommands services;
    ContentProvider actions;
    FakeServiceSourceActions sourceActions;
    FakeMoreSheetPages pages;
    FakeMetaInfoEditing metaInfo;
    // Held by pointer so that a test can destroy the handlers while one of their tasks is still
    // waiting.
    std::unique_ptr<ContentMoreHandlers> handlers;
};

// Takes the task over, so it lives until the wait has ended.
void runAction(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The sheet's download, tag editor, label, feed and channel actions, and the dispatch table.
class MoreSheetItemHandlersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every action the sheet does not carry out itself has a handler.
    void everyOtherActionHasAHandler()
    {
        // Has to match what the sheet does itself: an action added to the enum belongs either here
        // or in the handlers' table, or the check below fails with its name.
        const QSet<MoreAction> ownActions{MoreAction::queueLast, MoreAction::queueClean,
            MoreAction::queueDirect, MoreAction::queueNext, MoreAction::playFromHere,
            MoreAction::cleanFromHere, MoreAction::endFromHere, MoreAction::share,
            MoreAction::goAlbum, MoreAction::goArtist};
        // No inputs are needed, as the table is built but none of its handlers is called.
        ContentMoreHandlers handlers({});
        const QHash<MoreAction, MoreSheetHandler> table = handlers.table();
        for (const MoreAction action : allMoreActions()) {
            // Comparing two bools with != demands exactly one of them: an action in neither set
            // fails, and so does one in both.
            QVERIFY2(ownActions.contains(action) != table.contains(action),
                qPrintable(moreActionName(action)));
        }
    }

    // A Qobuz album shown among albums sends its first 500 tracks; shown with its tracks, those.
    void aQobuzAlbumDownloadsItsTracks()
    {
        ListingQobuzSource qobuz(u"qobuz"_s);
        qobuz.tracks = {actionItemOf(ContentItemKind::track, u"t1"_s),
            actionItemOf(ContentItemKind::track, u"t2"_s)};
        ItemActionsRig rig(qobuzContentProvider(qobuz));
        MoreSheetOpening among = rig.opening(actionItemOf(ContentItemKind::album, u"al"_s));
        // The siblings are albums, so they say nothing about this album's tracks and the source
        // has to be asked for them.
        among.siblings = QList<ContentItem>{actionItemOf(ContentItemKind::album, u"other"_s)};
        runAction(rig.handlers->download(among));
        QCOMPARE(qobuz.pages, QStringList{u"500@0"_s});
        MoreSheetOpening withTracks = rig.opening(actionItemOf(ContentItemKind::album, u"al"_s));
        withTracks.siblings = QList<ContentItem>{actionItemOf(ContentItemKind::track, u"s1"_s)};
        runAction(rig.handlers->download(withTracks));
        // Still the one page of the first download: the sibling tracks were taken as they are and
        // the source was not read again.
        QCOMPARE(qobuz.pages.size(), 1);
        // The fake notes the album id, a colon and the track ids; s1 in the second entry comes
        // from the siblings, not from the source.
        QCOMPARE(rig.sourceActions.downloads, (QStringList{u"al:t1,t2"_s, u"al:s1"_s}));
    }

    void anAlbumWithoutTracksDownloadsNothing()
    {
        // Its track list is left empty, so the one page read brings nothing to download.
        ListingQobuzSource qobuz(u"qobuz"_s);
        ItemActionsRig rig(qobuzContentProvider(qobuz));
        runAction(
            rig.handlers->download(rig.opening(actionItemOf(ContentItemKind::album, u"al"_s))));
        QVERIFY(rig.sourceActions.downloads.isEmpty());
        // The member is told something; which message it is stays open here.
        QVERIFY(!rig.toasts.message().isEmpty());
    }

    // A track goes with its related album, else the album of its record, else as its own album.
    void aQobuzTrackDownloadsWithItsAlbum_data()
    {
        QTest::addColumn<bool>("related");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("sent");
        // The record names album 77 as well, so this row also shows that the related album wins
        // over it.
        QTest::newRow("related album") << true << true << u"rel:t"_s;
        QTest::newRow("the record's album") << false << true << u"from-77:t"_s;
        // With no album known from either side the track's own id stands in the album's place.
        QTest::newRow("none: the track itself") << false << false << u"t:t"_s;
    }
    void aQobuzTrackDownloadsWithItsAlbum()
    {
        QFETCH(bool, related);
        QFETCH(bool, record);
        QFETCH(QString, sent);
        ListingQobuzSource qobuz(u"qobuz"_s);
        ItemActionsRig rig(qobuzContentProvider(qobuz));
        Json raw = Json::object();
        // The key is absent and not null when the row has no record album.
        if (record)
            raw["album"] = Json{{"id", "77"}};
        MoreSheetOpening opening = rig.opening(actionItemOf(ContentItemKind::track, u"t"_s, raw));
        if (related)
            opening.relatedAlbum = actionItemOf(ContentItemKind::album, u"rel"_s);
        runAction(rig.handlers->download(opening));
        QCOMPARE(rig.sourceActions.downloads, QStringList{sent});
    }

    void anotherSourceDownloadsNothing()
    {
        ListingQobuzSource tidal(u"tidal"_s);
        // The source does hold a track, so the empty download list below cannot be put down to an
        // empty album.
        tidal.tracks = {actionItemOf(ContentItemKind::track, u"t1"_s)};
        ItemActionsRig rig(tidalContentProvider(tidal));
        runAction(
            rig.handlers->download(rig.opening(actionItemOf(ContentItemKind::album, u"al"_s))));
        QVERIFY(rig.sourceActions.downloads.isEmpty());
        // The handler stops before reading: not even a page of tracks is asked for.
        QVERIFY(tidal.pages.isEmpty());
    }

    // A saved edit goes to the library of the item's kind; the media tabs refresh and the
    // detail page gets the new tags. Covers are dropped from the caches only with new artwork.
    void aSavedTagEditReachesTheLibraryAndThePage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("artwork");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QStringList>("evicted");
        QTest::newRow("music, no artwork")
            << int(ContentItemKind::track) << QByteArray() << u"music"_s << QStringList{};
        // Expected are the item's own picture, with the blanks around it trimmed, and the page's
        // pictures. The page repeats a.jpg and has an empty entry, and neither shows up: a.jpg and
        // b.jpg remain, once each.
        QTest::newRow("music, new artwork")
            << int(ContentItemKind::album) << QByteArray("png") << u"music"_s
            << QStringList{u"http://x/a.jpg"_s, u"http://x/b.jpg"_s};
        QTest::newRow("video") << int(ContentItemKind::video) << QByteArray() << u"video"_s
                               << QStringList{};
    }
    void aSavedTagEditReachesTheLibraryAndThePage()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, artwork);
        QFETCH(QString, library);
        QFETCH(QStringList, evicted);
        FakeContentSource music(u"MUSIC"_s);
        ItemActionsRig rig(musicContentProvider(music));
        // An empty byte array in the row means that the artwork was left alone, and it becomes an
        // unset value, not empty artwork.
        rig.metaInfo.edit = MetaInfoEdit{.album = u"A"_s,
            .artist = u"B"_s,
            .title = u"C"_s,
            .genre = u"D"_s,
            .composer = u"E"_s,
            .artworkBytes = artwork.isEmpty() ? std::nullopt : std::optional(artwork)};
        int refreshes = 0;
        // Declared after the counter it captures by reference, so it is destroyed before it.
        const EventSubscription listening = rig.events.subscribe<MediaTabRefreshRequestedEvent>(
            [&refreshes](const MediaTabRefreshRequestedEvent &) { ++refreshes; });
        // The kind travels through the table as an int and is cast back to the enum here. The
        // picture's address has blanks around it on purpose for the trimming described by the
        // second row.
        MoreSheetOpening opening = rig.opening(
            actionItemOf(ContentItemKind(kind), u"m1"_s, Json::object(), u" http://x/a.jpg "_s));
        opening.detailPictures = [] {
            return QStringList{u"http://x/a.jpg"_s, QString(), u"http://x/b.jpg"_s};
        };
        QStringList patched;
        // Notes the id and the new title, enough to see that the page got the edited values and
        // not the old ones.
        opening.patchDetailMeta = [&patched](ContentItem item, MetaInfoEdit edit) {
            patched.append(item.id + u' ' + edit.title);
        };
        runAction(rig.handlers->metaInfo(opening));
        // Gives queued events a chance to reach the subscriber before the counter is read.
        QCoreApplication::processEvents();
        // The fake notes the library and then the id, so a track or album reads "music m1" and a
        // video "video m1".
        QCOMPARE(rig.metaInfo.saves, QStringList{library + u" m1"_s});
        QCOMPARE(rig.metaInfo.evicted, evicted);
        // Exactly one refresh for one save, with or without new artwork.
        QCOMPARE(refreshes, 1);
        QCOMPARE(rig.toasts.message(), u"meta_info_save_success"_s);
        QCOMPARE(patched, QStringList{u"m1 C"_s});
    }

    void aRefusedOrAbandonedEditChangesNothing()
    {
        FakeContentSource music(u"MUSIC"_s);
        ItemActionsRig rig(musicContentProvider(music));
        QStringList patched;
        MoreSheetOpening opening = rig.opening(actionItemOf(ContentItemKind::track, u"m1"_s));
        opening.patchDetailMeta
            = [&patched](ContentItem item, MetaInfoEdit) { patched.append(item.id); };
        // The fake has no edit to give yet, as when the editor is closed without saving: nothing
        // is saved and no toast appears, since giving up is not a failure.
        runAction(rig.handlers->metaInfo(opening));
        QVERIFY(rig.metaInfo.saves.isEmpty());
        QVERIFY(rig.toasts.message().isEmpty());
        rig.metaInfo.edit = MetaInfoEdit{.album = u"A"_s,
            .artist = {},
            .title = {},
            .genre = {},
            .composer = {},
            .artworkBytes = QByteArray("png")};
        // The save is now tried and answered with no. The edit does carry artwork, yet the caches
        // and the page must stay as they are, because the library still has the old tags.
        rig.metaInfo.saveAnswer = false;
        runAction(rig.handlers->metaInfo(opening));
        QCOMPARE(rig.toasts.message(), u"meta_info_save_failed"_s);
        QVERIFY(rig.metaInfo.evicted.isEmpty());
        QVERIFY(patched.isEmpty());
    }

    void handlersGoneWhileTheirStepIsOutEndWithoutThem_data()
    {
        // Chooses which of the two waits the action is caught in when the handlers go.
        QTest::addColumn<bool>("saving");
        QTest::addRow("while the editor is open") << false;
        QTest::addRow("while the save is out") << true;
    }

    // The handlers go (the app's end) while an edit is open or its save is out: the action
    // ends as called off when the step ends, and says nothing.
    void handlersGoneWhileTheirStepIsOutEndWithoutThem()
    {
        QFETCH(bool, saving);
        FakeContentSource music(u"MUSIC"_s);
        ItemActionsRig rig(musicContentProvider(music));
        rig.metaInfo.edit = MetaInfoEdit{.album = u"A"_s,
            .artist = {},
            .title = {},
            .genre = {},
            .composer = {},
            .artworkBytes = QByteArray("png")};
        // A filled completer keeps that step of the fake pending until the test completes it; the
        // other step answers at once.
        if (saving)
            rig.metaInfo.heldSave.emplace();
        else
            rig.metaInfo.heldEdit.emplace();
        int refreshes = 0;
        const EventSubscription listening = rig.events.subscribe<MediaTabRefreshRequestedEvent>(
            [&refreshes](const MediaTabRefreshRequestedEvent &) { ++refreshes; });
        // Turns the way the task ends into a value, so the exception it is expected to end with
        // can be examined below and does not leave the wait.
        QCoro::Task<TaskFailure> pending = failureOf(
            rig.handlers->metaInfo(rig.opening(actionItemOf(ContentItemKind::track, u"m1"_s))));
        QCoreApplication::processEvents();
        // Shows that the action really is waiting in the held step; had it ended already,
        // destroying the handlers would prove nothing.
        QVERIFY(!pending.isReady());
        // From here on the suspended action has no handlers to return to, and must find that out
        // before it uses them.
        rig.handlers.reset();
        // The step is answered with success, so an action that went on regardless would show its
        // toast and ask for a refresh.
        if (saving)
            rig.metaInfo.heldSave->complete(true);
        else
            rig.metaInfo.heldEdit->complete(rig.metaInfo.edit);
        const TaskFailure failure = QCoro::waitFor(std::move(pending));
        // No error would mean that the action ran on to a normal end.
        QVERIFY(failure.error);
        // The type of a stored exception can be told only by throwing it again. OwnerGone is the
        // expected one and passes silently; anything else fails the test.
        try {
            std::rethrow_exception(failure.error);
        } catch (const OwnerGone &) {
        } catch (...) {
            QFAIL("the action ended otherwise than as called off");
        }
        // Lets anything still queued come out before the checks that nothing was said or
        // refreshed.
        QCoreApplication::processEvents();
        QVERIFY(rig.toasts.message().isEmpty());
        QCOMPARE(refreshes, 0);
        QVERIFY(rig.metaInfo.evicted.isEmpty());
    }

    void aQobuzLabelIdIsReadFromTheRecord_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("id");
        // The id is a number in the record and is given back as text.
        QTest::newRow("own label") << u"{\"label\": {\"id\": 12}}"_s << u"12"_s;
        // An empty id counts as no id, so the search goes on to the label of the album inside the
        // record.
        QTest::newRow("the album's label")
            << u"{\"label\": {\"id\": \"\"}, \"album\": {\"label\": {\"id\": \"x9\"}}}"_s
            << u"x9"_s;
        QTest::newRow("none") << u"{\"album\": {\"title\": \"A\"}}"_s << QString();
    }
    void aQobuzLabelIdIsReadFromTheRecord()
    {
        QFETCH(QString, raw);
        QFETCH(QString, id);
        // The result is optional; the comparison below treats an unset id like the empty text of
        // the last row.
        const std::optional<QString> found = ContentMoreHandlers::qobuzLabelId(
            actionItemOf(ContentItemKind::track, u"t"_s, parseJson(raw.toUtf8()).value_or(Json())));
        QCOMPARE(found.value_or(QString()), id);
    }

    // An album without a label in its record is completed first; still none: the list is empty.
    void anAlbumWithoutALabelIsCompletedFirst()
    {
        ListingQobuzSource qobuz(u"qobuz"_s);
        ItemActionsRig rig(qobuzContentProvider(qobuz));
        // The record has no label, so the album is completed, and the empty record that comes back
        // leads to the toast.
        runAction(
            rig.handlers->seeLabel(rig.opening(actionItemOf(ContentItemKind::album, u"al"_s))));
        QCOMPARE(qobuz.completed, QStringList{u"al"_s});
        QCOMPARE(rig.toasts.message(), u"list_empty"_s);
        // From now on completing the album brings a label, with a name for the title of the page.
        qobuz.completedRaw = Json{{"label", {{"id", 5}, {"name", "Label"}}}};
        runAction(
            rig.handlers->seeLabel(rig.opening(actionItemOf(ContentItemKind::album, u"al"_s))));
        rig.settle();
        // The second call completes the album again; the opening's item is a fresh one, still
        // without a label.
        QCOMPARE(qobuz.completed.size(), 2);
        QCOMPARE(rig.router->location(), u"/qobuz/all"_s);
        // The route's data travels in the page state's extra value, and its title is the name of
        // the label, not that of the album.
        QCOMPARE(rig.router->currentPage().state.extra.value<ContentAllRoute>().title, u"Label"_s);
    }

    // The channel opens only when the video service can show it.
    void aChannelIsCheckedBeforeItOpens()
    {
        FakeContentSource tube(u"ziruzIruz"_s);
        ItemActionsRig rig(tidalContentProvider(tube));
        MoreSheetOpening opening = rig.opening(actionItemOf(ContentItemKind::video, u"v"_s));
        // Without a channel id the action ends before the video service is asked.
        runAction(rig.handlers->subscribeInfo(opening));
        QVERIFY(rig.pages.channels.isEmpty());
        opening.channelId = u"UC1"_s;
        // The channel is asked about but cannot be shown, so the location has to stay the one
        // noted before the call.
        rig.pages.channelShown = false;
        const QString before = rig.router->location();
        runAction(rig.handlers->subscribeInfo(opening));
        // Waiting here gives a wrongly pushed page time to land, or the unchanged location would
        // prove little.
        rig.settle();
        QCOMPARE(rig.pages.channels, QStringList{u"UC1"_s});
        QCOMPARE(rig.router->location(), before);
        rig.pages.channelShown = true;
        runAction(rig.handlers->subscribeInfo(opening));
        rig.settle();
        QCOMPARE(rig.router->location(), u"/orvia_tube/channel"_s);
    }

    // A post names its folded source and whether tracks stand behind it.
    void aPostNamesItsFoldedSource()
    {
        FakeContentSource bugs(u"bugs"_s);
        ItemActionsRig rig(bugsContentProvider(bugs));
        runAction(rig.handlers->postToFeed(rig.opening(
            actionItemOf(ContentItemKind::video, u"mv"_s, Json{{"source", "BUGS_MV"}}))));
        // The fake notes the id, the source and a flag. BUGS_MV was folded to BUGS, and 1 says
        // that tracks stand behind the video.
        QCOMPARE(rig.pages.composed, QStringList{u"mv BUGS 1"_s});
    }

    // A share link is asked for with the open page's picture and the item's share thumbnail.
    void aSharedItemCarriesItsPicture_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("image");
        QTest::newRow("the record's thumbnail")
            << u"{\"image\": {\"large\": \"https://img/l.jpg\"}}"_s << QString()
            << u"https://img/l.jpg"_s;
        QTest::newRow("the page's picture")
            << u"{}"_s << u" https://img/h.jpg"_s << u"https://img/h.jpg"_s;
        // A file address is passed over, which leaves the item its own picture.
        QTest::newRow("a page picture that is no web address")
            << u"{}"_s << u"file:///h.jpg"_s << u"own.jpg"_s;
    }
    void aSharedItemCarriesItsPicture()
    {
        QFETCH(QString, raw);
        QFETCH(QString, header);
        QFETCH(QString, image);
        // The item has own.jpg in all three rows, so each expected picture is a choice between
        // candidates.
        const ContentItem item = actionItemOf(ContentItemKind::album, u"al"_s,
            parseJson(raw.toUtf8()).value_or(Json::object()), u"own.jpg"_s);
        // Stays unset when the row has no header, which is the case of a share without an open
        // page.
        std::optional<ContentItem> page;
        if (!header.isEmpty())
            page = actionItemOf(ContentItemKind::album, u"al"_s, Json::object(), header);
        QCOMPARE(ContentMoreSheet::shareSubject(item, page).imageUrl.value_or(QString()), image);
    }
};

ORVIA_TEST(MoreSheetItemHandlersTest)

} // namespace orvia::test

#include "more_sheet_item_handlers_test.moc"
