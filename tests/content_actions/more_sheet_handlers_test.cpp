/*
 * Runs the more sheet's handlers against in-memory sources and a fake Tidal: how the tracks behind
 * an item are gathered, how source tags and radio items are derived, and how a deletion from a
 * Tidal playlist ends. The static helpers are called straight on items built here, with a paged
 * source noting the offsets it was asked for. A deletion is a coroutine that stops at a dialog;
 * the test confirms that dialog and waits for the task, and then reads the toast and the requests
 * the fake received.
 */
#include "fake_clock.h"
#include "fake_more_sheet_support.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "tidal/tidal_source_rig.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The title follows from the id and the record defaults to an empty object, so a test tells items
// apart by id and a look-up of "source" finds nothing unless the test put it there.
ContentItem handlerItemOf(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = u"Title "_s + id,
        .subtitle = {},
        .imageUrl = {},
        .raw = std::move(raw)};
}

// A source whose detail lists hold `count` tracks, paged as asked, with or without their
// total; it writes down the offset of each page it was asked for.
class PagedSource : public FakeContentSource
{
public:
    PagedSource(int count, bool tellsTotal) : m_count(count), m_tellsTotal(tellsTotal) { }

    // A missing limit counts as 100. With 230 tracks and offset 200 the end is min(230, 300) =
    // 230, so 30 items come back; an offset at or past the count gives an empty page.
    QCoro::Task<ContentPage> detailItemsPage(
        ContentItem, std::optional<int> limit, int offset) override
    {
        offsets.append(offset);
        ContentPage page;
        const int end = std::min(m_count, offset + limit.value_or(100));
        for (int i = offset; i < end; ++i)
            page.items.append(handlerItemOf(ContentItemKind::track, u"t"_s + QString::number(i)));
        // Every page after the first then holds just t0, which the first page already gave,
        // whatever the count says.
        if (repeatFirstPage && offset > 0)
            page.items = {handlerItemOf(ContentItemKind::track, u"t0"_s)};
        // Left unset otherwise, so the reader has just the length of the page to tell the end by.
        if (m_tellsTotal)
            page.total = m_count;
        co_return page;
    }

    QCoro::Task<QList<ContentModule>> artistModules(ContentItem) override
    {
        ++moduleReads;
        co_return modules;
    }

    QList<int> offsets;
    QList<ContentModule> modules;
    int moduleReads = 0;
    bool repeatFirstPage = false;

private:
    int m_count;
    bool m_tellsTotal;
};

// The handlers over the Tidal source on the fake Tidal, signed in, with the member's playlist
// "pl-1" of `tracks` tracks (ids 1000 on).
struct TidalDeleteRig
{
    explicit TidalDeleteRig(int tracks)
    {
        s.r.tidal.addPlaylist(u"pl-1"_s, u"Mine"_s, tracks);
        // The handlers are given `sessions` for the sign-in, so the user of the Tidal rig has to
        // be put there as well.
        sessions.tidalSignIn = s.user;
    }

    // Confirms the open question and waits for the deletion to end.
    bool confirmed(QCoro::Task<> &deleting)
    {
        // With no question open this returns false, so the caller's QVERIFY fails instead of a
        // null dialog being used.
        if (!dialogs.topDialog())
            return false;
        dialogs.topDialog()->confirm();
        return waitForFake([&] { return deleting.isReady(); });
    }

    // Members are built in this order and destroyed in reverse: the clock comes before the router
    // and the toasts that take it, and `handlers` comes last, so it goes before everything it
    // points to.
    tidal_test_support::SourceRig s;
    FakeClock clock;
    std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
    ToastBloc toasts{clock};
    DialogService dialogs;
    FakeServiceSessions sessions;
    ContentMoreHandlers handlers{{.sources = ContentSources{.tidal = &s.source},
        .dialogs = &dialogs,
        .toasts = &toasts,
        .trackRemoval = ServicePlaylistTrackRemoval({.tidal = &s.r.content()}),
        .sessions = &sessions}};
};

