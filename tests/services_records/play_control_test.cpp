#include "services/play_control.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayControlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsTheControlBase_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("base");

        QTest::addRow("https base stays")
            << u"https://192.168.0.5:9283"_s << u"https://192.168.0.5:9283"_s;
        QTest::addRow("http base: port and path dropped")
            << u"http://192.168.0.5:9300/get_current_state?x=1"_s << u"http://192.168.0.5:9283"_s;
        QTest::addRow("other scheme becomes http")
            << u"ftp://streamer.local/x"_s << u"http://streamer.local:9283"_s;
        QTest::addRow("ipv6 base is bracketed")
            << u"https://[fe80::1]:9300/"_s << u"https://[fe80::1]:9283"_s;
        QTest::addRow("bare ipv4") << u"192.168.0.5"_s << u"http://192.168.0.5:9283"_s;
        QTest::addRow("bare ipv4 with blanks")
            << u"  192.168.0.5 "_s << u"http://192.168.0.5:9283"_s;
        QTest::addRow("base with blanks")
            << u" https://192.168.0.5:9283 "_s << u"https://192.168.0.5:9283"_s;
        QTest::addRow("ipv6 with zone") << u"fe80::1%eth0"_s << u"http://[fe80::1]:9283"_s;
        QTest::addRow("ipv6 in brackets") << u"[fe80::1]"_s << u"http://[fe80::1]:9283"_s;
        QTest::addRow("host name") << u"streamer.local"_s << u"http://streamer.local:9283"_s;
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("blank is returned unchanged") << u"   "_s << u"   "_s;
    }
    void findsTheControlBase()
    {
        QFETCH(QString, address);
        QFETCH(QString, base);
        QCOMPARE(playControlBase(address), base);
    }

    void setQueueBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<std::optional<Json>>("playlist");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray queue
            = R"({"playType":20,"shuffle":0,"tracks":[{"id":"7","title":"A"}],"currentPosition":0})"_ba;
        QTest::addRow("token only: appended last")
            << queue << std::optional<QString>(u"tok"_s) << std::optional<Json>()
            << R"({"playType":20,"shuffle":0,"tracks":[{"id":"7","title":"A"}],"currentPosition":0,"orviaToken":"tok"})"_ba;
        QTest::addRow("playlist replaces the position, token after it")
            << queue << std::optional<QString>(u"tok"_s)
            << std::optional<Json>(Json::parse(R"({"no":3,"name":"Mix"})"))
            << R"({"playType":20,"shuffle":0,"tracks":[{"id":"7","title":"A"}],"playlist":{"no":3,"name":"Mix"},"orviaToken":"tok"})"_ba;
        QTest::addRow("empty token adds nothing")
            << queue << std::optional<QString>(QString()) << std::optional<Json>() << queue;
        QTest::addRow("absent token adds nothing")
            << queue << std::optional<QString>() << std::optional<Json>() << queue;
        QTest::addRow("null playlist is a given playlist")
            << R"({"music":[],"currentPosition":0,"musicPlayType":15,"shuffle":1})"_ba
            << std::optional<QString>() << std::optional<Json>(Json(nullptr))
            << R"({"music":[],"musicPlayType":15,"shuffle":1,"playlist":null})"_ba;
        QTest::addRow("existing token is replaced in place")
            << R"({"orviaToken":"old","currentPosition":0.0})"_ba
            << std::optional<QString>(u"new"_s) << std::optional<Json>()
            << R"({"orviaToken":"new","currentPosition":0.0})"_ba;
    }
    void setQueueBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, token);
        QFETCH(std::optional<Json>, playlist);
        QFETCH(QByteArray, expected);

        const Json input = Json::parse(body);
        const Json result = deviceSetQueueBody(input, token, playlist);
        QVERIFY2(result == Json::parse(expected), toJsonBytes(result).constData());
        // Order of members and integer versus real are what the streamer receives.
        QCOMPARE(toJsonBytes(result), expected);
        QVERIFY(input == Json::parse(body));
    }
};

} // namespace orvia::test

using orvia::test::PlayControlTest;
ORVIA_TEST(PlayControlTest)
#include "play_control_test.moc"
