/*
 * Drives a ContentMoreSheet over fake sources, readings, clipboard and clock, and checks the rows
 * it lists, where a chosen row's action ends up, and the static helpers for placing, sizing and
 * naming. The tests that open or run a sheet build their own SheetRig, so recorded calls start
 * empty for each data row. They start a coroutine, keep its task, move the fake clock by hand,
 * then require the task to be ready and compare what the fakes wrote down. The remaining tests
 * call static functions and need no rig. Qt Test feeds each slot from the slot of the same name
 * ending in _data, matching columns by their quoted names.
 */
#include "core/json.h"
#include "fake_clock.h"
#include "fake_more_sheet_support.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Lets QTest::addColumn and QFETCH carry the enum. The macro specializes a template, so it has to
// stand at global scope, before the namespaces open.
Q_DECLARE_METATYPE(orvia::MoreAction)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Builds an item whose title follows from its id ("t1" gives "Title t1") and whose subtitle is the
// same "Sub" for every item, which the subtitle test relies on.
ContentItem sheetItemOf(ContentItemKind kind, const QString &id, const char *raw)
{
    ContentItem item;
    item.kind = kind;
    item.id = id;
    item.title = u"Title "_s + id;
    item.subtitle = u"Sub"_s;
    // Raw JSON is written with single quotes to spare the escaping, and each one becomes a double
    // quote, so a value cannot contain an apostrophe. Text that fails to parse silently gives an
    // empty object: a typo shows up as an item without a source, not as a parse error.
    item.raw = parseJson(QByteArray(raw).replace('\'', '"')).value_or(Json::object());
    return item;
}

// A coroutine, so that it fits a handler's return type, but it awaits nothing and finishes in one
// go. The text comes by value so the coroutine frame owns it; the list is only pointed to and must
// outlive the call.
QCoro::Task<> note(QStringList *notes, QString note)
{
    notes->append(std::move(note));
    co_return;
}

// The sheet over fake sources: the library, Tidal and the cloud home, each writing down what
// it is asked; the handlers of other actions write down that they ran.
struct SheetRig
{
    // The sheet is given the addresses of the rig's members and the handlers capture this, so a
    // rig has to stay where it was built.
    SheetRig() : router(createAppRouter(u"/home"_s, {}, clock))
    {
        sources.music = &music;
        sources.tidal = &tidal;
        sources.orviaHome = &home;
        // The account id "m1" is the same as the ownerId of the cloud playlist in the listing
        // test, which expects edit and delete rows for it.
        readings.signedIn
            = MoreSheetAccounts{.isSignedIn = true, .orviaId = u"m1"_s, .deviceApiVersion = 3};
        ContentMoreSheet::Inputs inputs{.popup = popup,
            .clock = clock,
            .sources = sources,
            .actionServices = &services,
            .toasts = &toasts,
            .readings = &readings,
            .clipboard = &clipboard};
        // Each action of the list gets a recording handler, including those the sheet is expected
        // to treat by itself. A queue action sent to a handler by mistake therefore leaves a line
        // in handled instead of vanishing.
        for (const MoreAction action : allMoreActions()) {
            inputs.handlers.insert(action, [this, action](MoreSheetOpening opening) {
                return note(&handled, moreActionName(action) + u' ' + opening.item.id);
            });
        }
        sheet = std::make_unique<ContentMoreSheet>(std::move(inputs));
    }

    // Row labels in popup order. Tests also use a label's position in this list as the index they
    // pass to the popup's pick, so the order must not be changed here.
    [[nodiscard]] QStringList labels() const
    {
        QStringList shown;
        for (const MoreSheetEntry &entry : popup.entryList())
            shown.append(entry.label);
        return shown;
    }

    [[nodiscard]] NavigationContext context() const { return router->contextOf(-1); }

