/*
 * Drives the holder of one post's detail page against a fake cloud and checks the states, requests
 * and events that come out. DetailRig seeds the cloud with post 500 and a small reply tree, opens
 * the holder with a slightly different copy of that post and copies each emitted state into
 * `seen`. A test then loads, starts a reply change or a like, runs the event loop until the answer
 * is in, and compares. What the cloud is to answer must be set up before the step that asks for
 * it, and positions in `seen` taken before the step under test.
 */
#include "home_rig.h"
#include "orvia_one/features/home/bloc/social_feed_detail_bloc.h"
#include "orvia_one/features/home/bloc/social_feed_detail_rules.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace social_feed_detail_test_detail {

// The reply count starts at 1, which is why replyChanges expects 2 after an addition. The defaults
// give an unliked post without likes; the like test passes its own values.
Json postRecord(qint64 id, qint64 authorId, int likes = 0, bool liked = false)
{
    return Json{{"id", id}, {"member", Json{{"id", authorId}, {"name", "Mina"}}},
        {"title", "Late night"}, {"contents", "words"}, {"mediaType", "MUSIC"},
        {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", liked}, {"thumbupCount", likes},
        {"replyCount", 1}};
}

// `answers` holds further records of the same kind, so nesting the calls builds the tree: the rig
// puts 802 under 801 this way.
Json replyRecord(qint64 id, qint64 memberId, const char *text, Json answers = Json::array())
{
    return Json{{"replyId", id}, {"memberId", memberId}, {"memberName", "Jun"},
        {"memberProfileImage", ""}, {"contents", text}, {"createdAt", "2026-12-28 10:00:00"},
        {"deleted", false}, {"childFeedReplies", std::move(answers)}};
}

// The detail holder over the home rig's fake cloud, opened with post 500 as the list showed
// it (its title "Shown title"), with every state it went through and the announcements.
struct DetailRig
{
    static constexpr qint64 PostId = 500;

    // The subscriptions and the state recording are in place before a test can load, so nothing
    // emitted by a load is missed.
    DetailRig()
    {
        cloud().feedPosts().push_back(postRecord(PostId, 7, 4));
        cloud().feedReplies(PostId).push_back(
            replyRecord(801, 7, "first", Json::array({replyRecord(802, 8, "an answer")})));
        // Built from the same record as the cloud's post, with just the title changed: "Shown
        // title" in a state means the opened post, "Late night" the one read from the cloud.
        SocialFeedPost opened = SocialFeedPost::fromJson(postRecord(PostId, 7, 4));
        opened.title = u"Shown title"_s;
        bloc = std::make_unique<SocialFeedDetailBloc>(
            SocialFeedDetailBloc::Inputs{.feed = home.social.feed, .events = home.events}, opened);
        // The holder is also the context object, so the connection ends with it. The state is
        // copied when it is emitted, so later changes leave the recorded entries alone.
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(),
            [this] { seen.append(bloc->state()); });
        posts = home.events.subscribe<FeedPostChangedEvent>(
            [this](const FeedPostChangedEvent &) { ++postChanges; });
        likes = home.events.subscribe<FeedLikeChangedEvent>(
            [this](const FeedLikeChangedEvent &event) { announced.append(event); });
    }
    // A test that stops early can leave reply reads held. They are released first so that settling
    // can finish them, and the holder is closed last, when its work has ended.
    ~DetailRig()
    {
        cloud().releaseReplyReads();
        home.settle();
        bloc->close();
    }

    [[nodiscard]] FakeCloud &cloud() { return home.cloud(); }
    [[nodiscard]] const SocialFeedDetailState &state() const { return bloc->state(); }
    void load()
    {
        // isLoading is also false before the event is handled, so the wait asks for a recorded
        // state too; without that it could end before the load began. This suits a rig's first
        // load, since `seen` is no longer empty afterwards.
        bloc->add(SocialFeedDetailLoadEvent{});
        home.waitUntil([this] { return !seen.isEmpty() && !state().isLoading; });
    }
    bool answer(QCoro::Task<bool> task)
    {
        // Stays empty until the task answers. A wait that ends without an answer gives false, the
        // same as a refusal.
        std::optional<bool> result;
        QCoro::connect(std::move(task), bloc.get(), [&result](bool value) { result = value; });
        home.waitUntil([&] { return result.has_value(); });
        return result.value_or(false);
    }
    [[nodiscard]] QStringList topTexts() const
    {
        // Top level only: the answer 802 never appears here. A deleted reply keeps its text and
        // gets a suffix, as in "first (deleted)", so the tables can tell it from an untouched one.
        QStringList texts;
        for (const SocialFeedReply &reply : state().replies)
            texts.append(reply.contents + (reply.deleted ? u" (deleted)"_s : QString()));
        return texts;
    }

    // Declared first so that it is destroyed last: the holder and the subscriptions below use its
    // feed and events.
    HomeRig home;
    std::unique_ptr<SocialFeedDetailBloc> bloc;
    QList<SocialFeedDetailState> seen;
    EventSubscription posts;
    EventSubscription likes;
    int postChanges = 0;
    QList<FeedLikeChangedEvent> announced;
};

} // namespace social_feed_detail_test_detail

