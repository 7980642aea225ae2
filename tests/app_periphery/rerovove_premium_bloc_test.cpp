/*
 * Feeds notifications to a RerovovePremiumBloc and checks where each one ends up: in the event
 * queue, in the install or subtitle revision, in the download progress, or nowhere. Every test
 * makes a FakeClock first and the bloc after it, hands in events through addNoti or add, and calls
 * settle() before it reads the state or a signal count. The data-driven tests repeat this with a
 * new bloc for each row, so no count carries over.
 */
#include "fake_clock.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace rerovove_premium_detail {

// Wraps `data` in the envelope that addNoti is given. The inner messageType is a constant "x", so
// whatever routing the tests see comes from addNoti's first argument and not from the body.
Json message(const Json &data)
{
    Json body = Json::object();
    body["messageType"] = "x";
    body["dataObj"] = data;
    return body;
}

} // namespace rerovove_premium_detail

using namespace rerovove_premium_detail;

class RerovovePremiumBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheNewestFiftyReports()
    {
        FakeClock clock;
        RerovovePremiumBloc bloc;
        // 51 reports numbered 0 to 50 are one more than the queue holds: number 0 drops out at the
        // front, which leaves 1 as the first and 50 as the last.
        for (int i = 0; i < 51; ++i) {
            Json data = Json::object();
            data["n"] = i;
            bloc.addNoti(u"dovarude_vozezav_play_event"_s, message(data));
        }
        clock.settle();
        const QList<RerovovePremiumQueuedEvent> &queue = bloc.state().eventQueue;
        QCOMPARE(queue.size(), 50);
        QCOMPARE(queue.first().data->at("n").get<int>(), 1);
        QCOMPARE(queue.last().data->at("n").get<int>(), 50);

        // A shift takes the oldest entry: 50 entries become 49 and the first number goes from 1 to
        // 2. The state is read anew afterwards, not through the reference taken before the shift.
        bloc.blocToShiftEvent();
        clock.settle();
        QCOMPARE(bloc.state().eventQueue.size(), 49);
        QCOMPARE(bloc.state().eventQueue.first().data->at("n").get<int>(), 2);
    }

    void aShiftOfAnEmptyQueueChangesNothing()
    {
        FakeClock clock;
        RerovovePremiumBloc bloc;
        QSignalSpy changes(&bloc, &BlocBase::stateChanged);
        bloc.blocToShiftEvent();
        clock.settle();
        QCOMPARE(changes.count(), 0);
    }

    void routesEachNotification_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("queued");
        QTest::addColumn<int>("installRevision");
        QTest::addColumn<int>("subtitleRevision");

        // No row raises more than one of the three counts. The last two raise none: an unknown
        // code is dropped, and so is a known one with a capital D, as types match by exact case.
        QTest::addRow("install") << u"dovarude_vozezav_update_noti"_s << 0 << 1 << 0;
        QTest::addRow("subtitle") << u"dovarude_vozezav_subtitle_change"_s << 0 << 0 << 1;
        QTest::addRow("queue") << u"dovarude_vozezav_set_queue"_s << 1 << 0 << 0;
        QTest::addRow("account") << u"dovarude_vozezav_account_not_found"_s << 1 << 0 << 0;
        QTest::addRow("unmount") << u"dovarude_vozezav_storage_umount_event"_s << 1 << 0 << 0;
        QTest::addRow("another code") << u"volume_change"_s << 0 << 0 << 0;
        QTest::addRow("case differs") << u"Dovarude_vozezav_play_event"_s << 0 << 0 << 0;
    }

    void routesEachNotification()
    {
        QFETCH(QString, type);
        QFETCH(int, queued);
        QFETCH(int, installRevision);
        QFETCH(int, subtitleRevision);
        FakeClock clock;
        RerovovePremiumBloc bloc;
        bloc.addNoti(type, message(Json::object()));
        clock.settle();
        QCOMPARE(bloc.queuedCount(), queued);
        QCOMPARE(bloc.installRevision(), installRevision);
        QCOMPARE(bloc.subtitleRevision(), subtitleRevision);
    }

    void theInstallTypeIsNeverQueued()
    {
        FakeClock clock;
        RerovovePremiumBloc bloc;
        // Adding the event directly goes round addNoti's routing, so the refusal seen here is that
        // of the queueing step itself.
        bloc.add(
            RerovovePremiumEventEnqueuedEvent{.messageType = u"dovarude_vozezav_update_noti"_s});
        clock.settle();
        QCOMPARE(bloc.queuedCount(), 0);
        QCOMPARE(rerovoveWebAppMessageType(u"dovarude_vozezav_update_noti"_s), std::nullopt);
        QCOMPARE(rerovoveWebAppMessageType(u"dovarude_vozezav_delete_event"_s),
            std::optional<QString>(u"SetDeleteEvent"_s));
    }

    void keepsTheProgressAsSent_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("progress");

        QTest::addRow("a map") << R"({"contentId":"c1","percentage":42,"success":false})"_ba
                               << R"({"contentId":"c1","percentage":42,"success":false})"_ba;
        // Data that is no map is not interpreted: the text "42" leaves percentage at 0 and is
        // kept, still a text, under "raw".
        QTest::addRow("a text")
            << R"("42")"_ba
            << R"({"contentId":"","percentage":0,"success":false,"raw":"42"})"_ba;
        QTest::addRow("a list")
            << R"([1])"_ba
            << R"({"contentId":"","percentage":0,"success":false,"raw":[1]})"_ba;
    }

    void keepsTheProgressAsSent()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, progress);
        FakeClock clock;
        RerovovePremiumBloc bloc;
        QSignalSpy changes(&bloc, &BlocBase::stateChanged);
        bloc.addNoti(u"dovarude_vozezav_download_progress"_s, message(*parseJson(data)));
        bloc.addNoti(u"dovarude_vozezav_download_progress"_s, message(*parseJson(data)));
        clock.settle();
        QCOMPARE(toJsonBytes(bloc.state().downloadProgress), toJsonBytes(*parseJson(progress)));
        // The same report twice is one new state.
        QCOMPARE(changes.count(), 1);
    }
};

ORVIA_TEST(RerovovePremiumBlocTest)

} // namespace orvia::test

#include "rerovove_premium_bloc_test.moc"
