/*
 * Puts the sign-in holders of five services through shared event tables, each over a scripted
 * interceptor. rigFor picks the holder for a service's name and hides its type behind Rig, so a
 * test sets what the streamer answers, adds events and compares the state shown, the reply and the
 * order of calls in the script's log. A restore comes first in these tests; after that they wait
 * for a reply, or let the event loop turn a few times when there is none. The feed clear and the
 * reading of a redirect address are tested on their own, without a rig.
 */
#include "captured_log.h"
#include "core/app_error.h"
#include "fake_service_login.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include "core/completer.h"
#include "core/event_controller.h"
#include "data/stores/home_feed_cache_store.h"
#include "models/kugou_user.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What the holders show, as one word per state: what the tables compare.
enum class SignInShown { initial, loading, authenticated, unauthenticated };

} // namespace orvia::test

// The macro has to stand outside any namespace, so the namespace is closed before it and opened
// again after it. The test tables need the type registered to carry it in their columns.
Q_DECLARE_METATYPE(orvia::test::SignInShown)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Shown = SignInShown;

// One service's holder over a script, seen through what every table asks.
class Rig
{
public:
    virtual ~Rig() = default;
    virtual BlocBase &bloc() = 0;
    // One overload per event type: each rig passes the event on to a holder whose type the tests
    // do not see.
    virtual void add(ServiceAuthRestoreEvent) = 0;
    virtual void add(ServiceAuthLoadFromDeviceEvent) = 0;
    virtual void add(ServiceAuthLoginWithCodeEvent) = 0;
    virtual void add(ServiceAuthLogoutEvent) = 0;
    [[nodiscard]] virtual Shown shown() const = 0;
    [[nodiscard]] virtual QString shownToken() const = 0;
    [[nodiscard]] virtual bool hasLinkedAccount() const = 0;
    [[nodiscard]] virtual bool signsInWithCode() const = 0;
    virtual void store(const QString &token) = 0;
    // Takes a plain int because the script's own Read enum belongs to a template and differs in
    // type for each user; the values are those of the Read enum below.
    virtual void streamer(int read) = 0;
    // The sign-in fails: with `refusal` as its AppError's key when given.
    virtual void failLogin(const QString &refusal) = 0;
    // Reads that start after this wait until releaseReads(), which lets a test add other events
    // while a read is under way.
    virtual void holdReads() = 0;
    virtual void releaseReads() = 0;
    [[nodiscard]] virtual const QStringList &log() const = 0;
    [[nodiscard]] virtual const QStringList &logoutBases() const = 0;
    [[nodiscard]] virtual int reads() const = 0;
    // The states shown so far, one word each.
    QList<Shown> history;
};

template<typename Holder, typename User>
class RigOf final : public Rig
{
public:
    // The script is shared: the fake login owned by the holder answers from it, and the rig
    // changes it between events.
    explicit RigOf(EventController &events) : m_script(std::make_shared<LoginScript<User>>())
    {
        // The profile decides the fake's shape. A service with serial reads gets the kind that
        // forgets its local login first and takes no code; the others, Kugou among them, get the
        // kind that clears the login at once.
        auto login = std::make_unique<FakeServiceLogin<User>>(m_script,
            Holder::serviceProfile().serialReads ? FakeServiceLogin<User>::Kind::readsOnly
                                                 : FakeServiceLogin<User>::Kind::codeSignIn);
        // The constructors differ: Kugou's family part is the plain template and must be handed
        // its profile, while the other holders take only the login and the events. The branch is
        // chosen at compile time, since each call compiles for its own kind only.
        if constexpr (std::is_same_v<Holder, KugouAuthBloc>)
            m_bloc = std::make_unique<Family>(Holder::serviceProfile(), std::move(login), events);
        else
            m_bloc = std::make_unique<Family>(std::move(login), events);
        // Connected before any event is added, so the history starts with the first change; the
        // initial state itself is not in it.
        QObject::connect(m_bloc.get(), &BlocBase::stateChanged, m_bloc.get(),
            [this] { history.append(shown()); });
    }

