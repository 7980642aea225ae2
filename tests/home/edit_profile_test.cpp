/*
 * Drives the profile editor's text rules, its screen and its QML page over a fake cloud, and
 * checks what was sent, shown and kept. EditRig joins the signed-in member, dialogs, toasts, file
 * picking and picture search, and open() makes an editor whose closing it records. A test
 * typically edits texts, hands an editor task to run(), which answers dialogs until the task is
 * ready, and then reads the requests, toasts and member record. The editor's services point into
 * the rig, so the rig has to outlive the editors and screens made from them.
 */
#include "account_state/account_state_rig.h"
#include "fakes/fake_image_search.h"
#include "orvia_one/features/home/bloc/edit_profile_rules.h"
#include "orvia_one/features/home/bloc/edit_profile_screen.h"
#include "orvia_one/features/home/bloc/edit_profile_screens.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/shell_branches.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/image_source_dialog.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/member_use_cases.h"
#include "usecases/meta_artwork_download.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace {
namespace ORVIA_UNIT {

using account_state::AccountRig;

// A new QImage has uninitialised pixels; the fill gives the picture defined contents before it is
// encoded into `bytes` through the buffer.
QByteArray pngBytes(QColor colour)
{
    QImage image(QSize(20, 20), QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The answer always holds a value: an unset `pickedPath` comes out as an empty path, not as
// std::nullopt.
QCoro::Task<std::optional<QString>> pathOf(QString path)
{
    co_return path;
}

QCoro::Task<QStringList> addressesOf(QStringList addresses)
{
    co_return addresses;
}

// The profile editor of the cloud's member Mina, signed in through the account state holder
// over the fake cloud; web pictures come from the image-search fake's own loopback host, which
// the downloader trusts through its test CA. Files are picked from a folder of the test's own.
struct EditRig
{
    EditRig()
    {
        // The picture host is started only if the account side came up. The outcome is kept in
        // `started`, which each test that makes a rig checks before it goes on.
        started = account.started && pictures.start();
        account.store(*account.mina);
        account.makeBloc();
        // Works on a copy of the default configuration, so the test CA is trusted by this
        // downloader alone and the process-wide default stays as it was.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificate(pictures.caCertificate());
        // The downloader's time limit is one Qt counts in real time: stretched as the tests'
        // budgets are, so that a loaded machine's slow fake is no failure.
        download = std::make_unique<SearchedArtworkDownload>(
            tls, SearchedArtworkLimits{.timeout = scaledBudget(SearchedArtworkLimits{}.timeout)});
        writeFile(u"avatar.png"_s, pngBytes(Qt::darkCyan));
        writeFile(u"notes.txt"_s, "these are words, not a picture");
    }
    // The editor goes first, while the fields its callbacks use still exist. Left to member order
    // it would be destroyed after `closed`, `searchAnswer` and `pickedPath`, which are declared
    // below it. settle() then runs with the account and its fakes still whole.
    ~EditRig()
    {
        editor.reset();
        account.settle();
    }

    // WriteOnly truncates, so writing a name again replaces the file, and the QFile's destructor
    // closes it before anyone reads it. A failed QVERIFY returns from this helper only: the
    // failure is recorded, but the caller carries on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A snapshot for the editor, separate from the cloud's record: id, name and e-mail are copied
    // at the time of the call, while the comment, share type and gallery are set here. Pictures
    // passed in are therefore known to the editor but not to the cloud, unless the test also puts
    // them into `account.mina->images`.
    [[nodiscard]] Member mina(QStringList images = {}) const
    {
        return Member{.id = account.mina->id,
            .name = account.mina->name,
            .email = account.mina->email,
            .comment = u"Jazz at night"_s,
            .profileImage = {},
            .level = 1,
            .levelName = {},
            .shareType = u"ALL"_s,
            .friendStatus = FriendStatus::noRelationship,
            .images = std::move(images)};
    }

    // The functions read the rig's fields when they are called, not when the services are made, so
    // a test may set `pickedPath` or `searchAnswer` after open(). The search also records the
    // limit it was given in `searchMax`; a value still at -1 means no search was made.
    [[nodiscard]] EditProfileServices services()
    {
        return {.members = &members,
            .auth = account.bloc.get(),
            .dialogs = &dialogs,
            .toasts = &toasts,
            .download = [this] { return download.get(); },
            .pickFile = [this] { return pathOf(pickedPath); },
            .searchImages =
                [this](QString, int max) {
                    searchMax = max;
                    return addressesOf(searchAnswer);
                }};
    }

    // Replaces the editor of an earlier call, so a reference returned before is no longer valid.
    // The rest of the rig carries over: toasts, recorded closes and the cloud's requests keep
    // adding up across editors.
    EditProfileScreen &open(QStringList images = {})
    {
        editor = std::make_unique<EditProfileScreen>(
            EditProfileScreen::Inputs{.member = mina(std::move(images)),
                .services = services(),
                .close =
                    [this](std::optional<bool> saved) {
                        closed = saved;
                        ++closes;
                    },
                .popToFirst = [this] { ++poppedToFirst; }});
        // Watches the gallery model for as long as the test changes it. Wrong row signals or
        // indexes are reported as test failures even where the test itself only compares the
        // resulting list.
        tester = std::make_unique<QAbstractItemModelTester>(
            editor->gallery(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        return *editor;
    }

    // Runs `task` to its end; the open dialogs are answered on the way as `answer` says
    // ("confirm", "cancel", or an image source the source dialog offers).
    bool run(QCoro::Task<> task, const QString &answer = u"confirm"_s)
    {
        // The condition is tried repeatedly, and each try answers at most the topmost dialog
        // before asking whether the task has ended. A task that opens several dialogs in turn
        // therefore gets the same answer for each of them.
        return account.settleUntil([&] {
            if (OrviaDialogRequest *dialog = dialogs.topDialog()) {
                // For a dialog without a "chooser" property the value is a null QObject, which
                // qobject_cast passes on as null, so an ordinary dialog falls through to the
                // confirm or cancel below.
                auto *chooser = qobject_cast<ImageSourceDialog *>(
                    dialog->contentProperties().value(u"chooser"_s).value<QObject *>());
                if (chooser)
                    chooser->choose(answer);
                else if (answer == u"cancel"_s)
                    dialog->cancel();
                else
                    dialog->confirm();
            }
            return task.isReady();
        });
    }

    // Takes the path without its "/v1", unlike the cloud's own answer() and requestsTo(). The
    // method has to be compared too, because updating and deleting the member both go to
    // /member/member. The list covers the whole test, so a retry adds to the earlier requests.
    [[nodiscard]] QList<TestHttpRequest> sent(const QByteArray &method, const QString &path) const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : account.cloud.requestsTo(u"/v1"_s + path)) {
            if (request.method == method)
                found.append(request);
        }
        return found;
    }
    // Counts from the last countToastsFromHere(), so toasts shown while a test sets things up can
    // be left out.
    [[nodiscard]] int toastCount() const { return toasts.sequence() - toastsBefore; }
    [[nodiscard]] QString lastToast() const { return toasts.message(); }
    void countToastsFromHere() { toastsBefore = toasts.sequence(); }

    AccountRig account;
    FakeImageSearch pictures;
    QTemporaryDir folder;
    // Built from `account`, which must therefore be declared above it. Token and base address are
    // functions because the state holder is made only later, in the constructor's body: until
    // then, and whenever there is no current user, the token is std::nullopt.
    MemberUseCases members{MemberUseCases::Inputs{.members = account.memberRepository,
        .clock = account.clock,
        .accessToken = [this]() -> std::optional<QString> {
            const std::optional<OrviaUser> user
                = account.bloc ? account.bloc->currentUser() : std::nullopt;
            return user ? std::optional(user->accessToken) : std::nullopt;
        },
        .cloudBase = [this] { return account.env.orviaApiBase(); }}};
    DialogService dialogs;
    ToastBloc toasts{account.clock};
    std::unique_ptr<SearchedArtworkDownload> download;
    std::unique_ptr<EditProfileScreen> editor;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QString pickedPath;
    QStringList searchAnswer;
    int searchMax = -1;
    // The outer optional tells whether the editor has closed at all, the inner one what it
    // answered. Closing without an answer still sets the outer one, so it can be told apart from
    // never having closed; a save leaves `true` inside both.
    std::optional<std::optional<bool>> closed;
    int closes = 0;
    int poppedToFirst = 0;
    int toastsBefore = 0;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The tests share no state: each one that needs the cloud makes its own EditRig, so scripted
// answers, requests and toasts never reach the next test or data row.
class EditProfileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Limits and counters are in user-perceived characters: an emoji with its skin tone, a
    // family joined by zero-width joiners and a letter with a combining accent are one each.
    void countsUserPerceivedCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addRow("empty") << QString() << 0;
        QTest::addRow("plain letters") << u"Mina"_s << 4;
        QTest::addRow("an emoji with its skin tone") << u"\U0001F44D\U0001F3FD"_s << 1;
        // Three emoji and two joiners take 2 + 1 + 2 + 1 + 2 = 8 UTF-16 units, which
        // QString::size() would report, but they must count as 1.
        QTest::addRow("a family joined by ZWJ")
            << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s << 1;
        // Both spellings of the accented letter count alike: "e" with a separate accent, "t" and
        // the ready-made letter are four code units and 3 characters.
        QTest::addRow("a combining accent") << u"e\u0301t\u00E9"_s << 3;
        QTest::addRow("Hangul and an emoji") << u"재즈\U0001F3B7"_s << 3;
    }
    void countsUserPerceivedCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(graphemeCount(text), count);
        QCOMPARE(characterCounter(text, 60), QString::number(count) + u"/60"_s);
    }

    void clipsAtTheLimitWithoutSplittingACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("kept");
        // One thumb is 4 UTF-16 units, so a limit of 3 has to keep 12 units for the repeated text
        // below; cutting after 3 units would split the first emoji.
        const QString thumb = u"\U0001F44D\U0001F3FD"_s;
        QTest::addRow("within the limit") << u"abc"_s << 3 << 0 << u"abc"_s;
        QTest::addRow("one letter over") << u"abcd"_s << 3 << 0 << u"abc"_s;
        QTest::addRow("emoji kept whole") << thumb.repeated(4) << 3 << 0 << thumb.repeated(3);
        // The text has 18 characters, far below 60, so only the line limit can cut it. The line
        // break before "four" goes as well.
        QTest::addRow("a fourth line dropped")
            << u"one\ntwo\nthree\nfour"_s << 60 << 3 << u"one\ntwo\nthree"_s;
        QTest::addRow("three lines kept")
            << u"one\ntwo\nthree"_s << 60 << 3 << u"one\ntwo\nthree"_s;
    }
    void clipsAtTheLimitWithoutSplittingACharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(int, lines);
        QFETCH(QString, kept);
        QCOMPARE(clipToLimits(text, max, lines), kept);
    }

    // Typing past the limit is stopped: the field is told the clipped text, and the counter
    // reads the limit.
    void typingStopsAtTheLimits()
    {
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open();
        QSignalSpy told(&editor, &EditProfileScreen::textsChanged);
        // One letter over the limit of 100: the last is dropped and the field is told for the
        // first time.
        editor.blocToEditName(u"x"_s.repeated(101));
        QCOMPARE(editor.name(), u"x"_s.repeated(100));
        QCOMPARE(editor.nameCounter(), u"100/100"_s);
        // The kept name does not change here, but the field again holds 101 letters. If the signal
        // came only when the kept text changed, the extra letter would stay visible.
        editor.blocToEditName(u"x"_s.repeated(101)); // the same text kept: the field is told
        QCOMPARE(told.count(), 2);
        editor.blocToEditComment(u"\U0001F3B7"_s.repeated(61));
        QCOMPARE(editor.comment(), u"\U0001F3B7"_s.repeated(60));
        QCOMPARE(editor.commentCounter(), u"60/60"_s);
        // Typed and kept text agree, so no signal is due: the count went from 2 to 3 with the 61
        // emoji above and stays there.
        editor.blocToEditComment(u"\U0001F3B7"_s.repeated(60)); // the field shows it already
        QCOMPARE(told.count(), 3);
    }

    void nicknameCheckAnswersByCode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        // The verdict comes from the "code" inside the body, not from the HTTP status: the taken
        // and invalid rows also arrive with status 200. An empty toast in the last row means that
        // none may be shown.
        QTest::addRow("available")
            << 200 << R"({"code":"200","message":"OK"})"_ba << u"signup_nickname_available"_s;
        QTest::addRow("taken") << 200 << R"({"code":"200.1","message":"Taken"})"_ba
                               << u"signup_nickname_taken"_s;
        QTest::addRow("invalid") << 200 << R"({"code":"400.1","message":"No"})"_ba
                                 << u"signup_nickname_invalid"_s;
        QTest::addRow("another code: the message as it came")
            << 200 << R"({"code":"500.3","message":"Try again later"})"_ba << u"Try again later"_s;
        QTest::addRow("the request failed: no toast") << 500 << "not json"_ba << QString();
    }
    void nicknameCheckAnswersByCode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open();
        rig.account.cloud.answer("GET", u"/v1/member/member/check/name"_s, status, answer);
        rig.countToastsFromHere();
        editor.blocToEditName(u"  Mina Lee "_s);
        QVERIFY(rig.run(editor.checkNickname()));
        const QList<TestHttpRequest> checks
            = rig.account.cloud.requestsTo(u"/v1/member/member/check/name"_s);
        QCOMPARE(checks.size(), 1);
        // FullyDecoded leaves a plus sign as it is, so the replacement lets a space sent as "+"
        // and one sent as "%20" both read as a space. The spaces typed around the name must be
        // gone.
        QCOMPARE(
            checks.first().query.queryItemValue(u"name"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"Mina Lee"_s);
        QCOMPARE(rig.toastCount(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty())
            QCOMPARE(rig.lastToast(), toast);
    }

    void blankNicknameIsNotChecked()
    {
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open();
        // Three spaces are not empty as typed but are empty once trimmed; the check then ends
        // without a request.
        editor.blocToEditName(u"   "_s);
        QVERIFY(rig.run(editor.checkNickname()));
        QVERIFY(rig.account.cloud.requestsTo(u"/v1/member/member/check/name"_s).isEmpty());
    }

    // A picked avatar that fails to upload stops the save before the profile update; it stays
    // picked, and the retry uploads it and then saves.
    void failedAvatarUploadSendsNoUpdate()
    {
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open();
        rig.pickedPath = rig.folder.filePath(u"avatar.png"_s);
        QVERIFY(rig.run(editor.pickAvatar()));
        QVERIFY(editor.hasPickedAvatar());
        QVERIFY(editor.pickedAvatarSource().startsWith(u"data:image;base64,"_s));
        // Picking only holds the picture in the editor, shown through a data address; the upload
        // waits for save().
        QVERIFY(rig.sent("POST", u"/member/member/file/MEMBER_PROFILE"_s).isEmpty());

        rig.account.cloud.answer("POST", u"/v1/member/member/file/MEMBER_PROFILE"_s, 500, "{}");
        editor.blocToEditName(u"Mina Lee"_s);
        rig.countToastsFromHere();
        QVERIFY(rig.run(editor.save()));
        QCOMPARE(rig.sent("POST", u"/member/member/file/MEMBER_PROFILE"_s).size(), 1);
        // The upload comes before the profile update, so its failure must leave the cloud without
        // a PUT, even though the name was changed as well.
        QVERIFY(rig.sent("PUT", u"/member/member"_s).isEmpty());
        QCOMPARE(rig.lastToast(), u"profile_edit_failed"_s);
        QCOMPARE(rig.toastCount(), 1);
        QVERIFY(editor.hasPickedAvatar());
        QVERIFY(!editor.saving());
        QCOMPARE(rig.closes, 0);
        QCOMPARE(rig.account.mina->name, u"Mina"_s);

        // The scripted 500 stays in force until it is cleared; from here the fake cloud handles
        // the upload itself.
        rig.account.cloud.clearAnswers();
        QVERIFY(rig.run(editor.save()));
        // Requests add up over the test: one failed upload and one from the retry make 2, while
        // the single update belongs to the retry alone.
        QCOMPARE(rig.sent("POST", u"/member/member/file/MEMBER_PROFILE"_s).size(), 2);
        QCOMPARE(rig.sent("PUT", u"/member/member"_s).size(), 1);
        // Once saved, the picked picture is let go and the editor shows the address that the cloud
        // stored for it.
        QVERIFY(!editor.hasPickedAvatar());
        QCOMPARE(editor.profileImage(), rig.account.mina->profileImage);
        QCOMPARE(rig.account.mina->name, u"Mina Lee"_s);
        QCOMPARE(rig.closed, std::optional<std::optional<bool>>(true));
    }

    void cancelledSaveSendsNothing()
    {
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open();
        // Saving asks for confirmation first, and "cancel" answers that question. The task still
        // ends, but nothing is sent and the editor stays open.
        QVERIFY(rig.run(editor.save(), u"cancel"_s));
        QVERIFY(rig.sent("PUT", u"/member/member"_s).isEmpty());
        QCOMPARE(rig.closes, 0);
    }

    // The password is sent only when typed, as typed (not trimmed), and only as its digest;
    // the update carries the trimmed texts and the member's e-mail and share type unchanged.
    void passwordGoesOnlyAsItsDigest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addRow("left empty") << QString();
        QTest::addRow("typed with spaces") << u" new pw 7 "_s;
    }
    void passwordGoesOnlyAsItsDigest()
    {
        QFETCH(QString, typed);
        EditRig rig;
        QVERIFY(rig.started);
        // Taken before the save, so that the row without a password can show that the stored hash
        // was left alone.
        const QString oldHash = rig.account.mina->passwordHash;
        EditProfileScreen &editor = rig.open();
        editor.blocToEditComment(u"  Late sets  "_s);
        editor.blocToEditPassword(typed);
        QVERIFY(rig.run(editor.save()));
        const QList<TestHttpRequest> puts = rig.sent("PUT", u"/member/member"_s);
        QCOMPARE(puts.size(), 1);
        // A body that is not JSON or has no "member" becomes an empty object, so the comparisons
        // below fail with readable values instead of an exception.
        const Json member
            = puts.first().json().value_or(Json::object()).value("member", Json::object());
        QCOMPARE(fromStd(member.value("comment", std::string())), u"Late sets"_s);
        QCOMPARE(fromStd(member.value("name", std::string())), u"Mina"_s);
        QCOMPARE(fromStd(member.value("email", std::string())), rig.account.mina->email);
        QCOMPARE(fromStd(member.value("shareType", std::string())), u"ALL"_s);
        if (typed.isEmpty()) {
            QVERIFY(!member.contains("password"));
            QCOMPARE(rig.account.mina->passwordHash, oldHash);
        } else {
            // Computed over the UTF-8 bytes with the outer spaces included. A digest of the
            // trimmed password would differ, which is how this row shows that nothing was trimmed.
            const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha1).toHex());
            QCOMPARE(fromStd(member.value("password", std::string())), digest);
            QVERIFY(!puts.first().body.contains(typed.toUtf8()));
            // The trimmed form is looked for on its own, because a copy without the outer spaces
            // would not match the text as typed.
            QVERIFY(!puts.first().body.contains(typed.trimmed().toUtf8()));
            QCOMPARE(rig.account.log.count(typed.trimmed()), 0);
        }
        QCOMPARE(rig.closed, std::optional<std::optional<bool>>(true));
    }

    // Of three searched pictures, a second that cannot be fetched safely is counted once and
    // the others are added in order.
    void webPicturesFailOnceForTheBatch_data()
    {
        QTest::addColumn<int>("second"); // 0: not found; -1: over http; else the picture n
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("toasts");
        QTest::addRow("all three fetched") << 2 << 3 << 0;
        QTest::addRow("the second not found") << 0 << 2 << 1;
        QTest::addRow("the second over http") << -1 << 2 << 1;
    }
    void webPicturesFailOnceForTheBatch()
    {
        QFETCH(int, second);
        QFETCH(int, added);
        QFETCH(int, toasts);
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open({u"https://images.invalid/kept.jpg"_s});
        // The rows 0 and -1 name no picture, so they begin with picture 2 and change its address
        // below: 0 turns it into a missing file on the same host, -1 keeps host and path and
        // changes only the scheme.
        QString secondUrl = rig.pictures.pictureUrl(second > 0 ? second : 2);
        if (second == 0)
            secondUrl = rig.pictures.origin() + u"/pictures/missing.png"_s;
        if (second < 0)
            secondUrl.replace(u"https://"_s, u"http://"_s);
        rig.searchAnswer = {rig.pictures.pictureUrl(1), secondUrl, rig.pictures.pictureUrl(3)};
        rig.countToastsFromHere();
        QVERIFY(rig.run(editor.pickAndUploadGalleryImage(), u"url"_s));
        // The gallery holds up to 10 pictures and one is there already, which leaves 10 - 1 = 9
        // for the search.
        QCOMPARE(rig.searchMax, 9);
        QCOMPARE(rig.sent("POST", u"/member/member/file/MEMBER_IMAGE"_s).size(), added);
        // The kept picture stays first and the new ones follow: with the second one failing that
        // is 1 + 2 = 3.
        QCOMPARE(editor.images().size(), 1 + added);
        QCOMPARE(editor.images().first(), u"https://images.invalid/kept.jpg"_s);
        // kept.jpg was given only to the editor, so the cloud's record lists just the uploads;
        // their order has to match too.
        QCOMPARE(editor.images().mid(1), rig.account.mina->images);
        QCOMPARE(rig.toastCount(), toasts);
        if (toasts)
            QCOMPARE(rig.lastToast(), u"profile_edit_failed"_s);
        QVERIFY(!editor.busy());
        // What was uploaded is a picture written anew, not the bytes as they came.
        for (const TestHttpRequest &upload :
            rig.sent("POST", u"/member/member/file/MEMBER_IMAGE"_s))
            QVERIFY(upload.body.contains("\xFF\xD8\xFF"));
    }

    // With 7 pictures the search allows 3; with 10 the add tile only says the gallery is full.
    void galleryLimitBoundsTheSearch()
    {
        EditRig rig;
        QVERIFY(rig.started);
        QStringList seven;
        for (int n = 0; n < 7; ++n)
            seven << u"https://images.invalid/%1.jpg"_s.arg(n);
        EditProfileScreen &editor = rig.open(seven);
        QVERIFY(rig.run(editor.pickAndUploadGalleryImage(), u"url"_s));
        QCOMPARE(rig.searchMax, 3);

        // Puts back the "not asked" mark. Without it the 3 left by the first search would hide
        // whether the full gallery searched again.
        rig.searchMax = -1;
        // Seven and three make 10, the full gallery. This destroys the first editor, so `editor`
        // must not be used from here on.
        EditProfileScreen &full = rig.open(seven + QStringList{u"a"_s, u"b"_s, u"c"_s});
        rig.countToastsFromHere();
        QVERIFY(rig.run(full.pickAndUploadGalleryImage(), u"url"_s));
        QCOMPARE(rig.dialogs.openCount(), 0);
        QCOMPARE(rig.searchMax, -1);
        QCOMPARE(rig.lastToast(), u"profile_edit_photo_title"_s);
        QCOMPARE(rig.toastCount(), 1);
    }

    // A gallery file that cannot be read changes nothing, says so and leaves the editor free.
    void unreadableGalleryFileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("gone") << u"gone.png"_s;
        QTest::addRow("not a picture") << u"notes.txt"_s;
    }
    void unreadableGalleryFileChangesNothing()
    {
        QFETCH(QString, file);
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor = rig.open({u"https://images.invalid/kept.jpg"_s});
        // gone.png was never written, so it cannot be opened; notes.txt can be opened but holds
        // words that do not decode as a picture. Both must end the same way.
        rig.pickedPath = rig.folder.filePath(file);
        rig.countToastsFromHere();
        QVERIFY(rig.run(editor.pickAndUploadGalleryImage(), u"gallery"_s));
        QVERIFY(rig.sent("POST", u"/member/member/file/MEMBER_IMAGE"_s).isEmpty());
        QCOMPARE(editor.images(), QStringList{u"https://images.invalid/kept.jpg"_s});
        QCOMPARE(rig.lastToast(), u"profile_edit_failed"_s);
        QCOMPARE(rig.toastCount(), 1);
        QVERIFY(!editor.busy());

        // The same for the avatar: nothing is picked.
        QVERIFY(rig.run(editor.pickAvatar()));
        QVERIFY(!editor.hasPickedAvatar());
        // The path is still the unreadable one, so the avatar adds a second toast to the gallery's
        // first.
        QCOMPARE(rig.toastCount(), 2);

        // A readable file then uploads: the editor is not left busy.
        rig.pickedPath = rig.folder.filePath(u"avatar.png"_s);
        // A busy flag left over from the failures would show here: the upload has to go through
        // and bring the gallery from 1 picture to 2.
        QVERIFY(rig.run(editor.pickAndUploadGalleryImage(), u"gallery"_s));
        QCOMPARE(editor.images().size(), 2);
    }

    void removingAPictureFollowsTheCloud()
    {
        EditRig rig;
        QVERIFY(rig.started);
        // The cloud's own record gets the same two pictures as the editor, because the successful
        // removal below is compared on both sides.
        rig.account.mina->images
            = {u"https://images.invalid/a.jpg"_s, u"https://images.invalid/b.jpg"_s};
        EditProfileScreen &editor = rig.open(rig.account.mina->images);
        rig.account.cloud.answer("DELETE", u"/v1/member/member/file/MEMBER_IMAGE"_s, 500, "{}");
        rig.countToastsFromHere();
        QVERIFY(rig.run(editor.removeGalleryImage(u"https://images.invalid/a.jpg"_s)));
        // The refused removal must leave both pictures in place: a picture leaves the editor only
        // when the cloud has dropped it.
        QCOMPARE(editor.images().size(), 2);
        QCOMPARE(rig.lastToast(), u"profile_edit_failed"_s);

        rig.account.cloud.clearAnswers();
        QVERIFY(rig.run(editor.removeGalleryImage(u"https://images.invalid/a.jpg"_s)));
        QCOMPARE(editor.images(), QStringList{u"https://images.invalid/b.jpg"_s});
        QCOMPARE(rig.account.mina->images, editor.images());
        QVERIFY(!editor.busy());
    }

    // A withdrawal deletes the account, signs the member out as deleted and leaves the stack
    // at its first page; a failed one keeps the member signed in.
    void withdrawalSignsOut_data()
    {
        QTest::addColumn<bool>("cloudAccepts");
        QTest::addRow("accepted") << true;
        QTest::addRow("refused") << false;
    }
    void withdrawalSignsOut()
    {
        QFETCH(bool, cloudAccepts);
        EditRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.account.bloc->isAuthenticated());
        EditProfileScreen &editor = rig.open();
        if (!cloudAccepts)
            rig.account.cloud.answer("DELETE", u"/v1/member/member"_s, 500, "{}");
        // Confirms the withdrawal in both rows, so the request is sent either way and only the
        // cloud's answer differs.
        QVERIFY(rig.run(editor.withdraw()));
        QCOMPARE(rig.sent("DELETE", u"/member/member"_s).size(), 1);
        QVERIFY(!editor.busy());
        if (cloudAccepts) {
            // Being signed out is waited for on its own, since it need not have happened yet when
            // the withdrawal's task ends. The recorded changes are read only after that.
            QVERIFY(rig.account.settleUntil([&] { return !rig.account.bloc->isAuthenticated(); }));
            // The change must be recorded as a deletion, so that listeners can tell it from an
            // ordinary sign-out.
            QVERIFY(rig.account.changeKinds().contains(OrviaUserAuthChange::userDelete));
            QCOMPARE(rig.lastToast(), u"profile_edit_withdraw_success"_s);
            QCOMPARE(rig.poppedToFirst, 1);
            QVERIFY(!rig.account.cloud.account(u"mina@example.invalid"_s));
        } else {
            QVERIFY(rig.account.bloc->isAuthenticated());
            QCOMPARE(rig.lastToast(), u"profile_edit_withdraw_failed"_s);
            QCOMPARE(rig.poppedToFirst, 0);
        }
    }

    // The editor is an account overlay on the shown branch: back answers false, a save true,
    // and a withdrawal leaves the branch at its first page.
    void pushEditProfileAnswersWhetherItWasSaved()
    {
        EditRig rig;
        QVERIFY(rig.started);
        std::unique_ptr<PlayerAwareGoRouter> router
            = createAppRouter(u"/home"_s, {}, rig.account.clock);
        // The screens make their own editors from these services. The rig's `editor` stays empty
        // here, and the answers come from the pushed tasks instead of from `closed`.
        EditProfileScreens screens(rig.services(), router.get());
        PageStackNavigator *branch = router->branchNavigator(ShellBranchIndex::Home);
        QVERIFY(branch && branch->top());
        // The key identifies the first page itself, so the later comparisons show that the branch
        // returned to that same page and not to a new copy of it.
        const int homeKey = branch->top()->key;
        // Looks the editor up afresh on every call, since each push makes a new one and the old
        // pointer goes with its page. It gives null while another page is on top, which is what
        // the waits below test for.
        const auto editorOnTop = [&]() -> EditProfileScreen * {
            const RoutePage *top = branch->top();
            if (!top || top->pageName != u"orvia_account_overlay/edit_profile"_s)
                return nullptr;
            return qobject_cast<EditProfileScreen *>(
                top->screen.arguments.value(u"editor"_s).value<QObject *>());
        };
        // The member is built anew for each push, so the third editor starts with the name saved
        // by the second.
        const auto push
            = [&] { return screens.pushEditProfile(router->contextOf(homeKey), rig.mina()); };
        QCOMPARE(screens.screenPages().value(u"EditProfileScreen"_s).file,
            u"qrc:/Orvia/Features/Home/EditProfilePage.qml"_s);

        // The task runs as soon as it is called but stays pending while the editor's page is open.
        // It is therefore kept in a variable while the test works on that page.
        QCoro::Task<bool> leftByBack = push();
        QVERIFY(rig.account.settleUntil([&] { return editorOnTop() != nullptr; }));
        editorOnTop()->blocToBack();
        QVERIFY(rig.account.settleUntil([&] { return leftByBack.isReady(); }));
        // The task is known to be ready, so waitFor() only takes its result out and does not
        // block.
        QCOMPARE(QCoro::waitFor(std::move(leftByBack)), false);
        QCOMPARE(branch->top()->key, homeKey);

        QCoro::Task<bool> saved = push();
        QVERIFY(rig.account.settleUntil([&] { return editorOnTop() != nullptr; }));
        editorOnTop()->blocToEditName(u"Mina Lee"_s);
        // No back is sent here: the save itself has to close the page and complete the pushed task
        // with true.
        QVERIFY(rig.run(editorOnTop()->save()));
        QVERIFY(rig.account.settleUntil([&] { return saved.isReady(); }));
        QCOMPARE(QCoro::waitFor(std::move(saved)), true);
        QCOMPARE(branch->top()->key, homeKey);
        QCOMPARE(rig.account.mina->name, u"Mina Lee"_s);

        QCoro::Task<bool> withdrawn = push();
        QVERIFY(rig.account.settleUntil([&] { return editorOnTop() != nullptr; }));
        QVERIFY(rig.run(editorOnTop()->withdraw()));
        QVERIFY(rig.account.settleUntil([&] { return withdrawn.isReady(); }));
        // A withdrawal is not a save, so the caller gets false just as for back, although the
        // editor did change the account.
        QCOMPARE(QCoro::waitFor(std::move(withdrawn)), false);
        QCOMPARE(branch->top()->key, homeKey);
        QVERIFY(rig.account.settleUntil([&] { return !rig.account.bloc->isAuthenticated(); }));
    }

    void editPageShowsTheMember()
    {
        EditRig rig;
        QVERIFY(rig.started);
        EditProfileScreen &editor
            = rig.open({rig.pictures.pictureUrl(1), rig.pictures.pictureUrl(2)});
        // Edited but not saved: the page has to show the editor's present text, not the name in
        // the cloud's record.
        editor.blocToEditName(u"Mina \U0001F3B7"_s);
        // Declared after the rig, so the loaded page is gone before the editor it is bound to.
        QmlScreenFixture screen(u"edit_profile_"_s, rig.account.clock);
        QQuickItem *page = screen.load(u"qrc:/Orvia/Features/Home/EditProfilePage.qml"_s,
            {{u"editor"_s, QVariant::fromValue<QObject *>(&editor)}}, {1000, 900});
        QVERIFY2(page, qPrintable(screen.errors));
        screen.grab(u"page"_s);
        QCOMPARE(
            screen.find(u"editProfileName"_s)->property("text").toString(), u"Mina \U0001F3B7"_s);
        QCOMPARE(
            screen.find(u"editProfileComment"_s)->property("text").toString(), u"Jazz at night"_s);
        const QStringList texts = screen.visibleTexts();
        // "Mina", a space and one emoji make 6 characters, though the emoji takes two UTF-16
        // units. The untouched comment "Jazz at night" makes the 13 checked next.
        QVERIFY2(texts.contains(u"6/100"_s), qPrintable(texts.join(u", "_s)));
        QVERIFY(texts.contains(u"13/60"_s));
        QVERIFY(screen.find(u"editProfileAddGallery"_s));
        int deleteMarks = 0;
        // The function always returns false, so the search never stops at a match and goes through
        // the items to the end, which turns it into a count. Two pictures must give two delete
        // marks.
        screen.findWhere([&deleteMarks](QQuickItem *item) {
            deleteMarks += item->objectName() == u"editProfileGalleryDelete"_s;
            return false;
        });
        QCOMPARE(deleteMarks, 2);
        QVERIFY(screen.find(u"editProfileDone"_s)->isEnabled());
    }
};

} // namespace orvia::test::home

using orvia::test::home::EditProfileTest;
ORVIA_TEST(EditProfileTest)

#include "edit_profile_test.moc"
