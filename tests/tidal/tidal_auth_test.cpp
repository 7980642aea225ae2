/*
 * Drives the auth service one call at a time through run(), which hands back either a value or the
 * error that was thrown. An answer with an error status to a token or session call arrives as a
 * value with a status code, while a missing client, a broken transport and a failed sign-out
 * arrive as errors, so each test checks the form its case takes. Afterwards the tests read the
 * request that the fake recorded, which fixes the wire format as well as the result. Each test
 * builds its own rig, because codes and tokens change state once they are expired, revoked or
 * signed out.
 */
#include "test_registry.h"
#include "tidal_test_support.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

// Sign-in by code with PKCE, refresh, sessions and sign-out against the fake Tidal, and the
// Tidal login kept on the streamer.
class TidalAuthTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opens two login pages in a row. The service holds one verifier, that of the newer page, so a
    // code bound to the first challenge is refused with 400 and the same exchange succeeds with a
    // code bound to the second.
    void theCodeOfTheLastLoginPageIsExchanged()
    {
        TidalRig r;
        QVERIFY(r.started);
        const QUrl first(r.auth().authorizeUrl());
        const QUrl second(r.auth().authorizeUrl());
        const QUrlQuery page(second);
        QCOMPARE(second.adjusted(QUrl::RemoveQuery).toString(), r.tidal.origin() + u"/authorize"_s);
        QCOMPARE(queryKeys(page),
            (QStringList{u"client_id"_s, u"response_type"_s, u"lang"_s, u"geo"_s, u"campaignId"_s,
                u"restrictSignup"_s, u"code_challenge"_s, u"code_challenge_method"_s,
                u"redirect_uri"_s}));
        QCOMPARE(page.queryItemValue(u"code_challenge_method"_s), u"S256"_s);
        QCOMPARE(
            page.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded), FakeTidal::redirectUri());
        const QString challenge = page.queryItemValue(u"code_challenge"_s);
        // A SHA-256 digest has 256 bits; at 6 bits a character, base64url without padding needs 43
        // characters.
        QCOMPARE(challenge.size(), 43);
        QVERIFY(QUrlQuery(first).queryItemValue(u"code_challenge"_s) != challenge);
        const QString verifier = r.auth().currentVerifier().value_or(QString());
        // PKCE allows a verifier of 43 to 128 characters. Hashing the stored one again must give
        // the challenge already sent in the page's address, or the server cannot match the two.
        QVERIFY(verifier.size() >= 43 && verifier.size() <= 128);
        QCOMPARE(TidalAuthDioService::codeChallenge(verifier), challenge);

        // The login of the first page cannot complete any more.
        r.tidal.issueCode(
            u"code-old"_s, QUrlQuery(first).queryItemValue(u"code_challenge"_s), r.user);
        const auto refused = run(r.auth().exchangeToken(u"code-old"_s));
        QVERIFY(refused.value);
        QCOMPARE(refused.value->statusCode, std::optional<int>(400));
        QVERIFY(!refused.value->data);

        r.tidal.issueCode(u"code-new"_s, challenge, r.user);
        const auto exchanged = run(r.auth().exchangeToken(u"code-new"_s));
        QVERIFY(exchanged.value && exchanged.value->isSuccess());
        const TidalTokenResponse tokens = exchanged.value->data.value_or(TidalTokenResponse{});
        QVERIFY(r.tidal.isValid(tokens.accessToken.value_or(QString())));
        QVERIFY(!tokens.refreshToken.value_or(QString()).isEmpty());
        QCOMPARE(tokens.user.value_or(TidalTokenUserDTO{}).userId, std::optional(u"4711"_s));

        const TestHttpRequest sent = r.last();
        QCOMPARE(queryKeys(sent.query),
            (QStringList{u"client_id"_s, u"client_secret"_s, u"grant_type"_s, u"redirect_uri"_s,
                u"restrictSignup"_s, u"code_verifier"_s, u"scope"_s, u"code"_s}));
        QCOMPARE(sent.query.queryItemValue(u"client_secret"_s, QUrl::FullyDecoded),
            FakeTidal::clientSecret());
        // The exchange sends its parameters in the query and leaves the body empty although the
        // content type names a form. The refresh does the reverse.
        QVERIFY(sent.body.isEmpty());
        QVERIFY(!sent.hasHeader("Authorization"));
        QCOMPARE(sent.header("Accept"), "application/json"_ba);
        QCOMPARE(sent.header("Content-Type"), "application/x-www-form-urlencoded"_ba);
        // The address of this call holds the client secret, the code and the verifier, so the
        // request has to keep the mark that excludes it from the network log.
        QVERIFY(r.sent->last().extra.isTrue(u"networkLogExclude"_s));
        QVERIFY(r.sent->last().extra.isTrue(u"skipOrviaAuth"_s));
    }

    void anExpiredTokenIsRefreshed()
    {
        TidalRig r;
        QVERIFY(r.started);
        const auto session = run(r.auth().fetchSession(r.token()));
        QVERIFY(session.value && session.value->isSuccess());
        QCOMPARE(session.value->data.value_or(TidalSessionResponse{}).countryCode,
            std::optional(u"US"_s));
        QCOMPARE(r.last().header("Authorization"), ("Bearer " + r.token()).toUtf8());

        // Expiring changes the fake's state and not the rig's string, so the same token is sent
        // again and now gets 401. The refresh token still works.
        r.tidal.expire(r.token());
        const auto expired = run(r.auth().fetchSession(r.token()));
        QVERIFY(expired.value);
        QCOMPARE(expired.value->statusCode, std::optional<int>(401));

        const auto refreshed = run(r.auth().refreshToken(r.tokens.refresh));
        QVERIFY(refreshed.value && refreshed.value->isSuccess());
        const QString fresh
            = refreshed.value->data.value_or(TidalTokenResponse{}).accessToken.value_or(QString());
        QVERIFY(fresh != r.token() && r.tidal.isValid(fresh));
        const TestHttpRequest sent = r.last();
        // Here the form travels in the body and the query stays empty, so formOf() reads the
        // parameters back.
        QVERIFY(sent.query.isEmpty());
        QCOMPARE(queryKeys(formOf(sent)),
            (QStringList{u"client_id"_s, u"client_secret"_s, u"grant_type"_s, u"scope"_s,
                u"refresh_token"_s}));
        QCOMPARE(formOf(sent).queryItemValue(u"client_secret"_s, QUrl::FullyDecoded),
            FakeTidal::clientSecret());
        QVERIFY(!sent.hasHeader("Authorization"));
        QVERIFY(r.sent->last().extra.isTrue(u"networkLogExclude"_s));

        const auto again = run(r.auth().fetchSession(fresh));
        QVERIFY(again.value && again.value->isSuccess());
    }

    // Covers both ways a refresh can go wrong: a refusal with a status is returned as a value
    // without data, and a call that gets no answer ends in HttpFailure.
    void aRefusedRefreshComesBackAsAnError()
    {
        TidalRig r;
        QVERIFY(r.started);
        r.tidal.revoke(r.tokens.refresh);
        const auto refused = run(r.auth().refreshToken(r.tokens.refresh));
        QVERIFY(refused.value);
        QCOMPARE(refused.value->statusCode, std::optional<int>(400));
        QVERIFY(!refused.value->isSuccess());
        QVERIFY(!refused.value->data);

        // A transport failure is thrown.
        r.auth().setBases(TidalBases::allAt(refusedBase(443, true)));
        QVERIFY(run(r.auth().refreshToken(r.tokens.refresh)).errorAs<HttpFailure>());
    }

    // The client is checked before anything is sent. authorizeUrl() throws straight away, whereas
    // the other two calls deliver the same error through run().
    void withoutAClientSignInIsNotOffered()
    {
        TidalRig r;
        QVERIFY(r.started);
        r.auth().setClientConfig({});
        QVERIFY_THROWS_EXCEPTION(TidalNotConfiguredError, (void)r.auth().authorizeUrl());
        QVERIFY(run(r.auth().exchangeToken(u"c"_s)).errorAs<TidalNotConfiguredError>());
        QVERIFY(run(r.auth().refreshToken(u"r"_s)).errorAs<TidalNotConfiguredError>());
        QVERIFY(r.tidal.requests().isEmpty());
    }

    void signingOutClearsTheStreamersSession()
    {
        TidalRig r;
        QVERIFY(r.started);
        const QString base = r.streamer.controlBase();
        Json login = Json::object();
        login["accessToken"] = r.token();
        login["refreshToken"] = r.tokens.refresh;
        login["countryCode"] = "US";
        login["userId"] = "4711";
        QVERIFY(!run(r.account().setServiceSession(base, u"tidalPlay_set_session_info"_s, login))
                     .failed());
        const auto held
            = run(r.account().fetchServiceSession(base, u"tidalPlay_get_session_info"_s));
        // The value is an optional inside an optional: the outer one is empty when the call
        // failed, the inner one when no login is held. Either would differ from the text expected
        // here.
        QCOMPARE(held.value.value_or(std::nullopt), std::optional(toJsonText(login)));

        QVERIFY(!run(r.auth().logout(r.token())).failed());
        QVERIFY(!r.tidal.isValid(r.token()));
        // Signed out, the app hands the streamer an empty login.
        for (auto &[key, value] : login.items())
            value = "";
        QVERIFY(!run(r.account().setServiceSession(base, u"tidalPlay_set_session_info"_s, login))
                     .failed());
        // The login was blanked in place, so this comparison shows that all four keys still
        // travel, each with an empty string.
        QVERIFY(r.streamer.lastRequestTo(u"/tidalPlay_set_session_info"_s)->json() == login);
        const auto cleared
            = run(r.account().fetchServiceSession(base, u"tidalPlay_get_session_info"_s));
        QVERIFY(!cleared.failed());
        // The "?" stands in for a call without a value, so such a call cannot pass for the empty
        // session expected here.
        QCOMPARE(cleared.value.value_or(u"?"_s), std::optional<QString>());

        // A second sign-out fails at Tidal and says so.
        QVERIFY(run(r.auth().logout(r.token())).errorAs<HttpFailure>());
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc included at the end, or its
// meta-object code is undefined.
ORVIA_TEST(TidalAuthTest)

} // namespace orvia::test

#include "tidal_auth_test.moc"
