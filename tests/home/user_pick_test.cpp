/*
 * Runs UserPickBloc against a HomeRig, whose fake cloud serves the pick groups and whose request
 * record shows what was sent. Most tests fill the cloud first, fetch page 0, then send an event or
 * ask for more and compare the state with the requests made. Sort order also passes through the
 * saved preferences, and likes arrive over the event bus. The like patch itself is tested as a
 * plain function on hand-built groups, without a rig.
 */
#include "home_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace user_pick_test_detail {

// Builds one group as the cloud would send it. Playlists start with a `thumbupCount` of 2 and no
// `thumbup` key, which lets `followsLikesFromTheBus` tell a patched card from an untouched one.
Json pickGroup(qint64 memberId, const char *name, QList<qint64> playlistIds)
{
    Json group = Json::object();
    group["member"] = memberRecord(memberId, name);
    group["playlists"] = Json::array();
    for (const qint64 id : playlistIds) {
        Json playlist = Json::object();
        playlist["id"] = id;
        playlist["title"] = toStd(u"Picks "_s + QString::number(id));
        playlist["type"] = "MUSIC";
        playlist["thumbupCount"] = 2;
        group["playlists"].push_back(std::move(playlist));
    }
    group["playlistCount"] = playlistIds.size();
    return group;
}

// Sets only what the like patch matches on: the item id and the raw JSON, which may carry ids of
// its own.
ContentItem playlist(QString id, Json raw)
{
    ContentItem item;
    item.kind = ContentItemKind::playlist;
    item.id = std::move(id);
    item.raw = std::move(raw);
    return item;
}

} // namespace user_pick_test_detail

using namespace user_pick_test_detail;

class UserPickTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortStartsFromThePreference_data()
    {
        QTest::addColumn<std::optional<QString>>("saved");
        QTest::addColumn<QString>("key");
        QTest::addRow("descending names")
            << std::optional<QString>(u"MEMBER_NAME_DESC"_s) << u"MEMBER_NAME_DESC"_s;
        QTest::addRow("nothing saved") << std::optional<QString>() << u"PLAYLIST_RECENT"_s;
        // Keys are matched with their case, so the lower-case spelling counts as unknown and falls
        // back to the default.
        QTest::addRow("no such sort")
            << std::optional<QString>(u"member_name_desc"_s) << u"PLAYLIST_RECENT"_s;
    }
    void sortStartsFromThePreference()
    {
        QFETCH(std::optional<QString>, saved);
        QFETCH(QString, key);
        TempPreferences preferences;
        // With nothing saved no write is made at all, so the row covers a missing key and not an
        // empty value.
        if (saved)
            QVERIFY(QCoro::waitFor(preferences->setString(u"userPickSort"_s, *saved)));
        QCOMPARE(UserPickBloc::sortFromPrefs(*preferences).key, key);
    }

    // Three turns of the sort come back to the first; each is saved and reloads from page 0
    // with nothing shown in between, and asks the cloud in the new order.
    void sortCyclesSavesAndReloads()
    {
        HomeRig rig;
        rig.cloud().userPicks().push_back(pickGroup(11, "Jun", {701}));
        rig.cloud().userPicks().push_back(pickGroup(12, "Ara", {702}));
        UserPickBloc &bloc = rig.userPicks();
        QVERIFY(social::run(bloc.fetch(true)).has_value());
        QCOMPARE(bloc.state().status, UserPickStatus::ready);
        const QStringList expected{
            u"MEMBER_NAME_ASC"_s, u"MEMBER_NAME_DESC"_s, u"PLAYLIST_RECENT"_s};
        // Ara is 12 and Jun is 11, so ascending names give 12, 11 and descending 11, 12. The
        // recent order gives 11, 12 as well, so for the last turn it is the `sortType` check that
        // proves the order asked for.
        const QList<QList<qint64>> orders{{12, 11}, {11, 12}, {11, 12}};
        for (int turn = 0; turn < 3; ++turn) {
            bloc.add(UserPickSortCycledEvent{});
            // Checked straight after `add`, with no wait between: the old groups must be gone
            // before the event loop runs again.
            QCOMPARE(bloc.state().status, UserPickStatus::loading);
            QVERIFY(bloc.state().groups.isEmpty());
            QVERIFY(rig.waitUntil([&] { return bloc.state().status == UserPickStatus::ready; }));
            QCOMPARE(bloc.state().sort.key, expected.at(turn));
            QCOMPARE(rig.preferences->getString(u"userPickSort"_s), expected.at(turn));
            // Taken only once the bloc is ready again, so it is the request of this turn and not
            // of the one before.
            const TestHttpRequest last = rig.social.last();
            QCOMPARE(last.query.queryItemValue(u"sortType"_s), expected.at(turn));
            QCOMPARE(last.query.queryItemValue(u"page"_s), u"0"_s);
            QList<qint64> ids;
            for (const UserPickGroupItem &group : bloc.state().groups)
                ids << group.member.id;
            QCOMPARE(ids, orders.at(turn));
        }
    }

    // The friends-only list never shows the all-members answer that was still on its way.
    void anOvertakenScopeAnswerIsDropped()
    {
        HomeRig rig;
        rig.cloud().userPicks().push_back(pickGroup(11, "Jun", {701}));
        rig.cloud().userPicks().push_back(pickGroup(77, "Stranger", {777}));
        UserPickBloc &bloc = rig.userPicks();
        rig.cloud().holdFriendReads(true);
        // The task is kept instead of awaited, so the scope can change while its request is still
        // held by the cloud.
        QCoro::Task<ResultValue<bool>> all = bloc.fetch(true);
        QVERIFY(rig.waitUntil([&] { return rig.cloud().heldFriendReads() == 1; }));
        bloc.add(UserPickScopeChangedEvent{.scope = UserPickScope::friend_});
        // A count of 2 shows that the new scope sends its own request at once, without waiting for
        // the older one to be answered.
        QVERIFY(rig.waitUntil([&] { return rig.cloud().heldFriendReads() == 2; }));
        rig.cloud().releaseFriendReads(true);
        const std::optional<ResultValue<bool>> answered = social::run(std::move(all));
        // The overtaken fetch still finishes, so its caller is not left hanging, but it reports no
        // success.
        QVERIFY(answered && !answered->data);
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == UserPickStatus::ready; }));
        // Gives a late answer the chance to overwrite the list before the checks; without it a
        // stale result could slip in unseen.
        rig.settle();
        QCOMPARE(bloc.state().scope, UserPickScope::friend_);
        QCOMPARE(bloc.state().groups.size(), 1);
        // Member 77 would appear only through the all-members answer, so a single group with 11
        // shows that answer was dropped.
        QCOMPARE(bloc.state().groups.first().member.id, 11);
        // The scope already chosen asks nothing.
        const qsizetype before = rig.social.requestCount();
        bloc.add(UserPickScopeChangedEvent{.scope = UserPickScope::friend_});
        rig.settle();
        QCOMPARE(rig.social.requestCount(), before);
    }

    // Load-more before the first page, and after the last, asks nothing; pages append.
    void loadsMoreOnlyWhenThereIsMore()
    {
        HomeRig rig;
        // 25 groups make one full page of 20 and a last page of 5.
        for (int i = 0; i < 25; ++i)
            rig.cloud().userPicks().push_back(pickGroup(100 + i, "Member", {qint64(800 + i)}));
        UserPickBloc &bloc = rig.userPicks();
        std::optional<ResultValue<bool>> more = social::run(bloc.loadMore());
        QVERIFY(more && !more->data);
        QCOMPARE(rig.social.requestCount(), 0);
        QVERIFY(social::run(bloc.fetch(true)).has_value());
        QCOMPARE(bloc.state().groups.size(), 20);
        QVERIFY(!bloc.state().last);
        more = social::run(bloc.loadMore());
        QVERIFY(more && more->data == true);
        QCOMPARE(bloc.state().groups.size(), 25);
        QVERIFY(bloc.state().last);
        // Pages count from 0, so the second page is number 1.
        QCOMPARE(bloc.state().page, 1);
        const qsizetype before = rig.social.requestCount();
        more = social::run(bloc.loadMore());
        QVERIFY(more && !more->data);
        QCOMPARE(rig.social.requestCount(), before);
    }

    // Which playlists a like change reaches, and what it writes.
    void likeMirror_data()
    {
        QTest::addColumn<QString>("playlistId");
        QTest::addColumn<int>("likeCount");
        QTest::addColumn<QList<bool>>("patched");
        QTest::addColumn<int>("storedCount");
        // Playlist 501 sits under members 1 and 3, and both copies must change.
        QTest::addRow("by item id") << u"501"_s << 7 << QList<bool>{true, false, true} << 7;
        // The middle card has the item id "other", so it can only be found through its raw `id`,
        // and only after the spaces are cut off.
        QTest::addRow("by raw id, trimmed")
            << u" 9001 "_s << 3 << QList<bool>{false, true, false} << 3;
        QTest::addRow("by client key") << u"ck-1"_s << 1 << QList<bool>{false, true, false} << 1;
        // A count below zero is stored as 0.
        QTest::addRow("negative count") << u"501"_s << -3 << QList<bool>{true, false, true} << 0;
        // Nothing is patched here, so the test returns before `storedCount` is read and its 0 is
        // only a filler.
        QTest::addRow("no match") << u"404"_s << 5 << QList<bool>{false, false, false} << 0;
        QTest::addRow("blank id") << u"  "_s << 5 << QList<bool>{false, false, false} << 0;
    }
    void likeMirror()
    {
        QFETCH(QString, playlistId);
        QFETCH(int, likeCount);
        QFETCH(QList<bool>, patched);
        QFETCH(int, storedCount);
        Json raw = Json::object();
        raw["id"] = "9001";
        raw["clientKey"] = "ck-1";
        // Playlist 501 is listed under two members.
        const QList<UserPickGroupItem> groups{
            {.member = {.id = 1}, .playlists = {playlist(u"501"_s, Json::object())}},
            {.member = {.id = 2}, .playlists = {playlist(u"other"_s, raw)}},
            {.member = {.id = 3}, .playlists = {playlist(u"501"_s, Json::object())}},
        };
        const std::optional<QList<UserPickGroupItem>> result
            = patchUserPickLikes(groups, playlistId, true, likeCount);
        // No match gives nullopt instead of an unchanged copy, so a caller can tell that there is
        // nothing to update.
        QCOMPARE(result.has_value(), patched.contains(true));
        if (!result)
            return;
        for (int i = 0; i < groups.size(); ++i) {
            const Json &after = result->at(i).playlists.first().raw;
            // None of the input cards has a `thumbup` key, so its presence alone marks a patched
            // card.
            QCOMPARE(after.contains("thumbup"), patched.at(i));
            if (patched.at(i)) {
                // The count is written under both spellings. The fallback of -1 makes a missing
                // key fail even in the row that expects 0.
                QCOMPARE(after.value("thumbupCount", -1), storedCount);
                QCOMPARE(after.value("thumbUpCount", -1), storedCount);
                QCOMPARE(after.value("thumbup", false), true);
            }
            // Groups keep their order and members, patched or not.
            QCOMPARE(result->at(i).member.id, groups.at(i).member.id);
        }
    }

    // A like made anywhere reaches the shown cards through the bus.
    void followsLikesFromTheBus()
    {
        HomeRig rig;
        rig.cloud().userPicks().push_back(pickGroup(11, "Jun", {701, 702}));
        UserPickBloc &bloc = rig.userPicks();
        QVERIFY(social::run(bloc.fetch(true)).has_value());
        rig.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u"702"_s, .thumbup = true, .likeCount = 9});
        // The count starts at 2, so reaching 9 can only come from the published event. Playlist
        // 702 is the second card, hence index 1.
        QVERIFY(rig.waitUntil([&] {
            return bloc.state().groups.first().playlists.at(1).raw.value("thumbupCount", 0) == 9;
        }));
        QVERIFY(!bloc.state().groups.first().playlists.at(0).raw.contains("thumbup"));
    }

    // Nobody signed in: an empty last page, ready, and nothing sent.
    void signedOutLoadsAnEmptyList()
    {
        HomeRig rig;
        // The token goes before the first fetch, so the bloc never loads anything as a signed-in
        // user.
        rig.social.token.reset();
        UserPickBloc &bloc = rig.userPicks();
        QVERIFY(social::run(bloc.fetch(true)).has_value());
        QCOMPARE(bloc.state().status, UserPickStatus::ready);
        QVERIFY(bloc.state().groups.isEmpty());
        QVERIFY(bloc.state().last);
        QCOMPARE(rig.social.requestCount(), 0);
    }
};

} // namespace orvia::test::home

using orvia::test::home::UserPickTest;
// The macro stands outside the namespace, so the using line above it supplies the bare class name.
// The .moc include has to follow the class, because Q_OBJECT is used in a .cpp.
ORVIA_TEST(UserPickTest)
#include "user_pick_test.moc"
