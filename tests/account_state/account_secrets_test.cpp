/*
 * Checks where a password ends up when account calls run against the rig's fake cloud. Each test
 * builds its own AccountRig, drives sign-up, renewal, login or a profile edit through the state
 * holder or the use cases, and then inspects what the fake cloud received, what was logged and
 * what the preference files hold. The helpers in the detail namespace do that inspection, so they
 * belong after the calls they judge.
 */
#include "account_state_rig.h"
#include "orvia_one/shared/auth/recovered_password.h"
#include "test_registry.h"
#include "usecases/member_use_cases.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_state;

namespace account_secrets_test_detail {

// Gives the lowercase hex of the hash over the UTF-8 bytes. It depends on the password alone, so a
// test can recompute it and compare it with a request body or with the fake account's
// passwordHash.
QByteArray digestOf(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex();
}

// True when `text` reached no request to the cloud, no log line and no stored preference.
bool leftNoTrace(AccountRig &rig, const QString &text)
{
    // Callers must pass a non-empty text: an empty one counts as contained in the first request,
    // and the result would be false whatever was sent.
    for (const TestHttpRequest &request : rig.cloud.requests()) {
        if (request.body.contains(text.toUtf8()) || request.query.toString().contains(text))
            return false;
    }
    for (const QString &line : rig.log.lines()) {
        if (line.contains(text))
            return false;
    }
    (void)QCoro::waitFor(rig.prefs.prefs().flush());
    // The walk comes after the flush above, so that it reads the files as the flush left them.
    // They are searched as raw bytes, whatever their format or subfolder.
    QDirIterator files(rig.prefs.folder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            return false;
    }
    return true;
}

bool logged(const AccountRig &rig, const QString &part)
{
    for (const QString &line : rig.log.lines()) {
        if (line.contains(part))
            return true;
    }
    return false;
}

// What each call that carries a password answers when the cloud is reached over plain http.
enum class SecretCall { Login, SignUp, RenewPassword, NewPasswordOnProfile };

} // namespace account_secrets_test_detail

using namespace account_secrets_test_detail;

