#include "captured_log.h"
#include "core/completer.h"
#include "core/env.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "core/rerovove_session_store.h"
#include "fake_clock.h"
#include "log_rules.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(orvia::RerovoveCookie)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The web views' jar as the store sees it: cookies by domain and name, each answered for
// every site URL under its domain; a clear can be held open to see logouts overlap.
class FakeCookieChannel final : public RerovoveSessionStore::CookieChannel
{
public:
    struct Cookie
    {
        QString domain;
        QString name;
        QString value;
    };

    bool ready = true;
    QList<Cookie> jar;
    QList<Cookie> planted;
    int clears = 0;
    std::optional<Completer<>> clearGate;

    bool isReady() const override { return ready; }
    QCoro::Task<QList<QMap<QString, QString>>> getCookies(QString url) override
    {
        const QString host = QUrl(url).host();
        QList<QMap<QString, QString>> found;
        for (const Cookie &cookie : std::as_const(jar)) {
            QString bare = cookie.domain;
            if (bare.startsWith(u'.'))
                bare.remove(0, 1);
            if (host == bare || host.endsWith(u'.' + bare))
                found.append({{u"name"_s, cookie.name}, {u"value"_s, cookie.value},
                    {u"domain"_s, cookie.domain}});
        }
        co_return found;
    }
    QCoro::Task<> setCookie(QString domain, QString name, QString value) override
    {
        planted.append({domain, name, value});
        co_return;
    }
    QCoro::Task<> clearCookiesForHosts(QStringList) override
    {
        ++clears;
        if (clearGate)
            co_await clearGate->future();
        jar.clear();
    }
    QCoro::Task<> flush() override { co_return; }
};

// JSON written with single quotes, read with double ones.
QString q(const char *text)
{
    return QString::fromUtf8(text).replace(u'\'', u'"');
}

QString sessionText(
    const QString &jwappAuth, const QString &cookies, const QString &origins = u"{}"_s)
{
    return q("{'jwappAuth':%1,'originStorage':%2,'cookies':%3}").arg(jwappAuth, origins, cookies);
}

struct Rig
{
    FakeClock clock;
    LogRules debugLines{u"orvia.debug=true"_s};
    CapturedLog log;
    TempPreferences prefs;
    FakeCookieChannel channel;
    RerovoveSessionStore store{*prefs, clock, Env(BuildType::Production).rerovoveSite()};

    Rig() { store.setCookieChannel(&channel); }
    ~Rig() { store.setCookieChannel(nullptr); }

    std::optional<QString> saved() { return prefs->getString(PreferenceKeys::RerovoveSession); }
    void save(const QString &text)
    {
        (void)prefs->setString(PreferenceKeys::RerovoveSession, text);
    }
    int writes() const { return log.count(u"rerovove save cookies="_s); }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class RerovoveSessionStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedValueIsReadLeniently_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<RerovoveCookie>>("cookies");
        QTest::addColumn<int>("origins");

