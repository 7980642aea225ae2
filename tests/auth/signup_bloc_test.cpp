#include "account_screens_rig.h"
#include "orvia_one/features/auth/bloc/signup_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_screens;

namespace {
namespace ORVIA_UNIT {

const QString SignUpPath = u"/v1/member/member"_s;
const QString NamePath = u"/v1/member/member/check/name"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class SignupBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The form is checked in a fixed order and stops at the first failure: each row names the
    // status and the field that decides it. Only a complete form reaches the cloud.
    void theFormIsCheckedInOrder_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("nicknameChecked");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");

        const auto row
            = [](const char *name, QString email, bool checked, QString password,
                  QString confirmation, bool agreed, SignupStatus status, QString toast) {
                  QTest::addRow("%s", name) << email << checked << password << confirmation
                                            << agreed << int(status) << toast;
              };
        row("no @, every other field empty", u"sora.example"_s, false, QString(), QString(), false,
            SignupStatus::emailInvalid, u"set_mail_fail"_s);
        row("nickname not checked", u"sora@example.invalid"_s, false, u"pw-Sora-1"_s,
            u"pw-Sora-1"_s, true, SignupStatus::needNickname, u"signup_need_nickname_check"_s);
        row("four characters, another confirmation", u"sora@example.invalid"_s, true, u"abcd"_s,
            u"abce"_s, true, SignupStatus::passwordShort, u"set_password_fail"_s);
        row("five characters, another confirmation", u"sora@example.invalid"_s, true, u"abcde"_s,
            u"abcdf"_s, true, SignupStatus::passwordMismatch, u"signup_password_mismatch"_s);
        row("a space more in the confirmation", u"sora@example.invalid"_s, true, u"pw-Sora-1"_s,
            u"pw-Sora-1 "_s, true, SignupStatus::passwordMismatch, u"signup_password_mismatch"_s);
        row("no agreement", u"sora@example.invalid"_s, true, u"pw-Sora-1"_s, u"pw-Sora-1"_s, false,
            SignupStatus::needPrivacy, u"privacy_collection_fail"_s);
        row("complete", u" sora@example.invalid "_s, true, u"pw-Sora-1"_s, u"pw-Sora-1"_s, true,
            SignupStatus::success, u"signup_success"_s);
        row("an e-mail in use", u"mina@example.invalid"_s, true, u"pw-Sora-1"_s, u"pw-Sora-1"_s,
            true, SignupStatus::failed, u"The e-mail is in use"_s);
    }

    void theFormIsCheckedInOrder()
    {
        QFETCH(QString, email);
        QFETCH(bool, nicknameChecked);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, agreed);
        QFETCH(int, status);
        QFETCH(QString, toast);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        const int key = rig.open(u"/signup"_s);
        SignupBloc *signup = rig.screens->makeSignUp(rig.page.get(), key);
        if (nicknameChecked)
            QCOMPARE(rig.await(signup->checkNickname(u"Sora"_s)), NicknameStatus::available);
        signup->togglePrivacy(agreed);

