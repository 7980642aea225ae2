/*
 * Checks the channel page's logic without drawing it. The formatting and record helpers and the
 * video list model are called directly; the rest drives the screen object against the rig's fake
 * proxy, cloud and streamer. Those tests share one course: check that the rig started, build the
 * screen on a channel id, wait with `until` for a phase, then act and compare the screen's state
 * with what the fakes received. Canned proxy answers and a missing member are set before the
 * screen is built, because building it is all a test does to start the fetch.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_screen.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_rules.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "test_registry.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

using ChannelPhase = ZiruzIruzChannelDetailState::Phase;

// Turns the fake proxy's `const char *` ids into the QString that the screen and the cloud's
// subscription list take.
QString idOf(const char *channel)
{
    return QString::fromLatin1(channel);
}

// The ids of the big channel's videos from `from` up to, but not including, `to`, in the order the
// proxy lists them. The number is padded with zeros to five digits: bigIds(40, 41) gives the
// single id "bigvid00040", and an empty range gives an empty list.
QStringList bigIds(int from, int to)
{
    QStringList ids;
    for (int i = from; i < to; ++i)
        ids.append(u"bigvid%1"_s.arg(i, 5, 10, QChar(u'0')));
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Has no data members: each test builds what it needs as locals, so requests, toasts and
// subscriptions do not carry over from one test or data row to the next.
class ZiruzIruzChannelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hours appear once there are any, and the parts after the first take two digits: 3661 s is 1
    // h, 1 min and 1 s, so "1:01:01", while 61 s is "1:01". Zero gives an empty text rather than
    // "0:00", the same as a field that is absent.
    void durationsAndViewCounts_data()
    {
        QTest::addColumn<QByteArray>("video");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("views");
        QTest::newRow("59 s") << sq("{'duration': 59, 'viewCount': 3}") << u"0:59"_s
                              << u"Views 3"_s;
        QTest::newRow("61 s") << sq("{'duration': 61}") << u"1:01"_s << QString();
        QTest::newRow("3661 s") << sq("{'duration': 3661}") << u"1:01:01"_s << QString();
        QTest::newRow("0 s, 0 views")
            << sq("{'duration': 0, 'viewCount': 0}") << QString() << QString();
        // Numbers that arrive as strings count too: '75' is read as 75 s, one minute and 15 s.
        QTest::newRow("as text") << sq("{'duration': '75', 'viewCount': '12'}") << u"1:15"_s
                                 << u"Views 12"_s;
        // A text that is no number is treated like a missing field, so the row shows nothing
        // instead of failing.
        QTest::newRow("unreadable")
            << sq("{'duration': 'soon', 'viewCount': 'many'}") << QString() << QString();
        // The fraction is cut off, not rounded: rounding 61.9 would give 62 s and "1:02".
        QTest::newRow("the whole part") << sq("{'duration': 61.9}") << u"1:01"_s << QString();
    }
    void durationsAndViewCounts()
    {
        QFETCH(QByteArray, video);
        QFETCH(QString, duration);
        QFETCH(QString, views);
        const Json record = Json::parse(video.toStdString());
        namespace channel = ziruz_iruz_channel;
        // Reading and formatting are two steps: `wholeNumber` takes the field out of the record
        // and the text function formats it. The "Views" label is passed in, so the expected text
        // does not depend on a translation.
        QCOMPARE(channel::durationText(channel::wholeNumber(record, "duration")), duration);
        QCOMPARE(
            channel::viewCountText(channel::wholeNumber(record, "viewCount"), u"Views"_s), views);
    }

    // The label is translated when a row is read: a language switched with the page open
    // reaches the rows shown, and only their view-count label.
    void theViewCountLabelFollowsALanguageSwitch()
    {
        ZiruzIruzChannelVideosModel videos;
        QEvent change(QEvent::LanguageChange);
        QSignalSpy changed(&videos, &QAbstractItemModel::dataChanged);
        // `sendEvent` delivers at once and leaves the event with its caller, so the signal count
        // can be checked on the next line and the same event on the stack can be sent again below.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changed.count(), 0); // no rows yet

        // Two rows, so that the first and last row of the reported range differ and a signal for
        // just one of them would be noticed.
        videos.setVideos({Json::parse(sq("{'viewCount': 3}").toStdString()),
            Json::parse(sq("{'viewCount': 4}").toStdString())});
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        // One signal spans both rows, 0 to 1, instead of one signal per row.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
            QList<int>{ZiruzIruzChannelVideosModel::ViewCountTextRole});
    }

    void theChannelRecordIsReadByItsFallbacks()
    {
        namespace channel = ziruz_iruz_channel;
        const Json first
            = Json::parse(sq("{'bannerImageUrl': 'b', 'profileImgUrl': 'p', 'channelNm': 'n',"
                             "'nextPage': {'url': ''}, 'relatedItems': [1, {'name': 'v'}]}")
                              .toStdString());
        QCOMPARE(channel::banner(first), u"b"_s);
        QCOMPARE(channel::picture(first), u"p"_s);
        QCOMPARE(channel::name(first), u"n"_s);
        // An empty url means there is no further page, even though the `nextPage` object itself is
        // there.
        QVERIFY(!channel::nextPage(first));
        // The bare number in the list is skipped and the object after it is kept, so one odd entry
        // does not cost the rest.
        QCOMPARE(channel::videos(first).size(), 1);
        QCOMPARE(channel::videoTitle(channel::videos(first).first()), u"v"_s);
        const Json second = Json::parse(
            sq("{'nextPage': {'url': 'u', 'body': 'x'}, 'relatedItems': 'none'}").toStdString());
        QVERIFY(channel::nextPage(second));
        // A `relatedItems` that is not a list reads as no videos.
        QVERIFY(channel::videos(second).isEmpty());
    }

    // What the page shows for each kind of answer of the proxy.
    void theFetchFollowsTheProxy_data()
    {
        // `message` is what both the state and the toast must carry in the error rows, and
        // `videos` is checked against both the state's count and the list model's.
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("videos");
        QTest::addColumn<bool>("hasMore");
        QTest::addRow("known") << idOf(FakeVideoProxy::ChannelId) << int(ChannelPhase::loaded)
                               << QString() << 1 << true;
        QTest::addRow("topic") << idOf(FakeVideoProxy::TopicChannelId) << int(ChannelPhase::error)
                               << u"orvia_tube_channel_unsupported"_s << 0 << false;
        QTest::addRow("not found") << u"UCzzzzzzzzzzzzzzzzzzzzzz"_s << int(ChannelPhase::error)
                                   << u"orvia_tube_channel_not_found"_s << 0 << false;
        // A refusal gives the same message as an unknown channel; the topic channel is the row
        // with a message of its own.
        QTest::addRow("refused (403)")
            << idOf(FakeVideoProxy::ForbiddenChannelId) << int(ChannelPhase::error)
            << u"orvia_tube_channel_not_found"_s << 0 << false;
        // An id of nothing but spaces ends as not found.
        QTest::addRow("blank id") << u"  "_s << int(ChannelPhase::error)
                                  << u"orvia_tube_channel_not_found"_s << 0 << false;
        // An answer without content is no error: the page counts as loaded, with no videos and
        // nothing further to ask for.
        QTest::addRow("an empty answer") << idOf(FakeVideoProxy::BlankChannelId)
                                         << int(ChannelPhase::loaded) << QString() << 0 << false;
        QTest::addRow("no videos listed") << idOf(FakeVideoProxy::EmptyChannelId)
                                          << int(ChannelPhase::loaded) << QString() << 0 << false;
        QTest::addRow("unreadable entries skipped")
            << idOf(FakeVideoProxy::OddChannelId) << int(ChannelPhase::loaded) << QString() << 1
            << false;
    }
    void theFetchFollowsTheProxy()
    {
        QFETCH(QString, channel);
        QFETCH(int, phase);
        QFETCH(QString, message);
        QFETCH(int, videos);
        QFETCH(bool, hasMore);
        ChannelRig r;
        QVERIFY(r.rig.started);
        ZiruzIruzChannelDetailScreen screen(r.services(), channel, -1);
        // Relies on the order of the phases: `loaded` and `error` both compare as at least
        // `loaded`, so the wait ends on either outcome. A wrong outcome then fails in the
        // comparison below, with both values printed, instead of as a timeout.
        QVERIFY(r.until([&] { return screen.phase() >= int(ChannelPhase::loaded); }));
        // The page's list takes each state on the loop's next turn.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(screen.phase(), phase);
        QCOMPARE(screen.state().message, message);
        QCOMPARE(screen.itemCount(), videos);
        // The state and the list model are counted separately, since the model follows the state a
        // turn later.
        QCOMPARE(screen.videos()->rowCount(), videos);
        QCOMPARE(screen.hasMore(), hasMore);
        if (phase == int(ChannelPhase::error)) {
            // The toast gets a wait of its own, as it need not be there yet when the phase
            // changes.
            QVERIFY(r.until([&] { return !r.toasts.message().isEmpty(); }));
            QCOMPARE(r.toasts.message(), message);
        }
    }

    // A transport failure shows the channel empty; its buttons only say the channel is not found.
    void aProxyThatCannotBeReachedShowsAnEmptyChannel()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        // Set before the screen is built, so that the first fetch already meets the 503.
        r.rig.proxy.answer(
            "GET", u"/newpipe/v1/channel/"_s + idOf(FakeVideoProxy::ChannelId), 503, "{}");
        ZiruzIruzChannelDetailScreen screen(r.services(), idOf(FakeVideoProxy::ChannelId), -1);
        QVERIFY(r.until([&] { return screen.phase() == int(ChannelPhase::loaded); }));
        QCOMPARE(screen.itemCount(), 0);
        QVERIFY(screen.name().isEmpty());
        // Comparing with a filled optional tells an answer of false from no answer: an empty
        // result would fail here as well.
        QCOMPARE(run(screen.playAll(false)), std::optional(false));
        QCOMPARE(r.toasts.message(), u"orvia_tube_channel_not_found"_s);
        QVERIFY(r.videoQueueSends().isEmpty());
        // No dialog for either button: the subscribe tap, too, gives up before it asks for a
        // confirmation.
        QCOMPARE(r.dialogs.openCount(), 0);
        QCOMPARE(run(screen.tapSubscribe()), std::optional(false));
        QCOMPARE(r.dialogs.openCount(), 0);
    }

    // The grid pages to its end; a further page that fails keeps the videos and is asked again.
    void furtherPagesAppendAndAFailedOneIsRetried()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        ZiruzIruzChannelDetailScreen screen(r.services(), idOf(FakeVideoProxy::BigChannelId), -1);
        QVERIFY(r.until([&] { return screen.phase() == int(ChannelPhase::loaded); }));
        QCOMPARE(screen.itemCount(), FakeVideoProxy::BigChannelPage);
        QCOMPARE(screen.name(), u"Big channel"_s);
        QVERIFY(screen.hasMore());

        QCOMPARE(run(screen.loadMore()), std::optional(true));
        QCOMPARE(screen.itemCount(), 2 * FakeVideoProxy::BigChannelPage);

        const QString more
            = u"/newpipe/v1/channel/"_s + idOf(FakeVideoProxy::BigChannelId) + u"/more"_s;
        // From here the proxy fails this path until `clearAnswers`, while the two pages already
        // loaded must stay.
        r.rig.proxy.answer("POST", more, 500, "{}");
        QCOMPARE(run(screen.loadMore()), std::optional(false));
        QCOMPARE(screen.itemCount(), 2 * FakeVideoProxy::BigChannelPage);
        // These two make the retry possible: the next page is still known, and the loading flag
        // does not stay set after the failure.
        QVERIFY(screen.hasMore());
        QVERIFY(!screen.isLoadingMore());
        r.rig.proxy.clearAnswers();
        // Drops the failed request from the record, so that the count below covers the retry
        // alone.
        r.rig.proxy.clearRequests();
        QCOMPARE(run(screen.loadMore()), std::optional(true));
        // The same page asked again, then appended after the others.
        const QList<TestHttpRequest> asked = r.rig.proxy.requestsTo(more);
        QCOMPARE(asked.size(), 1);
        // The body names the page that just failed: the failure did not move the position on.
        QCOMPARE(asked.first().json().value_or(Json()).value("body", ""), std::string("page-2"));
        QCOMPARE(screen.itemCount(), 3 * FakeVideoProxy::BigChannelPage);
        // A page holds 20 videos, so two pages fill indexes 0 to 39 and index 40 is the first
        // video of the retried page. A page skipped or appended twice would put another id there.
        QCOMPARE(QString::fromStdString(screen.state().items.at(40).value("id", "")),
            bigIds(40, 41).first());

        // To the last page: then nothing more is asked.
        while (screen.hasMore())
            QVERIFY(run(screen.loadMore()).value_or(false));
        // The loop above cannot run on after a failure, since QVERIFY leaves the test at the first
        // load that does not answer true.
        QCOMPARE(screen.itemCount(), FakeVideoProxy::BigChannelVideos);
        r.rig.proxy.clearRequests();
        // False is also what a failed load answers; the empty request list below shows that this
        // time the proxy was not asked.
        QCOMPARE(run(screen.loadMore()), std::optional(false));
        QVERIFY(r.rig.proxy.requestsTo(more).isEmpty());
    }

    // Play all and shuffle send every loaded video (not only the first page) with shuffle 0 and
    // 1; a tap sends its video alone.
    void playAllShuffleAndATap()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        ZiruzIruzChannelDetailScreen screen(r.services(), idOf(FakeVideoProxy::BigChannelId), -1);
        QVERIFY(r.until([&] { return screen.phase() == int(ChannelPhase::loaded); }));
        // Brings the list to 40 videos, so that a send of the first page alone would differ from
        // the ids expected below.
        QVERIFY(run(screen.loadMore()).value_or(false));

        QCOMPARE(run(screen.playAll(false)), std::optional(true));
        QCOMPARE(run(screen.playAll(true)), std::optional(true));
        QCOMPARE(run(screen.tapVideo(3)), std::optional(true));
        // Index 40 is one past the last video, 39. The tap answers false and sends nothing, which
        // the count of three bodies confirms.
        QCOMPARE(run(screen.tapVideo(40)), std::optional(false));
        const QList<Json> bodies = r.videoQueueBodies();
        QCOMPARE(bodies.size(), 3);
        QCOMPARE(r.videoQueueSends().at(0), bigIds(0, 40));
        // The fallback of -1 keeps a body without the field from passing as shuffle 0.
        QCOMPARE(bodies.at(0).value("shuffle", -1), 0);
        QCOMPARE(bodies.at(0).value("youtubePlayType", 0), 15);
        QCOMPARE(r.videoQueueSends().at(1), bigIds(0, 40));
        QCOMPARE(bodies.at(1).value("shuffle", -1), 1);
        QCOMPARE(r.videoQueueSends().at(2), bigIds(3, 4));
        QCOMPARE(bodies.at(2).value("shuffle", -1), 0);
        // The streamer gets the duration as display text, not as seconds.
        QCOMPARE(bodies.at(0)["youtube"][1].value("duration", ""), std::string("1:01"));

        // No streamer: nothing is sent.
        r.rig.connection = DeviceConnection{};
        // The rig's `device` callback reads `rig.connection` at the time of the call, so the
        // screen built earlier sees the streamer gone.
        QCOMPARE(run(screen.playAll(false)), std::optional(false));
        QCOMPARE(r.videoQueueBodies().size(), 3);
    }

    // Subscribing after the confirmation sends the subscription, turns the pill and tells the
    // bus; the grid still pages afterwards; unsubscribing undoes it.
    void subscribeAndUnsubscribe()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        // Declared before the subscription whose handler refers to it, so it is destroyed after
        // it.
        int told = 0;
        EventSubscription watch = r.events.subscribe<ZiruzIruzSubscribeChangedEvent>(
            &r.events, [&told](const ZiruzIruzSubscribeChangedEvent &) { ++told; });
        const QString id = idOf(FakeVideoProxy::BigChannelId);
        ZiruzIruzChannelDetailScreen screen(r.services(), id, -1);
        QVERIFY(r.until([&] { return screen.phase() == int(ChannelPhase::loaded); }));
        QVERIFY(!screen.isSubscribed());

        // A cancelled confirmation changes nothing.
        auto cancelled = std::make_shared<std::optional<bool>>();
        // The tap waits for the dialog's answer, so it is started and left pending while the test
        // answers. `cancelled` is filled when the tap ends, which is what the later wait looks
        // for.
        QCoro::Task<> first = keepAnswer(screen.tapSubscribe(), cancelled);
        QVERIFY(r.until([&] { return r.dialogs.openCount() == 1; }));
        QCOMPARE(r.dialogs.topDialog()->property("message").toString(),
            u"orvia_tube_subscribe_confirm"_s);
        r.dialogs.topDialog()->cancel();
        QVERIFY(r.until([&] { return cancelled->has_value(); }));
        QVERIFY(r.rig.rig.cloud.subscribedChannels().isEmpty());

        auto confirmed = std::make_shared<std::optional<bool>>();
        QCoro::Task<> second = keepAnswer(screen.tapSubscribe(), confirmed);
        QVERIFY(r.until([&] { return r.dialogs.openCount() == 1; }));
        r.dialogs.topDialog()->confirm();
        QVERIFY(r.until([&] { return confirmed->has_value(); }));
        // The first star reaches the shared slot, the second the optional in it, which the wait
        // above has shown to be filled.
        QCOMPARE(**confirmed, true);
        QVERIFY(screen.isSubscribed());
        QCOMPARE(r.rig.rig.cloud.subscribedChannels(), QStringList{id});
        QCOMPARE(told, 1);
        // Paging on after the change shows that the new subscription state did not cost the screen
        // its next page.
        QVERIFY(run(screen.loadMore()).value_or(false));
        QCOMPARE(screen.itemCount(), 2 * FakeVideoProxy::BigChannelPage);

        // Goes to the bloc directly, so no dialog has to be answered; an empty `error` means the
        // change went through.
        QCOMPARE(run(screen.bloc()->blocToToggleSubscribe(false))->error, std::nullopt);
        QVERIFY(!screen.isSubscribed());
        QVERIFY(r.rig.rig.cloud.subscribedChannels().isEmpty());
        // One event for each change that took effect: the subscription and its undoing. The
        // cancelled tap added none.
        QCOMPARE(told, 2);
    }

    // The subscription is read again when the app comes back to the foreground.
    void theSubscriptionIsReadAgainOnResume()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        const QString id = idOf(FakeVideoProxy::ChannelId);
        ZiruzIruzChannelDetailScreen screen(r.services(), id, -1);
        QVERIFY(r.until([&] { return screen.phase() == int(ChannelPhase::loaded); }));
        QVERIFY(!screen.isSubscribed());
        // Changes the cloud's list without the screen being told, so the pill can turn only by
        // reading the subscription again.
        r.rig.rig.cloud.subscribedChannels().append(id);
        r.events.publish(AppResumedEvent{});
        QVERIFY(r.until([&] { return screen.isSubscribed(); }));
    }

    // Without a member nothing is sent, nothing changes and nothing is told; the pill stays.
    void withoutAMemberTheSubscribeButtonChangesNothing()
    {
        ChannelRig r;
        QVERIFY(r.rig.started);
        r.rig.signedIn = false;
        int told = 0;
        EventSubscription watch = r.events.subscribe<ZiruzIruzSubscribeChangedEvent>(
            &r.events, [&told](const ZiruzIruzSubscribeChangedEvent &) { ++told; });
        ZiruzIruzChannelDetailScreen screen(r.services(), idOf(FakeVideoProxy::ChannelId), -1);
        QVERIFY(r.until([&] { return screen.phase() == int(ChannelPhase::loaded); }));
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> tapping = keepAnswer(screen.tapSubscribe(), answer);
        // The confirmation opens even without a member; the tap is turned down after it is
        // confirmed, with the login toast.
        QVERIFY(r.until([&] { return r.dialogs.openCount() == 1; }));
        r.dialogs.topDialog()->confirm();
        QVERIFY(r.until([&] { return answer->has_value(); }));
        QCOMPARE(**answer, false);
        QVERIFY(!screen.isSubscribed());
        QCOMPARE(told, 0);
        QCOMPARE(r.toasts.message(), u"login_required"_s);
        // Shows that the refusal came before the cloud was asked, not as an answer from it.
        QVERIFY(r.rig.cloudRequests(u"/v1/member/youtube/channel"_s).isEmpty());
    }
};

ORVIA_TEST(ZiruzIruzChannelTest)

} // namespace orvia::test

#include "ziruz_iruz_channel_test.moc"
