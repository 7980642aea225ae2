#include "orvia_one/features/content_actions/bloc/playlist_edit_view.h"
#include "playlist_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using cloud_test_support::js;
using playlist_rig::playlistOf;
using playlist_rig::PlaylistRig;
using playlist_rig::trackOf;

QCoro::Task<> markDone(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// One edit page's controller over the rig, with the social feed of the same cloud; `closed`
// holds the results the page was closed with.
struct ViewRig
{
    ViewRig()
    {
        services = PlaylistEditServices{.toasts = &rig.toasts,
            .busy = &rig.busy,
            .events = &rig.events,
            .dialogs = nullptr,
            .socialFeed = &rig.social.feed,
            .signedIn = [this] { return rig.user.has_value(); },
            .watchTidalCover = {},
            .watchQobuzCover = {}};
    }

    std::unique_ptr<PlaylistEditViewController> open(QList<ContentItem> tracksToAdd,
        std::optional<ContentItem> playlist = std::nullopt, QString type = u"TIDAL"_s)
    {
        return std::make_unique<PlaylistEditViewController>(
            PlaylistEditBloc::Inputs{.interceptor = *rig.playlists,
                .type = std::move(type),
                .playlist = std::move(playlist),
                .tracksToAdd = std::move(tracksToAdd),
                .sourceItem = std::nullopt},
            services, [this](bool result) { closed.append(result); });
    }

    // Runs the "done" flow to its end, over the real sockets.
    bool submit(PlaylistEditViewController &view)
    {
        bool done = false;
        QCoro::Task<> watching = markDone(view.runSubmit(), &done);
        return rig.waitFor([&done] { return done; });
    }

    PlaylistRig rig;
    PlaylistEditServices services;
    QList<bool> closed;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlaylistEditViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fields start from the prefill; a new playlist's left-out repeats are said at once.
    void fieldsStartFromThePrefill()
    {
        ViewRig view;
        const ContentItem track = trackOf(u"t1"_s, u"Blue"_s);
        const auto page = view.open({track, track});
        QCOMPARE(page->title(), u"Blue"_s);
        QCOMPARE(page->intro(), u"Blue\n\nSinger"_s);
        QVERIFY(page->isNew());
        QVERIFY(page->showTagsAndShare());
        QCOMPARE(view.rig.toast(), u"playlist_added_without_duplicates"_s);
        QVERIFY(page->doneEnabled());
        page->editTitle(u"   "_s);
        QVERIFY(!page->doneEnabled());
    }

    // An own Tidal playlist keeps its tags and scope to itself.
    void anOwnServicePlaylistHidesTagsAndShare()
    {
        ViewRig view;
        view.rig.user.reset();
        const auto page = view.open({},
            playlistOf(u"u1"_s, u"Mine"_s, Json{{"source", "TIDAL"}, {"_tidalMyPlaylist", true}}));
        QVERIFY(!page->showTagsAndShare());
        QVERIFY(!page->isNew());
        QVERIFY(view.rig.waitFor([&] { return !page->bloc()->loadingExisting(); }));
    }

    // The tag field is rewritten in its canonical form; a chip appends its tag once.
    void tags()
    {
        ViewRig view;
        const auto page = view.open({trackOf(u"t1"_s, u"Blue"_s)});
        page->editTags(u"pop, #rock, , ##jazz, pop"_s);
        page->submitTags();
        QCOMPARE(page->tags(), u"#pop, #rock, #jazz"_s);
        page->editTags(u"#jazz"_s);
        page->tapTag(u"Jazz"_s);
        QCOMPARE(page->tags(), u"#jazz, #Jazz"_s);
        page->tapTag(u"Jazz"_s);
        QCOMPARE(page->tags(), u"#jazz, #Jazz"_s);
        QCOMPARE(view.rig.toast(), u"playlist_tag_already_added"_s);
    }

    void deletingEveryTrackIsRefused()
    {
        ViewRig view;
        const auto page = view.open({trackOf(u"a"_s, u"A"_s), trackOf(u"b"_s, u"B"_s)});
        page->blocToToggleDeleteMode();
        page->blocToToggleSelectAll();
        page->blocToConfirmDeleteSelected();
        QCOMPARE(view.rig.toast(), u"playlist_track_count_error"_s);
        QCOMPARE(page->bloc()->trackCount(), 2);
        QVERIFY(page->bloc()->deleteMode());
    }

    // What "done" refuses before it sends anything, each with its toast.
    void refusals_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QString>("toast");

        QTest::addRow("a title over 200")
            << QString(201, u'x') << QString() << u"user_playlist_title_max_length"_s;
        QTest::addRow("an introduction over 500")
            << u"Fine"_s << QString(501, u'y') << u"user_playlist_memo_max_length"_s;
    }
    void refusals()
    {
        QFETCH(QString, title);
        QFETCH(QString, intro);
        QFETCH(QString, toast);
        ViewRig view;
        QVERIFY(view.rig.started);
        const auto page = view.open({trackOf(u"a"_s, u"A"_s)});
        page->editTitle(title);
        page->editIntro(intro);
        view.rig.cloud().clearRequests();
        QVERIFY(view.submit(*page));
        QCOMPARE(view.rig.toast(), toast);
        QVERIFY(view.rig.cloud().requests().isEmpty());
        QVERIFY(view.closed.isEmpty());
    }

    // While the saved tracks load, or after their load failed, nothing is saved.
    void anIncompleteListIsNotSaved()
    {
        ViewRig view;
        QVERIFY(view.rig.started);
        const ContentItem saved = view.rig.seeded(80, u"List"_s, {trackOf(u"s1"_s, u"S1"_s)});
        view.rig.cloud().failPlaylistTrackPage(0);
        const auto page = view.open({}, saved, u"UNITED"_s);
        QVERIFY(view.rig.waitFor([&] { return !page->bloc()->loadingExisting(); }));
        view.rig.cloud().clearRequests();
        QVERIFY(view.submit(*page));
        QCOMPARE(view.rig.toast(), u"error_try_again"_s);
        QVERIFY(view.rig.cloud().requests().isEmpty());
    }

    // Signed out the save fails with "login_required"; the page stays.
    void aFailedSaveSaysWhy()
    {
        ViewRig view;
        view.rig.user.reset();
        const auto page = view.open({trackOf(u"a"_s, u"A"_s)});
        QVERIFY(view.submit(*page));
        QCOMPARE(view.rig.toast(), u"login_required"_s);
        QVERIFY(view.closed.isEmpty());
    }

    // An edited playlist is announced with its new form and the home list asked to refresh;
    // an edit without added tracks says so; the page closes with true.
    void anEditIsAnnounced()
    {
        ViewRig view;
        QVERIFY(view.rig.started);
        const ContentItem saved = view.rig.seeded(81, u"Old"_s, {trackOf(u"s1"_s, u"S1"_s)});
        const auto page = view.open({}, saved, u"UNITED"_s);
        QVERIFY(view.rig.waitFor([&] { return !page->bloc()->loadingExisting(); }));
        page->editTitle(u"Renamed"_s);
        QVERIFY(view.submit(*page));
        view.rig.clock().settle();
        QCOMPARE(view.closed, QList<bool>{true});
        QCOMPARE(view.rig.toast(), u"playlist_edit_save"_s);
        QCOMPARE(view.rig.homeRefreshes, 1);
        QCOMPARE(view.rig.editedEvents.size(), 1);
        QCOMPARE(view.rig.editedEvents.first().playlistId, u"81"_s);
        QVERIFY(view.rig.editedEvents.first().item);
        QCOMPARE(view.rig.editedEvents.first().item->title, u"Renamed"_s);
        QCOMPARE(view.rig.feedPosts, 0);
    }

    // A new playlist with the feed upload on is posted after it saved; a refused post says so
    // and the page still closes.
    void aNewPlaylistIsPostedToTheFeed_data()
    {
        QTest::addColumn<int>("feedStatus");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("feedPosts");

        QTest::addRow("posted") << 200 << u"success_post_to_feed"_s << 1;
        QTest::addRow("the cloud failing") << 500 << u"fail_post_to_feed"_s << 0;
    }
    void aNewPlaylistIsPostedToTheFeed()
    {
        QFETCH(int, feedStatus);
        QFETCH(QString, toast);
        QFETCH(int, feedPosts);
        ViewRig view;
        QVERIFY(view.rig.started);
        if (feedStatus != 200)
            view.rig.cloud().answerJson(
                "POST", u"/v1/member/feed"_s, feedStatus, js("{'code':'500'}"));
        const auto page = view.open({trackOf(u"a"_s, u"A"_s)});
        page->blocToSetPostToFeed(true);
        QVERIFY(view.submit(*page));
        view.rig.clock().settle();
        QCOMPARE(view.rig.toast(), toast);
        QCOMPARE(view.rig.feedPosts, feedPosts);
        QCOMPARE(view.rig.social.sentTo(u"/member/feed"_s).size(), 1);
        QCOMPARE(view.closed, QList<bool>{true});
        // A new playlist is no edit: nobody is told of one.
        QVERIFY(view.rig.editedEvents.isEmpty());
        QCOMPARE(view.rig.homeRefreshes, 1);
    }
};

ORVIA_TEST(PlaylistEditViewTest)

} // namespace orvia::test

#include "playlist_edit_view_test.moc"
