/*
 * Drives the SMB use case of a rig and checks the listings, failure keys, kept login and playback
 * requests that come out. Some slots talk to a real Samba server that the class holds for the
 * whole run, the others answer the share requests with canned listings or hold the answer back. A
 * slot builds a login entry, connects with connectAndListRoot and may walk down with listChildren;
 * playback is checked by the JSON that the fake streamer received. Each slot makes its own SmbRig,
 * so no login carries over, but files put on the Samba server stay for the slots that follow.
 */
#include "captured_log.h"
#include "core/capped_text.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "engine/channel_test_support.h"
#include "network_files_rig.h"
#include "samba_server.h"
#include "sources/folder/file_content_repositories.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace smb_use_case_detail {

using namespace streamer_test_support;

// With jpg in the list, a picture missing from a filtered listing shows that pictures are dropped
// even when their extension is asked for.
const QStringList AudioExtensions{u"flac"_s, u"mp3"_s, u"wav"_s, u"jpg"_s};

// An empty path makes connectAndListRoot list the shares of the host. A path such as music/Albums
// makes it list that folder, the first part being the share.
NetworkFolderEntry loginFor(
    const SambaServer &server, const QString &password, const QString &path = {})
{
    NetworkFolderEntry entry
        = SmbShares::loginEntry(SmbDiscoveredDevice{.name = u"Test NAS"_s, .ip = server.host()},
            SambaServer::userName(), password);
    entry.path = path;
    return entry;
}

// An SMB level (SmbLevel) or a list of entries.
template<class Entries>
QStringList described(const Entries &entries)
{
    // The slash marks a folder, so one comparison of the lines checks names, order and kind
    // together.
    QStringList lines;
    for (const FolderEntry &entry : entries)
        lines.append(entry.name + (entry.isDir ? u"/"_s : u""_s));
    return lines;
}

// Builds a file entry from its path alone: /music/Disc.ISO gives the name Disc.ISO and the
// extension iso. The path must not end in a slash, or the name would be empty.
FolderEntry shareFile(const QString &path)
{
    const QString name = path.section(u'/', -1);
    // A dot at 0 (a hidden file) or -1 (no dot) gives no extension, hence the test for dot > 0
    // below.
    const qsizetype dot = name.lastIndexOf(u'.');
    return FolderEntry{.path = path,
        .uiPath = path,
        .name = name,
        .ext = dot > 0 ? std::optional<QString>(name.mid(dot + 1).toLower()) : std::nullopt};
}

} // namespace smb_use_case_detail

using namespace smb_use_case_detail;

// The SMB use case against a real smbd, through the runner's handler on an engine channel.
class SmbUseCaseTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SambaServer> m_server;

