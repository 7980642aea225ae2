/*
 * Runs QueueRepository against a fake streamer and checks what its callers get back. Each test
 * sets the replies on the rig before it calls, then reads the outcome through run. HTTP failures
 * come back as ordinary values, with an error beside the data where the result has room for one,
 * so these callers need not catch anything.
 */
#include "dio_services_rig.h"
#include "repositories/process_streamer_rig.h"
#include "repositories/queue_repository.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

class QueueRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheConfirmationFlag_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("flag");
        // The flag counts as the text '1' at the top level and as a number inside data; an answer
        // without it reads as false.
        QTest::addRow("text one") << sq("{'checkQueue':'1'}") << true;
        QTest::addRow("zero inside data") << sq("{'data':{'checkQueue':0}}") << false;
        QTest::addRow("missing") << sq("{'ok':true}") << false;
    }
    void readsTheConfirmationFlag()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, flag);
        ProcessStreamerRig rig;
        rig.fake.route(streamer_port::Control, "POST", u"/total_queue_delete"_s,
            TestHttpServer::json(200, Json::parse(answer.toStdString())));
        QueueRepository repository(appDioServices().orviaQueue);
        const auto result = run(
            repository.deleteItems(rig.fake.controlBase(), u"abc"_s, {0}, u"TOTAL"_s, QString()));
        QCOMPARE(result.value->data, flag);
        QVERIFY(!result.value->error);
        // An empty device token stays out of the body.
        QCOMPARE(rig.bodiesTo(u"/total_queue_delete"_s),
            QStringList{ProcessStreamerRig::compact(
                sq("{'indexArr':[0],'playType':'TOTAL','checkSum':'abc'}").constData())});
    }

    // A value that is set shows that the call itself did not throw.
    void failuresBecomeResults()
    {
        ProcessStreamerRig rig;
        rig.fake.route(streamer_port::Control, "POST", u"/total_queue_get_checksum"_s,
            TestHttpServer::reply(503));
        rig.fake.route(streamer_port::Control, "POST", u"/external_usb_get_mount"_s,
            TestHttpServer::reply(500));
        rig.fake.route(
            streamer_port::Control, "POST", u"/total_queue_set"_s, TestHttpServer::reply(500));
        QueueRepository repository(appDioServices().orviaQueue);
        const QString base = rig.fake.controlBase();

        const auto checksum = run(repository.fetchChecksum(base, u"t"_s)).value;
        QVERIFY(checksum && !checksum->data && checksum->error);
        QCOMPARE(checksum->error->statusCode, 503);
        // The mount list carries no error, so a failed request looks the same as an empty list.
        QCOMPARE(run(repository.fetchUsbMounts(base, u"t"_s)).value, QStringList());
        const auto played
            = run(repository.playAt(base, u"abc"_s, u"TIDAL"_s, u"{}"_s, 0, u"TOTAL"_s)).value;
        QVERIFY(played && played->error);
        // The data is false too, so a caller that reads only the data does not take the failure
        // for a success.
        QCOMPARE(played->data, false);
    }
};

ORVIA_TEST(QueueRepositoryTest)

} // namespace orvia::test

#include "queue_repository_test.moc"