        const QString shown
            = rig.await(signup->submitFromScreen(email, u" Sora "_s, password, confirmation));
        QCOMPARE(shown, toast);
        QCOMPARE(rig.shownToasts.value(rig.shownToasts.size() - 1), toast);
        const bool sent
            = status == int(SignupStatus::success) || status == int(SignupStatus::failed);
        QCOMPARE(rig.requestsTo(SignUpPath), sent ? 1 : 0);
        QVERIFY(!signup->isSubmitting());
        if (status == int(SignupStatus::success)) {
            const FakeCloud::Account *created
                = rig.account.cloud.account(u"sora@example.invalid"_s);
            QVERIFY(created);
            QCOMPARE(created->name, u"Sora"_s);
            QCOMPARE(created->passwordHash, OrviaAuthDioService::passwordHash(u"pw-Sora-1"_s));
            // Not signed in: the member logs in on the login page.
            QVERIFY(!rig.account.bloc->isAuthenticated());
            QCOMPARE(rig.router->path(), u"/home"_s);
        } else {
            QCOMPARE(rig.router->path(), u"/signup"_s);
        }
    }

    // The cloud's answer to a nickname, and what the page says of it; an empty nickname asks
    // nothing.
    void theNicknameCheckAsksTheCloud_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("requests");

        QTest::addRow("free") << u" Sora "_s << QByteArray() << int(NicknameStatus::available)
                              << u"signup_nickname_available"_s << 1;
        QTest::addRow("taken") << u"Mina"_s << QByteArray() << int(NicknameStatus::taken)
                               << u"signup_nickname_taken"_s << 1;
        QTest::addRow("not acceptable")
            << u"x"_s << R"({"code":"400.1","message":"No"})"_ba << int(NicknameStatus::invalid)
            << u"signup_nickname_invalid"_s << 1;
        QTest::addRow("the cloud fails")
            << u"Sora"_s << "<html>down</html>"_ba << int(NicknameStatus::error)
            << u"signup_nickname_taken"_s << 1;
        QTest::addRow("only spaces")
            << u"   "_s << QByteArray() << int(NicknameStatus::none) << QString() << 0;
    }

    void theNicknameCheckAsksTheCloud()
    {
        QFETCH(QString, nickname);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(int, requests);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        if (!answer.isEmpty())
            rig.account.cloud.answer("GET", NamePath, 200, answer);
        SignupBloc *signup = rig.screens->makeSignUp(rig.page.get(), 0);

        QCOMPARE(rig.await(signup->checkNicknameFromScreen(nickname)), toast);
        QCOMPARE(int(signup->state().nicknameStatus), status);
        QCOMPARE(rig.requestsTo(NamePath), requests);
    }

    // A checked nickname is unchecked by any edit: the form then asks for the check again.
    void editingTheNicknameAsksForAnotherCheck()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        SignupBloc *signup = rig.screens->makeSignUp(rig.page.get(), 0);
        QCOMPARE(rig.await(signup->checkNickname(u"Sora"_s)), NicknameStatus::available);
        signup->togglePrivacy(true);
        signup->blocToResetNickname();
        QCOMPARE(signup->state().nicknameStatus, NicknameStatus::none);

        const SignupReply reply = rig.await(signup->submitForm(
            u"sora@example.invalid"_s, u"Sora2"_s, u"pw-Sora-1"_s, u"pw-Sora-1"_s, std::nullopt));
        QCOMPARE(reply.status, SignupStatus::needNickname);
        QCOMPARE(rig.requestsTo(SignUpPath), 0);
    }

    // The streamer's id goes with the sign-up when one is connected: its token without the
    // last four characters; without one (or a token that short) no id is sent.
    void theSignUpCarriesTheStreamersId_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("sentId");

        QTest::addRow("a streamer") << u"ab12cd34ef"_s << u"ab12cd"_s;
        QTest::addRow("no streamer") << QString() << QString();
        QTest::addRow("a token of four") << u"ab12"_s << QString();
    }

    void theSignUpCarriesTheStreamersId()
    {
        QFETCH(QString, token);
        QFETCH(QString, sentId);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.deviceToken = token;
        SignupBloc *signup = rig.screens->makeSignUp(rig.page.get(), 0);
        QCOMPARE(rig.await(signup->checkNickname(u"Sora"_s)), NicknameStatus::available);
        signup->togglePrivacy(true);

        QCOMPARE(rig.await(signup->submitFromScreen(
                     u"sora@example.invalid"_s, u"Sora"_s, u"pw-Sora-1"_s, u"pw-Sora-1"_s)),
            u"signup_success"_s);
        const Json body = rig.account.cloud.requestsTo(SignUpPath).constLast().json().value();
        QCOMPARE(body.contains("orviaId"), !sentId.isEmpty());
        if (!sentId.isEmpty())
            QCOMPARE(fromStd(body.value("orviaId", std::string())), sentId);
    }

    // The privacy dialog shows the policy page of the app's language; its tick starts at the
    // earlier choice. A confirm records the tick as it is (unticked means not agreed); a
    // cancel keeps the earlier choice.
    void thePrivacyDialogRecordsOnlyAConfirmedChoice_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("flip");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("policyPath");

        QTest::addRow("confirmed without the tick")
            << false << false << true << false << u"en"_s << u"/html/policy/en"_s;
        QTest::addRow("ticked and confirmed")
            << false << true << true << true << u"ko"_s << u"/html/policy/kr"_s;
        QTest::addRow("ticked and cancelled")
            << false << true << false << false << u"de"_s << u"/html/policy/en"_s;
        QTest::addRow("agreed before, cancelled")
            << true << true << false << true << u"en"_s << u"/html/policy/en"_s;
        QTest::addRow("agreed before, unticked and confirmed")
            << true << true << true << false << u"en"_s << u"/html/policy/en"_s;
    }

    void thePrivacyDialogRecordsOnlyAConfirmedChoice()
    {
        QFETCH(bool, before);
        QFETCH(bool, flip);
        QFETCH(bool, confirm);
        QFETCH(bool, after);
        QFETCH(QString, language);
        QFETCH(QString, policyPath);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.language = language;
        SignupBloc *signup = rig.screens->makeSignUp(rig.page.get(), 0);
        signup->togglePrivacy(before);
        rig.answerDialogs([flip, confirm](OrviaDialogRequest &dialog) {
            auto *agreement = dialog.contentProperties().value(u"agreement"_s).value<QObject *>();
            if (flip && agreement)
                QMetaObject::invokeMethod(agreement, "blocToFlip");
            confirm ? dialog.confirm() : dialog.cancel();
        });

        rig.account.await([](SignupBloc *bloc) -> QCoro::Task<bool> {
            co_await bloc->openPrivacy();
            co_return true;
        }(signup));
        QCOMPARE(signup->isPrivacyAgreed(), after);
        QCOMPARE(rig.policyPages.size(), 1);
        QCOMPARE(rig.policyPages.constFirst().path(), policyPath);
        QCOMPARE(rig.policyPages.constFirst().host(), QUrl(rig.account.cloud.origin()).host());
        QCOMPARE(rig.dialogs.openCount(), 0);
    }
};

} // namespace orvia::test

using orvia::test::SignupBlocTest;
ORVIA_TEST(SignupBlocTest)
#include "signup_bloc_test.moc"
