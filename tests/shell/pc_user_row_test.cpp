/*
 * Checks the member row of the side navigation: when it reads the member's level, what it shows,
 * and how it opens the profile. The sign-in state changes through the account rig, while the row's
 * level reads go to a second fake cloud whose request log can be counted. The row rereads for a
 * new member, a new token, a streamer back online or a redraw after a failure, and drops an answer
 * that arrives after sign-out. The tests store a user or leave the store empty, make the bloc, and
 * then make the row, because the row is built on the bloc. The last test lets the shell make the
 * row and looks at it on screen.
 */
#include "../account_state/account_state_rig.h"
#include "loopback.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/shell/bloc/pc_user_row_controller.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "usecases/member_use_cases.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_state;

namespace user_row_detail {

// Where the sign-in state stands before the step under test.
enum class Before { Nobody, Mina };
// What happens to the sign-in state.
enum class Step { SignInMina, SwitchToJoon, RefreshMinasToken, ReadMinaAgain, NewPicture, SignOut };

// The two levels differ from each other and from the first grade, 1, so a level in the row tells
// whose answer it came from or that none was taken.
constexpr int MinaLevel = 3;
constexpr int JoonLevel = 5;

// The account rig with the member row over it. The row reads levels from a cloud of its own
// that knows the same members by the same tokens, so its reads are told apart from the
// sign-in's own reads of the member.
struct RowRig : AccountRig
{
    // Sets up the second cloud with the same two members. The row asks it with the token from the
    // sign-in and the id from the sign-in, so a mismatch would make its reads fail for the wrong
    // reason.
    RowRig()
    {
        profilesStarted = profiles.start();
        profileMina = &profiles.addAccount(mina->email, mina->name, u"pw-Mina-1"_s);
        profileJoon = &profiles.addAccount(joon->email, joon->name, u"pw-Joon-1"_s);
        profileMina->level = MinaLevel;
        profileJoon->level = JoonLevel;
        // Equal ids and tokens are part of having started. A test that checks started stops here
        // instead of failing later on a level.
        started = started && profilesStarted && profileMina->id == mina->id
            && profileMina->token == mina->token && profileJoon->id == joon->id;
    }

    // The shell holds a pointer to the router, so it goes before it. All three are gone while the
    // bloc, the members and the clouds they use still exist.
    ~RowRig()
    {
        row.reset();
        shell.reset();
        router.reset();
    }

    // The lambdas in members capture this rig, so a copy would go on reading the original.
    RowRig(const RowRig &) = delete;
    RowRig &operator=(const RowRig &) = delete;

    // Needs makeBloc first, since it dereferences the bloc. A second call replaces the row, and a
    // reference to the earlier one is then dangling.
    PcUserRowController &makeRow()
    {
        row = std::make_unique<PcUserRowController>(PcUserRowController::Inputs{
            .auth = *bloc, .members = members, .events = events, .openProfile = {}});
        return *row;
    }

    // The row's level reads so far.
    [[nodiscard]] int reads() const
    {
        int count = 0;
        // Counts the member reads that reached the profiles cloud since its log was last cleared,
        // including those answered with an error. A read sent elsewhere through profileBase is not
        // counted.
        for (const TestHttpRequest &request : profiles.requests())
            count += request.method == "GET" && request.path.startsWith(u"/v1/member/member/"_s);
        return count;
    }

    // Waits until no read of the row runs (or `done` also holds).
    bool readsSettle(const PcUserRowController &shown, const std::function<bool()> &done = {})
    {
        // Not reading is also true before a read has begun. Callers that expect one therefore pass
        // a condition that holds only once it has happened.
        return settleUntil([&] { return !shown.isReading() && (!done || done()); });
    }

    // Mina signed in and her level loaded, the row's reads counted from zero.
    bool minaLoaded()
    {
        // The member is stored before the bloc is made, so that the bloc finds her when it starts.
        // Clearing the log at the end keeps this first read out of the count a test makes.
        store(*mina);
        makeBloc();
        PcUserRowController &shown = makeRow();
        const bool loaded = readsSettle(shown, [&] { return shown.level() == MinaLevel; });
        profiles.clearRequests();
        return loaded;
    }

