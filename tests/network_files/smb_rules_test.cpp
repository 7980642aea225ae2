/*
 * Checks how SMB names, paths and logins are turned into text, how a listing is sorted and packed,
 * and how logins are saved. The text and sorting rules are plain functions fed from tables, and
 * SmbLevel is built straight from native entries. The other cases run SmbShares over a rig: some
 * replace the runner's answer or the host search, and the login cases read and alter the stored
 * preferences directly to see what the store makes of them.
 */
#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "network_files_rig.h"
#include "sources/folder/smb_level.h"
#include "sources/folder/smb_text.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace smb_rules_detail {

using namespace streamer_test_support;

// Spells a text by its code points, so that a decomposed name stays decomposed whatever an editor
// would do to it. Points above U+FFFF become surrogate pairs.
QString fromPoints(std::initializer_list<char32_t> points)
{
    // The size is passed because the list has no terminating zero to stop at.
    return QString::fromUcs4(points.begin(), qsizetype(points.size()));
}

// The name contains a blank, and the address can be replaced or emptied by the caller.
SmbDiscoveredDevice nas(const QString &ip = u"10.0.0.9"_s)
{
    return SmbDiscoveredDevice{.name = u"Den NAS"_s, .ip = ip};
}

// A host search that records what it was started with and finds one host.
class RecordingSmbDiscovery final : public SmbDiscovery
{
public:
    // The list belongs to the test. Each search gets a discovery object of its own that goes away
    // again, so the record has to live outside it and outlast it.
    explicit RecordingSmbDiscovery(QStringList *started) : m_started(started) { }

    std::shared_ptr<SmbDeviceStream> discover(
        std::optional<QString> streamerAddress, std::chrono::milliseconds timeout) override
    {
        // One line per search, such as "none 180000" for an unknown streamer address and a limit
        // of 180 s.
        m_started->append(
            streamerAddress.value_or(u"none"_s) + u' ' + QString::number(timeout.count()));
        auto stream = std::make_shared<SmbDeviceStream>();
        // The host is delivered only when somebody listens, so it cannot be missed. The stream
        // stores this callback, and a shared pointer inside it would keep the stream alive through
        // itself; hence the weak one.
        stream->setOnListen([weak = std::weak_ptr<SmbDeviceStream>(stream)] {
            if (const auto found = weak.lock()) {
                found->add({u"nas"_s, u"10.0.0.9"_s});
                found->close();
            }
        });
        return stream;
    }

private:
    QStringList *m_started;
};

} // namespace smb_rules_detail

using namespace smb_rules_detail;

