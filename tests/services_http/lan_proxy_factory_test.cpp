#include "services/http/lan_proxy_factory.h"
#include "test_registry.h"

#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class LanProxyFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerPerHost_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("direct");
        QTest::newRow("private 192.168") << u"http://192.168.0.5:9283/volume.get"_s << true;
        QTest::newRow("private 10") << u"https://10.1.2.3:9300/"_s << true;
        QTest::newRow("private 172.16") << u"http://172.16.0.9/"_s << true;
        QTest::newRow("loopback") << u"http://127.0.0.2:9283/"_s << true;
        QTest::newRow("link-local") << u"http://169.254.10.20/"_s << true;
        QTest::newRow("IPv6 loopback") << u"http://[::1]:9283/"_s << true;
        QTest::newRow("IPv6 link-local") << u"http://[fe80::1]/"_s << true;
        QTest::newRow("IPv6 unique local") << u"http://[fd12:3456::7]/"_s << true;
        QTest::newRow("IPv4-mapped") << u"http://[::ffff:192.168.1.2]/"_s << true;
        QTest::newRow("mDNS name") << u"http://Living-Room.local:9283/"_s << true;
        QTest::newRow("localhost") << u"http://localhost:8000/"_s << true;
        QTest::newRow("cloud name") << u"https://api.example.com/v1"_s << false;
        QTest::newRow("name ending in local") << u"https://notlocal/"_s << false;
        QTest::newRow("benchmark network") << u"http://198.18.100.2:9283/"_s << true;
        QTest::newRow("IPv4 beyond the private ranges") << u"http://93.184.216.34/"_s << true;
        QTest::newRow("IPv6 global") << u"http://[2001:db8::1]/"_s << true;
        QTest::newRow("cloud name with a dot at the end")
            << u"https://api.example.com./"_s << false;
        QTest::newRow("name ending in local-like text") << u"https://my.localnet/"_s << false;
    }
    void answerPerHost()
    {
        QFETCH(QString, url);
        QFETCH(bool, direct);
        const QNetworkProxy userProxy(QNetworkProxy::HttpProxy, u"proxy.example.com"_s, 3128);
        int systemAsked = 0;
        LanProxyFactory factory([&](const QNetworkProxyQuery &) {
            ++systemAsked;
            return QList<QNetworkProxy>{userProxy};
        });

        const QList<QNetworkProxy> answer = factory.queryProxy(QNetworkProxyQuery(QUrl(url)));

        QCOMPARE(answer.size(), 1);
        QCOMPARE(answer.first().type(), direct ? QNetworkProxy::NoProxy : QNetworkProxy::HttpProxy);
        QCOMPARE(systemAsked, direct ? 0 : 1);
    }
};

} // namespace orvia::test

using orvia::test::LanProxyFactoryTest;
ORVIA_TEST(LanProxyFactoryTest)
#include "lan_proxy_factory_test.moc"
