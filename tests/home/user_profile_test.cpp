/*
 * Runs the profile page's bloc against a simulated cloud and compares the state it ends in with
 * what the cloud was given. A test builds a fresh ProfileRig, fills the cloud's playlists, friend
 * lists and posts, calls fetch() and waits with loaded() before it reads the state. The cloud has
 * to be filled before the fetch, because the answers are made from what it holds when the requests
 * come in. Slots ending in _data supply rows, and Qt Test runs the slot of the same name once for
 * each row. The last two tests go round the bloc and check how shared posts become content items
 * and how the view-all list pages through the feed.
 */
#include "core/lenient_json.h"
#include "orvia_one/features/home/bloc/user_profile_rules.h"
#include "profile_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace user_profile_test_detail {

// The title follows from the id, so 501 becomes "List 501". The fixed track count of 3 is where
// the "3 Songs" subtitle of the own-profile row comes from.
Json playlistRecord(qint64 id, const char *owner)
{
    return Json{{"id", id}, {"title", toStd(u"List "_s + QString::number(id))}, {"type", "ORVIA"},
        {"ownerName", owner}, {"trackCount", 3}};
}

// Leaves out the "/v1" prefix. Callers that match or answer whole request paths put it in front
// themselves.
QString profilePath(qint64 id)
{
    return u"/member/member/"_s + QString::number(id);
}

} // namespace user_profile_test_detail

using namespace user_profile_test_detail;

class UserProfileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The own profile asks for no relation and lists its playlists without the owner line;
    // another member's relation comes from the cloud and its playlists name their owner.
    void ownProfileAndAnotherMember_data()
    {
        QTest::addColumn<bool>("own");
        // Columns are matched by name and exact type. A row has to stream its values in the order
        // the columns are declared.
        QTest::addColumn<int>("relationRequests");
        QTest::addColumn<FriendStatus>("status");
        QTest::addColumn<QString>("playlistSubtitle");
        QTest::addRow("own profile") << true << 0 << FriendStatus::noRelationship << u"3 Songs"_s;
        QTest::addRow("another member") << false << 1 << FriendStatus::friendRequested << u"Jun"_s;
    }
    // Both members' data is loaded in both rows, so reading the wrong member's data shows up as a
    // wrong count: the own list holds one playlist, the other member's list two.
    void ownProfileAndAnotherMember()
    {
        QFETCH(bool, own);
        ProfileRig rig;
        rig.cloud().playlists().push_back(playlistRecord(501, "Mina"));
        // Playlists of other members are keyed by the member id written as decimal text.
        rig.cloud().memberPlaylists()[toStd(QString::number(rig.otherId()))]
            = Json::array({playlistRecord(601, "Jun"), playlistRecord(602, "Jun")});
        // Being in the "request" list is what makes the relation friendRequested. The record is
        // there in the own-profile row too, and that row still expects noRelationship and no
        // relationship request.
        rig.cloud().friendList(u"request"_s).push_back(memberRecord(rig.otherId(), "Jun"));
        const qint64 id = own ? rig.ownId() : rig.otherId();
        for (int i = 0; i < 3; ++i)
            rig.cloud().feedPosts().push_back(memberPost(800 + i, id, "PLAYLIST"));
        // A post by someone else. The expected feed total of 3 holds only if this fourth post is
        // left out.
        rig.cloud().feedPosts().push_back(memberPost(899, 4242, "PLAYLIST"));

        rig.fetch(id);
        QVERIFY(rig.loaded());
        const UserProfileState &state = rig.bloc().state();
        QCOMPARE(state.status, UserProfileStatus::loaded);
        QCOMPARE(state.isOwnProfile, own);
        // QTEST reads the column as the type of its first argument, so the count is cast to int to
        // fit the column.
        QTEST(int(rig.sent(u"/member/friend/relationship"_s)), "relationRequests");
        QTEST(state.friendStatus, "status");
        // QVERIFY leaves the test when it fails, which keeps first() below from being called on an
        // empty list.
        QVERIFY(!state.playlists.isEmpty());
        QTEST(state.playlists.first().subtitle, "playlistSubtitle");
        QCOMPARE(state.playlistTotalCount, own ? 1 : 2);
        QCOMPARE(state.feeds.size(), 3);
        QCOMPARE(state.feedTotalCount, 3);
        QCOMPARE(state.friendsTotalCount, 2);
        QCOMPARE(state.member->name, own ? u"Mina"_s : u"Jun"_s);
    }

    // A failed profile read keeps the seed; without a seed (and nothing shown before) the page
    // fails. Another read that failed is only an empty section.
    void aFailedProfileReadKeepsTheSeed_data()
    {
        QTest::addColumn<bool>("seeded");
        QTest::addColumn<UserProfileStatus>("status");
        QTest::addRow("with a seed") << true << UserProfileStatus::loaded;
        QTest::addRow("without one") << false << UserProfileStatus::error;
    }
    void aFailedProfileReadKeepsTheSeed()
    {
        QFETCH(bool, seeded);
        ProfileRig rig;
        // Failing answers have to be in place before fetch() sends its requests. This one fails
        // the profile itself, the next one its friends section.
        rig.cloud().answerJson("GET", u"/v1"_s + profilePath(rig.otherId()), 500, Json::object());
        rig.cloud().answerJson("GET",
            u"/v1/member/member/"_s + QString::number(rig.otherId()) + u"/friend"_s, 500,
            Json::object());
        // Compared as a whole with the state's member at the end: with a seed, the failed read
        // must not have altered it; without one, both sides are empty.
        std::optional<Member> seed;
        if (seeded)
            seed = Member{.id = rig.otherId(), .name = u"Seeded Jun"_s};
        QList<UserProfileState> seen;
        // Connected before the fetch so that the loading state is recorded too. With a seed the
        // list ends as loading, then loaded; without one it holds just the error state.
        QObject::connect(&rig.bloc(), &BlocBase::stateChanged, &rig.bloc(),
            [&] { seen.append(rig.bloc().state()); });
        rig.fetch(rig.otherId(), true, seed);
        // The loading state shows the seed at once.
        QCOMPARE(rig.bloc().state().member.has_value(), seeded);
        QVERIFY(rig.loaded());
        QTEST(rig.bloc().state().status, "status");
        QCOMPARE(rig.bloc().state().member, seed);
        // The failed friends read shows up here as an empty list. It does not turn the seeded
        // page's status into an error.
        QCOMPARE(rig.bloc().state().friends.size(), 0);
        // Without a seed the loading state is the first state itself: nothing new to show.
        QCOMPARE(seen.size(), seeded ? 2 : 1);
    }

    // The action the relation selects, then the relation as the cloud reads it afterwards and
    // the friends again, and one change announced; a refused action only toggles the flag.
    void theFriendActionFollowsTheRelation_data()
    {
        // Names the cloud's friend list that the other member is put into, which decides the
        // relation the page starts from.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FriendStatus>("before");
        QTest::addColumn<FriendStatus>("after");
        // Requesting and cancelling share one path and differ in the method alone, which is why
        // rows carry both. The _ba suffix makes the value a QByteArray, as the column requires.
        QTest::addRow("no relation: request")
            << u"recommend"_s << "POST"_ba << u"/v1/member/friend/request"_s
            << FriendStatus::noRelationship << FriendStatus::friendRequested;
        QTest::addRow("friend: remove") << u"friendsList"_s << "DELETE"_ba << u"/v1/member/friend"_s
                                        << FriendStatus::friend_ << FriendStatus::noRelationship;
        QTest::addRow("request sent: cancel")
            << u"request"_s << "DELETE"_ba << u"/v1/member/friend/request"_s
            << FriendStatus::friendRequested << FriendStatus::noRelationship;
        QTest::addRow("request received: accept")
            << u"receive"_s << "POST"_ba << u"/v1/member/friend/approve"_s
            << FriendStatus::friendReceived << FriendStatus::friend_;
    }
    void theFriendActionFollowsTheRelation()
    {
        QFETCH(QString, list);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(FriendStatus, after);
        // Each row runs twice, once accepted and once refused. The rig is rebuilt for each turn,
        // so a relation changed by the accepted turn cannot reach the refused one.
        for (const bool refused : {false, true}) {
            ProfileRig rig;
            rig.cloud().friendList(list).push_back(memberRecord(rig.otherId(), "Jun"));
            rig.fetch(rig.otherId());
            QVERIFY(rig.loaded());
            QTEST(rig.bloc().state().friendStatus, "before");
            const int friendsBefore = rig.bloc().state().friendsTotalCount;
            if (refused)
                rig.cloud().refuseFriendActions(1);
            // Loading another member's page has already read the relation once. Clearing the log
            // lets the counts below cover the action alone.
            rig.cloud().clearRequests();
            const int changesBefore = rig.rig.changed;

            std::optional<bool> answer;
            // A QCoro task starts running when it is called and continues until its first wait.
            // The in-progress flag can therefore be checked right after this, before the event
            // loop turns and the answer arrives.
            QCoro::connect(rig.bloc().blocToFriendAction(), &rig.bloc(),
                [&](bool accepted) { answer = accepted; });
            QVERIFY(rig.bloc().state().actionInProgress);
            QVERIFY(rig.rig.waitUntil([&] { return answer.has_value(); }));
            // Gives late requests or changes time to happen after the answer, so that the exact
            // counts below would catch a surplus one.
            rig.rig.settle();
            QCOMPARE(*answer, !refused);
            QVERIFY(!rig.bloc().state().actionInProgress);
            QList<TestHttpRequest> actions;
            for (const TestHttpRequest &request : rig.cloud().requests()) {
                if (request.path == path && request.method == method)
                    actions.append(request);
            }
            // One request in both turns: a refusal is not retried, and it comes from the cloud
            // rather than from the bloc.
            QCOMPARE(actions.size(), 1);
            if (refused) {
                QTEST(rig.bloc().state().friendStatus, "before");
                QCOMPARE(rig.sent(u"/member/friend/relationship"_s), 0);
                QCOMPARE(rig.rig.changed, changesBefore);
            } else {
                QCOMPARE(rig.bloc().state().friendStatus, after);
                QCOMPARE(rig.sent(u"/member/friend/relationship"_s), 1);
                QCOMPARE(rig.rig.changed, changesBefore + 1);
                // Compared with the cloud's list as it stands after the action, so the same check
                // fits rows that add a friend, remove one or leave the friends as they were.
                QCOMPARE(rig.bloc().state().friendsTotalCount,
                    int(rig.cloud().friendList(u"friendsList"_s).size()));
            }
            Q_UNUSED(friendsBefore)
        }
    }

    // With no member fetched there is nobody to act on. The action still completes with false, and
    // it sends no request.
    void anActionBeforeAnyFetchAnswersFalse()
    {
        ProfileRig rig;
        // Set up before the action so that a brief change would be counted as well. Unlike a
        // refused action, this one must not even toggle the in-progress flag.
        QSignalSpy changes(&rig.bloc(), &BlocBase::stateChanged);
        std::optional<bool> answer;
        QCoro::connect(rig.bloc().blocToFriendAction(), &rig.bloc(),
            [&](bool accepted) { answer = accepted; });
        QVERIFY(rig.rig.waitUntil([&] { return answer.has_value(); }));
        QCOMPARE(*answer, false);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.cloud().requests().size(), 0);
    }

    // A fetch overtaken by a newer one (a reload after an edit) never shows its older answer,
    // even when it arrives last.
    void anOvertakenFetchIsDropped()
    {
        ProfileRig rig;
        rig.fetch(rig.otherId());
        QVERIFY(rig.loaded());
        const QString path = u"/v1"_s + profilePath(rig.otherId());
        // Switched on after the first load, which needs its feed answer to finish. From here on a
        // fetch stalls on its feed while its profile answer can still come in.
        rig.cloud().holdFeedReads(true);
        rig.fetch(rig.otherId(), false);
        // Two profile requests, the first load's and this fetch's, with one feed read held: the
        // second fetch is now stuck halfway.
        QVERIFY(rig.rig.waitUntil([&] {
            return rig.cloud().requestsTo(path).size() == 2 && rig.cloud().heldFeedReads() == 1;
        }));
        // A read of its own ends once the fetch's profile answer is in (an identical read
        // still on its way shares it), so the rename below is not part of that answer.
        QVERIFY(social::run(rig.members.fetchProfile(rig.otherId())));
        rig.other->name = u"Jun Renamed"_s;
        // Another filter, so that the two feed reads are two requests, not one shared.
        rig.filter = u"MUSIC"_s;
        // Counted rather than assumed, because the read above may have shared the fetch's request
        // or sent its own.
        const qsizetype asked = rig.cloud().requestsTo(path).size();
        rig.fetch(rig.otherId(), false);
        QVERIFY(rig.rig.waitUntil([&] {
            return rig.cloud().requestsTo(path).size() == asked + 1
                && rig.cloud().heldFeedReads() == 2;
        }));
        // Recording starts when both fetches are waiting, so whatever is listed was shown after
        // the release.
        QStringList shown;
        QObject::connect(&rig.bloc(), &BlocBase::stateChanged, &rig.bloc(), [&] {
            shown.append(rig.bloc().state().member ? rig.bloc().state().member->name : QString());
        });
        rig.cloud().releaseFeedReads(true);
        // Waits for quiet instead of for a loaded page, because the overtaken fetch should produce
        // nothing to wait for. Had its answer been shown, the list below would hold a second
        // entry.
        rig.rig.settle();
        QCOMPARE(rig.bloc().state().member->name, u"Jun Renamed"_s);
        QCOMPARE(shown, QStringList{u"Jun Renamed"_s});
    }

    // The profile's feed section: the items the posts share, with the source rule.
    void theFeedItemsTakeTheSharedItemsSource_data()
    {
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<bool>("isOrvia");
        QTest::addColumn<QString>("clientKey");
        // An empty source means that no item is expected at all, not an item with an empty source.
        QTest::addColumn<QString>("source");
        QTest::addRow("service track keeps its service")
            << u"EXTERNAL_TRACK"_s << u"QOBUZ"_s << false << u"123"_s << u"QOBUZ"_s;
        // This service gets another name as its source. The other service rows keep their media
        // type exactly as written, including the mixed case of "Tidal".
        QTest::addRow("video service track")
            << u"TRACK"_s << u"youtube"_s << false << QString() << u"ZIRUZIRUZ"_s;
        QTest::addRow("track without media type")
            << u"TRACK"_s << QString() << false << QString() << u"ORVIA"_s;
        // The isOrvia flag outranks the media type, which would otherwise name another service.
        QTest::addRow("the maker's playlist")
            << u"PLAYLIST"_s << u"TIDAL"_s << true << QString() << u"ORVIA"_s;
        QTest::addRow("service album")
            << u"EXTERNAL_ALBUM"_s << u"Tidal"_s << false << u"77"_s << u"Tidal"_s;
        QTest::addRow("album without its key")
            << u"EXTERNAL_ALBUM"_s << u"TIDAL"_s << false << QString() << QString();
        QTest::addRow("shares nothing")
            << QString() << u"MUSIC"_s << false << QString() << QString();
    }
    void theFeedItemsTakeTheSharedItemsSource()
    {
        QFETCH(QString, dataType);
        QFETCH(QString, mediaType);
        QFETCH(bool, isOrvia);
        QFETCH(QString, clientKey);
        QFETCH(QString, source);
        SocialFeedPost shared;
        shared.id = 5;
        shared.title = u"Shared"_s;
        shared.dataType = dataType;
        shared.mediaType = mediaType;
        shared.isOrvia = isOrvia;
        shared.targetId = 900;
        // Left unset when the row has no key, so that the album row tests a missing key and not an
        // empty one.
        if (!clientKey.isEmpty())
            shared.targetClientKey = clientKey;
        SocialFeedPost nothing;
        nothing.id = 6;
        // Posts that share nothing stand on both sides of the shared one. They must be skipped
        // without ending the walk or adding an item.
        const QList<ContentItem> items = profileFeedItems({nothing, shared, nothing});
        QCOMPARE(items.size(), source.isEmpty() ? 0 : 1);
        if (!source.isEmpty())
            QCOMPARE(memberText(items.first().raw, "source"), source);
    }

    // The feed's view-all list collects pages by cursor until the last one, and never more than
    // twenty of them.
    void theFeedViewAllStopsAfterTwentyPages_data()
    {
        // Pages hold 20 posts. 30 posts take two requests (20 + 10); 500 posts would take 25, but
        // the limit stops after 20 requests with 400 items.
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("items");
        QTest::addRow("two pages") << 30 << 2 << 30;
        QTest::addRow("more than twenty pages") << 25 * 20 << 20 << 20 * 20;
    }
    void theFeedViewAllStopsAfterTwentyPages()
    {
        QFETCH(int, posts);
        ProfileRig rig;
        for (int i = 0; i < posts; ++i)
            rig.cloud().feedPosts().push_back(memberPost(10'000 - i, rig.otherId(), "PLAYLIST"));
        // Has to be set before the load, since it is sent along as the mediaTypes parameter
        // checked below.
        rig.filter = u"MUSIC"_s;
        const std::optional<QList<ContentItem>> items = social::run(
            loadAllProfileFeedItems(rig.home.get(), &rig.rig.social.feed, rig.otherId()));
        QVERIFY(items);
        const QList<TestHttpRequest> pages
            = rig.rig.social.sentTo(u"/member/feed/member/"_s + QString::number(rig.otherId()));
        QTEST(int(pages.size()), "requests");
        QTEST(int(items->size()), "items");
        QCOMPARE(pages.first().query.queryItemValue(u"mediaTypes"_s), u"MUSIC"_s);
        // The first page carries no cursor. Later pages pass the id of the last post already
        // received.
        QVERIFY(!pages.first().query.hasQueryItem(u"feedId"_s));
        // The ids count down from 10000. With two pages the cursor is 10000 - 20 + 1 = 9981, the
        // last id of page one; with twenty it is 10000 - 380 + 1 = 9621, the last id of page
        // nineteen.
        QCOMPARE(pages.last().query.queryItemValue(u"feedId"_s),
            QString::number(10'000 - (int(pages.size()) - 1) * 20 + 1));
    }
};

} // namespace orvia::test::home

using orvia::test::home::UserProfileTest;
// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// below, after the class.
ORVIA_TEST(UserProfileTest)

#include "user_profile_test.moc"