    BlocBase &bloc() override { return *m_bloc; }
    void add(ServiceAuthRestoreEvent e) override { m_bloc->add(e); }
    void add(ServiceAuthLoadFromDeviceEvent e) override { m_bloc->add(std::move(e)); }
    void add(ServiceAuthLoginWithCodeEvent e) override { m_bloc->add(std::move(e)); }
    void add(ServiceAuthLogoutEvent e) override { m_bloc->add(std::move(e)); }
    // Turns the state's position into the word of the same number, so SignInShown must list its
    // values in the order of the holder's states: 0 initial, 1 loading, 2 authenticated, 3
    // unauthenticated.
    [[nodiscard]] Shown shown() const override { return Shown(m_bloc->state().index()); }
    [[nodiscard]] QString shownToken() const override
    {
        const std::optional<User> user = m_bloc->user();
        // Empty while no user is shown, which lets a test check for a token without asking for the
        // user's type.
        return user ? serviceTokenOf(*user) : QString();
    }
    [[nodiscard]] bool hasLinkedAccount() const override { return m_bloc->hasLinkedAccount(); }
    [[nodiscard]] bool signsInWithCode() const override
    {
        return !Holder::serviceProfile().serialReads;
    }
    void store(const QString &token) override { m_script->stored = userWith<User>(token); }
    void streamer(int read) override { m_script->read = typename LoginScript<User>::Read(read); }
    void failLogin(const QString &refusal) override
    {
        // The script looks at the refusal first: a key gives an AppError with that key, and an
        // empty one falls through to the plain runtime error.
        m_script->loginFails = true;
        m_script->loginRefusal = refusal;
    }
    void holdReads() override { m_script->readGate = Completer<>(); }
    void releaseReads() override
    {
        // Completing the gate wakes the reads that wait on it; removing it lets later reads pass
        // without waiting. holdReads() must have been called before, since the gate is used
        // without a check.
        m_script->readGate->safeComplete();
        m_script->readGate.reset();
    }
    [[nodiscard]] const QStringList &log() const override { return m_script->log; }
    [[nodiscard]] const QStringList &logoutBases() const override { return m_script->logoutBases; }
    [[nodiscard]] int reads() const override { return m_script->reads; }

private:
    // Declared before the holder, so it is built first and destroyed last.
    std::shared_ptr<LoginScript<User>> m_script;
    // Kugou's holder adds its SMS sign-in over the interceptor itself; its family part is this.
    using Family = std::conditional_t<std::is_same_v<Holder, KugouAuthBloc>,
        ServiceAuthBloc<KugouUser>, Holder>;
    std::unique_ptr<Family> m_bloc;
};

// A name that matches none of the four gets the Apple Music rig, so callers must spell services
// exactly as in `Services`.
std::unique_ptr<Rig> rigFor(const QString &service, EventController &events)
{
    if (service == u"tidal"_s)
        return std::make_unique<RigOf<TidalAuthBloc, TidalUser>>(events);
    if (service == u"qobuz"_s)
        return std::make_unique<RigOf<QobuzAuthBloc, QobuzUser>>(events);
    if (service == u"bugs"_s)
        return std::make_unique<RigOf<BugsAuthBloc, BugsUser>>(events);
    if (service == u"kugou"_s)
        return std::make_unique<RigOf<KugouAuthBloc, KugouUser>>(events);
    return std::make_unique<RigOf<AppleMusicAuthBloc, AppleMusicUser>>(events);
}

const QStringList Services{u"tidal"_s, u"qobuz"_s, u"bugs"_s, u"kugou"_s, u"appleMusic"_s};
// The scripted login sends nothing to this address; a sign-out keeps it in logoutBases, where
// tests compare it.
const QString Base = u"https://127.0.0.2:9283"_s;

// The numbers must follow LoginScript's Read, because streamer() casts them across: 0 signed in, 1
// signed out, 2 fails.
enum Read { streamerSignedIn, streamerSignedOut, readFails };

// Runs the event loop until `reply` has an answer; the answer, or none when it never came.
std::optional<ResultValue<>> answerOf(const ServiceAuthReply &reply)
{
    // Checked before the future is waited for, because waiting on a reply that never comes would
    // hang the test instead of failing it.
    if (!QTest::qWaitFor([&] { return reply.isCompleted(); }, scaledMs(5000)))
        return std::nullopt;
    return QCoro::waitFor(reply.future());
}

