/*
 * Checks which videos bugsMvVideosOf reads out of a track's JSON, and what BugsMvDialog does with
 * them. Both tests build their track from the same two helpers, one for the track and one for a
 * list of three videos. The table test calls the reading function directly; the other drives a
 * dialog wired to a recording fake source, a real sheet and its popup, and settles the fake clock
 * before it looks at what was played.
 */
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/bugs_mv_dialog.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem trackWith(Json mvs)
{
    Json raw{{"source", "BUGS"}};
    // A null value leaves the key out, so `Json()` stands for a track with no "mvs" at all, while
    // other values, well formed or not, go in as given.
    if (!mvs.is_null())
        raw["mvs"] = std::move(mvs);
    return ContentItem{.kind = ContentItemKind::track,
        .id = u"t1"_s,
        .title = u"Track"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = std::move(raw)};
}

Json threeVideos()
{
    // Only the first record has "attr_tp_nm", so the dialog test sees both a filled type text (row
    // 0) and an empty one (row 1).
    return Json::array({Json{{"mv_id", 11}, {"mv_title", "Live"}, {"attr_tp_nm", "Live clip"}},
        Json{{"mv_id", 12}, {"mv_title", "Official"}},
        Json{{"mv_id", 13}, {"mv_title", "Teaser"}}});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music videos of a Bugs track: which it has, and what a row does.
class BugsMvDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this table with the test by the `_data` suffix and runs the test once for each
    // row.
    void aTracksVideosAreItsRecordsWithAnId_data()
    {
        QTest::addColumn<Json>("mvs");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << Json() << QStringList{};
        QTest::newRow("not a list") << Json("11") << QStringList{};
        QTest::newRow("empty") << Json::array() << QStringList{};
        // Of three entries one survives: the object without "mv_id" and the bare string are
        // dropped, and the number 14 comes out as the text "14" even without a title.
        QTest::newRow("without ids")
            << Json::array({Json{{"mv_title", "x"}}, Json("11"), Json{{"mv_id", 14}}})
            << QStringList{u"14"_s};
        QTest::newRow("three") << threeVideos() << QStringList{u"11"_s, u"12"_s, u"13"_s};
    }
    void aTracksVideosAreItsRecordsWithAnId()
    {
        QFETCH(Json, mvs);
        QFETCH(QStringList, ids);
        QStringList got;
        for (const ContentItem &video : bugsMvVideosOf(trackWith(mvs))) {
            QCOMPARE(video.kind, ContentItemKind::video);
            // The records themselves name no source, so it has to be put into each video's own
            // JSON.
            QCOMPARE(memberText(video.raw, "source"), u"BUGS"_s);
            got.append(video.id);
        }
        QCOMPARE(got, ids);
    }

    // Picking the second of three closes the dialog and plays it as a tapped row; its more
    // button opens the sheet of that video, not of the track.
    void aRowPlaysItsVideoAndItsMoreButtonOpensItsSheet()
    {
        FakeClock clock;
        const std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
        DialogService dialogs;
        FakeContentSource bugs(u"bugs"_s);
        PlayCommands services;
        ContentMorePopup popup;
        ContentSources sources;
        sources.bugs = &bugs;
        ContentMoreSheet sheet(
            {.popup = popup, .clock = clock, .sources = sources, .actionServices = &services});
        BugsMvDialog dialog(
            {.dialogs = &dialogs, .bugs = &bugs, .actionServices = &services, .sheet = &sheet});
        // With no videos the task is already finished when the call returns, without a turn of the
        // clock, and no dialog opens.
        QCoro::Task<> nothing = dialog.showBugsMvDialog(router->contextOf(-1), trackWith(Json()));
        QVERIFY(nothing.isReady());
        QCOMPARE(dialogs.openCount(), 0);

        QCoro::Task<> showing
            = dialog.showBugsMvDialog(router->contextOf(-1), trackWith(threeVideos()));
        QCOMPARE(dialogs.openCount(), 1);
        QCOMPARE(dialog.videos()->count(), 3);
        QCOMPARE(dialog.attributeTypeAt(0), u"Live clip"_s);
        QCOMPARE(dialog.attributeTypeAt(1), QString());

        dialog.more(2, QPointF(10, 10));
        QVERIFY(popup.isOpen());
        QCOMPARE(popup.title(), u"Teaser"_s);
        popup.dismiss();

        // Rows count from 0, so 1 is the video with id 12. Comparing the whole call list also
        // shows that the more button played nothing.
        dialog.choose(1);
        clock.settle();
        QVERIFY(showing.isReady());
        QCOMPARE(dialogs.openCount(), 0);
        QCOMPARE(bugs.calls, QStringList{u"play 12 directAdd"_s});
    }
};

ORVIA_TEST(BugsMvDialogTest)

} // namespace orvia::test

#include "bugs_mv_dialog_test.moc"
