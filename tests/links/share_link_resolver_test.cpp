/*
 * Runs the short-link resolver through redirects and pages without leaving the machine. The rig
 * puts two hooks into the fetch rules: one turns a checked address into a path on its own server,
 * the other answers name lookups. A case registers answers, parses a text and compares the target;
 * where the request count is compared too, it tells a hop that was refused before sending from one
 * that was asked and led nowhere. The last pair of functions checks the public-address rule by
 * itself.
 */
#include "fakes/test_http_server.h"
#include "orvia_one/features/links/share_link_resolver.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Hops = QList<std::pair<QString, RawHeaders>>;

// The public web as the resolver sees it: every name resolves to a public documentation
// address except the ones the table names private or loopback; every request goes to one
// loopback server, at the path "/<host><path>", whatever the host it was meant for.
struct WebRig
{
    WebRig()
    {
        QVERIFY(server.listen());
        // Qt counts the limit in real time: stretched as the tests' budgets are.
        rules.timeout = scaledBudget(2s);
        // Receives the address as the resolver checked it, so the host rules still work on the
        // name in the link. Host h with path /abc becomes /h/abc, the form in which answer
        // registers its routes. The lambda points back to the rig, so the rules are of use only
        // while the rig lives.
        rules.transport = [this](const QUrl &checked) {
            QUrl physical(server.baseUrl());
            physical.setPath(u'/' + checked.host() + checked.path());
            physical.setQuery(checked.query());
            return physical;
        };
        rules.resolve = [](QString host) -> QCoro::Task<QList<QHostAddress>> {
            if (host.startsWith(u"private."_s))
                co_return QList<QHostAddress>{QHostAddress(u"10.1.2.3"_s)};
            if (host.startsWith(u"loop."_s))
                co_return QList<QHostAddress>{QHostAddress(u"127.0.0.1"_s)};
            if (host.startsWith(u"mapped."_s))
                co_return QList<QHostAddress>{QHostAddress(u"::ffff:192.168.1.1"_s)};
            co_return QList<QHostAddress>{QHostAddress(u"203.0.113.7"_s)};
        };
    }

    // `host/path` answers `status` with `headers` (and `body`).
    void answer(const QString &hostAndPath, int status, RawHeaders headers, QByteArray body = {})
    {
        server.route("GET", u'/' + hostAndPath,
            [status, headers, body](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(status, body, headers);
            });
    }

    std::optional<ShareTarget> parse(const QString &text)
    {
        // The resolver is built per call from the rules as they are now, so a case can change them
        // first. waitFor runs an event loop, without which a server living on this thread could
        // not answer.
        const ShareLinkResolver resolver(rules);
        return QCoro::waitFor(resolver.parseSharedTextAsync(text));
    }

    TestHttpServer server;
    ShareFetchRules rules;
};

