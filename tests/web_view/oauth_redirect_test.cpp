/*
 * Runs oauthRedirectCode over a table of addresses, with one fixed callback address and the state
 * s1; a row that differs from the callback in scheme, host, port or path, or that lacks the right
 * state or a code, must give nothing.
 */
#include "orvia_one/features/web_view/oauth_redirect.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Q_OBJECT in a .cpp file needs the generated .moc included at the end of that file, or the test
// does not link.
class OAuthRedirectTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesTheCodeOnlyFromTheRedirect_data();
    void takesTheCodeOnlyFromTheRedirect();
};

void OAuthRedirectTest::takesTheCodeOnlyFromTheRedirect_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("code"); // empty: not the redirect

    QTest::addRow("the redirect") << u"https://app.example/callback?code=abc&state=s1"_s
                                  << u"abc"_s;
    // Host names ignore case, and the query parameters are found in either order.
    QTest::addRow("host in other case")
        << u"https://APP.example/callback?state=s1&code=abc"_s << u"abc"_s;
    QTest::addRow("longer path") << u"https://app.example/callback.evil?code=abc&state=s1"_s
                                 << QString();
    QTest::addRow("longer host") << u"https://app.example.evil/callback?code=abc&state=s1"_s
                                 << QString();
    // Text before the @ is user info, so the host here is evil.example, although the address
    // starts like the callback.
    QTest::addRow("user info trick")
        << u"https://app.example@evil.example/callback?code=abc&state=s1"_s << QString();
    QTest::addRow("other port") << u"https://app.example:8443/callback?code=abc&state=s1"_s
                                << QString();
    QTest::addRow("plain http") << u"http://app.example/callback?code=abc&state=s1"_s << QString();
    QTest::addRow("wrong state") << u"https://app.example/callback?code=abc&state=other"_s
                                 << QString();
    QTest::addRow("no state") << u"https://app.example/callback?code=abc"_s << QString();
    QTest::addRow("no code") << u"https://app.example/callback?state=s1"_s << QString();
    QTest::addRow("the sign-in page")
        << u"https://auth.example/authorize?state=s1&code=abc"_s << QString();
}

void OAuthRedirectTest::takesTheCodeOnlyFromTheRedirect()
{
    QFETCH(QString, address);
    QFETCH(QString, code);

    const auto found
        = oauthRedirectCode(QUrl(address), QUrl(u"https://app.example/callback"_s), u"s1"_s);
    // value_or turns no result into an empty string, which is how the table writes "not the
    // redirect".
    QCOMPARE(found.value_or(QString()), code);
}

ORVIA_TEST(OAuthRedirectTest)

} // namespace orvia::test

#include "oauth_redirect_test.moc"
