#include "account_state_rig.h"
#include "orvia_one/app_state/connection/device_account_sync.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_state;

namespace account_connect_test_detail {

// The logins of the account sync with only the Orvia account read, as the composition root
// wires it: the streamer's account read into the rig's state holder (as it is at each read),
// waited for. The streaming services' logins and sessions are none.
class BlocLogins final : public AccountSyncLogins
{
public:
    explicit BlocLogins(const std::unique_ptr<AuthBloc> &bloc) : m_bloc(bloc) { }

    QCoro::Task<> loadOrviaAccount(QString base, bool deviceChanged) override
    {
        AuthUserReply reply;
        m_bloc->add(AuthLoadFromDeviceEvent{
            .controlBase = std::move(base), .completer = reply, .quiet = deviceChanged});
        (void)co_await reply.future();
    }
    QCoro::Task<> loadServiceAuth(QString, QString, bool, bool) override { return none(); }
    QCoro::Task<> copyServiceSession(QString, QString) override { return none(); }
    QCoro::Task<> removeServiceSession(QString) override { return none(); }
    [[nodiscard]] bool isSignedIn(const QString &) const override { return false; }

private:
    static QCoro::Task<> none() { co_return; }

    const std::unique_ptr<AuthBloc> &m_bloc;
};

QCoro::Task<> online()
{
    co_return;
}

// The account sync over the rig's state holder, with only its Orvia account step.
struct ConnectRig
{
    explicit ConnectRig(AccountRig &account)
        : rig(account)
        , logins(account.bloc)
        , status(account.clock)
        , sync(DeviceAccountSync::Inputs{
              .events = account.events,
              .status = status,
              .clock = account.clock,
              .controlBase = [&account] { return account.connection.controlApiBase(); },
              .waitUntilOnline = [] { return online(); },
              .steps = {.logins = &logins},
          })
    { }

    // Connects, and waits until the run has read the account.
    bool connect()
    {
        sync.start();
        return rig.settleUntil([this] { return sync.lastSyncedBase().has_value(); });
    }

    AccountRig &rig;
    BlocLogins logins;
    DeviceAccountSyncStatus status;
    DeviceAccountSync sync;
};

enum class StreamerAccount { Joon, Nobody, UnknownToken };

} // namespace account_connect_test_detail

using namespace account_connect_test_detail;

class AccountConnectTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // At connect the member the streamer holds is read, and his token is taken once the cloud
    // has answered his profile read with it.
    void theStreamersMemberIsAdoptedAtConnect_data()
    {
        QTest::addColumn<int>("holdingIndex");
        QTest::addColumn<bool>("storedMina");
        QTest::addColumn<QString>("signedIn");

        const QString joon = u"joon@example.invalid"_s;
        const QString mina = u"mina@example.invalid"_s;
        QTest::addRow("joon, nobody on the PC") << int(StreamerAccount::Joon) << false << joon;
        QTest::addRow("joon replaces mina") << int(StreamerAccount::Joon) << true << joon;
        QTest::addRow("nobody signs the PC out")
            << int(StreamerAccount::Nobody) << true << QString();
        QTest::addRow("a token the cloud does not confirm")
            << int(StreamerAccount::UnknownToken) << true << mina;
    }

    void theStreamersMemberIsAdoptedAtConnect()
    {
        QFETCH(int, holdingIndex);
        const StreamerAccount holding = StreamerAccount(holdingIndex);
        QFETCH(bool, storedMina);
        QFETCH(QString, signedIn);

        AccountRig rig;
        QVERIFY(rig.started);
        if (storedMina)
            rig.store(*rig.mina);
        switch (holding) {
        case StreamerAccount::Joon:
            rig.streamerHolds(rig.joon);
            break;
        case StreamerAccount::Nobody:
            rig.streamerHolds(nullptr);
            break;
        case StreamerAccount::UnknownToken:
            rig.streamerHolds(rig.joon);
            rig.streamer.state().orviaUser["accesskey"] = "e30.eyJpZCI6MX0.sig";
            break;
        }
        AuthBloc &bloc = rig.makeBloc();
        ConnectRig connect(rig);
        QVERIFY(connect.connect());

        QCOMPARE(rig.streamer.requestsTo(u"/get_orvia_user_info"_s).size(), 1);
        QCOMPARE(bloc.email(), signedIn);
        QCOMPARE(rig.stored() ? rig.stored()->email : QString(), signedIn);
        QCOMPARE(connect.status.isServiceSessionsReady(), true);
        if (holding != StreamerAccount::Joon)
            return;
        const QList<TestHttpRequest> reads
            = rig.cloud.requestsTo(u"/v1/member/member/"_s + QString::number(rig.joon->id));
        QVERIFY(!reads.isEmpty());
        QCOMPARE(reads.constFirst().header("Authorization"), "Bearer " + rig.joon->token.toUtf8());
        QCOMPARE(rig.stored()->accessToken, rig.joon->token);
        QCOMPARE(rig.stored()->orviaId, QString::number(rig.joon->id));
    }

    // A login on this PC outranks a streamer that reports nobody for 5 s, then no longer.
    void aLoginSurvivesAnEmptyStreamerAtConnectOnlyDuringTheHold()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = rig.makeBloc();
        QVERIFY(rig.await(bloc.blocToLogin(rig.mina->email, u"pw-Mina-1"_s)).data);
        rig.streamerHolds(nullptr);
        ConnectRig connect(rig);

        rig.clock.advance(4'000);
        QVERIFY(connect.connect());
        QVERIFY(bloc.isAuthenticated());

        // The app comes back to the foreground once the hold has passed.
        rig.clock.advance(1'000);
        QCoro::waitFor(connect.sync.request(DeviceAccountSync::Request{.forceSync = true}));
        rig.settle();
        QCOMPARE(rig.streamer.requestsTo(u"/get_orvia_user_info"_s).size(), 2);
        QVERIFY(!bloc.isAuthenticated());
        QVERIFY(!rig.stored());
    }

    // The member token goes to the streamer only over https; over plain http the login still
    // succeeds on the PC, nothing is pushed and a warning says why. Signing out, which pushes
    // no token, still reaches it.
    void theTokenIsPushedOnlyOverHttps_data()
    {
        QTest::addColumn<bool>("tls");

        QTest::addRow("https control base") << true;
        QTest::addRow("plain http control base") << false;
    }

    void theTokenIsPushedOnlyOverHttps()
    {
        QFETCH(bool, tls);

        AccountRig rig(FakeStreamer::Options{.controlTls = tls});
        QVERIFY(rig.started);
        const OrviaUser user = rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));
        QCOMPARE(rig.stored(), std::optional(user));

        const QList<FakeStreamerRequest> pushes
            = rig.streamer.requestsTo(u"/set_orvia_user_info"_s);
        QCOMPARE(pushes.size(), tls ? 1 : 0);
        QCOMPARE(rig.streamer.state().orviaUser.value("accesskey", std::string()),
            tls ? toStd(rig.mina->token) : std::string());
        bool warned = false;
        for (const QString &line : rig.log.lines())
            warned = warned || line.contains(u"set_orvia_user_info skipped"_s);
        QCOMPARE(warned, !tls);

        QCoro::waitFor(rig.auth->logout());
        rig.settle();
        QCOMPARE(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).size(), tls ? 2 : 1);
        QCOMPARE(rig.streamer.state().orviaUser.value("accesskey", std::string("?")), "");
        QVERIFY(!rig.stored());
    }
};

ORVIA_TEST(AccountConnectTest)

} // namespace orvia::test

#include "account_connect_test.moc"