RawHeaders location(const QByteArray &to)
{
    return {{"Location", to}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ShareLinkResolverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsShortLinksOnlyWhereAllowed_data();
    void followsShortLinksOnlyWhereAllowed();
    void sendsNoCookiesAndItsOwnAgent();
    void readsTheOriginLinkOfAMakerPage_data();
    void readsTheOriginLinkOfAMakerPage();
    void givesUpOnASilentServer();
    void knowsPublicAddresses_data();
    void knowsPublicAddresses();
};

void ShareLinkResolverTest::followsShortLinksOnlyWhereAllowed_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<Hops>("hops");
    QTest::addColumn<QString>("expected"); // the target's text form, empty for none
    // Counts what reached the server. A refused hop shows as 1: the short link itself was asked,
    // its target was not.
    QTest::addColumn<int>("requests");

    QTest::addRow("one hop to a track")
        << u"https://tidal.link/abc"_s
        << Hops{{u"tidal.link/abc"_s, location("https://tidal.com/browse/track/42")}}
        << u"ShareTarget(tidal, track, 42)"_s << 1;
    // /next is resolved against the address that sent it, which costs the second request. The
    // album address that follows is recognised as it stands, so there is no third.
    QTest::addRow("relative hop, then an album")
        << u"https://tidal.link/rel"_s
        << Hops{{u"tidal.link/rel"_s, location("/next")},
               {u"tidal.link/next"_s, location("https://listen.tidal.com/album/7")}}
        << u"ShareTarget(tidal, album, 7)"_s << 2;
    QTest::addRow("no location: itself, so nothing")
        << u"https://tidal.link/stay"_s << Hops{{u"tidal.link/stay"_s, {}}} << QString() << 1;
    QTest::addRow("downgrade to http refused")
        << u"https://tidal.link/down"_s
        << Hops{{u"tidal.link/down"_s, location("http://link.tidal.com/x")}} << QString() << 1;
    QTest::addRow("foreign domain refused")
        << u"https://tidal.link/away"_s
        << Hops{{u"tidal.link/away"_s, location("https://tidal.com.evil.example/x")}} << QString()
        << 1;
    // The name lies under the service's own domain, so what refuses it is the private address it
    // resolves to. The two rows after it do the same with a loopback address and with a private
    // IPv4 address in IPv6 form.
    QTest::addRow("private address refused")
        << u"https://tidal.link/inside"_s
        << Hops{{u"tidal.link/inside"_s, location("https://private.tidal.com/x")}} << QString()
        << 1;
    QTest::addRow("loopback address refused")
        << u"https://tidal.link/loop"_s
        << Hops{{u"tidal.link/loop"_s, location("https://loop.tidal.com/x")}} << QString() << 1;
    QTest::addRow("mapped private address refused")
        << u"https://tidal.link/mapped"_s
        << Hops{{u"tidal.link/mapped"_s, location("https://mapped.tidal.com/x")}} << QString() << 1;
    // The platform's client keeps only the last of several location values; whichever it
    // keeps still has to pass the hop rules.
    QTest::addRow("two locations, the last one foreign")
        << u"https://tidal.link/two"_s
        << Hops{{u"tidal.link/two"_s,
               {{"Location", "https://tidal.com/track/1"},
                   {"Location", "https://evil.example/t/2"}}}}
        << QString() << 1;
    // No request at all: the scheme of the first link is checked before anything is sent.
    QTest::addRow("a short link over http is not followed")
        << u"http://tidal.link/plain"_s
        << Hops{{u"tidal.link/plain"_s, location("https://tidal.com/track/1")}} << QString() << 0;
}

void ShareLinkResolverTest::followsShortLinksOnlyWhereAllowed()
{
    QFETCH(QString, link);
    QFETCH(Hops, hops);
    QFETCH(QString, expected);
    QFETCH(int, requests);

    WebRig rig;
    for (const auto &[path, headers] : hops)
        rig.answer(path, headers.isEmpty() ? 200 : 302, headers);
    const auto target = rig.parse(link);
    QCOMPARE(target ? target->toString() : QString(), expected);
    QCOMPARE(rig.server.requestCount(), requests);
}

void ShareLinkResolverTest::sendsNoCookiesAndItsOwnAgent()
{
    WebRig rig;
    // Eight hops that never end: the resolver stops after eight requests.
    for (int i = 0; i < 9; ++i) {
        // Nine redirects are registered, h0 to h8, so that a ninth request would be answered too.
        // The stop after h7 therefore comes from the resolver's limit and not from a missing page.
        // Each answer also tries to set a cookie, which no later request may send back.
        rig.answer(u"tidal.link/h%1"_s.arg(i), 302,
            {{"Location", "/h" + QByteArray::number(i + 1)}, {"Set-Cookie", "sid=secret; Path=/"}});
    }
    QVERIFY(!rig.parse(u"see https://tidal.link/h0."_s));
    QCOMPARE(rig.server.requestCount(), 8);
    for (const TestHttpRequest &request : rig.server.requests()) {
        QVERIFY(!request.hasHeader("cookie"));
        QCOMPARE(request.header("user-agent"), QByteArray("OrviaOne/1.0"));
    }
}

