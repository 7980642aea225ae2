/*
 * Calls the account use cases directly, against the fakes of an AccountRig, and checks what each
 * call leaves in the store, in the local login hold and in the requests that the cloud and the
 * streamer received. The calls are coroutines, and small wrappers turn their exceptions into
 * values a test can compare. Time comes from the rig's clock, which a test moves by hand, so the
 * hold can be checked to the millisecond without waiting. Connection, permission and scripted
 * answers have to be in place before the call they affect.
 */
#include "account_state_rig.h"
#include "core/app_error.h"
#include "core/lifetime.h"
#include "real_time_wait.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QTest>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_state;

namespace auth_use_cases_test_detail {

// Encodes the way JWT parts are written: with - and _ in place of + and /, and without = at the
// end. The 8 bytes of "not json" give 11 characters here instead of 12 with padding.
QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Builds header, claims and signature joined by dots. The signature is the plain text sig, so such
// a token can be read for its claims but was not issued by the cloud.
QString tokenWith(const QByteArray &claims)
{
    return base64Url(R"({"alg":"none"})") + u'.' + base64Url(claims) + u".sig"_s;
}

// What the streamer holds before a read, and what the read finds.
enum class Holding { Mina, Nobody, Asleep, ForgedToken, Failing };

// When the read throws, read keeps its default value. Tests can then still compare known and user,
// and the row with the error answer expects them to be false and empty.
struct ReadOutcome
{
    bool threw = false;
    DeviceAccountRead read;
};

// The task is taken by value and moved into the co_await, so this coroutine owns it until the read
// ends. A QCoro task hands on its exception at the co_await, which is why that line is inside the
// try.
QCoro::Task<ReadOutcome> readOf(QCoro::Task<DeviceAccountRead> task)
{
    ReadOutcome outcome;
    try {
        outcome.read = co_await std::move(task);
    } catch (...) {
        outcome.threw = true;
    }
    co_return outcome;
}

// How a call ended: "called off" (OwnerGone), "finished", or what else it threw.
template<typename T>
QCoro::Task<QString> endOf(QCoro::Task<T> task)
{
    // Handlers are tried in the order written, so OwnerGone is named before the general
    // std::exception. Anything that is not a std::exception passes on to whoever awaits this task.
    try {
        (void)co_await std::move(task);
    } catch (const OwnerGone &) {
        co_return u"called off"_s;
    } catch (const std::exception &error) {
        co_return u"threw: "_s + QString::fromUtf8(error.what());
    }
    co_return u"finished"_s;
}

} // namespace auth_use_cases_test_detail

using namespace auth_use_cases_test_detail;

class AuthUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jwtFieldReadsTheClaimOrNothing_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("claim");
        QTest::addColumn<QString>("expected");

        // The claim is a JSON number in the token but is expected as the text 1042, so callers get
        // a string for numeric and text claims alike.
        QTest::addRow("numeric id") << tokenWith(R"({"id":1042})") << u"id"_s << u"1042"_s;
        QTest::addRow("text claim") << tokenWith(R"({"sub":"mina"})") << u"sub"_s << u"mina"_s;
        QTest::addRow("url-safe alphabet")
            << tokenWith("{\"n\":\"?\?>>\"}") << u"n"_s << QStringLiteral("?\?>>");
        QTest::addRow("claim missing") << tokenWith(R"({"id":7})") << u"sub"_s << QString();
        QTest::addRow("no dot") << u"abcdef"_s << u"id"_s << QString();
        QTest::addRow("payload is not JSON")
            << (u"h."_s + base64Url("not json") + u".s"_s) << u"id"_s << QString();
        // The list does contain an object with the claim, but the payload itself has to be an
        // object, so nothing is found.
        QTest::addRow("payload is a list") << tokenWith(R"([{"id":1}])") << u"id"_s << QString();
        // Four base64 characters make three bytes. In abcde the fifth character carries six bits,
        // less than one byte, so no input encodes to this length.
        QTest::addRow("length one more than a multiple of four")
            << u"h.abcde.s"_s << u"id"_s << QString();
        // The payload a*b$ has a valid length of four, so the characters * and $ are the reason it
        // is turned down.
        QTest::addRow("not base64") << u"h.a*b$.s"_s << u"id"_s << QString();
    }

    void jwtFieldReadsTheClaimOrNothing()
    {
        QFETCH(QString, token);
        QFETCH(QString, claim);
        QFETCH(QString, expected);
        QCOMPARE(jwtField(token, claim), expected);
    }

    // The login is stored with the id its token names, handed to the streamer, and neither the
    // password nor the token reaches the log; only the digest goes on the wire.
    void loginStoresThePushesAndHolds()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        const OrviaUser user = rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));

        QCOMPARE(user.accessToken, rig.mina->token);
        QCOMPARE(user.orviaId, QString::number(rig.mina->id));
        QCOMPARE(user.email, rig.mina->email);
        // Compares the whole user and not just the token, so what login returns and what a later
        // start would restore cannot drift apart.
        QCOMPARE(rig.stored(), std::optional(user));
        QVERIFY(rig.auth->isLocalLoginHeld());
        QCOMPARE(rig.streamer.state().orviaUser.value("accesskey", std::string()),
            toStd(rig.mina->token));

        // The expected digest is worked out here, apart from the code under test: SHA-1 of the
        // password, written as 40 hex characters.
        const QByteArray digest
            = QCryptographicHash::hash("pw-Mina-1", QCryptographicHash::Sha1).toHex();
        // At least one request must have been sent, or the loop below would pass without having
        // looked at anything.
        const auto sent = rig.cloud.lastRequest();
        QVERIFY(sent);
        for (const TestHttpRequest &request : rig.cloud.requests()) {
            QVERIFY(!request.body.contains("pw-Mina-1"));
            QVERIFY(!request.query.toString().contains(u"pw-Mina-1"_s));
        }
        // The sign-in is the first request the cloud sees. The digest may travel in the body or in
        // the query, and either place is accepted.
        const TestHttpRequest &signIn = rig.cloud.requests().constFirst();
        QVERIFY(signIn.body.contains(digest)
            || signIn.query.toString().contains(QString::fromLatin1(digest)));
        // Reads every line logged during the login. The token check reports a fixed text, so that
        // a failure does not print the token itself.
        for (const QString &line : rig.log.lines()) {
            QVERIFY2(!line.contains(u"pw-Mina-1"_s), qPrintable(line));
            QVERIFY2(!line.contains(rig.mina->token), "a token reached the log");
        }
    }

    void loginWithoutStreamerOrToAHeldOneSendsNoPush_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("secretsAllowed");

        // Two separate reasons for leaving out the push: there is no streamer to send to, or there
        // is one but the rig does not allow secrets to be sent to it. The second row keeps its
        // connection, so only the permission can stop the push.
        QTest::addRow("no streamer connected") << false << true;
        QTest::addRow("streamer followed over plain http, held") << true << false;
    }

    void loginWithoutStreamerOrToAHeldOneSendsNoPush()
    {
        QFETCH(bool, connected);
        QFETCH(bool, secretsAllowed);

        AccountRig rig;
        QVERIFY(rig.started);
        if (!connected)
            rig.connection = DeviceConnection{};
        rig.secretsAllowed = secretsAllowed;
        // The login itself must succeed in both rows. A skipped push is no failure, and the member
        // is stored as usual.
        const OrviaUser user = rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));
        QCOMPARE(user.accessToken, rig.mina->token);
        QVERIFY(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty());
        QVERIFY(rig.stored());
    }

    void loginFailureStoresNothing_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        // Status 0 scripts no answer, so the fake cloud judges the wrong password itself, and the
        // empty expected text leaves the exact message open. The other rows use the right password
        // and fail through the scripted answer alone.
        QTest::addRow("wrong password")
            << u"mina@example.invalid"_s << u"wrong"_s << 0 << QByteArray() << QString();
        // The spaces around the message are expected to be trimmed: "  account_locked " becomes
        // "account_locked".
        QTest::addRow("refused with a message")
            << u"mina@example.invalid"_s << u"pw-Mina-1"_s << 200
            << R"({"code":"400.7","message":"  account_locked "})"_ba << u"account_locked"_s;
        // Without a usable message the failure reads login_failed. The same text is expected for a
        // server error and for an answer that is no JSON, so callers always have a text to show.
        QTest::addRow("refused without a message")
            << u"mina@example.invalid"_s << u"pw-Mina-1"_s << 200 << R"({"code":"400.7"})"_ba
            << u"login_failed"_s;
        QTest::addRow("server error") << u"mina@example.invalid"_s << u"pw-Mina-1"_s << 500
                                      << R"({"code":"500"})"_ba << u"login_failed"_s;
        QTest::addRow("an answer that is no JSON")
            << u"mina@example.invalid"_s << u"pw-Mina-1"_s << 200 << "<html>busy</html>"_ba
            << u"login_failed"_s;
    }

    void loginFailureStoresNothing()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        AccountRig rig;
        QVERIFY(rig.started);
        if (status)
            rig.cloud.answer("POST", u"/v1/member/member/login"_s, status, body);
        const QString failure = rig.await(loginFailureOf(rig.auth->login(email, password)));
        QVERIFY(!failure.isEmpty());
        // Keeps the wrong-password row strict although it names no exact text: the failure must
        // not be empty and must not begin with "other".
        QVERIFY2(!failure.startsWith(u"other"_s), qPrintable(failure));
        if (!expected.isEmpty())
            QCOMPARE(failure, expected);
        // A refused login leaves no trace: no stored member, no hold that could overrule the next
        // read, and nothing sent to the streamer.
        QVERIFY(!rig.stored());
        QVERIFY(!rig.auth->isLocalLoginHeld());
        QVERIFY(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty());
    }

    // The stored account before each read is Joon's; what the streamer holds decides.
    void loadFromDeviceBelievesOnlyAConfirmedMember_data()
    {
        QTest::addColumn<int>("holding");
        QTest::addColumn<bool>("threw");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("userEmail");
        QTest::addColumn<QString>("storedEmail");

        const QString joon = u"joon@example.invalid"_s;
        const QString mina = u"mina@example.invalid"_s;
        // The columns known and userEmail decide together what happens to the store. Known with a
        // user replaces Joon by that user, known without a user empties the store, and not known
        // leaves Joon in place.
        QTest::addRow("a member on the streamer")
            << int(Holding::Mina) << false << true << mina << mina;
        QTest::addRow("nobody on the streamer")
            << int(Holding::Nobody) << false << true << QString() << QString();
        QTest::addRow("asleep") << int(Holding::Asleep) << false << false << QString() << joon;
        QTest::addRow("token the cloud does not know")
            << int(Holding::ForgedToken) << false << false << QString() << joon;
        QTest::addRow("error answer")
            << int(Holding::Failing) << true << false << QString() << joon;
    }

    void loadFromDeviceBelievesOnlyAConfirmedMember()
    {
        QFETCH(int, holding);
        QFETCH(bool, threw);
        QFETCH(bool, known);
        QFETCH(QString, userEmail);
        QFETCH(QString, storedEmail);

        AccountRig rig;
        QVERIFY(rig.started);
        // With Joon stored first, the three results can be told apart afterwards: Mina means
        // replaced, empty means signed out, and Joon means untouched.
        rig.store(*rig.joon);
        switch (Holding(holding)) {
        case Holding::Mina:
            rig.streamerHolds(rig.mina);
            break;
        case Holding::Nobody:
            rig.streamerHolds(nullptr);
            break;
        case Holding::Asleep:
            // The sleeping streamer still has Mina on record, so the row shows that its answer is
            // taken neither as Mina nor as nobody.
            rig.streamerHolds(rig.mina);
            rig.streamer.state().asleep = true;
            break;
        case Holding::ForgedToken:
            rig.streamerHolds(rig.mina);
            // The token claims Joon's id, which is a real member and the very one stored, yet the
            // cloud never issued it. A readable id is therefore not enough: the read must come
            // back as not known and leave the store alone.
            rig.streamer.state().orviaUser["accesskey"]
                = toStd(tokenWith(("{\"id\":" + QByteArray::number(rig.joon->id) + "}")));
            break;
        case Holding::Failing:
            rig.streamer.route(streamer_port::Control, "POST", u"/get_orvia_user_info"_s,
                [](const std::shared_ptr<TestHttpExchange> &exchange) {
                    exchange->respondJson(500, Json::object());
                });
            break;
        }

        const ReadOutcome outcome = rig.await(readOf(rig.auth->loadFromDevice(rig.controlBase())));
        QCOMPARE(outcome.threw, threw);
        QCOMPARE(outcome.read.known, known);
        QCOMPARE(outcome.read.user ? outcome.read.user->email : QString(), userEmail);
        QCOMPARE(rig.stored() ? rig.stored()->email : QString(), storedEmail);

        // The lenient twin never throws and reads a failure as not known.
        const ReadOutcome synced = rig.await(readOf(rig.auth->syncFromDevice(rig.controlBase())));
        QVERIFY(!synced.threw);
        // Checked for the failing row alone, where the strict read throws and this one has to
        // report the same failure as not known.
        if (threw)
            QVERIFY(!synced.read.known);
    }

    void aConfirmedMemberKeepsTheStoredPictureWhenTheCloudHasNone()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        // Store and streamer name the same member, but only the store has a picture. Saving the
        // cloud's answer as it stands would lose that picture.
        rig.store(*rig.mina, u"https://images.invalid/mina.jpg"_s);
        rig.streamerHolds(rig.mina);
        const ReadOutcome outcome = rig.await(readOf(rig.auth->loadFromDevice(rig.controlBase())));
        QVERIFY(outcome.read.user);
        QCOMPARE(outcome.read.user->profileImage, u"https://images.invalid/mina.jpg"_s);
        QCOMPARE(outcome.read.user->orviaId, QString::number(rig.mina->id));
    }

    // A token read over plain http or from another streamer than the connected one is not
    // even asked for, and never signs the PC out.
    void readsOnlyTheConnectedStreamerOverHttps_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("otherBase");

        QTest::addRow("plain http streamer") << false << false;
        QTest::addRow("another streamer's base") << true << true;
    }

    void readsOnlyTheConnectedStreamerOverHttps()
    {
        QFETCH(bool, tls);
        QFETCH(bool, otherBase);

        AccountRig rig(FakeStreamer::Options{.controlTls = tls});
        QVERIFY(rig.started);
        rig.store(*rig.joon);
        // The streamer is set to hold nobody on purpose: if its answer were believed, Joon would
        // be signed out. Finding Joon still stored at the end shows that it was not.
        rig.streamerHolds(nullptr);
        // The other base is https as well, so that row can be refused only for not being the
        // connected streamer. The plain http row uses the connected base and differs in the
        // scheme.
        const QString base = otherBase ? u"https://127.0.0.9:9283"_s : rig.controlBase();
        const ReadOutcome outcome = rig.await(readOf(rig.auth->loadFromDevice(base)));
        QVERIFY(!outcome.threw);
        QVERIFY(!outcome.read.known);
        QVERIFY(rig.streamer.requestsTo(u"/get_orvia_user_info"_s).isEmpty());
        QCOMPARE(rig.stored() ? rig.stored()->email : QString(), rig.joon->email);
    }

    // For 5 s after a login on this PC an empty streamer does not sign it out.
    void theLocalLoginHoldOutranksAnEmptyStreamerForFiveSeconds()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        const OrviaUser user = rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));
        // Done after the login, because the login's push has just put Mina on the streamer.
        rig.streamerHolds(nullptr);

        // One millisecond short of the hold. The read returns the member although known is false:
        // the user comes from this PC's login, since the streamer holds nobody.
        rig.clock.advance(4'999);
        ReadOutcome outcome = rig.await(readOf(rig.auth->loadFromDevice(rig.controlBase())));
        QVERIFY(!outcome.read.known);
        QCOMPARE(outcome.read.user, std::optional(user));
        outcome = rig.await(readOf(rig.auth->syncFromDevice(rig.controlBase())));
        QVERIFY(!outcome.read.known);
        QCOMPARE(rig.stored(), std::optional(user));

        // 4,999 + 1 makes 5,000 ms, and at exactly that point the hold is over. The same empty
        // answer now counts as known, and the store is emptied.
        rig.clock.advance(1);
        outcome = rig.await(readOf(rig.auth->syncFromDevice(rig.controlBase())));
        QVERIFY(outcome.read.known);
        QVERIFY(!outcome.read.user);
        QVERIFY(!rig.stored());
    }

    void logoutTellsTheStreamerOnlyAboutAStoredMember_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addRow("signed in") << true;
        QTest::addRow("nobody stored") << false;
    }

    void logoutTellsTheStreamerOnlyAboutAStoredMember()
    {
        QFETCH(bool, signedIn);

        AccountRig rig;
        QVERIFY(rig.started);
        // Signs in through a real login instead of filling the store, so there is also a hold that
        // the logout has to end.
        if (signedIn)
            (void)rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));
        // The login has already pushed to the same path. Without clearing, the signed-in row would
        // count 2 pushes instead of the logout's 1.
        rig.streamer.clearRequests();
        QCoro::waitFor(rig.auth->logout());

        const auto pushes = rig.streamer.requestsTo(u"/set_orvia_user_info"_s);
        QCOMPARE(pushes.size(), signedIn ? 1 : 0);
        if (signedIn)
            QCOMPARE(pushes.constFirst().json()->value("accesskey", std::string("?")), "");
        QVERIFY(!rig.stored());
        QVERIFY(!rig.auth->isLocalLoginHeld());
    }

    void refreshProfileImageSavesANewPicture()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        rig.store(*rig.mina, u"https://images.invalid/old.jpg"_s);
        rig.mina->profileImage = u"https://images.invalid/new.jpg"_s;
        // The new picture must be both in the returned user and in the store, so that what is
        // shown now and what is restored later agree.
        const std::optional<OrviaUser> user = rig.await(rig.auth->refreshProfileImage());
        QVERIFY(user);
        QCOMPARE(user->profileImage, u"https://images.invalid/new.jpg"_s);
        QCOMPARE(rig.stored()->profileImage, u"https://images.invalid/new.jpg"_s);
    }

    void aUseCaseGoneWhileItsCallIsOutEndsWithoutIt_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("heldPath");

        // Each row names a call and the streamer request at which it is stopped, so the use case
        // disappears at a known point in the middle of the call.
        QTest::addRow("a login, at its push to the streamer")
            << u"login"_s << u"/set_orvia_user_info"_s;
        QTest::addRow("a read of the streamer's account") << u"read"_s << u"/get_orvia_user_info"_s;
        QTest::addRow("a logout, at its push to the streamer")
            << u"logout"_s << u"/set_orvia_user_info"_s;
    }

    // The use case goes (a sign-out, the app's end) while the streamer has not answered: the
    // call ends as called off when the answer comes, touching nothing of the use case.
    void aUseCaseGoneWhileItsCallIsOutEndsWithoutIt()
    {
        QFETCH(QString, call);
        QFETCH(QString, heldPath);
        AccountRig rig;
        QVERIFY(rig.started);
        // A logout pushes only for a stored member, so without one no request would reach the held
        // path and the wait below would fail. The login row starts with nobody stored.
        if (call != u"login"_s) {
            rig.store(*rig.mina);
            rig.streamerHolds(rig.mina);
        }
        QList<std::shared_ptr<TestHttpExchange>> held;
        // The handler keeps the exchange and sends no answer. The shared pointer keeps the request
        // open, so the call stays suspended until the test responds.
        rig.streamer.route(streamer_port::Control, "POST", heldPath,
            [&held](const std::shared_ptr<TestHttpExchange> &exchange) { held.append(exchange); });

        // A QCoro::Task starts running when it is created, up to its first suspension. The call is
        // therefore already under way here, though it is awaited only at the end.
        QCoro::Task<QString> ending = call == u"login"_s
            ? endOf(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s))
            : call == u"read"_s ? endOf(rig.auth->loadFromDevice(rig.controlBase()))
                                : endOf(rig.auth->logout());
        // The order of the next steps is the test: the request has arrived, then the use case is
        // destroyed, then the answer comes. Answering before the reset would let the call finish
        // normally.
        QVERIFY(waitForFake([&] { return !held.isEmpty(); }));
        rig.auth.reset();
        held.constFirst()->respondJson(200, Json{{"code", "OK"}});
        QCOMPARE(QCoro::waitFor(std::move(ending)), u"called off"_s);
        // Gives leftover work a turn while the rig still stands, so that late access to the
        // destroyed use case would happen inside this test.
        rig.settle();
    }

    // A login that reached no streamer is handed to the first one that answers with nobody
    // signed in, once: the first read that shows the member ends the hand-over, whether or not
    // the cloud could confirm the member then, and a later answer with nobody is a sign-out.
    void aLoginNoStreamerTookIsHandedOverOnce_data()
    {
        QTest::addColumn<bool>("cloudConfirms");
        QTest::addColumn<bool>("crossing");
        QTest::addRow("the cloud confirms the member") << true << false;
        QTest::addRow("the cloud cannot be asked about the member") << false << false;
        QTest::addRow("two reads asked together, both finding nobody") << true << true;
    }
    void aLoginNoStreamerTookIsHandedOverOnce()
    {
        QFETCH(bool, cloudConfirms);
        QFETCH(bool, crossing);
        AccountRig rig;
        QVERIFY(rig.started);
        // The lookup of this one member answers 503 from the start, while the login is still
        // expected to work. The hand-over must end after one push even though the cloud never
        // confirms the member.
        if (!cloudConfirms)
            rig.cloud.answer(
                "GET", u"/v1/member/member/"_s + QString::number(rig.mina->id), 503, "{}");
        // Keeps a copy of the connection, because the login has to run without one and the same
        // streamer is picked again later.
        const DeviceConnection streamer = rig.connection;
        rig.connection = DeviceConnection{};
        (void)rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));
        QVERIFY(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty());

        // The streamer is picked long after the login's hold, and synced again and again.
        rig.connection = streamer;
        // 60,000 ms is far beyond the 5,000 ms hold, so the hold cannot be what keeps the member
        // signed in during the reads below.
        rig.clock.advance(60'000);
        int sync = 0;
        // Both reads are started before either is awaited, so each can find nobody before the
        // member has been handed over. They must still lead to one push between them, and neither
        // may sign the member out.
        if (crossing) {
            QCoro::Task<ReadOutcome> first = readOf(rig.auth->syncFromDevice(rig.controlBase()));
            QCoro::Task<ReadOutcome> second = readOf(rig.auth->syncFromDevice(rig.controlBase()));
            QVERIFY(!rig.await(std::move(first)).threw);
            QVERIFY(!rig.await(std::move(second)).threw);
            QCOMPARE(rig.stored() ? rig.stored()->email : QString(), rig.mina->email);
            sync = 2;
        }
        // Brings both cases to four reads: without crossing the loop runs for sync 0 to 3, and
        // after the two crossing reads it runs for 2 and 3.
        for (; sync < 4; ++sync) {
            const ReadOutcome outcome
                = rig.await(readOf(rig.auth->syncFromDevice(rig.controlBase())));
            QVERIFY(!outcome.threw);
            QCOMPARE(rig.stored() ? rig.stored()->email : QString(), rig.mina->email);
        }
        QCOMPARE(rig.streamer.requestsTo(u"/get_orvia_user_info"_s).size(), 4);
        // One push for four reads. An answer with nobody sets off the hand-over, and the later
        // reads find the member on the streamer and send nothing more.
        QCOMPARE(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).size(), 1);
        QCOMPARE(rig.streamer.state().orviaUser.value("accesskey", std::string()),
            toStd(rig.mina->token));

        // Signed out on the streamer (by another controller): signed out here too.
        rig.streamerHolds(nullptr);
        const ReadOutcome signedOut
            = rig.await(readOf(rig.auth->syncFromDevice(rig.controlBase())));
        QVERIFY(signedOut.read.known);
        QVERIFY(!signedOut.read.user);
        QVERIFY(!rig.stored());
        // Still the one push from before: the member is not handed over a second time, which would
        // undo the sign-out made on the streamer.
        QCOMPARE(rig.streamer.requestsTo(u"/set_orvia_user_info"_s).size(), 1);
    }

    void clearLocalSessionForgetsTheMemberAndTheHold()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        (void)rig.await(rig.auth->login(rig.mina->email, u"pw-Mina-1"_s));
        // The login leaves a stored member, a hold and a current user, so each of the three checks
        // below has something that must be gone.
        QCoro::waitFor(rig.auth->clearLocalSession());
        QVERIFY(!rig.stored());
        QVERIFY(!rig.auth->isLocalLoginHeld());
        QVERIFY(!rig.auth->currentUser());
    }
};

ORVIA_TEST(AuthUseCasesTest)

} // namespace orvia::test

#include "auth_use_cases_test.moc"
