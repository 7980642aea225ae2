#include "account_screens_rig.h"
#include "loopback.h"
#include "orvia_one/features/auth/bloc/login_controller.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace account_screens;

namespace {
namespace ORVIA_UNIT {

const QString LoginPath = u"/v1/member/member/login"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class LoginControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The local checks run before anything is sent; the password counts as typed.
    void localChecksComeFirst_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("localError");
        QTest::addColumn<int>("requests");

        QTest::addRow("only spaces") << u"   "_s << u"pw-Mina-1"_s << u"set_mail_fail"_s << 0;
        QTest::addRow("no @") << u"mina.example.invalid"_s << u"pw-Mina-1"_s << u"set_mail_fail"_s
                              << 0;
        QTest::addRow("four characters")
            << u"mina@example.invalid"_s << u"abcd"_s << u"set_password_fail"_s << 0;
        QTest::addRow("four characters and a space")
            << u"mina@example.invalid"_s << u"abcd "_s << QString() << 1;
        QTest::addRow("five characters")
            << u"mina@example.invalid"_s << u"abcde"_s << QString() << 1;
    }

    void localChecksComeFirst()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, localError);
        QFETCH(int, requests);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.open(u"/login"_s);
        LoginController *login = rig.screens->createLogin(rig.page.get(), 0);
        QVERIFY(login);

        rig.await(login->submit(email, password));
        QCOMPARE(login->localError(), localError);
        QCOMPARE(rig.requestsTo(LoginPath), requests);
        QVERIFY(!login->isSubmitting());
        if (!localError.isEmpty())
            QCOMPARE(login->errorText(), localError); // no catalogue: the key itself
    }

    // The password leaves as typed, spaces and all; the e-mail trimmed. A login that went
    // through closes the page and signs the member in.
    void aLoginSendsThePasswordAsTypedAndLeaves()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        FakeCloud::Account &spaced
            = rig.account.cloud.addAccount(u"sora@example.invalid"_s, u"Sora"_s, u" pw-Sora "_s);
        const int key = rig.open(u"/login"_s);
        QCOMPARE(rig.router->path(), u"/login"_s);
        LoginController *login = rig.screens->createLogin(rig.page.get(), key);

        rig.await(login->submit(u"  sora@example.invalid "_s, u" pw-Sora "_s));
        QVERIFY(rig.account.settleUntil([&] { return rig.router->path() == u"/home"_s; }));
        QCOMPARE(rig.account.bloc->email(), spaced.email);
        QCOMPARE(login->errorText(), QString());
        const Json body = rig.account.cloud.requestsTo(LoginPath).constLast().json().value();
        QCOMPARE(fromStd(body.value("email", std::string())), spaced.email);
    }

    // A refusal shows the cloud's words; none, "login_failed" or an answer that is no JSON
    // show "login_failed". The page stays, ready for another try.
    void aFailedLoginSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");

        QTest::addRow("the cloud's message")
            << R"({"code":"400.2","message":"Wrong e-mail or password"})"_ba
            << u"Wrong e-mail or password"_s;
        QTest::addRow("a message with spaces around")
            << R"({"code":"400.2","message":"  Locked  "})"_ba << u"Locked"_s;
        QTest::addRow("an empty message")
            << R"({"code":"400.2","message":""})"_ba << u"login_failed"_s;
        QTest::addRow("the key itself")
            << R"({"code":"400.2","message":"login_failed"})"_ba << u"login_failed"_s;
        QTest::addRow("no message") << R"({"code":"500"})"_ba << u"login_failed"_s;
        QTest::addRow("no JSON") << "<html>busy</html>"_ba << u"login_failed"_s;
    }

    void aFailedLoginSaysWhy()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.account.cloud.answer("POST", LoginPath, 200, answer);
        const int key = rig.open(u"/login"_s);
        LoginController *login = rig.screens->createLogin(rig.page.get(), key);

        rig.await(login->submit(u"mina@example.invalid"_s, u"pw-Mina-1"_s));
        rig.account.settle();
        QCOMPARE(login->errorText(), shown);
        QVERIFY(!login->isSubmitting());
        QCOMPARE(rig.router->path(), u"/login"_s);
        QVERIFY(!rig.account.bloc->isAuthenticated());
    }

    // A login that fails says why as the app knows it: a cloud that cannot be reached (the
    // connection refused) is not a wrong password, whose refusal the cloud words itself.
    void aFailedLoginNamesTheReason_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");

        QTest::addRow("no cloud at the address")
            << false << u"pw-Mina-1"_s << u"login_failed_no_connection"_s;
        QTest::addRow("a wrong password")
            << true << u"pw-Mina-2"_s << u"Wrong e-mail or password"_s;
    }

    void aFailedLoginNamesTheReason()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        if (!reachable) {
            // A port that was free a moment ago on an address of this test's own: refused.
            QTcpServer probe;
            QVERIFY(probe.listen(nextLoopbackAddress(), 0));
            const QString closed
                = u"https://%1:%2"_s.arg(probe.serverAddress().toString()).arg(probe.serverPort());
            probe.close();
            rig.account.env = Env(BuildType::Production, closed);
        }
        const int key = rig.open(u"/login"_s);
        LoginController *login = rig.screens->createLogin(rig.page.get(), key);

        // A refused connection is tried again after pauses of the app's clock: it follows real
        // time until the page has its answer.
        QCoro::Task<> submitting = login->submit(rig.account.mina->email, password);
        QVERIFY(rig.account.clock.followRealTime([&] { return !login->isSubmitting(); }, 30s));
        rig.await(std::move(submitting));
        QCOMPARE(login->errorText(), shown);
        QVERIFY(!login->isSubmitting());
        QCOMPARE(rig.router->path(), u"/login"_s);
        QVERIFY(!rig.account.bloc->isAuthenticated());
        QCOMPARE(rig.requestsTo(LoginPath), reachable ? 1 : 0);
    }

    // While a login runs, further presses send nothing.
    void pressesWhileSubmittingDoNothing()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        const int key = rig.open(u"/login"_s);
        LoginController *login = rig.screens->createLogin(rig.page.get(), key);

        login->blocToSubmit(u"mina@example.invalid"_s, u"pw-Mina-1"_s);
        QVERIFY(login->isSubmitting());
        login->blocToSubmit(u"mina@example.invalid"_s, u"pw-Mina-1"_s);
        login->blocToSubmit(u"joon@example.invalid"_s, u"pw-Joon-1"_s);
        QVERIFY(rig.account.settleUntil([&] { return rig.account.bloc->isAuthenticated(); }));
        rig.account.settle();
        QCOMPARE(rig.requestsTo(LoginPath), 1);
        QCOMPARE(rig.account.bloc->email(), rig.account.mina->email);
    }

    // The page's holder keeps global overlays off while it lives, and an old failure is not
    // shown on a new page.
    void theLoginPageHidesOverlaysAndForgetsAnOldFailure()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.account.cloud.answer("POST", LoginPath, 200, R"({"code":"400.2","message":"No"})"_ba);
        rig.await(rig.account.bloc->blocToLogin(u"mina@example.invalid"_s, u"pw-Mina-1"_s));
        QCOMPARE(rig.account.bloc->loginError(), u"No"_s);

        auto page = std::make_unique<QObject>();
        LoginController *login = rig.screens->createLogin(page.get(), 0);
        rig.account.settle();
        QVERIFY(rig.suppression.contains(u"login"_s));
        QCOMPARE(rig.account.bloc->loginError(), QString());
        QCOMPARE(login->errorText(), QString());
        page.reset();
        QVERIFY(!rig.suppression.contains(u"login"_s));
    }
};

} // namespace orvia::test

using orvia::test::LoginControllerTest;
ORVIA_TEST(LoginControllerTest)
#include "login_controller_test.moc"
