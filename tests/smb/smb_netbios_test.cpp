#include "data/discovery/smb_netbios_query.h"
#include "fake_clock.h"
#include "nbstat_answer.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// A name server on loopback that hands each query to `onQuery` (the query's id, and a reply
// function that answers the asker from the server's own address).
class FakeNameServer
{
public:
    using Reply = std::function<void(const QByteArray &datagram)>;

    explicit FakeNameServer(
        std::function<void(quint16 id, const QNetworkDatagram &query, Reply)> onQuery)
    {
        m_socket.bind(QHostAddress(u"127.0.0.1"_s), 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this, onQuery] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram query = m_socket.receiveDatagram();
                onQuery(nbstatIdOf(query.data()), query, [this, query](const QByteArray &datagram) {
                    m_socket.writeDatagram(datagram, query.senderAddress(), query.senderPort());
                });
            }
        });
    }

    [[nodiscard]] quint16 port() const { return m_socket.localPort(); }

private:
    QUdpSocket m_socket;
};

class SmbNetbiosTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Answers from another address, or for another query, never name the host.
    void takesOnlyTheAskedHostsAnswer()
    {
        FakeClock clock;
        QUdpSocket forger;
        QVERIFY(forger.bind(QHostAddress(u"127.0.0.2"_s), 0));
        QByteArray seenQuery;
        FakeNameServer server(
            [&](quint16 id, const QNetworkDatagram &query, const FakeNameServer::Reply &reply) {
                seenQuery = query.data();
                forger.writeDatagram(nbstatAnswer(id, {{"FORGED", 0x20}}), query.senderAddress(),
                    query.senderPort());
                reply(nbstatAnswer(static_cast<quint16>(id + 1), {{"STALE", 0x20}}));
                reply(nbstatAnswer(id, {{"MYNAS", 0x20}}));
            });
        const auto name
            = QCoro::waitFor(discovery::resolveNetbiosName(clock, u"127.0.0.1"_s, server.port()));
        QCOMPARE(name.value_or(QString()), u"MYNAS"_s);
        QCOMPARE(seenQuery.size(), 50);
        QCOMPARE(seenQuery.mid(2), discovery::buildNbstatQuery(0).mid(2));
    }

    void givesUpAfterItsWait()
    {
        FakeClock clock;
        FakeNameServer server(
            [&clock](quint16, const QNetworkDatagram &, const FakeNameServer::Reply &) {
                clock.advance(discovery::NetbiosAnswerWait);
            });
        const auto name
            = QCoro::waitFor(discovery::resolveNetbiosName(clock, u"127.0.0.1"_s, server.port()));
        QVERIFY(!name);
    }

    void refusesWhatIsNoIpv4Address_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addRow("name") << u"nas.local"_s;
        QTest::addRow("IPv6") << u"::1"_s;
        QTest::addRow("empty") << QString();
    }

    void refusesWhatIsNoIpv4Address()
    {
        QFETCH(QString, address);
        FakeClock clock;
        QVERIFY(!QCoro::waitFor(discovery::resolveNetbiosName(clock, address)));
    }
};

} // namespace orvia::test

using orvia::test::SmbNetbiosTest;
ORVIA_TEST(SmbNetbiosTest)
#include "smb_netbios_test.moc"