    // Declared first because the router and the toasts are built from it, and members are
    // initialized in declaration order.
    FakeClock clock;
    std::unique_ptr<PlayerAwareGoRouter> router;
    ToastBloc toasts{clock};
    ContentMorePopup popup;
    FakeQueueingContentSource music{u"MUSIC"_s};
    FakeContentSource tidal{u"tidal"_s};
    FakeQueueingContentSource home{u"orvia_home"_s};
    ContentSources sources;
    PlayCommands services;
    QStringList handled;
    FakeMoreSheetReadings readings;
    FakeTextClipboard clipboard;
    // Declared last, so it is destroyed first, while the fakes it points to still exist.
    std::unique_ptr<ContentMoreSheet> sheet;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The item action sheet: which state holder acts, what the popup lists, and where each row's
// action goes.
class MoreSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each action of an opening goes where it belongs: the queue and from-here actions to the
    // state holder that plays, "go to" to its callback, the rest to their handlers.
    void eachActionReachesItsHandler_data()
    {
        // In each row exactly one of the three expected columns is filled, so an action that
        // reaches the wrong place, or two places, fails.
        QTest::addColumn<MoreAction>("action");
        QTest::addColumn<QString>("music");
        QTest::addColumn<QString>("handled");
        QTest::addColumn<QString>("went");
        // A null QString compares equal to an empty one, so this matches both an untouched string
        // and the join of an empty list.
        const auto none = QString();
        QTest::newRow("queueLast") << MoreAction::queueLast << u"play t1 lastAdd"_s << none << none;
        QTest::newRow("queueClean")
            << MoreAction::queueClean << u"play t1 replace"_s << none << none;
        QTest::newRow("queueDirect")
            << MoreAction::queueDirect << u"play t1 directAdd"_s << none << none;
        QTest::newRow("queueNext") << MoreAction::queueNext << u"play t1 nextAdd"_s << none << none;
        // The numbers come from the opening in the test body: 3 siblings (t0, t1, t2) and index 1,
        // the position of t1.
        QTest::newRow("playFromHere")
            << MoreAction::playFromHere << u"playFrom 3 1 play"_s << none << none;
        QTest::newRow("cleanFromHere")
            << MoreAction::cleanFromHere << u"playFrom 3 1 clean"_s << none << none;
        QTest::newRow("endFromHere")
            << MoreAction::endFromHere << u"playFrom 3 1 end"_s << none << none;
        QTest::newRow("goAlbum") << MoreAction::goAlbum << none << none << u"album"_s;
        QTest::newRow("goArtist") << MoreAction::goArtist << none << none << u"artist"_s;
        for (const MoreAction action : {MoreAction::subscribeInfo, MoreAction::feed,
                 MoreAction::addPlaylist, MoreAction::goTrackRadio, MoreAction::goRadio,
                 MoreAction::goArtistRadio, MoreAction::trackDetails, MoreAction::seeLabel,
                 MoreAction::lyrics, MoreAction::bugsMvs, MoreAction::fileInfo,
                 MoreAction::metaInfo, MoreAction::editPlaylist, MoreAction::deletePlaylist,
                 MoreAction::deleteTrack, MoreAction::removeFavorite, MoreAction::download}) {
            // The row is named after its action, so a failure tells which one went astray. The
            // temporary byte array lives until the end of the statement, and newRow copies the
            // name.
            QTest::newRow(moreActionName(action).toLatin1().constData())
                << action << none << moreActionName(action) + u" t1"_s << none;
        }
    }
    void eachActionReachesItsHandler()
    {
        QFETCH(MoreAction, action);
        QFETCH(QString, music);
        QFETCH(QString, handled);
        QFETCH(QString, went);
        SheetRig rig;
        const ContentProvider holder = musicContentProvider(rig.music);
        const ContentItem track
            = sheetItemOf(ContentItemKind::track, u"t1"_s, "{'source':'MUSIC'}");
        // Written by the two callbacks through a reference, so it has to outlive the task started
        // below.
        QString gone;
        MoreSheetOpening opening{.context = rig.context(),
            .item = track,
            .actions = holder,
            .play = holder,
            .index = 1,
            .siblings = QList<ContentItem>{sheetItemOf(ContentItemKind::track, u"t0"_s, "{}"),
                track, sheetItemOf(ContentItemKind::track, u"t2"_s, "{}")},
            .onGoAlbum = [&] { gone = u"album"_s; },
            .onGoArtist = [&] { gone = u"artist"_s; }};
        QCoro::Task<> running = rig.sheet->handle(action, opening);
        // Lets work queued on the fake clock run; the check after it makes sure the action is
        // finished before its records are compared.
        rig.clock.settle();
        QVERIFY(running.isReady());
        QCOMPARE(rig.music.calls.join(u'|'), music);
        QCOMPARE(rig.handled.join(u'|'), handled);
        QCOMPARE(gone, went);
    }