private Q_SLOTS:
    // One server serves the whole class. The slots that need it start with ORVIA_REQUIRE_SAMBA;
    // the others run on canned answers and never touch it.
    void initTestCase() { m_server = std::make_unique<SambaServer>(true); }
    void cleanupTestCase() { m_server.reset(); }

    void listsSharesAndFoldersSortedAndFiltered()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        SmbRig rig;
        const auto shares
            = run(rig.smb.connectAndListRoot(loginFor(*m_server, SambaServer::password())));
        QVERIFY2(!shares.failed(), qPrintable(errorText(shares)));
        QCOMPARE(described(*shares.value), (QStringList{u"empty/"_s, u"music/"_s, u"sorting/"_s}));
        // A connection that succeeds leaves its login behind, which the later listChildren calls
        // rely on.
        QCOMPARE(rig.smb.currentLogin(),
            (SmbLogin{m_server->host(), SambaServer::userName(), SambaServer::password()}));
        // The index holds only because the order of the shares was compared just above.
        const FolderEntry sorting = shares.value->at(2);
        QCOMPARE(sorting.path, u"/sorting"_s);

        // Folders first, digits and symbols before Latin before Korean; the decomposed name
        // on the disk comes composed. Pictures and files without an extension never stay.
        const auto audio = run(rig.smb.listChildren(sorting, AudioExtensions));
        QVERIFY2(!audio.failed(), qPrintable(errorText(audio)));
        QCOMPARE(described(*audio.value),
            (QStringList{u"10 songs/"_s, u"alpha/"_s, u"Zeta/"_s, u"가요/"_s, u"b.flac"_s,
                u"track.FLAC"_s}));
        // Only the extension is lowered; the name and the path keep the case found on the share.
        // That is how track.FLAC passes a list that holds flac.
        const FolderEntry track = audio.value->last();
        QCOMPARE(track.ext, std::optional<QString>(u"flac"_s));
        QCOMPARE(track.path, u"/sorting/track.FLAC"_s);
        // A folder keeps where it is in the share, to be listed in turn; a file keeps nothing.
        QCOMPARE(memberText(audio.value->first().raw, "smbRoot"), u"sorting"_s);
        // The path /sorting/10 songs is kept in two parts, the share and the way inside it,
        // without a slash in front of either.
        QCOMPARE(memberText(audio.value->first().raw, "smbRel"), u"10 songs"_s);
        QVERIFY(track.raw.empty());
        // An empty list turns the filter off, so the picture and the file without an extension
        // come back. The first four lines are the folders already compared, and README between
        // cover.jpg and track.FLAC shows that case does not count in the order.
        const auto all = run(rig.smb.listChildren(sorting, {}));
        QCOMPARE(described(*all.value).mid(4),
            (QStringList{u"b.flac"_s, u"cover.jpg"_s, u"README"_s, u"track.FLAC"_s}));

        // A share's folder by its path, straight from a registered entry.
        const auto folder = run(rig.smb.connectAndListRoot(
            loginFor(*m_server, SambaServer::password(), u"music/Albums"_s)));
        QVERIFY2(!folder.failed(), qPrintable(errorText(folder)));
        QCOMPARE(described(*folder.value), QStringList{u"Blue Train/"_s});
        // The login's path has no leading slash, but the paths of the entries do, and they start
        // with the share.
        QCOMPARE(folder.value->first().path, u"/music/Albums/Blue Train"_s);
        const auto inner = run(rig.smb.listChildren(folder.value->first(), AudioExtensions));
        QCOMPARE(described(*inner.value), QStringList{u"01.flac"_s});
    }

    // A folder of thousands of entries (read on a worker) is sorted and filtered as a short one
    // is: folders first, then the files in order, pictures left out.
    void aLongFolderIsSortedAndFilteredWhole()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        constexpr int Files = 2'500;
        // Written straight to the disk of the server and not removed here. The first slot compares
        // the whole content of sorting, so it has to run before this one; Qt Test runs slots in
        // the order they are declared.
        const QString folder = m_server->shareFolder(u"sorting"_s) + u"/long"_s;
        QVERIFY(QDir().mkpath(folder + u"/inner"_s));
        // The files are made from the last to the first, so the order of creation cannot pass for
        // the sorted one. The number is padded to four digits (7 gives t0007.flac), which makes
        // text order and number order the same.
        for (int i = Files - 1; i >= 0; --i) {
            QFile file(folder + u"/t%1.flac"_s.arg(i, 4, 10, QLatin1Char('0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile picture(folder + u"/cover.jpg"_s);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        SmbRig rig;
        const auto listed = run(rig.smb.connectAndListRoot(
            loginFor(*m_server, SambaServer::password(), u"sorting/long"_s), AudioExtensions));
        QVERIFY2(!listed.failed(), qPrintable(errorText(listed)));
        const QStringList names = described(*listed.value);
        // 2500 files and the folder inner make 2501; cover.jpg is not among them.
        QCOMPARE(names.size(), Files + 1);
        QCOMPARE(names.first(), u"inner/"_s);
        QCOMPARE(names.at(1), u"t0000.flac"_s);
        QCOMPARE(names.last(), u"t2499.flac"_s);
        QCOMPARE(listed.value->last().path, u"/sorting/long/t2499.flac"_s);
    }

    // A folder of few entries, one of a name a megabyte long (read on a worker), is sorted and
    // filtered as any: the name is shown cut, with none of the whole one's room kept, and the
    // path that addresses the file keeps it whole.
    void aMegabyteNameIsShownCutAndAddressedWhole()
    {
        // 1 << 20 is 1,048,576 characters, and the extension adds five.
        const QString longName = QString(1 << 20, u'W') + u".flac"_s;
        SmbRig rig;
        rig.answerWith([longName](const runner::SmbRequest &request) {
            // A request without a root asks for the shares, whose label is under root; other
            // requests get the folder's content, whose labels are under name.
            if (request.root.isEmpty() || request.root == "/") {
                return runner::SmbListing{.ok = true,
                    .entries = {QVariantMap{{u"root"_s, u"music"_s}, {u"type"_s, u"Directory"_s}}},
                    .message = {}};
            }
            return runner::SmbListing{.ok = true,
                .entries = {QVariantMap{{u"name"_s, longName}, {u"type"_s, u"File"_s}},
                    QVariantMap{{u"name"_s, u"cover.jpg"_s}, {u"type"_s, u"File"_s}},
                    QVariantMap{{u"name"_s, u"a.flac"_s}, {u"type"_s, u"File"_s}},
                    QVariantMap{{u"name"_s, u"Sub"_s}, {u"type"_s, u"Directory"_s}}},
                .message = {}};
        });
        NetworkFolderEntry login
            = SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"me"_s, u"pw"_s);
        login.path = u"music/Long"_s;
        const auto listed = run(rig.smb.connectAndListRoot(login, AudioExtensions));
        QVERIFY2(!listed.failed(), qPrintable(errorText(listed)));
        const QList<FolderEntry> entries = listed.value->toList();
        // Four entries were answered and cover.jpg is dropped. The long name sorts last, after
        // a.flac, so it is at index 2.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(described(entries).mid(0, 2), (QStringList{u"Sub/"_s, u"a.flac"_s}));
        const FolderEntry &cut = entries.at(2);
        // The ellipsis counts towards the limit: the cut name is MaxNameChars long with it, not
        // one more.
        QCOMPARE(cut.name.size(), MaxNameChars);
        QVERIFY(cut.name.endsWith(QChar(0x2026)));
        // A string that is merely shortened can keep its old buffer, so the size alone would not
        // show that the megabyte was given back.
        QVERIFY(cut.name.capacity() < 2 * MaxNameChars);
        QCOMPARE(cut.path, u"/music/Long/"_s + longName);
        // The extension has to come from the whole name, as the cut one no longer ends in .flac.
        QCOMPARE(cut.ext, std::optional<QString>(u"flac"_s));
    }

    // The same wrong password gives another key depending on the path: login_fail when the host's
    // shares are asked for, load_failed when a folder in a share is.
    void aWrongPasswordFailsAndLeavesNoLogin_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addRow("host") << QString() << u"login_fail"_s;
        QTest::addRow("share") << u"music"_s << u"load_failed"_s;
    }
    void aWrongPasswordFailsAndLeavesNoLogin()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        QFETCH(QString, path);
        SmbRig rig;
        CapturedLog log;
        const auto listed = run(rig.smb.connectAndListRoot(loginFor(*m_server, u"wrong"_s, path)));
        QTEST(failureKey(listed), "key");
        QVERIFY(rig.smb.currentLogin().isEmpty());
        // The kind and the host are logged, never the login.
        QCOMPARE(log.count(u"smb.nativeConnect"_s), 1);
        QVERIFY(!log.lines().join(u'\n').contains(u"wrong"_s));
        // Only the text after the first closing bracket is searched, so a user name that happens
        // to be in the prefix does not count. Without a bracket indexOf gives -1 and the whole
        // line is searched.
        for (const QString &line : log.lines())
            QVERIFY2(!line.mid(line.indexOf(u']') + 1).contains(SambaServer::userName()),
                qPrintable(line));
        // verifyLogin takes the password before the user name, the reverse of loginEntry. Both are
        // strings, so swapping them would still compile.
        const auto verified = run(
            rig.smb.verifyLogin(SmbDiscoveredDevice{.name = u"Test NAS"_s, .ip = m_server->host()},
                u"wrong"_s, SambaServer::userName()));
        QCOMPARE(failureKey(verified), u"login_fail"_s);
        const auto right = run(
            rig.smb.verifyLogin(SmbDiscoveredDevice{.name = u"Test NAS"_s, .ip = m_server->host()},
                SambaServer::password(), SambaServer::userName()));
        QVERIFY2(!right.failed(), qPrintable(errorText(right)));
        // Verifying only tries the login: even the right one does not become the current login.
        QVERIFY(rig.smb.currentLogin().isEmpty());
    }

    void administrativeSharesAndEmptyUsersAreRefused()
    {
        SmbRig rig;
        // Five items are answered and one survives: two are administrative shares, one has an
        // empty label and one is a plain string.
        rig.answerWith([](const runner::SmbRequest &) {
            QVariantList shares;
            for (const QString &name : {u"IPC$"_s, u"ADMIN$"_s, u"music"_s})
                shares.append(QVariantMap{{u"root"_s, name}, {u"type"_s, u"Directory"_s}});
            // Items without a label or that are no maps are skipped.
            shares.append(QVariantMap{{u"root"_s, u""_s}});
            shares.append(u"stray"_s);
            return runner::SmbListing{.ok = true, .entries = shares, .message = {}};
        });
        NetworkFolderEntry login
            = SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"me"_s, u"pw"_s);
        const auto shares = run(rig.smb.connectAndListRoot(login));
        QCOMPARE(described(*shares.value), QStringList{u"music/"_s});

        // The user name is kept under id in the raw JSON. Three spaces count as no user at all.
        Json blank = login.raw.json();
        blank["id"] = "   ";
        login.raw = blank;
        QCOMPARE(failureKey(run(rig.smb.connectAndListRoot(login))), u"login_fail"_s);
        // The refused attempt also drops the login of the connection that had succeeded before it.
        QVERIFY(rig.smb.currentLogin().isEmpty());
        // The entry is still a valid one from the first listing, but without a login it can't be
        // listed, although the canned handler would answer.
        QCOMPARE(
            failureKey(run(rig.smb.listChildren(shares.value->first(), {}))), u"load_failed"_s);
    }

    void aChannelThatNeverAnswersEndsAfterFifteenSeconds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addRow("host") << QString() << u"login_fail"_s;
        QTest::addRow("share") << u"music/Albums"_s << u"load_failed"_s;
    }
    void aChannelThatNeverAnswersEndsAfterFifteenSeconds()
    {
        QFETCH(QString, path);
        SmbRig rig;
        // The rig's own channel goes first, then a handler under the same name stores each
        // responder without replying, which leaves the call pending.
        rig.channel.reset();
        QList<engine::MethodResponder> held;
        rig.hub.runnerEnd().setMethodCallHandler(
            u"orvia/smb"_s, [&held](const engine::MethodCall &, engine::MethodResponder responder) {
                held.append(responder);
            });
        NetworkFolderEntry login
            = SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"me"_s, u"pw"_s);
        login.path = path;
        // The call is detached and its outcome kept aside, because the test has to move the clock
        // while the call is still waiting.
        auto outcome = std::make_shared<std::optional<Outcome<SmbLevel>>>();
        detach(keepOutcome(rig.smb.connectAndListRoot(login), outcome), u"test"_s);
        // The clock is a fake one, so no real time is spent: 14,999 ms leaves the call open and
        // one more makes the 15 seconds.
        rig.folder.seekClock.advance(14'999ms);
        QVERIFY(!outcome->has_value());
        QCOMPARE(held.size(), 1);
        rig.folder.seekClock.advance(1ms);
        QTRY_VERIFY(outcome->has_value());
        QTEST(failureKey(**outcome), "key");
        QVERIFY(rig.smb.currentLogin().isEmpty());
        // The late answer is ignored.
        held.first().success(QVariantList{});
        // Lets the late answer be handled while the rig still exists, so that its effect would
        // show within this slot.
        drainPostedEvents();
    }

    // A browser that closes after a newer one connected ends only its own connection.
    void aBrowserEndsOnlyItsOwnConnection()
    {
        SmbRig rig;
        rig.answerWith([](const runner::SmbRequest &) {
            return runner::SmbListing{.ok = true,
                .entries = {QVariantMap{{u"root"_s, u"music"_s}, {u"type"_s, u"Directory"_s}}},
                .message = {}};
        });
        QVERIFY(!run(rig.smb.connectAndListRoot(
                         SmbShares::loginEntry({u"a"_s, u"10.0.0.1"_s}, u"me"_s, u"1"_s)))
                     .failed());
        // A copy, which still names the first connection after the second one has replaced the
        // current login.
        const SmbLogin older = rig.smb.currentLogin();
        QVERIFY(!run(rig.smb.connectAndListRoot(
                         SmbShares::loginEntry({u"b"_s, u"10.0.0.2"_s}, u"me"_s, u"2"_s)))
                     .failed());
        const SmbLogin newer = rig.smb.currentLogin();
        // The login passed in says whose connection to end; as it is not the current one, nothing
        // changes.
        rig.smb.disconnect(older);
        QCOMPARE(rig.smb.currentLogin(), newer);
        rig.smb.disconnect(newer);
        QVERIFY(rig.smb.currentLogin().isEmpty());
    }

    void filesPlayWithTheLoginOfTheMoment()
    {
        SmbRig rig;
        QVERIFY(rig.folder.rig.started);
        rig.answerWith([](const runner::SmbRequest &) {
            return runner::SmbListing{.ok = true, .entries = {}, .message = {}};
        });
        // The folder at index 0 counts for the start index but is never queued. Starting at 2
        // therefore means b.flac, and the request holds b.flac and c.flac.
        const QList<FolderEntry> files{
            FolderEntry{.path = u"/music/Sub"_s, .name = u"Sub"_s, .isDir = true},
            shareFile(u"/music/Jazz Live/a.flac"_s), shareFile(u"/music/Jazz Live/b.flac"_s),
            shareFile(u"/music/Jazz Live/c.flac"_s)};
        // Without a connected share nothing is sent.
        QVERIFY(!run(rig.smb.playFrom(files, 1, false, 12, false)).failed());
        // Playing without a login is no failure, so only the absence of a request tells that
        // nothing was sent.
        QVERIFY(rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).isEmpty());

        // The spaces around the user name are trimmed, those inside the password are kept.
        QVERIFY(!run(rig.smb.connectAndListRoot(SmbShares::loginEntry(
                         {u"nas"_s, u"10.0.0.9"_s}, u" me@home "_s, u"p%w d:1"_s)))
                     .failed());
        const auto played = run(rig.smb.playFrom(files, 2, false, 17, false));
        QVERIFY2(!played.failed(), qPrintable(errorText(played)));
        const Json body = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(keysOf(body),
            (QStringList{u"music"_s, u"musicPlayType"_s, u"playType"_s, u"shuffle"_s}));
        QCOMPARE(body["music"].size(), 2u);
        const Json &track = body["music"][0];
        QCOMPARE(keysOf(track), keysOf(StreamerStorage::queueTrackTemplate()));
        // In the address the characters @, % and : of the login are escaped, as they would
        // otherwise be read as part of its syntax; the space stays as it is. The id and pw fields
        // carry the same login unescaped.
        const QString root = u"smb://me%40home:p%25w d%3A1@10.0.0.9/"_s;
        // The path names the folder and ends in a slash; the file itself is only in name.
        QCOMPARE(memberText(track, "path"), root + u"music/Jazz Live/"_s);
        QCOMPARE(memberText(track, "uiPath"), root + u"music/Jazz Live/"_s);
        QCOMPARE(memberText(track, "smbParamPath"), root);
        QCOMPARE(memberText(track, "id"), u"me@home"_s);
        QCOMPARE(memberText(track, "pw"), u"p%w d:1"_s);
        QCOMPARE(memberText(track, "name"), u"b.flac"_s);
        QCOMPARE(memberText(track, "ip"), u"10.0.0.9"_s);
        QCOMPARE_JSON(track["isServer"], Json(true));
        // The fourth argument of playFrom goes out unchanged as musicPlayType.
        QCOMPARE_JSON(body["musicPlayType"], Json(17));
        QCOMPARE_JSON(body["playType"], Json(20));
        QCOMPARE_JSON(body["shuffle"], Json(0));

        // Play all: the files from the first, shuffled by the streamer.
        QVERIFY(!run(rig.smb.playAll(files, false, true)).failed());
        const Json all = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(all["music"].size(), 3u);
        QCOMPARE_JSON(all["musicPlayType"], Json(15));
        QCOMPARE_JSON(all["shuffle"], Json(1));

        // A disc image plays alone as a CD.
        QVERIFY(!run(rig.smb.playFrom({shareFile(u"/music/Disc.ISO"_s)}, 0, false, 12, false))
                     .failed());
        // The image goes to a call of its own instead of the network queue, with its folder as the
        // path and the extension lowered from ISO.
        const Json disc = rig.folder.rig.receivedJson(u"/cd.iso.play"_s);
        QCOMPARE(memberText(disc["data"], "path"), root + u"music/"_s);
        QCOMPARE(memberText(disc["data"], "ext"), u"iso"_s);

        // The content repository reads the login when it plays, not when its item was made.
        const ContentItem item = smbFileContentItem(rig.smb, files.at(1), false);
        QCOMPARE(memberText(item.raw, "#tit"), u"a.flac"_s);
        QCOMPARE(memberText(item.raw, "contentType"), u"networkMusic"_s);
        QVERIFY(!run(rig.smb.connectAndListRoot(
                         SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"other"_s, u"x"_s)))
                     .failed());
        SmbFileContentRepository repository(rig.smb, false);
        QVERIFY(!run(repository.play(item, QueuePlayMode::nextAdd)).failed());
        const Json one = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(one["music"].size(), 1u);
        // The item was made while the first user was connected, yet the address carries the second
        // one.
        QCOMPARE(memberText(one["music"][0], "path"), u"smb://other:x@10.0.0.9/music/Jazz Live/"_s);
        QCOMPARE_JSON(one["musicPlayType"], Json(16));
        const auto from
            = run(repository.playFrom({item, item}, 1, QueueFromMode::end, std::nullopt));
        QVERIFY(!from.failed());
        QCOMPARE_JSON(
            rig.folder.rig.receivedJson(u"/music_network_play"_s)["musicPlayType"], Json(19));
        // Counted beforehand, so that the refused plays below can be shown to send nothing.
        const auto requests = rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).size();
        // Index 1 is past the end of a list of one, which leaves no track to play, just as the
        // empty list does.
        QCOMPARE(failureKey(run(repository.playFrom({item}, 1, QueueFromMode::play, std::nullopt))),
            u"no_playable_tracks"_s);
        QCOMPARE(failureKey(run(repository.playAll({}, false))), u"no_playable_tracks"_s);
        QCOMPARE(rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).size(), requests);
    }
};

} // namespace orvia::test

using orvia::test::SmbUseCaseTest;
// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
ORVIA_TEST(SmbUseCaseTest)
#include "smb_use_case_test.moc"