// Blocks until the coroutine has ended, so the tests can compare a plain list.
QList<ContentItem> resolved(ContentRepository &source, const ContentItem &item)
{
    return QCoro::waitFor(ContentMoreHandlers::resolvePlaylistTracks(source, item));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The handlers of the sheet's playlist, radio and delete actions.
class MoreSheetHandlersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tracks behind an item are paged 100 at a time, as far as the total or a short page.
    void theTracksBehindAnItemArePaged_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tellsTotal");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("tracks");
        // With a total of 230 the third page, of 30 tracks, completes the list and no fourth is
        // asked for.
        QTest::newRow("230 with their total") << 230 << true << QList<int>{0, 100, 200} << 230;
        // The second page holds 40 tracks, fewer than the 100 asked for, and that alone ends the
        // paging.
        QTest::newRow("140 without a total") << 140 << false << QList<int>{0, 100} << 140;
        // A full page says nothing about the end; here the total of 100 does, so offset 100 is not
        // asked for.
        QTest::newRow("exactly 100 with their total") << 100 << true << QList<int>{0} << 100;
    }
    void theTracksBehindAnItemArePaged()
    {
        QFETCH(int, count);
        QFETCH(bool, tellsTotal);
        QFETCH(QList<int>, offsets);
        QFETCH(int, tracks);
        PagedSource source(count, tellsTotal);
        const QList<ContentItem> got
            = resolved(source, handlerItemOf(ContentItemKind::album, u"a"_s));
        QCOMPARE(source.offsets, offsets);
        QCOMPARE(int(got.size()), tracks);
    }

    void aPageOfKnownTracksEndsThePaging()
    {
        PagedSource source(300, false);
        source.repeatFirstPage = true;
        const QList<ContentItem> got
            = resolved(source, handlerItemOf(ContentItemKind::playlist, u"p"_s));
        // The page at 100 is read, brings nothing new, and no page at 200 follows. The size below
        // stays 100 and not 101, since the t0 met again is not added a second time.
        QCOMPARE(source.offsets, (QList<int>{0, 100}));
        QCOMPARE(got.size(), 100);
    }

    void aTrackIsItsOwnList()
    {
        PagedSource source(10, true);
        const ContentItem track = handlerItemOf(ContentItemKind::track, u"t"_s);
        QCOMPARE(resolved(source, track), QList<ContentItem>{track});
        // A lone track comes back as it was given, without a single page being read.
        QVERIFY(source.offsets.isEmpty());
    }

    // Artists of Tidal, Bugs and Apple Music give at most 5 tracks; the others all.
    void anArtistsTracksAreCutForSomeServices_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("tracks");
        QTest::newRow("Tidal") << u"TIDAL"_s << 5;
        // The service is read from the record's "source", and a variant such as bugs_mv in lower
        // case still counts as Bugs.
        QTest::newRow("Bugs music video") << u"bugs_mv"_s << 5;
        QTest::newRow("Apple Music") << u"APPLE_MUSIC"_s << 5;
        QTest::newRow("Qobuz") << u"QOBUZ"_s << 40;
    }
    void anArtistsTracksAreCutForSomeServices()
    {
        QFETCH(QString, source);
        QFETCH(int, tracks);
        // Forty tracks fit in one page of 100, so a result of 5 comes from the cut for the service
        // and not from the paging.
        PagedSource paged(40, true);
        const ContentItem artist
            = handlerItemOf(ContentItemKind::artist, u"ar"_s, Json{{"source", toStd(source)}});
        QCOMPARE(int(resolved(paged, artist).size()), tracks);
    }

    // An artist without detail tracks takes its first section that holds tracks.
    void anArtistFallsBackToItsSections()
    {
        // No detail tracks at all, which sends the look-up on to the artist's sections.
        PagedSource source(0, false);
        ContentModule empty;
        ContentModule albums;
        albums.items = {handlerItemOf(ContentItemKind::album, u"al"_s)};
        ContentModule top;
        top.items = {handlerItemOf(ContentItemKind::track, u"x1"_s),
            handlerItemOf(ContentItemKind::video, u"x2"_s)};
        // The order matters: the empty section and the one holding an album are passed over, and
        // the third gives its items. Both of them come back, so a video counts as a track here.
        source.modules = {empty, albums, top};
        const ContentItem artist
            = handlerItemOf(ContentItemKind::artist, u"ar"_s, Json{{"source", "QOBUZ"}});
        const QList<ContentItem> got = resolved(source, artist);
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.first().id, u"x1"_s);
        // With no sections either, the result is the artist itself and not an empty list.
        source.modules = {};
        QCOMPARE(resolved(source, artist), QList<ContentItem>{artist});
    }

    void theSourceTagsAreFolded_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("tag");
        QTest::newRow("video service") << u"ZIRUZIRUZ"_s << u"YOUTUBE"_s;
        QTest::newRow("Tidal video") << u"tidal_video"_s << u"TIDAL"_s;
        QTest::newRow("Bugs video") << u"BUGS_VIDEO"_s << u"BUGS"_s;
        QTest::newRow("Bugs music video") << u"BUGS_MV"_s << u"BUGS"_s;
        // The record names no source, so the provider tag "music" passed by the test is used, in
        // upper case.
        QTest::newRow("none: the provider's") << QString() << u"MUSIC"_s;
    }
    void theSourceTagsAreFolded()
    {
        QFETCH(QString, source);
        QFETCH(QString, tag);
        // The key is left out, not set to empty text, when the row names no source; that is what
        // leads to the provider's tag.
        Json raw = Json::object();
        if (!source.isEmpty())
            raw["source"] = toStd(source);
        QCOMPARE(ContentMoreHandlers::playlistSourceTag(
                     handlerItemOf(ContentItemKind::video, u"v"_s, raw), u"music"_s, true),
            tag);
    }

    void aRadioItemSaysItsKindAndSource()
    {
        const ContentItem composer
            = handlerItemOf(ContentItemKind::composer, u"c"_s, Json{{"source", "QOBUZ"}, {"x", 1}});
        // A composer shares the radio kind of an artist, an album keeps its own, and a playlist
        // ends up as "track".
        QCOMPARE(ContentMoreHandlers::radioKindFor(composer), u"artist"_s);
        QCOMPARE(ContentMoreHandlers::radioKindFor(handlerItemOf(ContentItemKind::album, u"a"_s)),
            u"album"_s);
        QCOMPARE(
            ContentMoreHandlers::radioKindFor(handlerItemOf(ContentItemKind::playlist, u"p"_s)),
            u"track"_s);
        const ContentItem radio = ContentMoreHandlers::radioItem(composer, u"artist"_s, u"TIDAL"_s);
        // The whole record is compared: the source is replaced (QOBUZ becomes TIDAL), the
        // unrelated key x is kept, and "_radio" is the one key added.
        QVERIFY(radio.raw == (Json{{"source", "TIDAL"}, {"x", 1}, {"_radio", "artist"}}));
        QCOMPARE(radio.id, composer.id);
    }

    // A member's Tidal playlist shown in another order: the track is removed at the place the
    // Tidal playlist holds it, not at the row it was shown at.
    void aTrackOfAResortedTidalPlaylistIsRemovedWhereTidalHoldsIt()
    {
        TidalDeleteRig t(5);
        QVERIFY(t.s.r.started);
        const ContentItem playlist = handlerItemOf(
            ContentItemKind::playlist, u"pl-1"_s, Json{{"source", "TIDAL"}, {"uuid", "pl-1"}});
        QList<ContentItem> shown;
        // Tidal holds 1000 to 1004 in rising order and the screen shows them falling, so row 1 is
        // track 1003, which Tidal holds at index 3.
        for (int i = 4; i >= 0; --i)
            shown.append(handlerItemOf(ContentItemKind::track, QString::number(1000 + i)));
        QCoro::Task<> deleting = t.handlers.deleteTrack({.context = t.router->contextOf(-1),
            .item = shown.at(1),
            .index = 1,
            .siblings = shown,
            .parentPlaylist = {.playlist = playlist}});
        QVERIFY(t.confirmed(deleting));
        // The last part of the path is the index in the Tidal playlist. Going by the shown row
        // would have sent items/1 and taken out track 1001 instead.
        const QList<TestHttpRequest> sent = t.s.r.tidal.requestsTo(u"/v1/playlists/pl-1/items/3"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("DELETE"));
        QCOMPARE(t.toasts.message(), u"success_delete_track"_s);
    }

    // Nothing sent is no deletion: a playlist of a service this app cannot delete from, or a
    // track the Tidal playlist does not hold, fails.
    void aDeletionThatSendsNothingFails_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("trackId");
        // The playlist holds 1000 to 1002, so 77 is not found. The other row uses 1001, which is
        // there, so it fails by its service alone.
        QTest::newRow("track not in the Tidal playlist") << u"TIDAL"_s << u"77"_s;
        QTest::newRow("another service") << u"SPOTIFY"_s << u"1001"_s;
    }
    void aDeletionThatSendsNothingFails()
    {
        QFETCH(QString, source);
        QFETCH(QString, trackId);
        TidalDeleteRig t(3);
        QVERIFY(t.s.r.started);
        QCoro::Task<> deleting = t.handlers.deleteTrack({.context = t.router->contextOf(-1),
            .item = handlerItemOf(ContentItemKind::track, trackId),
            .index = 0,
            .parentPlaylist = {.playlist = handlerItemOf(ContentItemKind::playlist, u"pl-1"_s,
                                   Json{{"source", toStd(source)}})}});
        // The question is still asked and confirmed in both rows; the failure shows only
        // afterwards, in the toast.
        QVERIFY(t.confirmed(deleting));
        QCOMPARE(t.toasts.message(), u"fail_delete_track"_s);
        // Looking for the track may read from Tidal, so other requests are allowed and just a
        // DELETE is ruled out.
        for (const TestHttpRequest &request : t.s.r.tidal.requests())
            QVERIFY(request.method != "DELETE");
    }

    // Without a parent playlist nothing happens, not even the question.
    void aTrackOutsideAPlaylistIsNotAsked()
    {
        DialogService dialogs;
        // Dialogs are the one input given, which is enough because the action ends before it needs
        // anything else.
        ContentMoreHandlers handlers({.dialogs = &dialogs});
        QCoro::Task<> deleting
            = handlers.deleteTrack({.item = handlerItemOf(ContentItemKind::track, u"t"_s)});
        // Ready straight after the call: the coroutine ran to its end without waiting for an
        // answer.
        QVERIFY(deleting.isReady());
        QCOMPARE(dialogs.openCount(), 0);
    }
};

ORVIA_TEST(MoreSheetHandlersTest)

} // namespace orvia::test

#include "more_sheet_handlers_test.moc"