    // What the popup lists for a few items, in order, and its header.
    void theSheetListsTheItemsActions_data()
    {
        QTest::addColumn<ContentItem>("item");
        // Chooses the entry point: true opens the sheet for the playing item, false the ordinary
        // one.
        QTest::addColumn<bool>("nowPlaying");
        QTest::addColumn<QStringList>("labels");
        // Of the four rows this is the only one that expects file_info, and the only one without
        // more_share.
        QTest::newRow("library track")
            << sheetItemOf(ContentItemKind::track, u"t1"_s, "{'source':'MUSIC','#idx':'7'}")
            << false
            << QStringList{u"more_queue_last"_s, u"more_queue_clean"_s, u"more_queue_direct"_s,
                   u"more_queue_next"_s, u"more_add_playlist"_s, u"file_info"_s};
        QTest::newRow("Tidal album")
            << sheetItemOf(ContentItemKind::album, u"a1"_s, "{'source':'TIDAL'}") << false
            << QStringList{u"more_queue_last"_s, u"more_queue_clean"_s, u"more_queue_direct"_s,
                   u"more_queue_next"_s, u"more_add_playlist"_s, u"more_feed"_s, u"more_share"_s};
        // The ownerId equals the signed-in account's "m1". Edit and delete take the place of the
        // add-to-playlist row that the other items show.
        QTest::newRow("cloud playlist")
            << sheetItemOf(ContentItemKind::playlist, u"p1"_s,
                   "{'source':'ORVIA','isOrvia':true,'ownerId':'m1','ownerName':'Mina'}")
            << false
            << QStringList{u"more_queue_last"_s, u"more_queue_clean"_s, u"more_queue_direct"_s,
                   u"more_queue_next"_s, u"playlist_edit"_s, u"playlist_delete"_s, u"more_share"_s};
        // Opened as the playing item, so none of the four queue rows is expected.
        QTest::newRow("playing radio")
            << sheetItemOf(ContentItemKind::track, u"r1"_s, "{'source':'RADIO'}") << true
            << QStringList{u"more_add_playlist"_s, u"more_feed"_s, u"more_share"_s};
    }
    void theSheetListsTheItemsActions()
    {
        QFETCH(ContentItem, item);
        QFETCH(bool, nowPlaying);
        QFETCH(QStringList, labels);
        SheetRig rig;
        // Describes the same item as the one playing, with matching track id. It is built for
        // every row but passed on only when nowPlaying is true.
        PlaybackState radio;
        radio.playType = u"RADIO"_s;
        radio.trackId = item.id;
        QCoro::Task<> showing = nowPlaying
            ? rig.sheet->showNowPlayingMoreSheet(
                rig.context(), item, u"RADIO"_s, {.playback = radio})
            : rig.sheet->showContentMoreSheet(rig.context(), item, {});
        // Checked before the clock moves: the popup has to be open by the time the call returns,
        // while the task goes on waiting for a choice.
        QVERIFY(rig.popup.isOpen());
        QCOMPARE(rig.labels().join(u','), labels.join(u','));
        QCOMPARE(rig.popup.title(), item.title);
        // Closing without a pick must let the task end and run no handler, which the last two
        // checks confirm.
        rig.popup.dismiss();
        rig.clock.settle();
        QVERIFY(showing.isReady());
        QVERIFY(rig.handled.isEmpty());
    }

    // A Tidal track listed by the cloud home's screen is shared by Tidal through a holder of
    // its own, but queued through the screen's; the popup's row runs the action.
    void anotherSourcesItemActsThroughATemporaryHolder()
    {
        SheetRig rig;
        // Set up front for the second half, where the share action asks this source for its link.
        rig.tidal.link = u"https://link.example/t9"_s;
        const ContentProvider screen = orviaHomeContentProvider(rig.home);
        const ContentItem track
            = sheetItemOf(ContentItemKind::track, u"t9"_s, "{'source':'TIDAL'}");
        QCoro::Task<> showing
            = rig.sheet->showContentMoreSheet(rig.context(), track, {.screenProvider = screen});
        const QStringList shown = rig.labels();
        QVERIFY(shown.contains(u"more_share"_s));
        // The popup is picked by position, so the label is looked up in the rows as shown, not at
        // a fixed index.
        rig.popup.pick(int(shown.indexOf(u"more_queue_next"_s)));
        rig.clock.settle();
        QVERIFY(showing.isReady());
        // The whole call list is compared: the cloud home got the queue request and nothing else,
        // and the Tidal source was not asked anything, not even by opening the sheet.
        QCOMPARE(rig.home.calls, QStringList{u"play t9 nextAdd"_s});
        QVERIFY(rig.tidal.calls.isEmpty());

        // A second opening on the same rig. Tidal's list is still empty here, so the single "share
        // t9" below can only come from this round.
        QCoro::Task<> again
            = rig.sheet->showContentMoreSheet(rig.context(), track, {.screenProvider = screen});
        rig.popup.pick(int(rig.labels().indexOf(u"more_share"_s)));
        rig.clock.settle();
        QCOMPARE(rig.tidal.calls, QStringList{u"share t9"_s});
        // The link was requested during settle, but the copy waits 350 ms; 400 goes past that
        // pause.
        rig.clock.advance(400);
        QVERIFY(again.isReady());
        QCOMPARE(rig.clipboard.copied, QStringList{u"https://link.example/t9"_s});
    }

