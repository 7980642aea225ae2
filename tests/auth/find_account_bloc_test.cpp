#include "account_screens_rig.h"
#include "orvia_one/features/auth/bloc/find_account_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_screens;

namespace {
namespace ORVIA_UNIT {

const QString FindEmailPath = u"/v1/member/member/find/email"_s;
const QString RenewPath = u"/v1/member/member/renew/password"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class FindAccountBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Input of fewer than five characters once trimmed never reaches the cloud.
    void shortInputSendsNothing_data()
    {
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("toast");

        QTest::addRow("an id of four") << false << u"ab12"_s << u"find_orviaid_error_message"_s;
        QTest::addRow("an id of four and a space")
            << false << u" ab12"_s << u"find_orviaid_error_message"_s;
        QTest::addRow("an e-mail of four") << true << u"a@b."_s << u"find_set_mail_fail"_s;
        QTest::addRow("an e-mail of spaces") << true << u"       "_s << u"find_set_mail_fail"_s;
    }

    void shortInputSendsNothing()
    {
        QFETCH(bool, password);
        QFETCH(QString, input);
        QFETCH(QString, toast);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        FindAccountBloc *find = rig.screens->makeFindAccount(rig.page.get(), 0);

        const QString shown
            = rig.await(password ? find->findPwFromScreen(input) : find->findIdFromScreen(input));
        QCOMPARE(shown, toast);
        QCOMPARE(rig.shownToasts, QStringList{toast});
        QCOMPARE(rig.requestsTo(FindEmailPath) + rig.requestsTo(RenewPath), 0);
        QVERIFY(rig.shownDialogs.isEmpty());
    }

    // The e-mails found for an id are listed in a dialog, then the page closes; none found
    // says so and the page stays.
    void foundEmailsAreListedThenThePageCloses()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        const int key = rig.open(u"/find"_s);
        FindAccountBloc *find = rig.screens->makeFindAccount(rig.page.get(), key);
        rig.answerDialogs([](OrviaDialogRequest &dialog) { dialog.confirm(); });

        QCOMPARE(rig.await(find->findIdFromScreen(u" streamer-7 "_s)), QString());
        QCOMPARE(rig.shownDialogs, QStringList{u"find_id: "_s});
        QCOMPARE(rig.dialogContents.constFirst().value(u"emails"_s).toStringList(),
            (QStringList{rig.account.mina->email, rig.account.joon->email}));
        QVERIFY(rig.account.cloud.requestsTo(FindEmailPath)
                    .constLast()
                    .query.hasQueryItem(u"orviaId"_s));
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    void noEmailsFoundSaysSo()
    {
        ScreensRig rig;
        QVERIFY(rig.account.started);
        rig.account.cloud.answer("GET", FindEmailPath, 200, R"({"code":"200","email":[]})"_ba);
        const int key = rig.open(u"/find"_s);
        FindAccountBloc *find = rig.screens->makeFindAccount(rig.page.get(), key);

        QCOMPARE(
            rig.await(find->findIdFromScreen(u"streamer-7"_s)), u"find_orviaid_error_message"_s);
        QVERIFY(rig.shownDialogs.isEmpty());
        QCOMPARE(rig.router->path(), u"/find"_s);
    }

    // A reissue shows the new password once in a dialog, or says it was mailed when none came
    // back; the page stays. A refusal shows the cloud's words. The streamer's id goes with it,
    // empty without a streamer.
    void aPasswordReissueShowsThePasswordOnce_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("sentId");

        QTest::addRow("a new password")
            << QByteArray() << u"ab12cd34ef"_s << u"find_temporary_password"_s << u"ab12cd"_s;
        QTest::addRow("mailed, no streamer") << R"({"code":"200","message":"OK"})"_ba << QString()
                                             << u"find_temp_password_sent"_s << QString();
        QTest::addRow("refused") << R"({"code":"404.1","message":"No such member"})"_ba << QString()
                                 << u"No such member"_s << QString();
        QTest::addRow("refused without words")
            << R"({"code":"500"})"_ba << QString() << u"find_orviaid_error_message"_s << QString();
    }

    void aPasswordReissueShowsThePasswordOnce()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, token);
        QFETCH(QString, result);
        QFETCH(QString, sentId);
        ScreensRig rig;
        QVERIFY(rig.account.started);
        if (!answer.isEmpty())
            rig.account.cloud.answer("POST", RenewPath, 200, answer);
        rig.deviceToken = token;
        const int key = rig.open(u"/find"_s);
        FindAccountBloc *find = rig.screens->makeFindAccount(rig.page.get(), key);
        QString shownPassword;
        rig.answerDialogs([&shownPassword](OrviaDialogRequest &dialog) {
            shownPassword = dialog.message();
            dialog.confirm();
        });

        QCOMPARE(rig.await(find->findPwFromScreen(u" mina@example.invalid "_s)), result);
        const Json body = rig.account.cloud.requestsTo(RenewPath).constLast().json().value();
        QCOMPARE(fromStd(body.value("orviaId", std::string())), sentId);
        QCOMPARE(fromStd(body["member"].value("email", std::string())), rig.account.mina->email);
        QCOMPARE(rig.router->path(), u"/find"_s);
        if (result == u"find_temporary_password"_s) {
            QVERIFY(shownPassword.startsWith(u"Fresh-"_s));
            QVERIFY(rig.shownToasts.isEmpty());
            // Nothing of it reached the log.
            QCOMPARE(rig.account.log.count(shownPassword), 0);
        } else if (result == u"find_temp_password_sent"_s) {
            QCOMPARE(shownPassword, u"find_temp_password_sent"_s);
        } else {
            QCOMPARE(rig.shownToasts, QStringList{result});
            QVERIFY(rig.shownDialogs.isEmpty());
        }
    }

    void tabsFollowTheTabBar()
    {
        ScreensRig rig;
        FindAccountBloc *find = rig.screens->makeFindAccount(rig.page.get(), 0);
        QCOMPARE(find->tabIndex(), 0);
        find->blocToChangeTab(1);
        QCOMPARE(find->state().tab, FindTab::pw);
        find->blocToChangeTab(2);
        QCOMPARE(find->tabIndex(), 1);
        QVERIFY(rig.suppression.contains(u"find_account"_s));
    }
};

} // namespace orvia::test

using orvia::test::FindAccountBlocTest;
ORVIA_TEST(FindAccountBlocTest)
#include "find_account_bloc_test.moc"