    // Lets the streamer hold the given account and has the bloc load the user from it. Passing
    // Joon switches the member, passing Mina reads the same one again. The result comes back
    // through the reply handed over with the event.
    ResultValue<OrviaUser> readStreamer(const FakeCloud::Account *account)
    {
        streamerHolds(account);
        AuthUserReply reply;
        bloc->add(AuthLoadFromDeviceEvent{.controlBase = controlBase(), .completer = reply});
        return await(reply.future());
    }

    // A new token for Mina, known to both clouds.
    void refreshMinasToken()
    {
        // Both accounts change together. If one kept the old token, the sign-in would hand the row
        // a token that the profiles cloud does not know.
        mina->token += u"r"_s;
        profileMina->token = mina->token;
    }

    // Makes the member's read answer 500 until clearAnswers is called on the cloud.
    void fail(const FakeCloud::Account &account)
    {
        profiles.answer("GET", u"/v1/member/member/%1"_s.arg(account.id), 500, R"({"code":"500"})");
    }

    // Shares the rig's certificate authority with the account cloud.
    FakeCloud profiles{&ca};
    FakeCloud::Account *profileMina = nullptr;
    FakeCloud::Account *profileJoon = nullptr;
    bool profilesStarted = false;
    // Token and address are looked up when a lambda runs. The token therefore follows the bloc,
    // which is made later and changes its user, and a test can redirect the next read by setting
    // profileBase. Without a bloc or a user there is no token.
    MemberUseCases members{MemberUseCases::Inputs{.members = memberRepository,
        .clock = clock,
        .accessToken =
            [this] {
                const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
                return user ? std::optional(user->accessToken) : std::nullopt;
            },
        .cloudBase = [this] { return profileBase.value_or(profiles.origin() + u"/v1"_s); }}};
    // Another origin for the row's reads; nothing: the profiles cloud.
    std::optional<QString> profileBase;
    std::unique_ptr<PcUserRowController> row;
    std::unique_ptr<PlayerAwareGoRouter> router;
    std::unique_ptr<DesktopShell> shell;
};

} // namespace user_row_detail

using namespace user_row_detail;

class PcUserRowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which changes of the sign-in state read the level again, and what the row shows after.
    void readsTheLevelAgainWhen_data()
    {
        // The enums travel through the table as int and are cast back in the test.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("signedIn");

        QTest::addRow("sign-in") << int(Before::Nobody) << int(Step::SignInMina) << 1 << MinaLevel
                                 << true;
        QTest::addRow("another member")
            << int(Before::Mina) << int(Step::SwitchToJoon) << 1 << JoonLevel << true;
        // The level stays 3 here, so the one read in the count is what shows that the new token
        // was noticed.
        QTest::addRow("a new token for the same member")
            << int(Before::Mina) << int(Step::RefreshMinasToken) << 1 << MinaLevel << true;
        QTest::addRow("the same member read again: no read")
            << int(Before::Mina) << int(Step::ReadMinaAgain) << 0 << MinaLevel << true;
        QTest::addRow("only the picture changed: no read")
            << int(Before::Mina) << int(Step::NewPicture) << 0 << MinaLevel << true;
        // Signing out puts the level back to 1 by itself, without asking the cloud.
        QTest::addRow("sign-out: first grade, no read")
            << int(Before::Mina) << int(Step::SignOut) << 0 << 1 << false;
    }

    void readsTheLevelAgainWhen()
    {
        QFETCH(int, before);
        QFETCH(int, step);
        QFETCH(int, reads);
        QFETCH(int, level);
        QFETCH(bool, signedIn);

        RowRig rig;
        QVERIFY(rig.started);
        if (Before(before) == Before::Mina) {
            QVERIFY(rig.minaLoaded());
        } else {
            rig.makeBloc();
            rig.makeRow();
        }
        PcUserRowController &row = *rig.row;
        // Created after the setup, so it counts the signals of the step alone.
        QSignalSpy changes(&row, &PcUserRowController::changed);

        switch (Step(step)) {
        case Step::SignInMina:
            QVERIFY(rig.await(rig.bloc->blocToLogin(rig.mina->email, u"pw-Mina-1"_s)).data);
            break;
        case Step::SwitchToJoon:
            QVERIFY(rig.readStreamer(rig.joon).data);
            break;
        case Step::RefreshMinasToken:
            rig.refreshMinasToken();
            QVERIFY(rig.readStreamer(rig.mina).data);
            // Makes sure the new token has reached the sign-in state; otherwise the read count
            // would say nothing about a token change.
            QCOMPARE(rig.bloc->currentUser()->accessToken, rig.mina->token);
            break;
        case Step::ReadMinaAgain:
            QVERIFY(rig.readStreamer(rig.mina).data);
            break;
        case Step::NewPicture:
            // The store keeps the old picture while the cloud already has the new one. The restore
            // then brings in a user who differs in the picture only, which must not cause a level
            // read.
            rig.store(*rig.mina, u"https://images.invalid/old.jpg"_s);
            rig.mina->profileImage = u"https://images.invalid/new.jpg"_s;
            rig.bloc->add(AuthRestoreEvent{});
            QVERIFY(rig.settleUntil(
                [&] { return row.profileImage() == u"https://images.invalid/new.jpg"_s; }));
            break;
        case Step::SignOut:
            rig.bloc->add(AuthLogoutEvent{});
            QVERIFY(rig.settleUntil([&] { return !rig.bloc->isAuthenticated(); }));
            break;
        }
        // Waits for the expected number of reads to have been made and for none to be running. For
        // the rows that expect 0 the count holds at once, and the exact compare below catches a
        // read too many.
        QVERIFY(rig.readsSettle(row, [&] { return rig.reads() >= reads; }));

        QCOMPARE(rig.reads(), reads);
        QCOMPARE(row.level(), level);
        QCOMPARE(row.isSignedIn(), signedIn);
        QCOMPARE(row.isTappable(), signedIn);
        // The loaded id names the member whose level is in the row. It matches the current user
        // after a successful read and is empty after sign-out.
        QCOMPARE(row.loadedMemberId(),
            signedIn ? std::optional(rig.bloc->currentUser()->orviaId) : std::nullopt);
        QCOMPARE(row.userName(), signedIn ? rig.bloc->currentUser()->userName : QString());
        // Reading the same member again changes nothing visible, so the row must not signal. The
        // new picture also causes no read, but it does change what the row shows.
        if (reads == 0 && Step(step) == Step::ReadMinaAgain)
            QCOMPARE(changes.count(), 0);
    }

    // The icon of the level the cloud names; an id that is not an integer is never looked up.
    void gradeFollowsTheLevel_data()
    {
        QTest::addColumn<QString>("orviaId");
        QTest::addColumn<int>("cloudLevel");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("icon");

        // The %1 takes the grade's number, so grade 3 gives grade03_ico.png.
        const QString grade = u"assets/images/png/grade0%1_ico.png"_s;
        // Level 0 from the cloud is raised to 1, the first grade.
        QTest::addRow("level 0") << QString() << 0 << 1 << grade.arg(1);
        QTest::addRow("level 1") << QString() << 1 << 1 << grade.arg(1);
        QTest::addRow("level 2") << QString() << 2 << 2 << grade.arg(2);
        QTest::addRow("level 5") << QString() << 5 << 5 << grade.arg(5);
        // The level itself is kept as 7, but the icon falls back to that of the first grade.
        QTest::addRow("level 7") << QString() << 7 << 7 << grade.arg(1);
        // The cloud would answer 5, so a level of 1 shows that it was not asked.
        QTest::addRow("an id that is not an integer") << u"mina-7"_s << 5 << 1 << grade.arg(1);
    }

    void gradeFollowsTheLevel()
    {
        QFETCH(QString, orviaId);
        QFETCH(int, cloudLevel);
        QFETCH(int, level);
        QFETCH(QString, icon);

        RowRig rig;
        QVERIFY(rig.started);
        rig.profileMina->level = cloudLevel;
        // An empty id in the table stands for Mina's own integer id, stored the usual way. Any
        // other id is written to the user store by hand.
        const bool integerId = orviaId.isEmpty();
        if (integerId) {
            rig.store(*rig.mina);
        } else {
            QCoro::waitFor(rig.userStore().save(OrviaUser{.accessToken = rig.mina->token,
                .email = rig.mina->email,
                .userName = rig.mina->name,
                .orviaId = orviaId,
                .profileImage = {}}));
        }
        rig.makeBloc();
        PcUserRowController &row = rig.makeRow();
        // With an integer id this waits for the level to be loaded. With the other there is no
        // read to wait for, and it is enough that none is running.
        QVERIFY(rig.readsSettle(row, [&] { return !integerId || row.loadedMemberId(); }));

        QCOMPARE(rig.reads(), integerId ? 1 : 0);
        QCOMPARE(row.level(), level);
        QCOMPARE(row.gradeIcon(), icon);
        QCOMPARE(row.isSignedIn(), true);
        // The member counts as signed in either way, but an id that is not an integer leaves no
        // profile to open, so the row does not react to a tap.
        QCOMPARE(row.isTappable(), integerId);
    }

    // A failed read keeps the level and is tried again when the row is drawn anew; a
    // drawing with the level loaded reads nothing. Another member starts from the first grade.
    void aFailedReadIsRetriedAtTheNextDrawing()
    {
        RowRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.minaLoaded());
        PcUserRowController &row = *rig.row;

        // The failure is set up before the token changes, so the read caused by the new token is
        // the one that gets the 500.
        rig.fail(*rig.profileMina);
        rig.refreshMinasToken();
        QVERIFY(rig.readStreamer(rig.mina).data);
        QVERIFY(rig.readsSettle(row, [&] { return rig.reads() == 1; }));
        QCOMPARE(row.level(), MinaLevel);
        // The kept level is still shown, but the empty id marks it as not loaded. That is what
        // lets the next drawing try again.
        QCOMPARE(row.loadedMemberId(), std::nullopt);

        rig.profiles.clearAnswers();
        // The new level differs from the kept 3, so a 4 in the row can only come from the retry.
        rig.profileMina->level = 4;
        row.rebuilt();
        QVERIFY(row.isReading());
        // A drawing during a running read must not start another. The count of 2 below is the
        // failed read plus one retry.
        row.rebuilt();
        QVERIFY(rig.readsSettle(row, [&] { return row.loadedMemberId().has_value(); }));
        QCOMPARE(rig.reads(), 2);
        QCOMPARE(row.level(), 4);
        QCOMPARE(row.loadedMemberId(), std::optional(QString::number(rig.mina->id)));

        row.rebuilt();
        QVERIFY(!row.isReading());
        QCOMPARE(rig.reads(), 2);

        // Joon's read fails as well. Mina's 4 must not stay on another member's row, so the level
        // drops to 1, whereas the failure for the same member kept it.
        rig.fail(*rig.profileJoon);
        QVERIFY(rig.readStreamer(rig.joon).data);
        QVERIFY(rig.readsSettle(row, [&] { return rig.reads() == 3; }));
        QCOMPARE(row.level(), 1);
        QCOMPARE(row.loadedMemberId(), std::nullopt);
    }

    // The streamer back online reads the level again while someone is signed in.
    void theStreamerBackOnlineReadsTheLevelAgain()
    {
        RowRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.minaLoaded());
        PcUserRowController &row = *rig.row;

        // Only the level in the cloud changes, not the member or the token, so the event alone has
        // to cause the read.
        rig.profileMina->level = 2;
        rig.events.publish(DeviceOnlineRestoredEvent{});
        QVERIFY(rig.readsSettle(row, [&] { return row.level() == 2; }));
        QCOMPARE(rig.reads(), 1);

        rig.bloc->add(AuthLogoutEvent{});
        QVERIFY(rig.settleUntil([&] { return !rig.bloc->isAuthenticated(); }));
        // With nobody signed in the same event must do nothing: the count stays at 1 and the level
        // at the first grade.
        rig.events.publish(DeviceOnlineRestoredEvent{});
        rig.settle();
        QVERIFY(!row.isReading());
        QCOMPARE(rig.reads(), 1);
        QCOMPARE(row.level(), 1);
    }

    // A read still running when the member signs out cannot bring the grade back.
    void anAnswerAfterTheSignOutIsDropped()
    {
        RowRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.minaLoaded());
        PcUserRowController &row = *rig.row;

        // A cloud that holds its first answer back.
        TestHttpServer slow;
        // The slow cloud gets an address of its own and a certificate from the rig's authority,
        // like the other clouds the row can read from.
        const QHostAddress address = nextLoopbackAddress();
        const TestCertificate certificate = rig.ca.issue(address.toString(), {}, {address});
        slow.setTls(certificate.certificate, certificate.key, certificate.chain);
        QVERIFY(slow.listen(address));
        std::shared_ptr<TestHttpExchange> held;
        // The answer carries level 5. If it got through after the sign-out, the row would show 5
        // instead of 1.
        const Json answer{{"code", "200"},
            {"member", {{"id", rig.mina->id}, {"name", "Mina"}, {"level", JoonLevel}}}};
        slow.route("GET", u"/v1/member/member/%1"_s.arg(rig.mina->id),
            [&](const std::shared_ptr<TestHttpExchange> &exchange) {
                // The first request is kept open and later ones are answered at once, so the
                // second read at the end can finish without help.
                if (held)
                    exchange->respondJson(200, answer);
                else
                    held = exchange;
            });
        // Set after Mina's level was loaded from the profiles cloud, so the first request the slow
        // cloud gets is the one caused by the event below.
        rig.profileBase = slow.url(u"/v1"_s);

        rig.events.publish(DeviceOnlineRestoredEvent{});
        QVERIFY(rig.settleUntil([&] { return held != nullptr; }));
        QVERIFY(row.isReading());
        // The sign-out comes while the read is known to be running, and the level must fall to 1
        // without waiting for the answer.
        rig.bloc->add(AuthLogoutEvent{});
        QVERIFY(rig.settleUntil([&] { return !rig.bloc->isAuthenticated(); }));
        QCOMPARE(row.level(), 1);

        held->respondJson(200, answer);
        // A second read over the same cloud ends after the held answer has arrived.
        QVERIFY(rig.await(rig.members.fetchProfile(rig.mina->id)));
        QCOMPARE(row.level(), 1);
        QCOMPARE(row.loadedMemberId(), std::nullopt);
        QVERIFY(!row.isReading());
    }

    // The side navigation signed in (wide and narrow) and signed out, as the shell makes it;
    // a click on the member opens the member's profile once.
    void sideNavigationWithTheMember_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("width");

        QTest::addRow("signed in") << true << 1400;
        QTest::addRow("signed in compact") << true << 800;
        QTest::addRow("signed out") << false << 1400;
        QTest::addRow("signed out compact") << false << 800;
    }

    void sideNavigationWithTheMember()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, width);

        RowRig rig;
        QVERIFY(rig.started);
        // The name tests two things at once: the tags must appear as plain characters, and the
        // length must not break the column. It is set before the user is stored, because the store
        // takes it from the account.
        rig.mina->name = u"Mina <b>Park</b> with a name far too long for the column"_s;
        if (signedIn)
            rig.store(*rig.mina);
        rig.makeBloc();
        rig.router = createAppRouter(u"/home"_s, {}, rig.clock);
        const std::unique_ptr<PlayerAwareGoRouter> &router = rig.router;
        // The profile opener the composition root hands to the shell.
        UserProfileOpener profiles(router.get());
        rig.shell = std::make_unique<DesktopShell>(DesktopShell::Inputs{.router = router.get(),
            .preferences = &*rig.prefs,
            .events = &rig.events,
            .clock = &rig.clock,
            .auth = rig.bloc.get(),
            .members = &rig.members,
            .profiles = &profiles});
        // This row belongs to the shell, so the rig's makeRow is not used here.
        PcUserRowController &row = *rig.shell->userRow();
        router->setScreenPages(
            {{QString::fromLatin1(UrlRouter::ShellScreenName), rig.shell->shellPage()}});
        QVERIFY(rig.readsSettle(row, [&] { return !signedIn || row.level() == MinaLevel; }));

        QmlScreenFixture screen(u"shell_user_row_"_s);
        QVERIFY(screen.load(u"qrc:/Orvia/App/Router/ShellView.qml"_s,
            {{u"router"_s, QVariant::fromValue<QObject *>(router.get())}}, QSize(width, 700)));
        rig.clock.settle();
        QmlScreenFixture::settle();

        // The widths 1400 and 800 lie on either side of this limit.
        const bool compact = width <= 900;
        QQuickItem *nav = screen.find(u"sideNav"_s);
        QQuickItem *userRow = screen.find(u"userRow"_s);
        QVERIFY(nav && userRow);
        // Signed in, the row is 72 high in both layouts. Signed out, it keeps 32 when compact and
        // takes no space when wide.
        QCOMPARE(userRow->height(), signedIn ? 72.0 : compact ? 32.0 : 0.0);
        QQuickItem *avatar = screen.find(u"userAvatar"_s);
        QQuickItem *name = screen.find(u"userName"_s);
        QQuickItem *grade = screen.find(u"userGrade"_s);
        QCOMPARE(avatar->isVisible(), signedIn);
        QCOMPARE(name->isVisible(), signedIn && !compact);
        QCOMPARE(grade->isVisible(), signedIn && !compact);
        if (signedIn) {
            // The avatar is measured in the navigation's coordinates: centred across the bar when
            // compact, 20 from the left edge when wide.
            const QRectF box = avatar->mapRectToItem(nav, QRectF(0, 0, 40, 40));
            QCOMPARE(avatar->width(), 40.0);
            if (compact) {
                QCOMPARE(box.center().x(), nav->width() / 2);
                QCOMPARE(avatar->y(), 32.0);
            } else {
                QCOMPARE(box.left(), 20.0);
                QCOMPARE(name->property("text").toString(), rig.mina->name);
                // Plain text keeps the tags in the name from being read as formatting.
                QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
                // Mina's level 3 has to reach the screen as the third grade's icon.
                QCOMPARE(
                    grade->property("path").toString(), u"assets/images/png/grade03_ico.png"_s);
            }
        }
        screen.grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));

        if (signedIn && !compact) {
            // The click lands halfway across the row and 20 pixels from its top, inside its height
            // of 72.
            const QPointF centre = userRow->mapToScene(QPointF(userRow->width() / 2, 20));
            QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
            rig.clock.settle();
            QCOMPARE(router->path(), u"/home/profile"_s);
            const std::optional<QVariantMap> extra
                = route_extra::asMap(router->currentPage().state.extra);
            QVERIFY(extra);
            QCOMPARE(extra->value(u"memberId"_s).toLongLong(), rig.mina->id);
            // Besides the id the route carries a member as seed, which already holds the name from
            // the sign-in state.
            const Member seed = extra->value(u"seed"_s).value<Member>();
            QCOMPARE(seed.name, rig.mina->name);
            // Taken with the profile already on top. Opening the same profile again must leave the
            // depth as it is, so a repeated tap does not stack a second page.
            const int depth = router->branchNavigator(0)->depth();
            row.blocToOpenProfile();
            rig.clock.settle();
            QCOMPARE(router->branchNavigator(0)->depth(), depth);
        }
    }
};

} // namespace orvia::test

using orvia::test::PcUserRowTest;
ORVIA_TEST(PcUserRowTest)
#include "pc_user_row_test.moc"