    // No provider for the item's source and no holder of the screen's: no sheet.
    void anItemNobodyCanActOnOpensNoSheet()
    {
        // The rig sets only the music, Tidal and cloud home sources, and the empty options pass no
        // screen provider, so nothing can act for this item. The task must be ready at once,
        // without the clock moving.
        SheetRig rig;
        QCoro::Task<> showing = rig.sheet->showContentMoreSheet(
            rig.context(), sheetItemOf(ContentItemKind::track, u"x"_s, "{'source':'SPOTIFY'}"), {});
        QVERIFY(showing.isReady());
        QVERIFY(!rig.popup.isOpen());
    }

    // The link goes on the clipboard 350 ms later, only the link the source answered; no link
    // or a refusing clipboard say "no_link_info".
    void aShareLinkIsCopiedAfterAPause_data()
    {
        // An optional, so that "no answer" and "an answer with empty text" stay separate cases;
        // both must end in the same toast with nothing copied.
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<bool>("clipboardWorks");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<QString>("toast");
        QTest::newRow("link") << std::optional(u"https://l.example/1"_s) << true
                              << QStringList{u"https://l.example/1"_s}
                              << u"copy_to_clipboard_success"_s;
        QTest::newRow("no link") << std::optional<QString>() << true << QStringList{}
                                 << u"no_link_info"_s;
        // Holds a value, an empty string, unlike the row above, which holds none.
        QTest::newRow("empty link")
            << std::optional(QString()) << true << QStringList{} << u"no_link_info"_s;
        // The fake clipboard notes the text even when it refuses, so the link is expected in
        // copied although the toast reports failure.
        QTest::newRow("clipboard fails")
            << std::optional(u"https://l.example/1"_s) << false
            << QStringList{u"https://l.example/1"_s} << u"no_link_info"_s;
    }
    void aShareLinkIsCopiedAfterAPause()
    {
        QFETCH(std::optional<QString>, link);
        QFETCH(bool, clipboardWorks);
        QFETCH(QStringList, copied);
        QFETCH(QString, toast);
        SheetRig rig;
        rig.tidal.link = link;
        rig.clipboard.works = clipboardWorks;
        const ContentProvider holder = tidalContentProvider(rig.tidal);
        QCoro::Task<> sharing = rig.sheet->handle(MoreAction::share,
            {.context = rig.context(),
                .item = sheetItemOf(ContentItemKind::album, u"a1"_s, "{'source':'TIDAL'}"),
                .actions = holder,
                .play = holder});
        // Stops 1 ms short of the pause, so that a copy made too early is caught; the further 1 ms
        // below reaches exactly 350. The task must be finished by then in the rows without a link
        // too.
        rig.clock.advance(349);
        if (link && !link->isEmpty())
            QVERIFY(rig.clipboard.copied.isEmpty());
        rig.clock.advance(1);
        QVERIFY(sharing.isReady());
        QCOMPARE(rig.clipboard.copied, copied);
        QCOMPARE(rig.toasts.message(), toast);
    }