// The text rules of SMB files and the store of saved logins.
class SmbRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void composesDecomposedHangul_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Worked out by Unicode's rule: the consonant is number 18, the vowel 0 and the final
        // consonant 4, so 0xAC00 + (18 * 21 + 0) * 28 + 4 = 0xD55C.
        QTest::addRow("syllable with a final consonant")
            << fromPoints({0x1112, 0x1161, 0x11AB}) << u"한"_s;
        // The third point is a leading consonant, so it has to begin the second syllable and not
        // close the first.
        QTest::addRow("syllable without one")
            << fromPoints({0x1100, 0x1161, 0x110B, 0x116D}) << u"가요"_s;
        // A consonant without a vowel after it stays as it is, also at the very end, where there
        // is no next character to look at.
        QTest::addRow("a lone leading consonant")
            << fromPoints({0x1100, u'a', 0x1100}) << fromPoints({0x1100, u'a', 0x1100});
        // U+1F3B5 takes two UTF-16 units. They stand on both sides of a syllable, so composing
        // must neither split them nor lose its place.
        QTest::addRow("surrogate pairs stay whole")
            << fromPoints({0x1F3B5, 0x1112, 0x1161, 0x11AB, 0x1F3B5})
            << fromPoints({0x1F3B5, 0xD55C, 0x1F3B5});
        // Full NFC would join these two into one character. The expected text shows that only
        // Hangul is composed.
        QTest::addRow("decomposed Latin stays") << u"e\u0301"_s << u"e\u0301"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void composesDecomposedHangul()
    {
        QFETCH(QString, text);
        QTEST(toSmbNfc(text), "expected");
    }

    void encodesOneCharacterAsAForm_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("expected");
        // Form encoding writes a blank as "+", not as "%20".
        QTest::addRow("space") << u" "_s << u"+"_s;
        // These pass unchanged: a sample of letters and digits, and the four signs that form
        // encoding leaves alone.
        for (const QString &kept : {u"a"_s, u"Z"_s, u"7"_s, u"*"_s, u"-"_s, u"."_s, u"_"_s})
            QTest::addRow("kept %s", qPrintable(kept)) << kept << kept;
        QTest::addRow("at") << u"@"_s << u"%40"_s;
        QTest::addRow("backtick") << u"`"_s << u"%60"_s;
        // The character is encoded as UTF-8 first and then byte by byte: U+00E9 gives C3 A9,
        // written in capital hex digits.
        QTest::addRow("two UTF-8 bytes") << u"é"_s << u"%C3%A9"_s;
        // This one character is two UTF-16 units, and neither half has a UTF-8 form of its own.
        // That is why the function takes a QString and not a QChar.
        QTest::addRow("four UTF-8 bytes") << fromPoints({0x1F3B5}) << u"%F0%9F%8E%B5"_s;
    }
    void encodesOneCharacterAsAForm()
    {
        QFETCH(QString, character);
        QTEST(javaUrlEncodeChar(character), "expected");
    }

    // Every character of the login set goes as its form encoding, the percent sign first.
    void loginsUseTheFormEncodingOfTheirSpecialCharacters()
    {
        const QString special = u"!@#$^&()+=[]{};':\"\\|,<>/?~`"_s;
        // Each is encoded alone, which also shows that no escape is escaped again: were the
        // percent sign replaced after "@", the result would be "%2540" instead of "%40".
        for (const QChar c : special)
            QCOMPARE(encodeSmbAuth(QString(c)), javaUrlEncodeChar(QString(c)));
        // A percent sign typed by the user is escaped, so "%40" in a password does not turn into
        // "@". The blank stays a blank here, unlike in javaUrlEncodeChar, and so do the signs that
        // form encoding keeps.
        QCOMPARE(encodeSmbAuth(u"%40 *-._"_s), u"%2540 *-._"_s);
    }

    void folderUrlsCutTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        // The leading slash goes, since the URL already has one after the host, and the slash
        // after the folder stays.
        QTest::addRow("share, folder, file")
            << u"/music/Jazz/a.flac"_s << u"a.flac"_s << u"music/Jazz/"_s;
        QTest::addRow("no leading slash") << u"music/a.flac"_s << u"a.flac"_s << u"music/"_s;
        // Nothing is left once the name is cut, so the URL ends at the host.
        QTest::addRow("path is the name") << u"a.flac"_s << u"a.flac"_s << QString();
        // The last segment is compared with the name without regard to case; otherwise "A.FLAC"
        // would be taken for a folder.
        QTest::addRow("last segment in another case")
            << u"/music/Jazz/A.FLAC"_s << u"a.flac"_s << u"music/Jazz/"_s;
        // The last segment is not the file's name, so nothing is cut and only the closing slash is
        // added.
        QTest::addRow("path names the folder")
            << u"/music/Jazz"_s << u"a.flac"_s << u"music/Jazz/"_s;
        // The folder is written composed even though the path came in decomposed.
        QTest::addRow("decomposed names compose")
            << u"/music/"_s + fromPoints({0x1112, 0x1161, 0x11AB}) + u"/x.flac"_s << u"x.flac"_s
            << u"music/한/"_s;
    }
    void folderUrlsCutTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        // The "@" in the password has to become "%40", or the host would seem to begin at
        // "ss@nas". The blank in the user name stays.
        const SmbLogin login{.host = u"nas"_s, .user = u"a b"_s, .password = u"p@ss"_s};
        QCOMPARE(SmbShares::folderUrl(login, FolderEntry{.path = path, .name = name}),
            u"smb://a b:p%40ss@nas/"_s + folder);
    }

    void cifsPathsJoinWhatIsThere_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("expected");
        // The arguments come as file, host, folder, share, but the path is put together as host,
        // share, folder, file.
        QTest::addRow("all") << u"a.flac"_s << u"10.0.0.9"_s << u"Jazz/Live"_s << u"music"_s
                             << u"/mnt/media_rw/cifs/10.0.0.9/music/Jazz/Live/a.flac"_s;
        // Slashes at the ends of host and share are dropped, and the empty folder adds no segment,
        // so no double slash appears.
        QTest::addRow("no folder") << u"a.flac"_s << u"10.0.0.9/"_s << QString() << u"/music/"_s
                                   << u"/mnt/media_rw/cifs/10.0.0.9/music/a.flac"_s;
        QTest::addRow("slashes around") << u"/a.flac"_s << u"nas"_s << u"/Jazz/"_s << u"music"_s
                                        << u"/mnt/media_rw/cifs/nas/music/Jazz/a.flac"_s;
        // Without a file the path ends at the folder, with no slash after it.
        QTest::addRow("no file") << QString() << u"nas"_s << u"Jazz"_s << u"music"_s
                                 << u"/mnt/media_rw/cifs/nas/music/Jazz"_s;
    }
    void cifsPathsJoinWhatIsThere()
    {
        QFETCH(QString, file);
        QFETCH(QString, host);
        QFETCH(QString, relative);
        QFETCH(QString, share);
        QTEST(buildSmbCifsOpnPath(file, host, relative, share), "expected");
    }

    void pathsFromTheBrowsingStack()
    {
        SmbRig rig;
        // The runner accepts the login and lists nothing, which is enough to be connected.
        rig.answerWith([](const runner::SmbRequest &) {
            return runner::SmbListing{.ok = true, .entries = {}, .message = {}};
        });
        QVERIFY(!run(rig.smb.connectAndListRoot(SmbShares::loginEntry(nas(), u"me"_s, u"pw"_s)))
                     .failed());
        const FolderEntry share{.name = u"music"_s, .isDir = true};
        const FolderEntry jazz{.name = u"Jazz"_s, .isDir = true};
        const FolderEntry file{.name = u"a.flac"_s};
        // The first entry of the stack is the share and the ones after it are folders.
        QCOMPARE(rig.smb.cifsPathFor(file, {share}), u"/mnt/media_rw/cifs/10.0.0.9/music/a.flac"_s);
        // An entry without a name adds no segment to the path.
        QCOMPARE(rig.smb.cifsPathFor(file, {share, FolderEntry{}, jazz}),
            u"/mnt/media_rw/cifs/10.0.0.9/music/Jazz/a.flac"_s);
        // The URL ends with the chosen folder's own name and carries neither user nor password,
        // unlike folderUrl.
        QCOMPARE(rig.smb.browseAddShareUrl(FolderEntry{.name = u"Live"_s}, {share, jazz}),
            u"smb://10.0.0.9/music/Jazz/Live"_s);
    }

    // One search per call, from the streamer's address, for 180 s.
    void eachHostSearchIsANewOne()
    {
        FolderRig folder;
        QStringList started;
        // The empty call stands for a missing channel to the runner. The last argument is a
        // factory, asked for a new discovery object for each search.
        SmbShares smb(folder.folders, SmbCredentialStore(folder.rig.preferences.prefs()),
            SmbNativeBrowser({}, folder.seekClock),
            [&started] { return std::make_unique<RecordingSmbDiscovery>(&started); });
        for (int search = 0; search < 2; ++search) {
            QList<SmbDiscoveredDevice> found;
            bool done = false;
            // The recording stream delivers its host and ends while listen() is still running, so
            // the results can be checked at once without a wait.
            smb.discoverDevices()->listen(
                [&found](const SmbDiscoveredDevice &host) { found.append(host); },
                [&done] { done = true; });
            QCOMPARE(found, (QList<SmbDiscoveredDevice>{{u"nas"_s, u"10.0.0.9"_s}}));
            QVERIFY(done);
        }
        // 180 s, counted in milliseconds.
        const QString expected = folder.rig.fake.host() + u" 180000"_s;
        QCOMPARE(started, (QStringList{expected, expected}));
        // Without a channel every listing fails as a login failure of the host.
        QCOMPARE(
            failureKey(run(smb.connectAndListRoot(SmbShares::loginEntry(nas(), u"me"_s, u"pw"_s)))),
            u"login_fail"_s);
    }

    void sortsByGroupThenName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // Names that begin with a digit come before Latin ones, and those before Hangul. Case does
        // not count: "alpha" precedes "Zeta".
        QTest::addRow("groups") << QStringList{u"Zeta"_s, u"가요"_s, u"alpha"_s, u"10 songs"_s}
                                << QStringList{u"10 songs"_s, u"alpha"_s, u"Zeta"_s, u"가요"_s};
        // Leading blanks choose no group, but take part in the comparison within one.
        QTest::addRow("leading blanks") << QStringList{u"beta"_s, u"  alpha"_s, u" ㄱ"_s, u"_x"_s}
                                        << QStringList{u"_x"_s, u"  alpha"_s, u"beta"_s, u" ㄱ"_s};
    }
    void sortsByGroupThenName()
    {
        QFETCH(QStringList, names);
        // Names that compare as equal keep their listed order. The comparison gives a signed
        // number, and only "less than 0" is the strict order that the algorithm requires.
        std::stable_sort(names.begin(), names.end(),
            [](const QString &a, const QString &b) { return compareSmbLabels(a, b) < 0; });
        QTEST(names, "sorted");
        // With nothing but blanks there is no character to choose a group by, so the first group
        // is the answer.
        QCOMPARE(smbSortBucket(u"   "_s), 0);
        // A folder precedes a file whatever their names are. Both argument orders are tried, since
        // a comparison that is right in one direction only would break the sorting.
        QVERIFY(compareSmbEntries(true, u"zz"_s, false, u"aa"_s) < 0);
        QVERIFY(compareSmbEntries(false, u"aa"_s, true, u"zz"_s) > 0);
    }

    // A level keeps its entries packed (the names in one text, the share and folder once) and
    // makes each whole when asked: what it gives back is what the listing said, the path by the
    // whole name, the name as it is shown.
    void aLevelGivesBackEachEntryAsListed_data()
    {
        QTest::addColumn<bool>("shares");
        // The slash is this table's own mark for a folder and is cut off before the entry is
        // built.
        QTest::addColumn<QStringList>("names"); // a folder's ends with "/"
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QList<FolderEntry>>("expected");

        // Both paths are the same, and `ext` is given in small letters without the dot: "c.FLAC"
        // has the extension "flac".
        const auto file = [](const QString &path, const QString &name, const QString &ext) {
            return FolderEntry{.path = path, .uiPath = path, .name = name, .ext = ext};
        };
        // Folders also carry the share and their path inside it, so "/music/Jazz/A" has "music"
        // and "Jazz/A". The share is fixed because the test lists each folder level under "music".
        const auto folder = [](const QString &path, const QString &name, const QString &rel) {
            FolderEntry entry{.path = path, .uiPath = path, .name = name, .isDir = true};
            entry.raw["smbRoot"] = "music";
            entry.raw["smbRel"] = rel;
            return entry;
        };
        // The filter "FLAC" matches in either case and drops the jpg, the mp3 and the name without
        // an extension. The folder is not filtered and comes first.
        QTest::addRow("folders first, filtered by extension")
            << false
            << QStringList{u"b.flac"_s, u"A/"_s, u"c.FLAC"_s, u"cover.jpg"_s, u"noext"_s,
                   u"a.flac"_s, u"x.mp3"_s}
            << QStringList{u"FLAC"_s}
            << QList<FolderEntry>{folder(u"/music/Jazz/A"_s, u"A"_s, u"Jazz/A"_s),
                   file(u"/music/Jazz/a.flac"_s, u"a.flac"_s, u"flac"_s),
                   file(u"/music/Jazz/b.flac"_s, u"b.flac"_s, u"flac"_s),
                   file(u"/music/Jazz/c.FLAC"_s, u"c.FLAC"_s, u"flac"_s)};
        const QString composed = fromPoints({0xD55C}) + u".flac"_s;
        // Here the path is composed along with the name.
        QTest::addRow("a decomposed name is composed")
            << false << QStringList{fromPoints({0x1112, 0x1161, 0x11AB}) + u".flac"_s}
            << QStringList{}
            << QList<FolderEntry>{file(u"/music/Jazz/"_s + composed, composed, u"flac"_s)};
        // 2,005 characters in all. The shown name keeps MaxNameChars - 1 of them plus an ellipsis,
        // so it is exactly MaxNameChars long. The extension still reads "flac" because it cannot
        // be taken from the cut name.
        const QString longName = QString(2'000, u'n') + u".flac"_s;
        QTest::addRow("a long name is cut where shown, whole in the path")
            << false << QStringList{longName} << QStringList{}
            << QList<FolderEntry>{file(u"/music/Jazz/"_s + longName,
                   QString(MaxNameChars - 1, u'n') + QChar(0x2026), u"flac"_s)};
        const QString nul = u"c"_s + QChar(0) + u"d.ogg"_s;
        // U+202E would turn the display direction, so the name drops it, and a zero character is
        // shown as U+FFFD. The paths and `smbRel` keep both, as they have to match what the server
        // calls the entry.
        QTest::addRow("a direction control is left out of the name only")
            << false << QStringList{u"a\u202Eb/"_s, nul} << QStringList{}
            << QList<FolderEntry>{folder(u"/music/Jazz/a\u202Eb"_s, u"ab"_s, u"Jazz/a\u202Eb"_s),
                   file(u"/music/Jazz/"_s + nul, u"c\uFFFDd.ogg"_s, u"ogg"_s)};

        // A share's own name is the root and its path inside the share is empty. `isShareRoot`
        // tells it from a folder.
        const auto share = [](const QString &listed, const QString &name) {
            FolderEntry entry{
                .path = u'/' + listed, .uiPath = u'/' + listed, .name = name, .isDir = true};
            entry.raw["isShareRoot"] = true;
            entry.raw["smbRoot"] = listed;
            entry.raw["smbRel"] = "";
            return entry;
        };
        const QString decomposed = fromPoints({0x1112, 0x1161, 0x11AB});
        // IPC$ is left out of the list. The decomposed share keeps its form in the path and in
        // `smbRoot`, whereas a file's path is composed; only the shown name is composed here.
        QTest::addRow("a host's shares, by the names as listed")
            << true << QStringList{decomposed, u"IPC$"_s, u"music"_s} << QStringList{}
            << QList<FolderEntry>{
                   share(u"music"_s, u"music"_s), share(decomposed, fromPoints({0xD55C}))};
    }

    void aLevelGivesBackEachEntryAsListed()
    {
        QFETCH(bool, shares);
        QFETCH(QStringList, names);
        QFETCH(QStringList, extensions);
        QFETCH(QList<FolderEntry>, expected);
        QList<SmbNativeEntry> native;
        for (const QString &name : std::as_const(names)) {
            const bool dir = name.endsWith(u'/');
            native.append({.name = dir ? name.chopped(1) : name, .isDirectory = dir});
        }
        const SmbLevel level = shares ? SmbLevel::shares(native)
                                      : SmbLevel::folder(native, u"music"_s, u"Jazz"_s, extensions);
        // Compared first, because a failed QCOMPARE leaves the function, so the loop cannot run
        // past the end of `expected`.
        QCOMPARE(level.size(), expected.size());
        for (qsizetype i = 0; i < level.size(); ++i) {
            QCOMPARE(level.at(i), expected.at(i));
            // The name and the folder flag can be asked for without building the whole entry, and
            // must agree with it.
            QCOMPARE(level.name(i), expected.at(i).name);
            QCOMPARE(level.isDir(i), expected.at(i).isDir);
        }
        // A part of the level gives back the same entries.
        const SmbLevel firstOnly = level.first(1);
        QCOMPARE(firstOnly.size(), 1);
        QCOMPARE(firstOnly.at(0), expected.first());
        // Levels are compared by content: the part equals the whole just when the level has one
        // entry.
        QCOMPARE(firstOnly == level, expected.size() == 1);
    }

    void savedLoginsAreEncryptedAndFoundByNameOrAddress()
    {
        SmbRig rig;
        // The same preferences that the rig's login store writes to, so the test sees its records
        // as they are kept.
        TempPreferences &prefs = rig.folder.rig.preferences;
        const QString password = u"Secr3t pass word"_s;
        const auto saved = run(rig.smb.saveLogin(nas(), password, u"me"_s));
        QVERIFY(!saved.failed());
        // The caller gets the login back in plain form; encryption concerns only what is stored.
        QCOMPARE_JSON(
            saved.value->raw.json(), (Json{{"id", "me"}, {"pw", password.toStdString()}}));
        const auto found = run(rig.smb.savedLogin(nas()));
        QVERIFY(found.value->has_value());
        QCOMPARE(memberText((*found.value)->raw.json(), "pw"), password);
        // By address when the name changed.
        QVERIFY(*run(
            rig.smb.hasSavedLogin(SmbDiscoveredDevice{.name = u"renamed"_s, .ip = u"10.0.0.9"_s}))
                     .value);

        const Json all
            = Json::parse(prefs->getString(PreferenceKeys::SmbSavedLogins)->toStdString());
        // One save writes two records, one under the name and one under "ip:" and the address. The
        // second is what finds the renamed host above.
        QCOMPARE(keysOf(all), (QStringList{u"Den NAS"_s, u"ip:10.0.0.9"_s}));
        QCOMPARE(keysOf(all["Den NAS"]), (QStringList{u"id"_s, u"pw"_s, u"nonce"_s, u"mac"_s}));
        // Sizes are taken after decoding, because the Base64 text is longer: 12 bytes take 16
        // characters, and the 16 bytes of the `mac` below take 24.
        QCOMPARE(QByteArray::fromBase64(
                     QByteArray::fromStdString(all["Den NAS"]["nonce"].get<std::string>()))
                     .size(),
            12);
        QCOMPARE(QByteArray::fromBase64(
                     QByteArray::fromStdString(all["Den NAS"]["mac"].get<std::string>()))
                     .size(),
            16);
        // The file is read next, so pending changes have to be written out first; otherwise the
        // checks would pass on an old file.
        QVERIFY(prefs.flush());
        // Neither the password nor the key reach the settings file.
        QVERIFY(!prefs.preferenceFileBytes().contains(password.toUtf8()));
        QVERIFY(!prefs.preferenceFileBytes().contains("smb.savedLogins"));

        // A host without an address is kept, and found, by its name alone.
        QVERIFY(!run(rig.smb.saveLogin(SmbDiscoveredDevice{.name = u"Attic"_s}, u"x"_s, u"u"_s))
                     .failed());
        // There is one new record and no "ip:" one, since an empty address would be shared by all
        // hosts without one. The keys stay in the order of saving.
        QCOMPARE(
            keysOf(Json::parse(prefs->getString(PreferenceKeys::SmbSavedLogins)->toStdString())),
            (QStringList{u"Den NAS"_s, u"ip:10.0.0.9"_s, u"Attic"_s}));
        QVERIFY(*run(rig.smb.hasSavedLogin(SmbDiscoveredDevice{.name = u"Attic"_s})).value);

        QVERIFY(!run(rig.smb.deleteLogin(nas())).failed());
        // The search goes by name and then by address, so finding nothing means that both records
        // are gone.
        QVERIFY(!*run(rig.smb.hasSavedLogin(nas())).value);
    }

    void aTamperedOrForeignRecordReadsAsNotSaved_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("mac") << u"mac"_s;
        QTest::addRow("nonce") << u"nonce"_s;
        QTest::addRow("cipher text") << u"pw"_s;
        QTest::addRow("bad base64") << u"base64"_s;
        QTest::addRow("another install's key") << u"key"_s;
        QTest::addRow("no key") << u"no key"_s;
    }
    void aTamperedOrForeignRecordReadsAsNotSaved()
    {
        QFETCH(QString, change);
        SmbRig rig;
        TempPreferences &prefs = rig.folder.rig.preferences;
        // Saved without an address, so there is a single record. A second one under the address
        // would still be intact and could answer in place of the changed one.
        QVERIFY(!run(rig.smb.saveLogin(SmbDiscoveredDevice{.name = u"Den NAS"_s}, u"pw"_s, u"me"_s))
                     .failed());
        Json all = Json::parse(prefs->getString(PreferenceKeys::SmbSavedLogins)->toStdString());
        // A reference into `all`, so the changes below are part of what is written back.
        Json &record = all["Den NAS"];
        // Flips one bit of the first byte. The result is still valid Base64 of the same length, so
        // the record can only be refused by its contents, not by its form.
        const auto flipped = [](const Json &member) {
            QByteArray bytes
                = QByteArray::fromBase64(QByteArray::fromStdString(member.get<std::string>()));
            bytes[0] = char(bytes[0] ^ 1);
            return bytes.toBase64().toStdString();
        };
        // The first three changes are named after the record's own fields. The last two leave the
        // record alone and replace or remove the stored key; the new key has 32 bytes, so it is
        // well formed but not the one used for saving.
        if (change == u"mac"_s || change == u"nonce"_s || change == u"pw"_s)
            record[change.toStdString()] = flipped(record[change.toStdString()]);
        else if (change == u"base64"_s)
            record["mac"] = "***";
        else if (change == u"key"_s)
            (void)run(prefs->setString(PreferenceKeys::SmbSavedLoginsKey,
                QString::fromLatin1(QByteArray(32, 'k').toBase64())));
        else
            (void)run(prefs->remove(PreferenceKeys::SmbSavedLoginsKey));
        (void)run(
            prefs->setString(PreferenceKeys::SmbSavedLogins, QString::fromStdString(all.dump())));
        // An unreadable record is reported as no login, not as a failure: both calls still return
        // a value.
        QVERIFY(!*run(rig.smb.hasSavedLogin(SmbDiscoveredDevice{.name = u"Den NAS"_s})).value);
        QVERIFY(
            !run(rig.smb.savedLogin(SmbDiscoveredDevice{.name = u"Den NAS"_s})).value->has_value());
    }

    void aDamagedStoreCountsAsEmptyAndIsReplaced()
    {
        SmbRig rig;
        TempPreferences &prefs = rig.folder.rig.preferences;
        (void)run(prefs->setString(PreferenceKeys::SmbSavedLogins, u"[1, 2"_s));
        // The stored text is JSON that breaks off in the middle. Reading it must give "nothing
        // saved" instead of an error.
        QVERIFY(!*run(rig.smb.hasSavedLogin(nas())).value);
        QVERIFY(!run(rig.smb.saveLogin(nas(), u"pw"_s, u"me"_s)).failed());
        // Exactly the two records of the new login: the damaged text is replaced as a whole, with
        // nothing carried over from it.
        QCOMPARE(
            keysOf(Json::parse(prefs->getString(PreferenceKeys::SmbSavedLogins)->toStdString())),
            (QStringList{u"Den NAS"_s, u"ip:10.0.0.9"_s}));
        QVERIFY(*run(rig.smb.hasSavedLogin(nas())).value);
    }
};

} // namespace orvia::test

using orvia::test::SmbRulesTest;
ORVIA_TEST(SmbRulesTest)
#include "smb_rules_test.moc"