using namespace social_feed_detail_test_detail;

// Each test function and each data row builds a rig of its own, so no cloud content or recorded
// state carries over.
class SocialFeedDetailTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The opened post shows at once; the load replaces it and fills the thread in one state.
    void loadShowsPostAndThreadTogether()
    {
        DetailRig rig;
        QCOMPARE(rig.state().post.title, u"Shown title"_s);
        QVERIFY(rig.state().replies.isEmpty());
        QSignalSpy failures(rig.bloc.get(), &SocialFeedDetailBloc::readFailed);
        rig.load();
        QCOMPARE(failures.count(), 0);
        // Exactly two states: loading with the opened post, then the cloud's post and the thread
        // together. A third would mean that the two reads were shown separately.
        QCOMPARE(rig.seen.size(), 2);
        QVERIFY(rig.seen.at(0).isLoading);
        QCOMPARE(rig.seen.at(0).post.title, u"Shown title"_s);
        QCOMPARE(rig.seen.at(1).post.title, u"Late night"_s);
        QCOMPARE(rig.topTexts(), QStringList{u"first"_s});
        QCOMPARE(rig.state().replies.first().childFeedReplies.size(), 1);
    }

    // A post that cannot be read keeps what is shown; the thread still comes.
    void failedDetailKeepsThePost()
    {
        DetailRig rig;
        // Set before the load, and it fails the post's read alone; the thread's read still
        // succeeds, so one failure is counted, not two.
        rig.cloud().failFeedDetail(true);
        QSignalSpy failures(rig.bloc.get(), &SocialFeedDetailBloc::readFailed);
        rig.load();
        QCOMPARE(failures.count(), 1);
        QCOMPARE(rig.state().post.title, u"Shown title"_s);
        QCOMPARE(rig.topTexts(), QStringList{u"first"_s});
        QVERIFY(!rig.state().isLoading);
    }

    // Each reply change: its request, the answer, the thread read back, the announcement and
    // the submit flag back off; a refusal changes nothing and announces nothing.
    void replyChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("thread");

        // The new reply is expected after the existing one. Additions carry no id in the path,
        // while edits and deletions name reply 801 there.
        QTest::addRow("add") << u"add"_s << false << "POST"_ba << u"/member/reply"_s
                             << QStringList{u"first"_s, u"hello"_s};
        QTest::addRow("add refused")
            << u"add"_s << true << "POST"_ba << u"/member/reply"_s << QStringList{u"first"_s};
        QTest::addRow("edit") << u"edit"_s << false << "PUT"_ba << u"/member/reply/801"_s
                              << QStringList{u"hello"_s};
        QTest::addRow("edit refused")
            << u"edit"_s << true << "PUT"_ba << u"/member/reply/801"_s << QStringList{u"first"_s};
        // A deleted reply stays in the thread, marked, because its answers still hang under it.
        QTest::addRow("delete") << u"delete"_s << false << "DELETE"_ba << u"/member/reply/801"_s
                                << QStringList{u"first (deleted)"_s};
        QTest::addRow("delete refused") << u"delete"_s << true << "DELETE"_ba
                                        << u"/member/reply/801"_s << QStringList{u"first"_s};
    }
    void replyChanges()
    {
        QFETCH(QString, action);
        QFETCH(bool, refused);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, thread);

        DetailRig rig;
        rig.load();
        if (refused)
            rig.cloud().refuseFeedWrites(1);
        // Must be taken before the request is made: a QCoro task starts running when it is called,
        // so the submit state can be recorded before the task is even waited for.
        const qsizetype before = rig.seen.size();
        QCoro::Task<bool> request = action == "add"_L1
            ? rig.bloc->blocToAddReply(u"hello"_s, std::nullopt)
            : action == "edit"_L1 ? rig.bloc->blocToEditReply(801, u"hello"_s)
                                  : rig.bloc->blocToDeleteReply(801);
        QCOMPARE(rig.answer(std::move(request)), !refused);
        // The answer may come before the thread has been read back, so the loop runs on until that
        // is done too.
        rig.home.settle();

        const QList<TestHttpRequest> sent = rig.home.social.sentTo(path);
        QList<TestHttpRequest> matching;
        for (const TestHttpRequest &one : sent) {
            if (one.method == method)
                matching.append(one);
        }
        // One request even when refused: the change is neither sent twice nor tried again.
        QCOMPARE(matching.size(), 1);
        QCOMPARE(rig.topTexts(), thread);
        QCOMPARE(rig.postChanges, refused ? 0 : 1);
        QVERIFY(!rig.state().isSubmitting);
        const QList<SocialFeedDetailState> after = rig.seen.mid(before);
        if (action == "delete"_L1) {
            // A deletion never shows the submit flag; a refused one emits nothing at all.
            for (const SocialFeedDetailState &one : after)
                QVERIFY(!one.isSubmitting);
            if (refused)
                QVERIFY(after.isEmpty());
        } else {
            QVERIFY(!after.isEmpty());
            // The flag has to be up in the first state of the change; together with the check
            // above that it is down at the end, this shows it going on and off.
            QVERIFY(after.first().isSubmitting);
        }
        if (!refused && action == "add"_L1)
            QCOMPARE(rig.state().post.replyCount, 2);
    }

    // An answer goes under the reply it answers, by that reply's id.
    void answerGoesUnderItsReply()
    {
        DetailRig rig;
        rig.load();
        // 802 is itself an answer to 801. The request must name 802 as the parent, not the top
        // reply it belongs to.
        QVERIFY(rig.answer(rig.bloc->blocToAddReply(u"to the answer"_s, 802)));
        Json body;
        for (const TestHttpRequest &one : rig.home.social.sentTo(u"/member/reply"_s)) {
            if (one.method == "POST")
                body = one.json().value_or(Json::object());
        }
        // The fallback is 0, so a body without the key fails here instead of passing unnoticed.
        QCOMPARE(body.value("parentReplyId", qint64(0)), 802);
        QCOMPARE(body.value("feedId", qint64(0)), DetailRig::PostId);
        rig.home.settle();
        // Walks 801, then 802, and expects the new text below that. The reference points into the
        // current state, so it is taken after settling, when no further state replaces it.
        const SocialFeedReply &answer = rig.state().replies.first().childFeedReplies.first();
        QCOMPARE(answer.childFeedReplies.size(), 1);
        QCOMPARE(answer.childFeedReplies.first().contents, u"to the answer"_s);
    }

    // Signed out, the cloud refuses the member (401): the flag goes back and the answer is
    // false, so the send button comes back.
    void unauthorisedReplyAnswersFalse()
    {
        DetailRig rig;
        rig.load();
        // Signed out after the load, so the thread is already there and just the writes meet the
        // refusal.
        rig.home.social.token.reset();
        QVERIFY(!rig.answer(rig.bloc->blocToAddReply(u"hello"_s, std::nullopt)));
        QVERIFY(!rig.state().isSubmitting);
        // Asked after a failed addition, which also shows that the first refusal does not block
        // the next change.
        QVERIFY(!rig.answer(rig.bloc->blocToEditReply(801, u"x"_s)));
        QVERIFY(!rig.state().isSubmitting);
        QCOMPARE(rig.postChanges, 0);
        QCOMPARE(rig.topTexts(), QStringList{u"first"_s});
    }

    // Two reads that overlap: the thread read after a reply is not replaced by the one read
    // before it, which arrives last. (The first read goes out signed out, so the client does
    // not fold the two identical reads into one.)
    void olderReadNeverReplacesNewer()
    {
        DetailRig rig;
        rig.load();
        rig.cloud().holdReplyReads(true);
        rig.home.social.token.reset();
        rig.bloc->add(SocialFeedDetailLoadEvent{});
        // The token may come back only when the first read has reached the cloud; restored sooner,
        // that read could go out signed in and be folded with the second.
        QVERIFY(rig.home.waitUntil([&] { return rig.cloud().heldReplyReads() == 1; }));
        rig.home.social.token = rig.home.social.net.token();
        rig.cloud().holdReplyReads(true);
        std::optional<bool> added;
        QCoro::connect(rig.bloc->blocToAddReply(u"second"_s, std::nullopt), rig.bloc.get(),
            [&added](bool value) { added = value; });
        QVERIFY(rig.home.waitUntil([&] { return rig.cloud().heldReplyReads() == 2; }));
        rig.cloud().releaseReplyReads(true);
        QVERIFY(rig.home.waitUntil([&] { return added.has_value(); }));
        rig.home.settle();
        QCOMPARE(rig.topTexts(), (QStringList{u"first"_s, u"second"_s}));
        QVERIFY(!rig.state().isSubmitting);
        // The overtaken load has to take its own flag down even though its thread is dropped, or
        // the page would stay loading.
        QVERIFY(!rig.state().isLoading);
    }

    // A like shows at once; the cloud's refusal puts the post back exactly, with no event.
    void likeShowsAtOnceAndRevertsOnRefusal_data()
    {
        QTest::addColumn<int>("likes");
        QTest::addColumn<bool>("liked");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("shown");

        // `shown` is the count right after the tap: 4 + 1 = 5 for a like, 1 - 1 = 0 for an unlike,
        // and 0 stays 0 because the count stops there.
        QTest::addRow("like") << 4 << false << false << 5;
        QTest::addRow("like refused") << 4 << false << true << 5;
        QTest::addRow("unlike the last like") << 1 << true << false << 0;
        QTest::addRow("unlike with a count already 0") << 0 << true << false << 0;
    }
    void likeShowsAtOnceAndRevertsOnRefusal()
    {
        QFETCH(int, likes);
        QFETCH(bool, liked);
        QFETCH(bool, refused);
        QFETCH(int, shown);

        DetailRig rig;
        // Replaces the post seeded by the rig. The opened copy still has 4 likes, so the load has
        // to come before the like for the row's values to count.
        rig.cloud().feedPosts() = Json::array({postRecord(DetailRig::PostId, 7, likes, liked)});
        rig.load();
        const SocialFeedPost before = rig.state().post;
        if (refused)
            rig.cloud().refuseThumbups(1);
        // The index of the first state the like will add; the checks below read that entry, not
        // the current state, which a refusal may already have put back.
        const qsizetype at = rig.seen.size();
        rig.bloc->blocToToggleLike();
        QVERIFY(rig.home.waitUntil([&] { return rig.seen.size() > at; }));
        QCOMPARE(rig.seen.at(at).post.thumbupCount, shown);
        QCOMPARE(rig.seen.at(at).post.thumbup, !liked);
        rig.home.settle();
        if (refused) {
            // Compares the whole post, so a revert that restored just the count or just the flag
            // would fail.
            QCOMPARE(rig.state().post, before);
            QVERIFY(rig.announced.isEmpty());
        } else {
            QCOMPARE(rig.announced.size(), 1);
            QCOMPARE(rig.announced.first().feedId, int(DetailRig::PostId));
            QCOMPARE(rig.announced.first().liked, !liked);
            QCOMPARE(rig.announced.first().likeCount, shown);
        }
    }

    // Closed while a reply is on its way: nothing is emitted or announced, and the request
    // still answers.
    void closedHolderStillAnswers()
    {
        DetailRig rig;
        rig.load();
        const qsizetype before = rig.seen.size();
        QCoro::Task<bool> request = rig.bloc->blocToAddReply(u"late"_s, std::nullopt);
        // Counted after the start, so a submit state emitted right away is allowed; from the close
        // on, the number must not grow.
        const qsizetype submitting = rig.seen.size();
        rig.bloc->close();
        QVERIFY(rig.answer(std::move(request)));
        rig.home.settle();
        QCOMPARE(rig.seen.size(), submitting);
        // Holds whether or not the submit state was emitted before the close. The rig's destructor
        // closes the holder once more, so a second close() must be harmless.
        QVERIFY(submitting >= before);
        QCOMPARE(rig.postChanges, 0);
    }
};

} // namespace orvia::test::home

using orvia::test::home::SocialFeedDetailTest;
// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
ORVIA_TEST(SocialFeedDetailTest)
#include "social_feed_detail_test.moc"