    // The menu opens to the right of a point in the window's left half, to its left in the
    // right half, its top at the point, always inside the window and above the mini player.
    void theMenuHangsFromItsPoint_data()
    {
        // All rows use the window of 1000 by 800 and the menu height of 300 given in the test
        // body. To the right of the middle the menu moves left by 400: 900 gives 500 and 600 gives
        // 200.
        QTest::addColumn<bool>("anchored");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<double>("bottomInset");
        QTest::addColumn<QPointF>("place");
        QTest::newRow("left half") << true << QPointF(100, 50) << 0.0 << QPointF(100, 50);
        QTest::newRow("right half") << true << QPointF(900, 50) << 0.0 << QPointF(500, 50);
        // 700 + 300 would pass the bottom edge at 800, so the top moves up to 800 - 300 = 500.
        QTest::newRow("near the bottom") << true << QPointF(100, 700) << 0.0 << QPointF(100, 500);
        // The inset lowers the usable height to 705, so the lowest top is 705 - 300 = 405. The
        // next row, with its point inside the inset, ends at the same place.
        QTest::newRow("near the bottom, above the mini player")
            << true << QPointF(100, 700) << 95.0 << QPointF(100, 405);
        QTest::newRow("from the mini player itself")
            << true << QPointF(100, 780) << 95.0 << QPointF(100, 405);
        // The menu would end at 50 + 300 = 350, well above 705, so the inset changes nothing.
        QTest::newRow("high up, the mini player does not matter")
            << true << QPointF(100, 50) << 95.0 << QPointF(100, 50);
        // 800 - 700 - 300 = -200 would put the top above the window. The top edge wins, and the
        // result is 0.
        QTest::newRow("a window too short for both")
            << true << QPointF(100, 200) << 700.0 << QPointF(100, 0);
        QTest::newRow("near the left edge of the right half")
            << true << QPointF(600, 0) << 0.0 << QPointF(200, 0);
        QTest::newRow("no anchor: the centre") << false << QPointF() << 0.0 << QPointF(100, 400);
    }
    void theMenuHangsFromItsPoint()
    {
        QFETCH(bool, anchored);
        QFETCH(QPointF, anchor);
        QFETCH(double, bottomInset);
        QFETCH(QPointF, place);
        QCOMPARE(
            ContentMorePopup::menuPosition(anchored, anchor, 1000, 800, 300, bottomInset), place);
    }

    void theTitleWrapsNarrowerBesideAHeart()
    {
        // The heart costs the title 32 of its width, 378 against 346.
        QCOMPARE(ContentMorePopup::titleWidth(false), 378.0);
        QCOMPARE(ContentMorePopup::titleWidth(true), 346.0);
        QCOMPARE(ContentMorePopup::maxHeight(1000), 600.0);
    }

    // The header's subtitle: a video's channel, a playlist's owner, else the subtitle.
    void theSubtitleNamesTheRightOne_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("track") << sheetItemOf(ContentItemKind::track, u"1"_s, "{'source':'TIDAL'}")
                               << u"Sub"_s;
        // The blanks around the channel name must be trimmed.
        QTest::newRow("video of the video service") << sheetItemOf(
            ContentItemKind::video, u"1"_s, "{'source':'ZIRUZIRUZ','channelName':' Chan '}")
                                                    << u"Chan"_s;
        // Each item from sheetItemOf has the subtitle "Sub", so this owner merely repeats it, and
        // an empty subtitle is expected.
        QTest::newRow("video with its owner as subtitle")
            << sheetItemOf(ContentItemKind::video, u"1"_s, "{'source':'YOUTUBE','ownerName':'Sub'}")
            << QString();
        QTest::newRow("playlist with an owner")
            << sheetItemOf(ContentItemKind::playlist, u"1"_s, "{'ownerName':'Mina'}") << u"Mina"_s;
        // No ownerName in the JSON, so the item's own subtitle is the fallback.
        QTest::newRow("playlist without")
            << sheetItemOf(ContentItemKind::playlist, u"1"_s, "{}") << u"Sub"_s;
    }
    void theSubtitleNamesTheRightOne()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, subtitle);
        QCOMPARE(ContentMoreSheet::moreSheetSubtitle(item), subtitle);
    }

    // Covers a name mapped to another provider's (youtube), video suffixes dropped (TIDAL_VIDEO,
    // bugs_mv) and plain upper-casing (qobuz). Lower-case input is accepted in each of these forms
    // except the Tidal one, which is given in capitals.
    void playTypesReadAsTheirProviders()
    {
        QCOMPARE(ContentMoreSheet::normalizedPlayType(u"youtube"_s), u"ZIRUZIRUZ"_s);
        QCOMPARE(ContentMoreSheet::normalizedPlayType(u"TIDAL_VIDEO"_s), u"TIDAL"_s);
        QCOMPARE(ContentMoreSheet::normalizedPlayType(u"bugs_mv"_s), u"BUGS"_s);
        QCOMPARE(ContentMoreSheet::normalizedPlayType(u"qobuz"_s), u"QOBUZ"_s);
    }
};

// Registers the class with the test runner. The .moc include has to follow the class, because
// Q_OBJECT is used in a .cpp file and the generated code needs the full definition.
ORVIA_TEST(MoreSheetTest)

} // namespace orvia::test

#include "more_sheet_test.moc"