// Qt Test runs a slot once per row of the slot with the same name plus `_data`, and once if there
// is none. No state passes between runs, because the class has no fields.
class AccountSecretsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewAccountSignsInWithItsPassword()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = rig.makeBloc();
        const QString email = u"sora@example.invalid"_s;
        const QString password = u"pw-Sora-7"_s;

        // Both checks are queued before either is awaited, and each has its own completer, so the
        // replies can't be confused. "Mina" is taken because the rig adds that account when it is
        // built; "Sora" is still free.
        Completer<CloudCodeMessage> taken;
        bloc.add(AuthCheckNicknameEvent{.nickname = u"Mina"_s, .completer = taken});
        Completer<CloudCodeMessage> untaken;
        bloc.add(AuthCheckNicknameEvent{.nickname = u"Sora"_s, .completer = untaken});
        QCOMPARE(rig.await(taken.future()).code, u"200.1"_s);
        QCOMPARE(rig.await(untaken.future()).code, u"200"_s);
        Completer<CloudCodeMessage> created;
        bloc.add(AuthSignUpEvent{.email = email,
            .nickname = u"Sora"_s,
            .password = password,
            .deviceId = u"dev-tok"_s,
            .completer = created});
        QCOMPARE(rig.await(created.future()).code, u"200"_s);

        // Read before the second sign-up below, which is why exactly one request is expected.
        const QList<TestHttpRequest> signUps = rig.cloud.requestsTo(u"/v1/member/member"_s);
        QCOMPARE(signUps.size(), 1);
        QVERIFY(signUps.constFirst().body.contains(digestOf(password)));

        // The same e-mail and nickname a second time: the refusal must come as a code, with no
        // password in the answer.
        Completer<CloudCodeMessage> again;
        bloc.add(AuthSignUpEvent{.email = email,
            .nickname = u"Sora"_s,
            .password = password,
            .deviceId = {},
            .completer = again});
        const CloudCodeMessage refused = rig.await(again.future());
        QCOMPARE(refused.code, u"409.1"_s);
        QVERIFY(!refused.password);

        const ResultValue<OrviaUser> signedIn = rig.await(bloc.blocToLogin(email, password));
        QVERIFY(signedIn.data);
        QCOMPARE(signedIn.data->email, email);
        QVERIFY(bloc.isAuthenticated());
        // Stands last so that the search covers both sign-ups and the login.
        QVERIFY(leftNoTrace(rig, password));
    }

    // The renewed password is held masked, shown once, and reaches no log, request or
    // preference; the answer that brought it no longer holds it.
    void aRenewedPasswordIsShownOnceAndKeptNowhere()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = rig.makeBloc();

        Completer<CloudCodeMessage> unknown;
        bloc.add(AuthFindPwEvent{
            .email = u"nobody@example.invalid"_s, .deviceId = u"dev-tok"_s, .completer = unknown});
        // Not const, because takeFrom changes the answer it is given.
        CloudCodeMessage missing = rig.await(unknown.future());
        QCOMPARE(missing.code, u"404.1"_s);
        // An answer without a password still yields a usable holder: nothing pending, and empty
        // strings for both the mask and the reveal.
        RecoveredPassword none = RecoveredPassword::takeFrom(missing);
        QVERIFY(!none.isPending());
        QCOMPARE(none.masked(), QString());
        QCOMPARE(none.revealOnce(), QString());

        Completer<CloudCodeMessage> renewed;
        bloc.add(AuthFindPwEvent{
            .email = rig.mina->email, .deviceId = u"dev-tok"_s, .completer = renewed});
        CloudCodeMessage answer = rig.await(renewed.future());
        QCOMPARE(answer.code, u"200"_s);
        QVERIFY(answer.password && !answer.password->isEmpty());
        // Copied before takeFrom, which leaves answer.password empty.
        const QString expected = *answer.password;

        RecoveredPassword recovered = RecoveredPassword::takeFrom(answer);
        QVERIFY(!answer.password);
        QVERIFY(recovered.isPending());
        // The mask has a constant length, so it doesn't give away how long the password is.
        QCOMPARE(recovered.masked(), QString(RecoveredPassword::MaskLength, QChar(0x2022)));
        QVERIFY(!recovered.masked().contains(expected));

        // Moving must empty the source; otherwise two holders could each show the password once.
        // The moved-from object is read on purpose below.
        RecoveredPassword moved = std::move(recovered);
        QVERIFY(!recovered.isPending());
        QCOMPARE(recovered.revealOnce(), QString());
        const QString shown = moved.revealOnce();
        QCOMPARE(shown, expected);
        QVERIFY(!moved.isPending());
        QCOMPARE(moved.masked(), QString());
        QCOMPARE(moved.revealOnce(), QString());

        // Signing in with the revealed text proves that it is the password the cloud now accepts,
        // and puts this login under the trace search too.
        const ResultValue<OrviaUser> signedIn = rig.await(bloc.blocToLogin(rig.mina->email, shown));
        QVERIFY(signedIn.data);
        QVERIFY(leftNoTrace(rig, expected));
    }

    void secretsGoOnlyToAnHttpsCloud_data()
    {
        QTest::addColumn<int>("callIndex");

        QTest::addRow("login") << int(SecretCall::Login);
        QTest::addRow("sign-up") << int(SecretCall::SignUp);
        QTest::addRow("password renewal") << int(SecretCall::RenewPassword);
        QTest::addRow("new password on the profile") << int(SecretCall::NewPasswordOnProfile);
    }

    // Every row must fail in the manner of its own call, and the checks after the switch then hold
    // for all of them.
    void secretsGoOnlyToAnHttpsCloud()
    {
        QFETCH(int, callIndex);
        const SecretCall call = SecretCall(callIndex);

        AccountRig rig;
        QVERIFY(rig.started);
        rig.store(*rig.mina);
        // The fake cloud's own address, with the scheme that must not carry a password.
        QString plain = rig.env.orviaApiBase();
        plain.replace(u"https://"_s, u"http://"_s);
        // Built here because rig.auth takes its base from the rig's https environment. The
        // repositories, store and clock are still the rig's, so only the scheme differs.
        AuthUseCases auth(AuthUseCases::Inputs{
            .auth = rig.authRepository,
            .members = rig.memberRepository,
            .store = rig.userStore(),
            .clock = rig.clock,
            .connection = [&rig] { return rig.connection; },
            .cloudBase = [plain] { return plain; },
        });
        MemberUseCases members(MemberUseCases::Inputs{
            .members = rig.memberRepository,
            .clock = rig.clock,
            .accessToken = [&rig] { return std::optional(rig.mina->token); },
            .cloudBase = [plain] { return plain; },
        });

        switch (call) {
        // A failed login throws, and loginFailureOf turns the exception into its key; a success
        // would give "". The streamer must not be told of a login that failed.
        case SecretCall::Login:
            QCOMPARE(rig.await(loginFailureOf(auth.login(rig.mina->email, u"pw-Mina-1"_s))),
                u"login_failed"_s);
            QVERIFY(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty());
            break;
        // Unlike login, sign-up and renewal report the refusal as the code "error" in a normal
        // answer.
        case SecretCall::SignUp: {
            const CloudCodeMessage answer = rig.await(
                auth.signUp(u"sora@example.invalid"_s, u"Sora"_s, u"pw-Sora-7"_s, QString()));
            QCOMPARE(answer.code, u"error"_s);
            break;
        }
        case SecretCall::RenewPassword: {
            const CloudCodeMessage answer = rig.await(auth.findPw(rig.mina->email, u"dev-tok"_s));
            QCOMPARE(answer.code, u"error"_s);
            QVERIFY(!answer.password);
            break;
        }
        // Here the refusal is a false result. The call passes a new password, which makes it one
        // of the secret-carrying calls.
        case SecretCall::NewPasswordOnProfile:
            QVERIFY(!rig.await(members.updateProfile(
                u""_s, rig.mina->email, rig.mina->id, u"Mina"_s, u"pw-Mina-2"_s, u"ALL"_s)));
            break;
        }
        QVERIFY(rig.cloud.requests().isEmpty());
        QVERIFY(logged(rig, u"refused"_s));
    }

    // A profile edit without a new password keeps the old one; with one, only its digest goes
    // and the new password signs in.
    void aProfileEditChangesThePasswordOnlyWhenGiven()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        MemberUseCases members(MemberUseCases::Inputs{
            .members = rig.memberRepository,
            .clock = rig.clock,
            .accessToken = [&rig] { return std::optional(rig.mina->token); },
            .cloudBase = [&rig] { return rig.env.orviaApiBase(); },
        });
        QVERIFY(rig.await(members.updateProfile(
            u"hello"_s, rig.mina->email, rig.mina->id, u"Mina K"_s, QString(), u"FRIEND"_s)));
        // rig.mina points at the fake cloud's own account, so these lines read what the server
        // holds after the edit.
        QCOMPARE(rig.mina->name, u"Mina K"_s);
        QCOMPARE(rig.mina->comment, u"hello"_s);
        QCOMPARE(rig.mina->passwordHash, QString::fromLatin1(digestOf(u"pw-Mina-1"_s)));

        // Repeats the previous edit with only the password added, so the changed digest can come
        // from nothing else.
        QVERIFY(rig.await(members.updateProfile(
            u"hello"_s, rig.mina->email, rig.mina->id, u"Mina K"_s, u"pw-Mina-2"_s, u"FRIEND"_s)));
        QCOMPARE(rig.mina->passwordHash, QString::fromLatin1(digestOf(u"pw-Mina-2"_s)));
        const OrviaUser user = rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-2"_s));
        QCOMPARE(user.orviaId, QString::number(rig.mina->id));
        QVERIFY(leftNoTrace(rig, u"pw-Mina-2"_s));
    }
};

ORVIA_TEST(AccountSecretsTest)

} // namespace orvia::test

#include "account_secrets_test.moc"
