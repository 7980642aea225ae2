/*
 * Drives an AuthBloc against a faked cloud, streamer and store, and checks what each event leaves
 * behind: the state, the broadcast account changes and the number of home refreshes. A test builds
 * its own AccountRig, puts the bloc in a starting position, sets what the streamer holds, and then
 * sends the event under test. Events with a completer are awaited through it, while the others are
 * followed by running the rig until the state moves. Setup and test write to the same recorders in
 * the rig, so blocIn empties them before it hands the bloc over.
 */
#include "account_state_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_state;

namespace auth_bloc_test_detail {

// Where the holder stands before the step under test.
enum class Before { Initial, Unauthenticated, Mina, Joon };
// What the streamer holds.
enum class Streamer { Mina, Nobody, Asleep };

using Changes = QList<OrviaUserAuthChange>;

// A holder in `before`: Initial is a holder that was never restored.
AuthBloc &blocIn(AccountRig &rig, Before before)
{
    // The member has to be in the store before the bloc is made, because makeBloc restores from
    // it. For Unauthenticated neither branch runs and the restore finds an empty store.
    if (before == Before::Mina)
        rig.store(*rig.mina);
    if (before == Before::Joon)
        rig.store(*rig.joon);
    // Built by hand instead of through makeBloc, so that no restore runs and the bloc stays in
    // AuthInitialState. The early return matters: going on to makeBloc would replace this bloc
    // with a restored one.
    if (before == Before::Initial) {
        rig.bloc = std::make_unique<AuthBloc>(
            AuthBloc::Inputs{.auth = *rig.auth, .events = rig.events, .busy = rig.busy});
        return *rig.bloc;
    }
    // The restore's picture refresh may land later; the cloud has no new picture, so it shows
    // nothing.
    AuthBloc &bloc = rig.makeBloc();
    // From here the recorders count the step under test alone, so an expected homeRefreshes of 1
    // means one refresh caused by the event and none left over from setup.
    rig.changes.clear();
    rig.homeRefreshes = 0;
    return bloc;
}

// An asleep streamer still holds Mina; only Nobody passes null. The asleep flag is written on
// every call, so a later call with Mina or Nobody also wakes the streamer.
void streamerHolding(AccountRig &rig, Streamer streamer)
{
    rig.streamerHolds(streamer == Streamer::Nobody ? nullptr : rig.mina);
    rig.streamer.state().asleep = streamer == Streamer::Asleep;
}

// Gives a null QString when nobody is signed in. QCOMPARE treats null and empty strings as equal,
// so the tables can write QString() for nobody.
QString emailOf(const AuthBloc &bloc)
{
    return bloc.currentUser() ? bloc.currentUser()->email : QString();
}

// The answer comes back through the completer and not from add, so the caller may check state and
// broadcasts as soon as this returns. With quiet set, the tables below expect no home refresh, and
// a failed read then signs the member out.
ResultValue<OrviaUser> loadFromDevice(AccountRig &rig, AuthBloc &bloc, bool quiet)
{
    AuthUserReply reply;
    bloc.add(AuthLoadFromDeviceEvent{
        .controlBase = rig.controlBase(), .completer = reply, .quiet = quiet});
    return rig.await(reply.future());
}

} // namespace auth_bloc_test_detail

using namespace auth_bloc_test_detail;

class AuthBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoreStartsFromTheStoreWithoutBroadcasts_data()
    {
        // Qt Test matches streamed values to columns by position, while QFETCH looks them up by
        // name and type. A new column therefore has to be added in the same place in every row and
        // fetched under the same name.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("authenticated");

        QTest::addRow("a stored member") << true << true;
        QTest::addRow("nobody stored") << false << false;
    }

    void restoreStartsFromTheStoreWithoutBroadcasts()
    {
        QFETCH(bool, stored);
        QFETCH(bool, authenticated);

        AccountRig rig;
        // QVERIFY leaves the slot when it fails, so a rig that did not start ends the test here
        // instead of in a misleading later check.
        QVERIFY(rig.started);
        if (stored)
            rig.store(*rig.mina);
        AuthBloc &bloc = rig.makeBloc();
        QCOMPARE(bloc.isAuthenticated(), authenticated);
        // Being signed out is not enough: the state must also be AuthUnauthenticatedState, which
        // tells a finished restore from a bloc still in its initial state.
        QCOMPARE(std::holds_alternative<AuthUnauthenticatedState>(bloc.state()), !authenticated);
        // Late work gets its turn before the counts are read, so zero means that nothing comes and
        // not that nothing has come yet.
        rig.settle();
        QCOMPARE(rig.changes.size(), 0);
        QCOMPARE(rig.homeRefreshes, 0);
    }

    void restoreShowsTheCloudsNewPicture()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        // The store keeps the old picture while the cloud account gets the new one before the bloc
        // is made. The bloc can then show new.jpg only by asking the cloud.
        rig.store(*rig.mina, u"https://images.invalid/old.jpg"_s);
        rig.mina->profileImage = u"https://images.invalid/new.jpg"_s;
        AuthBloc &bloc = rig.makeBloc();
        // The refresh may land after makeBloc has returned, so the picture is waited for. It
        // updates the member shown, but it is no account change and must not be broadcast.
        QVERIFY(rig.settleUntil(
            [&] { return bloc.profileImage() == u"https://images.invalid/new.jpg"_s; }));
        QCOMPARE(rig.changes.size(), 0);
    }

    // What a read of the streamer's member broadcasts, from each starting point.
    void loadFromDeviceBroadcastsOnlyRealChanges_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("streamer");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("email");
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<int>("homeRefreshes");

        using C = OrviaUserAuthChange;
        const QString mina = u"mina@example.invalid"_s;
        const QString joon = u"joon@example.invalid"_s;
        // addRow takes a printf format. Passing the name through "%s" keeps a percent sign in a
        // row name from being read as a conversion.
        const auto row = [](const char *name) -> QTestData & { return QTest::addRow("%s", name); };
        // The starting point decides here. Mina found from Initial is shown without a broadcast,
        // while the same answer from Unauthenticated, in the next row, is a login with one home
        // refresh.
        row("first read finds a member: shown, nothing broadcast")
            << int(Before::Initial) << int(Streamer::Mina) << false << mina << Changes{} << 0;
        row("signed out, member on the streamer: login")
            << int(Before::Unauthenticated) << int(Streamer::Mina) << false << mina
            << Changes{C::login} << 1;
        // Differs from the row above in quiet alone: the login is still broadcast, but the home
        // refresh count drops from 1 to 0.
        row("another streamer's member: login without home refresh")
            << int(Before::Unauthenticated) << int(Streamer::Mina) << true << mina
            << Changes{C::login} << 0;
        row("the same member again: nothing")
            << int(Before::Mina) << int(Streamer::Mina) << false << mina << Changes{} << 0;
        row("another member: account switched") << int(Before::Joon) << int(Streamer::Mina) << false
                                                << mina << Changes{C::accountSwitched} << 1;
        row("nobody on the streamer: logout") << int(Before::Mina) << int(Streamer::Nobody) << false
                                              << QString() << Changes{C::logout} << 1;
        // A repeated answer is treated differently for nobody than for a member. The same member
        // twice gives no change, but nobody twice broadcasts logout and refreshes home again.
        row("nobody, already signed out: logout again")
            << int(Before::Unauthenticated) << int(Streamer::Nobody) << false << QString()
            << Changes{C::logout} << 1;
        row("nobody at the first read: logout without home refresh")
            << int(Before::Initial) << int(Streamer::Nobody) << false << QString()
            << Changes{C::logout} << 0;
        row("nobody on another streamer: logout without home refresh")
            << int(Before::Mina) << int(Streamer::Nobody) << true << QString() << Changes{C::logout}
            << 0;
        row("asleep: the member stays")
            << int(Before::Mina) << int(Streamer::Asleep) << false << mina << Changes{} << 0;
        row("asleep at the first read: still nothing known")
            << int(Before::Initial) << int(Streamer::Asleep) << false << QString() << Changes{}
            << 0;
    }

    void loadFromDeviceBroadcastsOnlyRealChanges()
    {
        QFETCH(int, before);
        QFETCH(int, streamer);
        QFETCH(bool, quiet);
        QFETCH(QString, email);
        QFETCH(Changes, changes);
        QFETCH(int, homeRefreshes);

        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before(before));
        streamerHolding(rig, Streamer(streamer));

        const ResultValue<OrviaUser> reply = loadFromDevice(rig, bloc, quiet);
        QVERIFY(!reply.error);
        // The email column says what the bloc shows afterwards, not what the read answered. Asleep
        // from Mina leaves Mina shown while the reply carries neither a user nor an error, so the
        // reply is compared with email only when the streamer holds an awake member.
        QCOMPARE(reply.data ? reply.data->email : QString(),
            Streamer(streamer) == Streamer::Mina ? email : QString());
        QCOMPARE(emailOf(bloc), email);
        QCOMPARE(rig.changeKinds(), changes);
        QCOMPARE(rig.homeRefreshes, homeRefreshes);
        // An empty email would fit a signed-out bloc just as well, so the state type is checked
        // too: a sleeping streamer must not turn "not known yet" into "signed out".
        if (Streamer(streamer) == Streamer::Asleep && Before(before) == Before::Initial)
            QVERIFY(std::holds_alternative<AuthInitialState>(bloc.state()));
    }

    void anAccountSwitchNamesBothMembers()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Joon);
        streamerHolding(rig, Streamer::Mina);
        (void)loadFromDevice(rig, bloc, false);
        // Guards the constFirst calls below, which need a list that is not empty.
        QCOMPARE(rig.changes.size(), 1);
        // The ids are the members' numeric ids as text: the previous one is Joon's, who was shown
        // before the read, and the new one is Mina's.
        QCOMPARE(
            rig.changes.constFirst().previousOrviaId, std::optional(QString::number(rig.joon->id)));
        QCOMPARE(rig.changes.constFirst().orviaId, std::optional(QString::number(rig.mina->id)));
    }

    void aFailedReadChangesTheStateOnlyWhenQuiet_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("authenticated");
        QTest::addColumn<Changes>("changes");

        // Both rows get the same failing answer, so quiet alone decides. A failed read of the same
        // streamer proves nothing about the member, while one of another streamer ends with nobody
        // signed in. Home is not refreshed in either row.
        QTest::addRow("the same streamer: kept") << false << true << Changes{};
        QTest::addRow("another streamer: signed out")
            << true << false << Changes{OrviaUserAuthChange::logout};
    }

    void aFailedReadChangesTheStateOnlyWhenQuiet()
    {
        QFETCH(bool, quiet);
        QFETCH(bool, authenticated);
        QFETCH(Changes, changes);

        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Mina);
        // The route is set for the account read alone and answers 500 with an empty object, so the
        // reply must carry an error and no data.
        rig.streamer.route(streamer_port::Control, "POST", u"/get_orvia_user_info"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json::object());
            });
        const ResultValue<OrviaUser> reply = loadFromDevice(rig, bloc, quiet);
        QVERIFY(reply.error);
        QVERIFY(!reply.data);
        QCOMPARE(bloc.isAuthenticated(), authenticated);
        QCOMPARE(rig.changeKinds(), changes);
        QCOMPARE(rig.homeRefreshes, 0);
    }

    // Login, then logout: the states on the way, the broadcasts, and the streamer told both.
    void loginAndLogoutRoundTrip()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Unauthenticated);
        QList<AuthState> states;
        // Keeps a copy of the state at each signal, because the loading state is already gone when
        // the awaited login returns.
        connect(&bloc, &AuthBloc::stateChanged, &bloc, [&] { states.append(bloc.state()); });

        const ResultValue<OrviaUser> reply
            = rig.await(bloc.blocToLogin(rig.mina->email, u"pw-Mina-1"_s));
        QVERIFY(reply.data);
        QVERIFY(!reply.error);
        // Two signals are expected: loading first, then the signed-in member. The connection is
        // made after blocIn, so the restore's own changes are not among them.
        QCOMPARE(states.size(), 2);
        QVERIFY(std::holds_alternative<AuthLoadingState>(states.at(0)));
        QCOMPARE(emailOf(bloc), rig.mina->email);
        QCOMPARE(rig.changeKinds(), Changes{OrviaUserAuthChange::login});
        QVERIFY(!rig.changes.constFirst().previousOrviaId);
        QCOMPARE(rig.homeRefreshes, 1);
        QCOMPARE(rig.streamer.state().orviaUser.value("accesskey", std::string()),
            toStd(rig.mina->token));

        // This event is sent without a completer, so the end of the logout is seen by waiting for
        // the state.
        bloc.add(AuthLogoutEvent{});
        QVERIFY(rig.settleUntil([&] { return !bloc.isAuthenticated(); }));
        QCOMPARE(
            rig.changeKinds(), (Changes{OrviaUserAuthChange::login, OrviaUserAuthChange::logout}));
        QCOMPARE(rig.homeRefreshes, 2);
        // The fallback differs from the expected value, so a streamer record without the key fails
        // the check instead of passing it.
        QCOMPARE(rig.streamer.state().orviaUser.value("accesskey", std::string("?")), "");
        QVERIFY(!rig.stored());
    }

    void withdrawalBroadcastsUserDelete()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Mina);
        // The same event as a logout, but the flag makes the broadcast userDelete in place of
        // logout, not in addition to it. The change names the member who left and no new one.
        bloc.add(AuthLogoutEvent{.isUserDelete = true});
        QVERIFY(rig.settleUntil([&] { return !bloc.isAuthenticated(); }));
        QCOMPARE(rig.changeKinds(), Changes{OrviaUserAuthChange::userDelete});
        QCOMPARE(
            rig.changes.constFirst().previousOrviaId, std::optional(QString::number(rig.mina->id)));
        QVERIFY(!rig.changes.constFirst().orviaId);
    }

    void aFailedLoginIsShownUntilCleared()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Unauthenticated);
        // The HTTP status is 200, so the refusal lies in the body's code alone. The message is
        // expected unchanged both in the reply and in loginError.
        rig.cloud.answer("POST", u"/v1/member/member/login"_s, 200,
            R"({"code":"400.2","message":"wrong_password"})");

        const ResultValue<OrviaUser> reply
            = rig.await(bloc.blocToLogin(rig.mina->email, u"nope"_s));
        QVERIFY(reply.error);
        QCOMPARE(reply.error->message, u"wrong_password"_s);
        QCOMPARE(bloc.loginError(), u"wrong_password"_s);
        QVERIFY(rig.changes.isEmpty());
        QVERIFY(!rig.stored());

        bloc.add(AuthClearLoginErrorEvent{});
        QVERIFY(std::holds_alternative<AuthUnauthenticatedState>(bloc.state()));
        // The spy is made after the first clear, so it counts the second one alone. With no error
        // left to clear, the bloc must not signal again.
        QSignalSpy changed(&bloc, &AuthBloc::stateChanged);
        bloc.add(AuthClearLoginErrorEvent{});
        QCOMPARE(changed.count(), 0);
    }

    void dropSessionForgetsTheMemberSilently_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("stateChanges");

        // Dropping a session differs from a logout: the store is emptied, but there is no
        // broadcast, no home refresh and no push to the streamer. A bloc already signed out does
        // not even signal a state change.
        QTest::addRow("signed in") << int(Before::Mina) << 1;
        QTest::addRow("signed out") << int(Before::Unauthenticated) << 0;
    }

    void dropSessionForgetsTheMemberSilently()
    {
        QFETCH(int, before);
        QFETCH(int, stateChanges);

        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before(before));
        QSignalSpy changed(&bloc, &AuthBloc::stateChanged);
        bloc.add(AuthDropSessionEvent{});
        QVERIFY(rig.prefs.flush());
        QVERIFY(rig.settleUntil([&] { return !rig.stored(); }));
        // Settles once more after the store is empty, so that an unwanted broadcast or push would
        // have arrived before the checks for none.
        rig.settle();
        QCOMPARE(changed.count(), stateChanges);
        QVERIFY(std::holds_alternative<AuthUnauthenticatedState>(bloc.state()));
        QVERIFY(rig.changes.isEmpty());
        QCOMPARE(rig.homeRefreshes, 0);
        QVERIFY(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty());
    }

    void anExpiredSessionSignsTheMemberOut_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("signsOut");

        QTest::addRow("the account's own, signed in") << int(Before::Mina) << u"ORVIA"_s << true;
        QTest::addRow("another service's") << int(Before::Mina) << u"TIDAL"_s << false;
        QTest::addRow("signed out already") << int(Before::Unauthenticated) << u"ORVIA"_s << false;
    }

    void anExpiredSessionSignsTheMemberOut()
    {
        QFETCH(int, before);
        QFETCH(QString, service);
        QFETCH(bool, signsOut);

        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before(before));
        const bool wasSignedIn = bloc.isAuthenticated();
        // The expiry goes out over the rig's event hub and not through add, so this also covers
        // the bloc's own subscription to it.
        rig.events.publish(ServiceSessionExpiredEvent{.service = service});
        rig.settle();
        if (signsOut) {
            QVERIFY(rig.settleUntil([&] { return !bloc.isAuthenticated(); }));
            QCOMPARE(rig.changeKinds(), Changes{OrviaUserAuthChange::logout});
            QCOMPARE(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).size(), 1);
        } else {
            // No operation may still be running, or a logout that was wrongly started could go
            // unnoticed by the checks below.
            QCOMPARE(rig.busy.activeCount(), 0);
            // Compared with the state before the event, because this branch serves both a
            // signed-in row with another service and a row that was signed out from the start.
            QCOMPARE(bloc.isAuthenticated(), wasSignedIn);
            QVERIFY(rig.changes.isEmpty());
            QVERIFY(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty());
        }
    }

    void syncFromDeviceFollowsAKnownAnswer()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Unauthenticated);
        streamerHolding(rig, Streamer::Mina);
        // A sync carries no completer here, so its effect is awaited through the state. The
        // recorder is not cleared between the two syncs, which is why the last check lists login
        // and logout together.
        bloc.add(AuthSyncFromDeviceEvent{.controlBase = rig.controlBase()});
        QVERIFY(rig.settleUntil([&] { return bloc.isAuthenticated(); }));
        QCOMPARE(rig.changeKinds(), Changes{OrviaUserAuthChange::login});

        streamerHolding(rig, Streamer::Nobody);
        bloc.add(AuthSyncFromDeviceEvent{.controlBase = rig.controlBase()});
        QVERIFY(rig.settleUntil([&] { return !bloc.isAuthenticated(); }));
        QCOMPARE(
            rig.changeKinds(), (Changes{OrviaUserAuthChange::login, OrviaUserAuthChange::logout}));
    }

    // Right after a login the streamer may still report nobody: the member stays.
    void aLoginOutranksAnEmptyStreamerUntilTheHoldEnds()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Unauthenticated);
        (void)rig.await(bloc.blocToLogin(rig.mina->email, u"pw-Mina-1"_s));
        // Has to come after the login, whose push puts Mina on the streamer and would overwrite an
        // earlier Nobody.
        streamerHolding(rig, Streamer::Nobody);

        ResultValue<OrviaUser> reply = loadFromDevice(rig, bloc, false);
        QCOMPARE(reply.data ? reply.data->email : QString(), rig.mina->email);
        QVERIFY(bloc.isAuthenticated());

        // Advancing by exactly the hold is enough: the hold covers the time before its limit and
        // not the limit itself. The same empty answer that was overruled above now signs the
        // member out.
        rig.clock.advance(AuthUseCases::LocalLoginHold);
        reply = loadFromDevice(rig, bloc, false);
        QVERIFY(!reply.data);
        QVERIFY(!bloc.isAuthenticated());
        QCOMPARE(
            rig.changeKinds(), (Changes{OrviaUserAuthChange::login, OrviaUserAuthChange::logout}));
    }

    void accountOperationsAnswerThroughTheirReplies()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        AuthBloc &bloc = blocIn(rig, Before::Unauthenticated);
        QSignalSpy changed(&bloc, &AuthBloc::stateChanged);

        const CloudCodeMessage taken = rig.await(bloc.blocToCheckNickname(u"Mina"_s));
        QVERIFY(!taken.code.isEmpty());
        // The test waits for the list without looking into it. What counts is that the reply is
        // completed and that neither query moves the bloc's state.
        Completer<QStringList> emails;
        bloc.add(AuthFindIdEvent{.deviceId = u"nothing-here"_s, .completer = emails});
        (void)rig.await(emails.future());
        QCOMPARE(changed.count(), 0);
    }
};

ORVIA_TEST(AuthBlocTest)

} // namespace orvia::test

#include "auth_bloc_test.moc"