void settle()
{
    // For events without a reply, or to show that nothing more happens. One turn can queue the
    // next step, so several are made.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Restored, then signed in by a read of a streamer that holds a login.
void signInFromStreamer(Rig &rig)
{
    // The script's log already has entries after this, such as "read", so callers compare only
    // what follows. The streamer goes on answering with the same login until a test changes it.
    rig.add(ServiceAuthRestoreEvent{});
    rig.streamer(streamerSignedIn);
    rig.add(ServiceAuthLoadFromDeviceEvent{.controlApiBase = Base});
    settle();
}

} // namespace ORVIA_UNIT
} // namespace

using Shown = SignInShown;

// The five services' sign-in state holders, one table per event, against scripted service
// interceptors. The rows name the service: its profile is what differs.
class ServiceAuthBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restore_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<Shown>("expected");
        QTest::addColumn<QString>("log");
        for (const QString &service : ORVIA_UNIT::Services) {
            // Apple Music forgets its local login on every restore, stored or not, so both rows
            // log "forget" and end signed out. The others show what is stored and log nothing.
            const bool apple = service == u"appleMusic"_s;
            QTest::addRow("%s with a stored login", qPrintable(service))
                << service << true << (apple ? Shown::unauthenticated : Shown::authenticated)
                << (apple ? u"forget"_s : QString());
            QTest::addRow("%s without one", qPrintable(service))
                << service << false << Shown::unauthenticated << (apple ? u"forget"_s : QString());
        }
    }
    void restore()
    {
        QFETCH(QString, service);
        QFETCH(bool, stored);
        QFETCH(Shown, expected);
        QFETCH(QString, log);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        QCOMPARE(rig->shown(), Shown::initial);
        // The login has to be in the script before the restore is added, as that is when the
        // holder looks for it.
        if (stored)
            rig->store(u"stored-token"_s);
        rig->add(ServiceAuthRestoreEvent{});
        ORVIA_UNIT::settle();
        QCOMPARE(rig->shown(), expected);
        QCOMPARE(rig->log().join(u','), log);
        // Apple Music's login is forgotten until the streamer is read.
        QCOMPARE(rig->hasLinkedAccount(), stored && service != u"appleMusic"_s);
        // A second restore shows the same and tells nobody.
        QSignalSpy changes(&rig->bloc(), &BlocBase::stateChanged);
        rig->add(ServiceAuthRestoreEvent{});
        ORVIA_UNIT::settle();
        QCOMPARE(changes.count(), 0);
    }

    void loadFromDevice_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("skipProbe");
        QTest::addColumn<Shown>("expected");
        QTest::addColumn<QString>("log");
        using namespace ORVIA_UNIT;
        for (const QString &service : Services) {
            const QByteArray name = service.toUtf8();
            const char *s = name.constData();
            const bool apple = service == u"appleMusic"_s;
            // What a signed-in user sees after a read that fails or finds no login: the other
            // services keep the account on screen, while Apple Music, which goes by the streamer
            // alone, shows it signed out.
            const Shown kept = apple ? Shown::unauthenticated : Shown::authenticated;
            // The word the local clearing leaves in the log, which depends on the fake's kind.
            const QString clear = apple ? u"forget"_s : u"clear"_s;
            QTest::addRow("%s: signed out, the streamer holds a login", s)
                << service << false << int(streamerSignedIn) << false << false
                << Shown::authenticated << u"read"_s;
            QTest::addRow("%s: signed out, the streamer holds none", s)
                << service << false << int(streamerSignedOut) << false << false
                << Shown::unauthenticated << u"read"_s;
            QTest::addRow("%s: signed in, the streamer holds none", s)
                << service << true << int(streamerSignedOut) << false << false << kept << u"read"_s;
            QTest::addRow("%s: signed in, the read fails", s)
                << service << true << int(readFails) << false << false << kept << u"read"_s;
            QTest::addRow("%s: signed out, the read fails", s)
                << service << false << int(readFails) << false << false << Shown::unauthenticated
                << u"read"_s;
            // With `reset` the old account goes before the new streamer is asked: local login,
            // then feed, then the read. That is why finding none signs the user out here, while
            // without `reset` most services keep the account.
            QTest::addRow("%s: another streamer that holds none", s)
                << service << true << int(streamerSignedOut) << true << false
                << Shown::unauthenticated << clear + u",feed,read"_s;
            QTest::addRow("%s: another streamer that holds a login", s)
                << service << true << int(streamerSignedIn) << true << false << Shown::authenticated
                << clear + u",feed,read"_s;
            // The streamer would answer with a login, but `skipProbe` keeps it from being asked:
            // the log stays empty and the user ends signed out.
            QTest::addRow("%s: the streamer lacks the service", s)
                << service << true << int(streamerSignedIn) << false << true
                << Shown::unauthenticated << QString();
        }
    }
    void loadFromDevice()
    {
        QFETCH(QString, service);
        QFETCH(bool, signedIn);
        QFETCH(int, read);
        QFETCH(bool, reset);
        QFETCH(bool, skipProbe);
        QFETCH(Shown, expected);
        QFETCH(QString, log);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        rig->add(ServiceAuthRestoreEvent{});
        // Signed in by a read and not through a stored login, because Apple Music would forget a
        // stored one at the restore.
        if (signedIn) {
            rig->streamer(ORVIA_UNIT::streamerSignedIn);
            rig->add(ServiceAuthLoadFromDeviceEvent{.controlApiBase = ORVIA_UNIT::Base});
            ORVIA_UNIT::settle();
            QCOMPARE(rig->shown(), Shown::authenticated);
        }
        // A copy taken before the event under test; its length is where the new entries begin.
        const QStringList before = rig->log();
        rig->streamer(read);
        ServiceAuthReply reply;
        CapturedLog warnings;
        rig->add(ServiceAuthLoadFromDeviceEvent{.controlApiBase = ORVIA_UNIT::Base,
            .completer = reply,
            .reset = reset,
            .skipProbe = skipProbe});
        // The reply says the read is over, whatever it found.
        QCOMPARE(ORVIA_UNIT::answerOf(reply), std::optional(ResultValue<>::fromSuccess(true)));
        QCOMPARE(rig->shown(), expected);
        QCOMPARE(rig->log().mid(before.size()).join(u','), log);
        // A failed read warns once, and the other outcomes do not warn. Without a probe there is
        // no read that could fail.
        QCOMPARE(warnings.count(u".loadFromDevice"_s),
            read == ORVIA_UNIT::readFails && !skipProbe ? 1 : 0);
        if (expected == Shown::authenticated)
            QVERIFY(!rig->shownToken().isEmpty());
    }

    // Apple Music reads the streamer one read after another.
    void appleMusicReadsOneAfterAnother()
    {
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(u"appleMusic"_s, events);
        rig->add(ServiceAuthRestoreEvent{});
        rig->streamer(ORVIA_UNIT::streamerSignedIn);
        // Holds the first read open, so that the second event arrives while it is still running.
        rig->holdReads();
        ServiceAuthReply first;
        ServiceAuthReply second;
        rig->add(
            ServiceAuthLoadFromDeviceEvent{.controlApiBase = ORVIA_UNIT::Base, .completer = first});
        rig->add(ServiceAuthLoadFromDeviceEvent{
            .controlApiBase = ORVIA_UNIT::Base, .completer = second});
        ORVIA_UNIT::settle();
        // A read is counted when it starts, before it waits at the gate, so 1 means that the
        // second has not begun.
        QCOMPARE(rig->reads(), 1);
        rig->releaseReads();
        QCOMPARE(ORVIA_UNIT::answerOf(first), std::optional(ResultValue<>::fromSuccess(true)));
        QCOMPARE(ORVIA_UNIT::answerOf(second), std::optional(ResultValue<>::fromSuccess(true)));
        // The second read was kept for later, not dropped or merged with the first, and it ran
        // without waiting because the gate was gone.
        QCOMPARE(rig->reads(), 2);
        QCOMPARE(rig->shown(), Shown::authenticated);
    }

    // A read that was still running when the user signed out must not sign them back in.
    void aReadOvertakenByALogoutChangesNothing_data()
    {
        QTest::addColumn<QString>("service");
        for (const QString &service : ORVIA_UNIT::Services)
            QTest::addRow("%s", qPrintable(service)) << service;
    }
    void aReadOvertakenByALogoutChangesNothing()
    {
        QFETCH(QString, service);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        rig->add(ServiceAuthRestoreEvent{});
        rig->streamer(ORVIA_UNIT::streamerSignedIn);
        // Keeps the read from finishing until the sign-out is done, which fixes the order the test
        // is about.
        rig->holdReads();
        ServiceAuthReply read;
        rig->add(
            ServiceAuthLoadFromDeviceEvent{.controlApiBase = ORVIA_UNIT::Base, .completer = read});
        ServiceAuthReply logout;
        rig->add(ServiceAuthLogoutEvent{.controlApiBase = ORVIA_UNIT::Base, .completer = logout});
        // The answer comes while the read is still held, so a sign-out does not queue behind
        // reads, not even for Apple Music, whose reads wait for one another.
        QCOMPARE(ORVIA_UNIT::answerOf(logout), std::optional(ResultValue<>::fromSuccess(true)));
        // The late read still comes back with a login from the script, so the holder itself has to
        // notice that it is outdated. Its caller gets the usual success all the same.
        rig->releaseReads();
        QCOMPARE(ORVIA_UNIT::answerOf(read), std::optional(ResultValue<>::fromSuccess(true)));
        QCOMPARE(rig->shown(), Shown::unauthenticated);
        // Looks at all states shown, since a brief flash of the account would not be seen in the
        // last one.
        QVERIFY(!rig->history.contains(Shown::authenticated));
    }

    void loginWithCode_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QList<Shown>>("shown");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("replied");
        // The refusal the sign-in names, and so the reply's error message.
        QTest::addColumn<QString>("refusal");
        // Only the services that sign in with a code from a page: Kugou signs in by SMS, and Apple
        // Music's rig takes no code, so the check of signsInWithCode() would fail for it.
        for (const QString &service : {u"tidal"_s, u"qobuz"_s, u"bugs"_s}) {
            QTest::addRow("%s signs in", qPrintable(service))
                << service << false
                << QList<Shown>{Shown::unauthenticated, Shown::loading, Shown::authenticated}
                << u"login c-1,feed"_s << true << QString();
            // A plain exception gives a reply with neither data nor a message, and the feed is not
            // cleared.
            QTest::addRow("%s: the exchange fails", qPrintable(service))
                << service << true
                << QList<Shown>{Shown::unauthenticated, Shown::loading, Shown::unauthenticated}
                << u"login c-1"_s << false << QString();
            // An AppError's key travels on to the reply, so a view can name the reason: for tidal
            // the message is "tidal_session_push_refused".
            QTest::addRow("%s: the streamer refuses the login", qPrintable(service))
                << service << true
                << QList<Shown>{Shown::unauthenticated, Shown::loading, Shown::unauthenticated}
                << u"login c-1"_s << false << service + u"_session_push_refused"_s;
        }
    }
    void loginWithCode()
    {
        QFETCH(QString, service);
        QFETCH(bool, fails);
        QFETCH(QList<Shown>, shown);
        QFETCH(QString, log);
        QFETCH(bool, replied);
        QFETCH(QString, refusal);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        QVERIFY(rig->signsInWithCode());
        rig->add(ServiceAuthRestoreEvent{});
        CapturedLog warnings;
        // Set after the restore and before the sign-in, so only the sign-in meets the failure.
        if (fails)
            rig->failLogin(refusal);
        ServiceAuthReply reply;
        rig->add(ServiceAuthLoginWithCodeEvent{
            .code = u"c-1"_s, .controlApiBase = ORVIA_UNIT::Base, .completer = reply});
        const std::optional<ResultValue<>> answer = ORVIA_UNIT::answerOf(reply);
        // Has to come first: the lines below look into the answer and need one to be there.
        QVERIFY(answer);
        // True only for a reply that carries true; a reply without data counts as not signed in.
        QCOMPARE(answer->data == std::optional(true), replied);
        QCOMPARE(answer->error ? answer->error->message : QString(), refusal);
        // The first entry comes from the restore, the other two from the sign-in, so a repeated or
        // missing state would show as well.
        QCOMPARE(rig->history, shown);
        // The feed cache is cleared before the new account shows.
        QCOMPARE(rig->log().join(u','), log);
        QCOMPARE(rig->hasLinkedAccount(), !fails);
        QCOMPARE(warnings.count(service + u".loginWithCode"_s), fails ? 1 : 0);
    }

    void logout_data()
    {
        QTest::addColumn<QString>("service");
        for (const QString &service : ORVIA_UNIT::Services)
            QTest::addRow("%s", qPrintable(service)) << service;
    }
    void logout()
    {
        QFETCH(QString, service);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        // Signs in through the streamer, the way that works for all five services.
        ORVIA_UNIT::signInFromStreamer(*rig);
        QCOMPARE(rig->shown(), Shown::authenticated);
        ServiceAuthReply reply;
        rig->add(ServiceAuthLogoutEvent{.controlApiBase = ORVIA_UNIT::Base, .completer = reply});
        QCOMPARE(ORVIA_UNIT::answerOf(reply), std::optional(ResultValue<>::fromSuccess(true)));
        QCOMPARE(rig->shown(), Shown::unauthenticated);
        QCOMPARE(rig->logoutBases(), QStringList{ORVIA_UNIT::Base});
        // Cuts off what the sign-in logged before. The service is signed out first and the feed is
        // emptied after it.
        QCOMPARE(rig->log().mid(rig->log().indexOf(u"logout"_s)).join(u','), u"logout,feed"_s);
        QVERIFY(!rig->hasLinkedAccount());
    }

    // A session expiry of the service's own code signs it out; only Bugs and Kugou tell the
    // streamer the expiry names, and Apple Music leaves expiries to others.
    void softExpiry_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("withBase");
        QTest::addColumn<Shown>("expected");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("logoutBases");
        const QStringList atBase{ORVIA_UNIT::Base};
        // Tidal and Qobuz clear only what is held locally: no sign-out is sent, so the list of
        // bases stays empty although the event names one.
        QTest::addRow("tidal") << u"tidal"_s << u"TIDAL"_s << true << Shown::unauthenticated
                               << u"clear,feed"_s << QStringList();
        QTest::addRow("qobuz") << u"qobuz"_s << u"QOBUZ"_s << true << Shown::unauthenticated
                               << u"clear,feed"_s << QStringList();
        QTest::addRow("bugs with a base") << u"bugs"_s << u"BUGS"_s << true
                                          << Shown::unauthenticated << u"logout,feed"_s << atBase;
        // The sign-out is still asked for, with an empty base: the expected list has one empty
        // entry, unlike the empty list of the rows without a sign-out.
        QTest::addRow("bugs without a base")
            << u"bugs"_s << u"BUGS"_s << false << Shown::unauthenticated << u"logout,feed"_s
            << QStringList{QString()};
        QTest::addRow("kugou with a base") << u"kugou"_s << u"KUGOU"_s << true
                                           << Shown::unauthenticated << u"logout,feed"_s << atBase;
        // Apple Music's own code changes nothing: the account stays and the log gets no new entry.
        QTest::addRow("apple music") << u"appleMusic"_s << u"APPLE_MUSIC"_s << true
                                     << Shown::authenticated << QString() << QStringList();
        // All holders can hear the same event, so each must compare the code with its own and
        // ignore the rest.
        QTest::addRow("tidal, another service's expiry")
            << u"tidal"_s << u"QOBUZ"_s << true << Shown::authenticated << QString()
            << QStringList();
    }
    void softExpiry()
    {
        QFETCH(QString, service);
        QFETCH(QString, code);
        QFETCH(bool, withBase);
        QFETCH(Shown, expected);
        QFETCH(QString, log);
        QFETCH(QStringList, logoutBases);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        ORVIA_UNIT::signInFromStreamer(*rig);
        // Everything from this index on was caused by the expiry.
        const qsizetype before = rig->log().size();
        // Stays without a value when the row has no base, which is how the event says that no
        // streamer is named.
        std::optional<QString> base;
        if (withBase)
            base = ORVIA_UNIT::Base;
        // Goes through the controller the rig was built with, not through add(): the holder must
        // have subscribed by itself. There is no reply to wait for, so the loop is turned instead.
        events.publish(ServiceSessionExpiredEvent{.service = code, .controlApiBase = base});
        ORVIA_UNIT::settle();
        QCOMPARE(rig->shown(), expected);
        QCOMPARE(rig->log().mid(before).join(u','), log);
        QCOMPARE(rig->logoutBases(), logoutBases);
    }

    // A read that finds the same account again shows nothing new.
    void theSameAccountReadAgainEmitsNothing_data()
    {
        QTest::addColumn<QString>("service");
        for (const QString &service : ORVIA_UNIT::Services)
            QTest::addRow("%s", qPrintable(service)) << service;
    }
    void theSameAccountReadAgainEmitsNothing()
    {
        QFETCH(QString, service);
        EventController events;
        auto rig = ORVIA_UNIT::rigFor(service, events);
        ORVIA_UNIT::signInFromStreamer(*rig);
        // Attached after the sign-in, so the count covers only the second read and the sign-outs.
        QSignalSpy changes(&rig->bloc(), &BlocBase::stateChanged);
        ServiceAuthReply reply;
        rig->add(
            ServiceAuthLoadFromDeviceEvent{.controlApiBase = ORVIA_UNIT::Base, .completer = reply});
        QVERIFY(ORVIA_UNIT::answerOf(reply));
        // The script gives the same token both times, so the state would be equal to the one shown
        // and is not sent again.
        QCOMPARE(changes.count(), 0);
        // Neither does a sign-out while signed out.
        rig->add(ServiceAuthLogoutEvent{.controlApiBase = ORVIA_UNIT::Base});
        ORVIA_UNIT::settle();
        // The first sign-out is a real change and makes the count 1; the second finds the user
        // signed out and must leave it there.
        QCOMPARE(changes.count(), 1);
        rig->add(ServiceAuthLogoutEvent{.controlApiBase = ORVIA_UNIT::Base});
        ORVIA_UNIT::settle();
        QCOMPARE(changes.count(), 1);
    }

    // The holders' feed clear empties the service's namespace of the feed store, and only it.
    void theFeedClearEmptiesTheNamespace()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        HomeFeedCacheStore store(folder.path(), nullptr);
        // Two caches over one store, told apart only by their namespace, so a clear that reached
        // too far would empty the second one too.
        NamespaceFeedCache tidal(store, u"tidal_feed"_s);
        NamespaceFeedCache qobuz(store, u"qobuz_feed"_s);
        const QDateTime at(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        // One default module, so that there is a row to store.
        const QList<ContentModule> rows{ContentModule{}};
        QCoro::waitFor(tidal.write(u"home"_s, rows, at, u"d-1"_s));
        QCoro::waitFor(qobuz.write(u"home"_s, rows, at, u"d-1"_s));
        // Shows that the entry was written, so the miss after the clear is due to the clear.
        QVERIFY(QCoro::waitFor(tidal.read(u"home"_s)));

        // feedClearOf returns a function like the one a holder is given; the second pair of
        // brackets calls it and gives the task to wait for.
        QCoro::waitFor(feedClearOf(store, u"tidal_feed"_s)());
        QVERIFY(!QCoro::waitFor(tidal.read(u"home"_s)));
        QVERIFY(QCoro::waitFor(qobuz.read(u"home"_s)));
    }

    void theRedirectOfAnAuthorizationPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("redirect");
        QTest::addRow("encoded")
            << u"https://login.example/authorize?client_id=a&redirect_uri=https%3A%2F%2Fweb.example%2Fservice%2Fapplication%2Fcallback"_s
            << u"https://web.example/service/application/callback"_s;
        // A page without a redirect_uri gives an empty text rather than an error.
        QTest::addRow("none") << u"https://login.example/authorize?client_id=a"_s << QString();
    }
    void theRedirectOfAnAuthorizationPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, redirect);
        QCOMPARE(redirectUriOf(page), redirect);
    }
};

} // namespace orvia::test

using orvia::test::ServiceAuthBlocTest;
// The .moc include has to follow the class, because Q_OBJECT is used in this .cpp file.
ORVIA_TEST(ServiceAuthBlocTest)
#include "service_auth_bloc_test.moc"