void ShareLinkResolverTest::readsTheOriginLinkOfAMakerPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("expected");

    // The slashes carry a backslash in front, as script strings may have; they are unescaped
    // before the link is parsed.
    QTest::addRow("escaped slashes") << QByteArray(
        R"(<script>var originLink = "https:\/\/tidal.com\/browse\/track\/77";</script>)")
                                     << u"ShareTarget(tidal, track, 77)"_s;
    QTest::addRow("maker param") << QByteArray(
        R"(originLink="orviaone://open?param=QOBUZ/ALBUM/q1")")
                                 << u"ShareTarget(qobuz, album, q1)"_s;
    QTest::addRow("no origin link") << QByteArray("<html>nothing here</html>") << QString();
    // The link before the stray bytes is whole, yet a page that is not valid UTF-8 yields nothing.
    QTest::addRow("malformed text")
        << QByteArray("originLink=\"https://tidal.com/track/1\" \xff\xfe") << QString();
    // 300,000 blanks push the link past what is read of the page, so it is not found even though
    // the server sends it.
    QTest::addRow("beyond the size cap")
        << QByteArray(300'000, ' ') + R"(originLink="https://tidal.com/track/5")" << QString();
    QTest::addRow("hostile id in the origin link")
        << QByteArray(R"(originLink="orviaone://open?param=UNITED/PLAYLIST/..%2F..")") << QString();
}

void ShareLinkResolverTest::readsTheOriginLinkOfAMakerPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, expected);

    WebRig rig;
    // The link redirects to /p/1, and that page's body, not its address, is where the target is
    // read from.
    rig.answer(u"share.hifiorvia.com/s/1"_s, 302, location("/p/1"));
    rig.answer(u"share.hifiorvia.com/p/1"_s, 200, {{"Content-Type", "text/html"}}, page);
    const auto target = rig.parse(u"https://share.hifiorvia.com/s/1"_s);
    QCOMPARE(target ? target->toString() : QString(), expected);
    QVERIFY(!rig.server.requests().last().hasHeader("cookie"));
}

void ShareLinkResolverTest::givesUpOnASilentServer()
{
    WebRig rig;
    // Replaces the stretched default, since this case has to wait the limit out: the server takes
    // the request and never answers it.
    rig.rules.timeout = 300ms;
    rig.server.route("GET", u"/tidal.link/silent"_s, TestHttpServer::hold());
    QVERIFY(!rig.parse(u"https://tidal.link/silent"_s));
}

void ShareLinkResolverTest::knowsPublicAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isPublic");

    // The rig's lookup answers with this address by default, so the followed hops above depend on
    // its counting as public.
    QTest::addRow("public v4") << u"203.0.113.7"_s << true;
    QTest::addRow("public v6") << u"2001:4860:4860::8888"_s << true;
    // Some values sit inside their range instead of at its best-known address: this one ends in 2,
    // not 1, and 172.20 lies between 172.16 and 172.31. A check against a few single addresses
    // would not pass.
    QTest::addRow("loopback") << u"127.0.0.2"_s << false;
    QTest::addRow("ten") << u"10.0.0.1"_s << false;
    QTest::addRow("172.16/12") << u"172.20.1.1"_s << false;
    QTest::addRow("192.168") << u"192.168.0.10"_s << false;
    QTest::addRow("link-local") << u"169.254.1.1"_s << false;
    QTest::addRow("shared") << u"100.64.0.1"_s << false;
    QTest::addRow("unspecified") << u"0.0.0.0"_s << false;
    QTest::addRow("v6 loopback") << u"::1"_s << false;
    QTest::addRow("v6 unique local") << u"fd00::1"_s << false;
    QTest::addRow("v6 link-local") << u"fe80::1"_s << false;
    QTest::addRow("v4-mapped private") << u"::ffff:10.0.0.1"_s << false;
}

void ShareLinkResolverTest::knowsPublicAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, isPublic);

    QCOMPARE(ShareLinkResolver::isPublicAddress(QHostAddress(address)), isPublic);
}

ORVIA_TEST(ShareLinkResolverTest)

} // namespace orvia::test

#include "share_link_resolver_test.moc"