        QTest::addRow("empty value dropped, missing domain on the parent domain")
            << sessionText(u"\"\""_s,
                   q("[{'name':'sym-auth','value':''},{'name':'access_token','value':'a'},"
                     "{'name':'x','value':'y','domain':'watch.rerovove.example'},7]"))
            << QList<RerovoveCookie>{{u"access_token"_s, u"a"_s, u".rerovove.example"_s},
                   {u"x"_s, u"y"_s, u"watch.rerovove.example"_s}}
            << 0;
        QTest::addRow("empty origin and empty map dropped, null value empty")
            << sessionText(u"\"\""_s, u"[]"_s,
                   q("{'':{'a':'b'},'https://x':{},'https://y':{'k':null,'':'z'}}"))
            << QList<RerovoveCookie>{} << 1;
    }
    void storedValueIsReadLeniently()
    {
        QFETCH(QString, text);
        QFETCH(QList<RerovoveCookie>, cookies);
        QFETCH(int, origins);
        const std::optional<RerovoveSession> session
            = RerovoveSession::fromText(text, u".rerovove.example"_s);
        QVERIFY(session);
        QCOMPARE(session->cookies, cookies);
        QCOMPARE(session->originStorage.size(), origins);
        if (origins == 1)
            QCOMPARE(session->originStorage.value(u"https://y"_s),
                (QMap<QString, QString>{{u"k"_s, QString()}}));
    }

    void unreadableValuesAreNoSession_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("blank") << u"  "_s;
        QTest::addRow("not JSON") << u"{\"jwappAuth\""_s;
        QTest::addRow("a list") << u"[]"_s;
    }
    void unreadableValuesAreNoSession()
    {
        QFETCH(QString, text);
        QVERIFY(!RerovoveSession::fromText(text, u".d"_s));
    }

    void originStorageWithoutAuthIsRestoredButNothingPlanted()
    {
        Rig rig;
        rig.save(
            sessionText(u"\"\""_s, u"[]"_s, q("{'https://watch.rerovove.example':{'lang':'de'}}")));
        QCoro::waitFor(rig.store.restoreCookies());
        QVERIFY(rig.channel.planted.isEmpty());
        QCOMPARE(rig.log.count(u"rerovove restore skip: no auth backup"_s), 1);
        const QString script = rig.store.restoreLocalStorageScript();
        const QString restored = q("'https://watch.rerovove.example':{'lang':'de'}");
        QVERIFY(script.contains(restored));
        QVERIFY(!script.contains(u"jwapp.auth"_s));
    }

    void restorePlantsCookiesAndTheScriptCarriesTheAuthEntry()
    {
        Rig rig;
        rig.save(sessionText(u"\"{\\\"accessToken\\\":\\\"T\\\"}\""_s,
            q("[{'name':'sym-auth','value':'S'},{'name':'o','value':'v','domain':'https://"
              "other.example/x'}]")));
        QCoro::waitFor(rig.store.restoreCookies());
        QCOMPARE(rig.channel.planted.size(), 2);
        QCOMPARE(rig.channel.planted.at(0).domain, u".rerovove.example"_s);
        QCOMPARE(rig.channel.planted.at(1).domain, u".other.example"_s);
        const QString script = rig.store.restoreLocalStorageScript();
        QVERIFY(script.contains(u"\"https://premium.rerovove.example\":{\"jwapp.auth\""_s));
        QVERIFY(script.contains(u"\"https://watch.rerovove.example\":{\"jwapp.auth\""_s));
        QVERIFY(rig.store.restoreLocalStorageScript().startsWith(u"(function"_s));
    }

    void reportsClearOnlyWhenTheySayNoAuth_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("clears");
        QTest::addRow("hasAuth false") << q("{'hasAuth':false,'reason':'fetch'}") << true;
        QTest::addRow("hasAuth null") << q("{'hasAuth':null}") << true;
        QTest::addRow("hasAuth true") << q("{'hasAuth':true}") << false;
        QTest::addRow("no hasAuth, no auth entry")
            << q("{'origin':'https://watch.rerovove.example'}") << false;
    }
    void reportsClearOnlyWhenTheySayNoAuth()
    {
        QFETCH(QString, report);
        QFETCH(bool, clears);
        Rig rig;
        rig.channel.jar = {{u".rerovove.example"_s, u"sym-auth"_s, u"S"_s}};
        rig.save(sessionText(u"\"A\""_s, q("[{'name':'sym-auth','value':'S'}]")));
        rig.store.saveFromJs(*parseJson(report));
        rig.clock.advance(400);
        rig.prefs.flush();
        QCOMPARE(!rig.saved().has_value(), clears);
        QCOMPARE(rig.channel.clears, clears ? 1 : 0);
    }

    void anAccessTokenAloneBecomesTheAuthEntry()
    {
        Rig rig;
        rig.store.saveFromJs(
            *parseJson(q("{'type':'saveRerovoveSession','jwappAuth':'',"
                         "'accessToken':'tok-1','origin':'https://watch.rerovove.example'}")));
        rig.clock.advance(399);
        QVERIFY(!rig.saved());
        rig.clock.advance(1);
        rig.prefs.flush();
        const std::optional<RerovoveSession> saved = rig.store.storedSession();
        QVERIFY(saved);
        const QString expected = q("{'accessToken':'tok-1','refreshToken':''}");
        QCOMPARE(saved->jwappAuth, expected);
    }

    void anEmptyJarReplantsTheSavedSession()
    {
        Rig rig;
        rig.save(sessionText(u"\"\""_s, q("[{'name':'cleeng_jwt','value':'J'}]")));
        QCoro::waitFor(rig.store.saveFromWebView(false, true));
        QCOMPARE(rig.channel.planted.size(), 1);
        QCOMPARE(rig.channel.planted.at(0).value, u"J"_s);
        QCOMPARE(rig.writes(), 0);
        QVERIFY(rig.saved());
    }

    void aSignedOutJarKeepsTheSavedSession()
    {
        Rig rig;
        const QString stored = sessionText(u"\"A\""_s, q("[{'name':'sym-auth','value':'S'}]"));
        rig.save(stored);
        rig.channel.jar = {{u".rerovove.example"_s, u"theme"_s, u"dark"_s}};
        QCoro::waitFor(rig.store.saveFromWebView(true, true));
        QCOMPARE(rig.saved(), std::optional(stored));
        QVERIFY(rig.channel.planted.isEmpty());
    }

    void identicalReportsWriteOnce()
    {
        Rig rig;
        rig.channel.jar = {{u".rerovove.example"_s, u"sym-auth"_s, u"S"_s}};
        const Json report
            = *parseJson(q("{'jwappAuth':'A','origin':'https://watch.rerovove.example',"
                           "'localStorage':{'jwapp.auth':'A'}}"));
        rig.store.saveFromJs(report);
        rig.clock.advance(200);
        rig.store.saveFromJs(report);
        rig.clock.advance(400);
        rig.prefs.flush();
        QCOMPARE(rig.writes(), 1);
        rig.store.saveFromJs(report);
        rig.clock.advance(400);
        rig.prefs.flush();
        QCOMPARE(rig.writes(), 1);
        QCOMPARE(rig.log.count(u"unchanged (memory)"_s), 1);
    }

    void aSessionEqualToTheSavedOneIsNotWritten()
    {
        Rig rig;
        rig.channel.jar = {{u".rerovove.example"_s, u"sym-auth"_s, u"S"_s}};
        rig.save(sessionText(
            u"\"\""_s, q("[{'name':'sym-auth','value':'S','domain':'.rerovove.example'}]")));
        QCoro::waitFor(rig.store.saveFromWebView(false, true));
        QCOMPARE(rig.writes(), 0);
        QCOMPARE(rig.log.count(u"unchanged (disk)"_s), 1);
    }

    void onlyAPauseClearsAnEmptiedSession()
    {
        Rig rig;
        rig.channel.jar = {{u".rerovove.example"_s, u"theme"_s, u"dark"_s}};
        QCoro::waitFor(rig.store.saveFromWebView(false, true));
        QVERIFY(rig.saved());
        rig.channel.jar.clear();
        rig.save(sessionText(u"\"\""_s, u"[]"_s));
        QCoro::waitFor(rig.store.saveFromWebView());
        rig.clock.advance(400);
        rig.prefs.flush();
        QVERIFY(rig.saved());
        QCoro::waitFor(rig.store.saveFromWebView(true, true));
        QVERIFY(!rig.saved());
    }

    void overlappingLogoutsShareOneClear()
    {
        Rig rig;
        rig.save(sessionText(u"\"A\""_s, q("[{'name':'sym-auth','value':'S'}]")));
        rig.channel.clearGate = Completer<>();
        QCoro::Task<> first = rig.store.clearFromLogout();
        rig.prefs.flush();
        QCoro::Task<> second = rig.store.clearFromLogout();
        rig.prefs.flush();
        QCOMPARE(rig.channel.clears, 1);
        rig.channel.clearGate->complete();
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QVERIFY(!rig.saved());
        rig.channel.clearGate.reset();
        rig.save(sessionText(u"\"B\""_s, u"[]"_s));
        QCoro::waitFor(rig.store.clearFromLogout());
        QCOMPARE(rig.channel.clears, 2);
        QCoro::waitFor(rig.store.clearFromLogout());
        QCOMPARE(rig.channel.clears, 2);
        QCOMPARE(rig.log.count(u"rerovove logout skip: no session saw=false"_s), 1);
    }

    void savesAreDroppedWhileALogoutRuns()
    {
        Rig rig;
        rig.save(sessionText(u"\"A\""_s, u"[]"_s));
        rig.channel.jar = {{u".rerovove.example"_s, u"sym-auth"_s, u"S"_s}};
        rig.channel.clearGate = Completer<>();
        QCoro::Task<> clearing = rig.store.clearFromLogout();
        rig.prefs.flush();
        QCoro::waitFor(rig.store.saveFromWebView(false, true));
        QCOMPARE(rig.writes(), 0);
        rig.channel.clearGate->complete();
        QCoro::waitFor(std::move(clearing));
        QVERIFY(!rig.saved());
    }

    void noTokenOrCookieValueIsLogged()
    {
        Rig rig;
        rig.channel.jar = {{u".rerovove.example"_s, u"access_token"_s, u"SECRET-COOKIE"_s}};
        rig.store.saveFromJs(
            *parseJson(q("{'accessToken':'SECRET-TOKEN','refreshToken':'SECRET-R',"
                         "'origin':'https://"
                         "watch.rerovove.example','localStorage':{'jwapp.auth':'SECRET-TOKEN'}}")));
        rig.clock.advance(400);
        rig.prefs.flush();
        QCoro::waitFor(rig.store.restoreCookies());
        rig.store.saveFromJs(*parseJson(
            q("{'hasAuth':false,'href':'https://watch.rerovove.example/api/auth/logout'}")));
        rig.clock.settle();
        rig.prefs.flush();
        QCOMPARE(rig.writes(), 1);
        QVERIFY(!rig.log.lines().isEmpty());
        for (const QString &line : rig.log.lines())
            QVERIFY2(!line.contains(u"SECRET"_s), qPrintable(line));
    }
};

} // namespace orvia::test

using orvia::test::RerovoveSessionStoreTest;
ORVIA_TEST(RerovoveSessionStoreTest)
#include "rerovove_session_store_test.moc"
