/*
 * Checks how the preferences store opens, saves and recovers its settings and secrets, and how the
 * feature stores built on top of it read and write their values. Most tests drive a throwaway
 * store through the same path: put bytes on disk, open, change, flush, restart, then look at the
 * files, the start-up notices and the captured log. Feature stores are created as temporaries over
 * one shared preferences object, so what a later one sees has come through that object and not
 * through the earlier store. Order matters: foreign bytes must be in place before the store opens,
 * and a flush must come before the files are inspected. Tests that need odd timing build the store
 * by hand with their own file reader, clock or keyring.
 */
#include "captured_log.h"
#include "core/cover_grid_store.h"
#include "core/developer_settings_store.h"
#include "core/intro_store.h"
#include "core/local_service_visibility_store.h"
#include "core/notice_dismissal_store.h"
#include "core/orvia_preferences.h"
#include "core/owner_only_file.h"
#include "core/playback_settings_store.h"
#include "core/recent_device_store.h"
#include "core/secret_store.h"
#include "core/service_sync_store.h"
#include "core/shell_layout_store.h"
#include "fake_clock.h"
#include "models/list_view_store.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace preferences_test_detail {

// Gives the permission bits alone, or -1 when stat fails, so a missing file cannot pass for one
// with mode 0. The mask drops the file type bits. A failed comparison prints decimal: 0600 shows
// as 384 and 0700 as 448.
int modeOf(const QString &path)
{
    // The struct shares its name with the function, so the variable needs the `struct` keyword and
    // the call needs the leading `::`.
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Replaces the whole content in place. A failing QVERIFY marks the test as failed and returns from
// this helper alone; the caller goes on with its next statement.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // Closed by the destructor, which also writes out what is still buffered; the bytes are on
    // disk once the helper returns.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What the task threw, as "<type>: <what>", or empty when it finished. QCoro::waitFor does not
// return from a task that throws, so the task is awaited inside a coroutine that catches.
template<typename T>
QCoro::Task<QString> failureOfTask(QCoro::Task<T> task)
{
    // Handlers are tried in order, so the general one has to stay last for the specific texts to
    // be reached. The task is taken by value and lives in this coroutine's frame across the await.
    try {
        co_await task;
    } catch (const PreferencesNotInitialisedError &error) {
        co_return u"not initialised: "_s + QString::fromUtf8(error.what());
    } catch (const PreferencesStoreError &) {
        // Gives a fixed text without the message, so tests depend on the kind of failure and not
        // on its wording.
        co_return u"store error"_s;
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// Runs the event loop until the wrapped task is done, which lets a plain test slot check an
// asynchronous failure as a string.
template<typename T>
QString failureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(failureOfTask(std::move(task)));
}

// The names in `folder` that start with `prefix`, sorted.
QStringList filesStartingWith(const QString &folder, const QString &prefix)
{
    // The prefix becomes part of a wildcard pattern, so `*`, `?` and `[` in it would act as
    // wildcards. Names come back without their folder. A prefix ending in a dot, such as
    // "preferences.json.", leaves out preferences.json itself and finds just the files named after
    // it.
    return QDir(folder).entryList({prefix + u'*'}, QDir::Files, QDir::Name);
}

// A file that cannot be opened and an empty file both give an empty array, so an equality check
// proves something only against bytes that are not empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file as another program (or a damaged disk) leaves it: readable by others, last
// written at a known time.
void writeForeignFile(const QString &path, const QByteArray &bytes, const QDateTime &written)
{
    // The time is set last, because writing the content would move it to the present.
    writeFile(path, bytes);
    QFile file(path);
    // This is mode 0644, wider than the 0600 expected of the copies the store makes, so a copy
    // that merely kept the source's mode would be noticed.
    QVERIFY(file.setPermissions(
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    // Setting the time needs an open file. ReadWrite keeps the content, whereas WriteOnly on its
    // own would truncate it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
}

// The time that names the kept copy: 2025-03-01 08:15:30 becomes "damaged-20250301-081530". It is
// given in UTC, which ties the expected name to one instant whatever the time zone of the machine.
const QDateTime DamagedAt(QDate(2025, 3, 1), QTime(8, 15, 30), Qt::UTC);

// A keyring that holds nothing and answers only when told: every read and write asked so far
// is answered at once by answerAll().
class LateKeyring final : public SecretKeyring
{
public:
    // Drops the requested name, since the answer is the same for each request, and keeps just who
    // asked and how to reply.
    void read(const QString &, QObject *context, Callback done) override
    {
        m_pending.append({QPointer(context), std::move(done)});
    }
    // Queues a write just like a read. The bytes are not kept, so nothing written here can be read
    // back later.
    void write(const QString &, const QByteArray &, QObject *context, Callback done) override
    {
        m_pending.append({QPointer(context), std::move(done)});
    }
    void answerAll()
    {
        // The list is emptied before the first callback runs. A callback that asks again appends
        // to the new list without disturbing this loop, and its request waits for the next
        // answerAll().
        const auto pending = std::exchange(m_pending, {});
        for (const auto &[context, done] : pending) {
            // The QPointer is null once the asking object has been destroyed; its callback is then
            // dropped instead of being run on behalf of an object that is gone.
            if (context)
                done({Status::NotFound, {}, {}});
        }
    }

private:
    // Requests in the order they were made, each with a guarded pointer to the asker so that its
    // lifetime can be checked at answer time.
    QList<std::pair<QPointer<QObject>, Callback>> m_pending;
};

} // namespace preferences_test_detail

// Qt Test runs each private slot as a test, apart from init, cleanup and the slots ending in
// `_data`, which fill the rows for the test of the same name.
class OrviaPreferencesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each data row, so a check for exactly one log line counts
    // the lines of that row alone.
    void init() { m_log.emplace(); }
    void cleanup() { m_log.reset(); }

    // Nothing is written before the reads, so what is compared here are the fallbacks of the
    // getters. Changing a default in a store means changing it here too.
    void freshInstallGivesTheDefaults()
    {
        TempPreferences prefs;
        QCOMPARE(prefs->getAppLanguage(), QString());
        QCOMPARE(ShellLayoutStore(*prefs).minimizeApp(), false);
        QCOMPARE(PlaybackSettingsStore(*prefs).currentPlayTrackShow(), true);
        QCOMPARE(PlaybackSettingsStore(*prefs).lockScreenPlaybackControl(), true);
        // Compared as text, so a mismatch prints the name of the size.
        QCOMPARE(toString(CoverGridStore(*prefs).coverSize()), toString(MusicCoverSize::Large));
        QCOMPARE(CoverGridStore(*prefs).smallColumns(), 6);
        QCOMPARE(ShellLayoutStore(*prefs).bottomTabServices(), QStringList());
        QCOMPARE(DeveloperSettingsStore(*prefs).networkLogDetailMode(), 1);
        QCOMPARE(ListViewStore(*prefs).musicAlbumSortIndex(), 1);
        // An unset filter is an empty optional, which is distinct from a filter stored as an empty
        // string.
        QCOMPARE(ListViewStore(*prefs).musicAlbumFilter(), std::optional<QString>());
        QCOMPARE(ListViewStore(*prefs).vuruzIridoChannelSort(), u"NAME_ASC"_s);
        QCOMPARE(prefs->getLyricsEnlargement(), 1);
        QCOMPARE(NoticeDismissalStore(*prefs).rerovovePremiumBannerHideUntil(), 0);
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), QString());
        // The list holds an entry for each slot even when nothing has been saved, and each entry
        // equals the initial filter of its own slot.
        const auto filters = ListViewStore(*prefs).tidalMyCollectionFilters();
        QCOMPARE(filters.size(), 3);
        for (const auto &filter : filters)
            QCOMPARE(filter, TidalMyCollectionFilter::initial(filter.slot));
        QCOMPARE(QCoro::waitFor(prefs->getAccessToken()), QString());
    }

    void valuesSurviveARestartInAnOwnerOnlyFile()
    {
        TempPreferences prefs;
        // The value contains quotes, so it survives the JSON file only if it is escaped on saving
        // and unescaped on loading.
        prefs->setString(u"share.lastProcessed"_s, u"{\"url\":\"x\"}"_s);
        prefs->setBool(PreferenceKeys::ViewListMode, true);
        // Larger than 32 bits can hold (the unsigned limit is 4,294,967,295), so a narrowing
        // anywhere between setter, file and getter would change it.
        prefs->setInt(PreferenceKeys::TidalUserId, 5'000'000'000);
        // Written and removed before the first save; the removal must win, and it is checked again
        // after the restart.
        prefs->setString(u"gone"_s, u"soon"_s);
        prefs->remove(u"gone"_s);
        // A read right after a write sees it, before anything is saved.
        QVERIFY(prefs->getBool(PreferenceKeys::ViewListMode));
        // Flushing comes first because the modes below are read from the files on disk.
        QVERIFY(prefs.flush());

        QCOMPARE(preferences_test_detail::modeOf(prefs.preferenceFilePath()), 0600);
        QCOMPARE(preferences_test_detail::modeOf(prefs.folder()), 0700);

        // The values below now come from the file and no longer from the memory of the first run.
        prefs.restart();
        QCOMPARE(prefs->getString(u"share.lastProcessed"_s), std::optional(u"{\"url\":\"x\"}"_s));
        QCOMPARE(prefs->getBool(PreferenceKeys::ViewListMode), true);
        QCOMPARE(prefs->getInt(PreferenceKeys::TidalUserId), 5'000'000'000);
        QVERIFY(!prefs->containsKey(u"gone"_s));
        // A key read with another type than it holds reads as absent.
        QCOMPARE(prefs->getBool(u"share.lastProcessed"_s, true), true);
    }

    void everyOperationNeedsInit()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // The text is compared in full, so rewording the message in the store breaks this test.
        const QString message = u"OrviaPreferences.init() 이 호출되지 않았습니다"_s;
        // Written out by hand because the message is checked too; the macro used further down
        // checks just the type.
        try {
            (void)prefs->getString(u"locale"_s);
            QFAIL("read before init");
        } catch (const PreferencesNotInitialisedError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QVERIFY_THROWS_EXCEPTION(
            PreferencesNotInitialisedError, (void)ShellLayoutStore(*prefs).minimizeApp());
        // The write must report its failure through the returned task. An exception thrown by the
        // call itself would escape before failureOf() could catch it.
        QCOMPARE(preferences_test_detail::failureOf(prefs->setBool(u"x"_s, true)),
            u"not initialised: "_s + message);
        prefs.init();
        // The refused write was not queued for later: opening the store does not bring it back.
        QVERIFY(!prefs->containsKey(u"x"_s));
    }

    // Three ways to be unusable: JSON cut off in the middle, valid JSON whose top level is not an
    // object, and bytes that are not text.
    void damagedFileReadsAsEmptyWithAWarning_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("not JSON") << "{\"view.listMode\": tru"_ba;
        QTest::addRow("a list") << "[1, 2]"_ba;
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        QTest::addRow("binary") << QByteArray("\x00\xff\x10", 3);
    }
    void damagedFileReadsAsEmptyWithAWarning()
    {
        QFETCH(QByteArray, bytes);
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // The bytes go in while the store is still closed, since opening is what reads them.
        preferences_test_detail::writeFile(prefs.preferenceFilePath(), bytes);
        prefs.init();
        // In the cut-off row this key is visible in the text, yet no value is salvaged from it.
        QVERIFY(!prefs->containsKey(PreferenceKeys::ViewListMode));
        QCOMPARE(m_log->lines().filter(u"settings file is damaged"_s).size(), 1);

        // The next save writes a sound file again.
        ListViewStore(*prefs).setListMode(true);
        QVERIFY(prefs.flush());
        prefs.restart();
        QVERIFY(ListViewStore(*prefs).listMode());
    }

    // The saved streamer, the intro flag and the user's choices may still be recovered from a
    // damaged file: it is kept byte for byte beside the new one, and the app is told once.
    void damagedFileIsKeptAsideAndReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("truncated")
            << "{\"intro.seen\": true, \"device.recentDeviceIp\": \"10.0.0."_ba;
        // The 22 counts the bytes around the embedded zero: 13 up to the closing quote, the two
        // odd bytes, then 7 for ": true}". Without it the array would stop after 13.
        QTest::addRow("garbled") << QByteArray("{\"intro.seen\"\x00\xff: true}", 22);
        // This row and the two after it are well-formed JSON; they count as damaged because the
        // top level is not an object.
        QTest::addRow("a list") << R"([{"intro.seen": true}])"_ba;
        QTest::addRow("a text") << R"("intro.seen")"_ba;
        QTest::addRow("a number") << "42"_ba;
    }
    void damagedFileIsKeptAsideAndReported()
    {
        QFETCH(QByteArray, bytes);
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        preferences_test_detail::writeForeignFile(
            prefs.preferenceFilePath(), bytes, preferences_test_detail::DamagedAt);
        prefs.init();

        const QString asideName = u"preferences.json.damaged-20250301-081530"_s;
        // Comparing the whole list shows that there is one copy and no other leftover beside it.
        QCOMPARE(preferences_test_detail::filesStartingWith(prefs.folder(), u"preferences.json."_s),
            QStringList{asideName});
        const QString aside = QDir(prefs.folder()).filePath(asideName);
        QCOMPARE(preferences_test_detail::bytesOf(aside), bytes);
        // The source had mode 0644, so the copy has been narrowed to its owner.
        QCOMPARE(preferences_test_detail::modeOf(aside), 0600);
        // The truncated row says that the intro was seen, but a file that cannot be parsed as a
        // whole gives no values at all.
        QVERIFY(!IntroStore(*prefs).seen());
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), QString());
        // A damaged settings file sets its own flag and leaves the one for the secrets alone.
        QCOMPARE(prefs->takeStartUpNotices(),
            (StartUpNotices{.settingsReset = true, .secretsReset = false}));
        // Taking the notices clears them, so a second caller in the same run gets none.
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
        QCOMPARE(m_log->lines().filter(u"settings file is damaged"_s).size(), 1);

        // Saving writes a new settings file and leaves the copy alone.
        IntroStore(*prefs).markSeen();
        QVERIFY(prefs.flush());
        QCOMPARE(preferences_test_detail::bytesOf(aside), bytes);
        prefs.restart();
        QVERIFY(IntroStore(*prefs).seen());
        // The file read by this start was written by the store itself, so there is nothing to
        // report.
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});

        // A second damaged file from the same second keeps the first copy too.
        QVERIFY(prefs.flush());
        // The same modification time leads to the same file name, which forces the collision. The
        // content differs from the first file, so an overwrite would show.
        preferences_test_detail::writeForeignFile(
            prefs.preferenceFilePath(), "{", preferences_test_detail::DamagedAt);
        prefs.restart();
        // The second copy gets "-2" at its end; the shorter name sorts first.
        QCOMPARE(preferences_test_detail::filesStartingWith(prefs.folder(), u"preferences.json."_s),
            (QStringList{asideName, asideName + u"-2"_s}));
        QCOMPARE(preferences_test_detail::bytesOf(aside), bytes);
        // The clash of names does not swallow the notice: this loss is reported as well.
        QVERIFY(prefs->takeStartUpNotices().settingsReset);
    }

    void soundFilesGiveNoNotice_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Tells a missing file from an empty one, as both rows carry the same empty bytes.
        QTest::addColumn<bool>("writeFile");
        QTest::addRow("first start") << QByteArray() << false;
        QTest::addRow("an empty object") << "{}"_ba << true;
        // A file that holds nothing held no setting to lose.
        QTest::addRow("an empty file") << QByteArray() << true;
        QTest::addRow("a blank file") << "\n  \n"_ba << true;
    }
    void soundFilesGiveNoNotice()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, writeFile);
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        if (writeFile)
            preferences_test_detail::writeFile(prefs.preferenceFilePath(), bytes);
        prefs.init();
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
        // With nothing to lose, no copy is made either.
        QCOMPARE(preferences_test_detail::filesStartingWith(prefs.folder(), u"preferences.json."_s),
            QStringList{});
    }

    // Values of a type the store does not keep are dropped, but never without a copy of the
    // file as it was; the values it could read are kept, and the app is told once.
    void partlyUnreadableFileKeepsACopy_data()
    {
        QTest::addColumn<QByteArray>("unreadable");
        // The store keeps texts, booleans and 64-bit integers, so a number with a fraction has no
        // place in it.
        QTest::addRow("a fraction") << "4.5"_ba;
        QTest::addRow("a list") << "[1]"_ba;
        QTest::addRow("an object") << R"({"a": 1})"_ba;
        QTest::addRow("null") << "null"_ba;
        // This is 2^64 - 1, while the signed limit is 9223372036854775807. It has to count as
        // unreadable instead of being wrapped or rounded.
        QTest::addRow("past 64-bit signed") << "18446744073709551615"_ba;
    }
    void partlyUnreadableFileKeepsACopy()
    {
        QFETCH(QByteArray, unreadable);
        // The row's value is spliced in as raw JSON. For "a fraction" the text ends in
        // `"some.count": 4.5}`, so the file parses and a single value in it is unusable.
        const QByteArray bytes = R"({"intro.seen": true, "device.recentDeviceIp": "10.0.0.7", )"
                                 R"("some.count": )"_ba
            + unreadable + "}";
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        preferences_test_detail::writeForeignFile(
            prefs.preferenceFilePath(), bytes, preferences_test_detail::DamagedAt);
        prefs.init();

        const QString copyName = u"preferences.json.damaged-20250301-081530"_s;
        QCOMPARE(preferences_test_detail::filesStartingWith(prefs.folder(), u"preferences.json."_s),
            QStringList{copyName});
        const QString copy = QDir(prefs.folder()).filePath(copyName);
        // The copy must hold the file as it was found, including the value that the store drops.
        QCOMPARE(preferences_test_detail::bytesOf(copy), bytes);
        QCOMPARE(preferences_test_detail::modeOf(copy), 0600);
        // The neighbours of the dropped value stay, unlike with a file that cannot be parsed.
        QVERIFY(IntroStore(*prefs).seen());
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), u"10.0.0.7"_s);
        // A separate flag from settingsReset, which stays false because the other settings
        // survived.
        QCOMPARE(prefs->takeStartUpNotices(), (StartUpNotices{.settingsPartlyReset = true}));
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
        QCOMPARE(m_log->lines().filter(u"unreadable values"_s).size(), 1);

        // The file is rewritten without them: the next start makes no second copy and says
        // nothing.
        QVERIFY(prefs.flush());
        prefs.restart();
        QVERIFY(IntroStore(*prefs).seen());
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
        // Still the one copy from the first start; a second would show that the unreadable value
        // was still in the file.
        QCOMPARE(preferences_test_detail::filesStartingWith(prefs.folder(), u"preferences.json."_s),
            QStringList{copyName});
        QCOMPARE(preferences_test_detail::bytesOf(copy), bytes);
    }

    // The streamer's token and the sign-ins live in the secret store; when it cannot read
    // them, the settings still open and the loss is reported with them.
    void unreadableSecretsAreReported()
    {
        TempPreferences prefs;
        // Goes to the secret file, while the address below goes to the settings file, so the two
        // can be lost independently.
        prefs->setString(PreferenceKeys::DeviceOrviaToken, u"dev-TOKEN"_s);
        RecentDeviceStore(*prefs).setDevice(u"dev-1"_s, u"10.0.0.9"_s);
        QVERIFY(prefs.flush());
        // Without its key file the secret file is still there but cannot be read. The flush before
        // this made sure that both exist.
        QVERIFY(QFile::remove(prefs.secrets().keyFilePath()));
        // Taken before the restart, because that start moves the unreadable file aside.
        const QByteArray secrets = prefs.secretFileBytes();

        prefs.restart();
        QCOMPARE(prefs->takeStartUpNotices(),
            (StartUpNotices{.settingsReset = false, .secretsReset = true}));
        // The lost token reads as absent and does not stop the store from opening.
        QVERIFY(!prefs->containsKey(PreferenceKeys::DeviceOrviaToken));
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), u"10.0.0.9"_s);
        const QStringList aside
            = preferences_test_detail::filesStartingWith(prefs.folder(), u"secrets.bin."_s);
        QCOMPARE(aside.size(), 1);

        // A new secret gets a secret file of its own; the comparison below shows that the one set
        // aside was not touched by it.
        prefs->setString(PreferenceKeys::DeviceOrviaToken, u"new-TOKEN"_s);
        QVERIFY(prefs.flush());
        QCOMPARE(preferences_test_detail::bytesOf(QDir(prefs.folder()).filePath(aside.first())),
            secrets);
        // Shows that the replacement can be read by a later start.
        prefs.restart();
        QCOMPARE(prefs->getString(PreferenceKeys::DeviceOrviaToken), std::optional(u"new-TOKEN"_s));
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
    }

    // Another process writing the settings file while the store opens: what it reads half-way
    // or before the writer's save lands is not damage. Each row's reader lets the writer's
    // step happen right after the store's first read of the file.
    void aWriterAtWorkWhileTheStoreOpensIsNoDamage_data()
    {
        QTest::addColumn<QByteArray>("before");
        // Chooses how the writer's step reaches the file: true truncates and rewrites the same
        // file, false replaces it through OwnerOnlyFile.
        QTest::addColumn<bool>("inPlace");
        // A damaged file an instance still closing replaces whole with its save.
        QTest::addRow("damaged, then replaced by a save") << R"({"intro.seen": tr)"_ba << false;
        // Another program writing the file in place, read half-way.
        QTest::addRow("read half-way through a write in place")
            << "{\"intro.seen\": true, \"device.recentDe"_ba << true;
    }
    void aWriterAtWorkWhileTheStoreOpensIsNoDamage()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, inPlace);
        const QByteArray written
            = R"({"intro.seen": true, "device.recentDeviceIp": "10.0.0.7"})"_ba;
        // A bare folder is used here because the store needs a reader of its own, passed in its
        // options.
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"preferences.json"_s);
        preferences_test_detail::writeFile(path, before);
        // Counts reads of the settings file alone. This and the other locals captured by reference
        // are declared before the store, so they outlive it.
        int reads = 0;
        // The writer's step is run from inside the store's own read, which fixes the interleaving
        // without threads or timing.
        const auto writerStep = [&] {
            if (inPlace)
                preferences_test_detail::writeFile(path, written);
            else
                QVERIFY(OwnerOnlyFile::write(path, written));
        };
        // Declared before the store, which is given its address.
        SystemClock clock;
        OrviaPreferences store(OrviaPreferences::Options{
            .folder = folder.path(),
            .secretStore = std::make_shared<SecretStore>(SecretStore::Options{
                .folder = folder.path(),
                .backend = SecretStore::Backend::EncryptedFile,
                .clock = &clock,
            }),
            .readFile =
                [&](const QString &read, QString *error) {
                    // The bytes are fetched before the writer acts. The first read therefore
                    // returns `before`, and a read after that finds `written`.
                    std::optional<QByteArray> bytes = OwnerOnlyFile::read(read, error);
                    // The path is compared first, so a read of some other file does not use up the
                    // count. The step runs once, on read number one.
                    if (read == path && ++reads == 1)
                        writerStep();
                    return bytes;
                },
        });
        QCoro::waitFor(store.init());

        QCOMPARE(store.takeStartUpNotices(), StartUpNotices{});
        QVERIFY(IntroStore(store).seen());
        // The address is complete in `written` and in neither row's `before`, so finding it proves
        // that the store read the file again.
        QCOMPARE(RecentDeviceStore(store).deviceIp(), u"10.0.0.7"_s);
        QCOMPARE(preferences_test_detail::filesStartingWith(folder.path(), u"preferences.json."_s),
            QStringList{});
        // A first read that turned out to be premature must not leave a damage warning in the log
        // either.
        QVERIFY(m_log->lines().filter(u"damaged"_s).isEmpty());
    }

    // A save under way in another process (its bytes half written, not committed) over a
    // saved file or on a first start is never read half-way: the store opens with what was
    // there before it, and the next start reads the whole save.
    void aSaveUnderWayIsNeverReadHalfWay_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addRow("over a saved file") << true;
        QTest::addRow("on a first start") << false;
    }
    void aSaveUnderWayIsNeverReadHalfWay()
    {
        QFETCH(bool, saved);
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // The saved row needs a real settings file on disk with the store closed again, so that
        // the next init() is the opening under test.
        if (saved) {
            prefs.init();
            IntroStore(*prefs).markSeen();
            QVERIFY(prefs.flush());
            prefs.restart(TempPreferences::Start::NotInitialised);
        }
        // Narrower than the prefix used elsewhere: the writer's temporary file is named
        // preferences.json plus a random suffix and would match "preferences.json." while it is
        // open.
        const QString damaged = u"preferences.json.damaged"_s;

        const QByteArray next = R"({"intro.seen": true, "device.recentDeviceIp": "10.0.0.8"})"_ba;
        // QSaveFile writes to a temporary file beside the target and replaces the target on
        // commit, so until then the path holds the old file or none.
        QSaveFile writer(prefs.preferenceFilePath());
        QVERIFY(writer.open(QIODevice::WriteOnly));
        // The text has 57 bytes, so 28 go out here and the remaining 29 after the store has
        // opened.
        QCOMPARE(writer.write(next.first(next.size() / 2)), next.size() / 2);
        // Pushes the half out of the process buffer, so it is really on disk while the store
        // opens.
        QVERIFY(writer.flush());
        prefs.init();
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
        // True when the earlier save exists and false on a first start. The pending text says true
        // in both cases, so the false row shows that it was not read.
        QCOMPARE(IntroStore(*prefs).seen(), saved);
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), QString());
        QCOMPARE(
            preferences_test_detail::filesStartingWith(prefs.folder(), damaged), QStringList{});
        // What the opening saves lands before the other save, which then replaces it whole.
        QVERIFY(prefs.flush());

        // The rest is size minus half, not half again, so that an odd size loses no byte.
        QCOMPARE(writer.write(next.sliced(next.size() / 2)), next.size() - next.size() / 2);
        QVERIFY(writer.commit());
        prefs.restart();
        // This address exists in the other writer's text alone, so its save is the one that was
        // read.
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), u"10.0.0.8"_s);
        QCOMPARE(prefs->takeStartUpNotices(), StartUpNotices{});
    }

    // The keyring's answer coming late, after the settings file was read: in time or after
    // the store gave it up, on a first start or over saved settings, the settings are as they
    // were and nothing is told as reset. An answer after the time-out changes nothing.
    void aLateKeyringAnswerResetsNothing_data()
    {
        QTest::addColumn<bool>("saved");
        // Chosen around the three-second limit set below: 2,999 ms is just inside it and 3,500 ms
        // is past it.
        QTest::addColumn<qint64>("answerAfterMs");
        // A keyring given up for the run is told as such, once: the secrets go to the file.
        QTest::addColumn<bool>("toldInFile");
        QTest::addRow("first start, in time") << false << qint64(2'999) << false;
        QTest::addRow("first start, too late") << false << qint64(3'500) << true;
        QTest::addRow("saved settings, in time") << true << qint64(2'999) << false;
        QTest::addRow("saved settings, too late") << true << qint64(3'500) << true;
    }
    void aLateKeyringAnswerResetsNothing()
    {
        QFETCH(bool, saved);
        QFETCH(qint64, answerAfterMs);
        QFETCH(bool, toldInFile);
        QTemporaryDir folder;
        if (saved) {
            // Written before the store is built, so the settings are already there while the
            // keyring keeps it waiting.
            preferences_test_detail::writeFile(
                QDir(folder.path()).filePath(u"preferences.json"_s), R"({"intro.seen": true})");
        }
        // Time moves just when the test says so; the three seconds pass without a real wait.
        FakeClock clock;
        auto owned = std::make_unique<preferences_test_detail::LateKeyring>();
        // The store takes ownership of the keyring, so a plain pointer is kept to answer it later.
        // It must not be used once the store is gone.
        preferences_test_detail::LateKeyring *keyring = owned.get();
        OrviaPreferences store(OrviaPreferences::Options{
            .folder = folder.path(),
            .secretStore = std::make_shared<SecretStore>(SecretStore::Options{
                .folder = folder.path(),
                .backend = SecretStore::Backend::Automatic,
                .keyring = std::move(owned),
                .keyringTimeout = std::chrono::seconds(3),
                .clock = &clock,
            }),
        });
        // A QCoro task starts running when it is created, so it is already under way here. Waiting
        // for it at this point would hang, since nobody would move the clock or answer the
        // keyring.
        QCoro::Task<> opening = store.init();
        // The clock goes first. At 3,500 ms the time-out has passed when the answer arrives; at
        // 2,999 ms the answer is still in time.
        clock.advance(answerAfterMs);
        keyring->answerAll();
        QCoro::waitFor(std::move(opening));

        // The other flags stay false in each row; the keyring's lateness is never presented as a
        // loss of settings or secrets.
        QCOMPARE(store.takeStartUpNotices(), StartUpNotices{.secretsInFile = toldInFile});
        QCOMPARE(IntroStore(store).seen(), saved);
        QCOMPARE(preferences_test_detail::filesStartingWith(folder.path(), u"preferences.json."_s),
            QStringList{});
        QVERIFY(m_log->lines().filter(u"damaged"_s).isEmpty());
        // A keyring that is slow must not be logged as a locked one.
        QVERIFY(m_log->lines().filter(u"locked"_s).isEmpty());
    }

    // A failed opening must not be remembered: the same object can be opened again once the
    // obstacle is gone.
    void openingFailureIsRetried()
    {
        // This store stays closed; it just supplies a temporary folder to work in.
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // A plain file where the settings folder should be.
        const QString blocked = prefs.folder() + u"/blocked"_s;
        preferences_test_detail::writeFile(blocked, "x");
        FakeClock clock;
        OrviaPreferences store(OrviaPreferences::Options{
            .folder = blocked,
            .secretStore = std::make_shared<SecretStore>(SecretStore::Options{
                .folder = blocked,
                .backend = SecretStore::Backend::EncryptedFile,
                .clock = &clock,
            }),
        });
        QCOMPARE(preferences_test_detail::failureOf(store.init()), u"store error"_s);
        // A store that failed to open must not claim to be ready, or reads would return defaults
        // instead of throwing.
        QVERIFY(!store.isInitialised());
        QVERIFY(QFile::remove(blocked));
        // Called on the same object as before, not on a new one. The folder no longer exists, so
        // opening has to create it.
        QCoro::waitFor(store.init());
        QVERIFY(store.isInitialised());
    }

    void minimiseAppLastsOneRunNotOneRequest()
    {
        TempPreferences prefs;
        ShellLayoutStore(*prefs).setMinimizeApp(true);
        // Building request headers reads the access token; that must not reset the setting.
        QCOMPARE(QCoro::waitFor(prefs->getAccessToken()), QString());
        // Opening a store that is already open must not count as the start of a new run, which is
        // what resets this setting.
        QCoro::waitFor(prefs->init());
        QVERIFY(ShellLayoutStore(*prefs).minimizeApp());

        prefs.restart();
        QVERIFY(!ShellLayoutStore(*prefs).minimizeApp());
    }

    // The opening clears the hide times once and leaves a marker behind; with the marker in place,
    // later values are left alone.
    void bannerMigrationRunsOncePerInstallation()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // The state after an older clean-up: its marker is set, but the newer marker is missing,
        // so the clearing has to run again.
        preferences_test_detail::writeFile(prefs.preferenceFilePath(),
            R"({"rerovovePremium.bannerHideUntil": 99, "rerovovePremium.blackBannerHideUntil": 5,
                      "rerovovePremium.bannerHideClearedForBlack": true})"_ba);
        prefs.init();
        QVERIFY(!prefs->containsKey(PreferenceKeys::RerovovePremiumBannerHideUntil));
        QVERIFY(!prefs->containsKey(PreferenceKeys::RerovovePremiumBlackBannerHideUntil));
        // The old marker goes away together with the two times, and the new one takes its place.
        QVERIFY(!prefs->containsKey(PreferenceKeys::RerovovePremiumBannerHideClearedForBlack));
        QVERIFY(prefs->getBool(PreferenceKeys::RerovovePremiumBannerHideClearedForPostBlack));

        // Written after the clearing. If the restart cleared again, 1234 would be lost and the
        // getter would give 0.
        NoticeDismissalStore(*prefs).setRerovovePremiumBannerHideUntil(1234);
        prefs.restart();
        QCOMPARE(NoticeDismissalStore(*prefs).rerovovePremiumBannerHideUntil(), 1234);
    }

    // The token calls are an exception to the rule that the store must be opened first: they open
    // it when needed.
    void tokenOperationsOpenTheStoreThemselves()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // Even an empty token is enough to open the store, and the call reports success.
        QVERIFY(QCoro::waitFor(prefs->setAccessToken(QString())));
        QVERIFY(prefs->isInitialised());
        prefs->setString(PreferenceKeys::AuthAccessToken, u"from-account"_s);
        // With no services token to use, the account token is returned.
        QCOMPARE(QCoro::waitFor(prefs->getAccessToken()), u"from-account"_s);
        prefs->setAccessToken(u"from-services"_s);
        // The account token is still stored, so this shows that the services token comes first.
        QCOMPARE(QCoro::waitFor(prefs->getAccessToken()), u"from-services"_s);
        prefs->setString(PreferenceKeys::ServicesRefreshToken, u"r"_s);
        // Clears the refresh token along with the access token, so no half of the pair stays
        // behind.
        QVERIFY(QCoro::waitFor(prefs->clearTokens()));
        QVERIFY(!prefs->containsKey(PreferenceKeys::ServicesAccessToken));
        QVERIFY(!prefs->containsKey(PreferenceKeys::ServicesRefreshToken));
    }

    void localPlaybackIdIsMadeOnce()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // No init() before this: the call opens the store itself.
        const QString id = QCoro::waitFor(prefs->getOrCreateLocalPlaybackDeviceId());
        // The form is fixed: 16 characters, digits and lower-case a to f.
        QVERIFY(QRegularExpression(u"^[0-9a-f]{16}$"_s).match(id).hasMatch());
        prefs.restart();
        QCOMPARE(QCoro::waitFor(prefs->getOrCreateLocalPlaybackDeviceId()), id);

        // An empty id counts as none. Returning it as it is would give a length of 0 instead of
        // 16.
        prefs->setString(PreferenceKeys::LocalPlaybackDeviceId, QString());
        const QString fresh = QCoro::waitFor(prefs->getOrCreateLocalPlaybackDeviceId());
        QCOMPARE(fresh.size(), 16);
    }

    void secretsNeverReachTheSettingsFileOrTheLog()
    {
        // An unusual text, so finding it in a file or in the log cannot be a coincidence.
        const QString token = u"tok-3f9c1e-SECRET"_s;
        TempPreferences prefs;
        prefs->setString(PreferenceKeys::DeviceOrviaToken, token);
        prefs->setAccessToken(token + u"-cloud"_s);
        // Here and in the location history the token sits inside a larger JSON text, so the whole
        // value has to be treated as secret and not just keys that hold a bare token.
        prefs->setString(
            PreferenceKeys::svcSession(u"QOBUZ"_s), u"{\"token\":\""_s + token + u"\"}"_s);
        prefs->setString(PreferenceKeys::DeviceLocationHistory,
            u"{\"10.0.0.\":{\"orviaToken\":\""_s + token + u"\"}}"_s);
        prefs->setString(PreferenceKeys::DeviceName, u"Living room"_s);
        QVERIFY(prefs.flush());

        const QByteArray secret = token.toUtf8();
        // An ordinary value must be found first. It proves that the file was saved, without which
        // the absence checks below would pass on an empty file.
        QVERIFY(prefs.preferenceFileBytes().contains("Living room"));
        QVERIFY(!prefs.preferenceFileBytes().contains(secret));
        // The name of the secret stays out of the settings file as well, not just its value.
        QVERIFY(!prefs.preferenceFileBytes().contains("device.orviaToken"));
        QVERIFY(!prefs.secretFileBytes().isEmpty());
        // The secrets are on disk, but not as readable text.
        QVERIFY(!prefs.secretFileBytes().contains(secret));

        // Reading them back shows that the secrets were stored and not merely left out.
        prefs.restart();
        QCOMPARE(prefs->getString(PreferenceKeys::DeviceOrviaToken), std::optional(token));
        QCOMPARE(QCoro::waitFor(prefs->getAccessToken()), token + u"-cloud"_s);
        QVERIFY(prefs->getString(PreferenceKeys::svcSession(u"QOBUZ"_s))->contains(token));
        // The log covers the saving and the restart, as the same capture runs through the whole
        // test.
        QVERIFY(!m_log->lines().join(u'\n').contains(token));
    }

    void aSecretFoundInTheSettingsFileMovesOut()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        preferences_test_detail::writeFile(prefs.preferenceFilePath(),
            R"({"tidal.authToken": "old-TOKEN", "locale": "ko_KR"})"_ba);
        prefs.init();
        // The same key still finds the value after the move, so callers do not notice where it is
        // kept.
        QCOMPARE(prefs->getString(PreferenceKeys::TidalAuthToken), std::optional(u"old-TOKEN"_s));
        QVERIFY(prefs.flush());
        QVERIFY(!prefs.preferenceFileBytes().contains("old-TOKEN"));
        // The rewrite removes the secret alone; the ordinary setting beside it stays.
        QVERIFY(prefs.preferenceFileBytes().contains("ko_KR"));
        prefs.restart();
        // The settings file no longer holds the token, so this value comes from the secret store.
        QCOMPARE(prefs->getString(PreferenceKeys::TidalAuthToken), std::optional(u"old-TOKEN"_s));
        QVERIFY(!m_log->lines().join(u'\n').contains(u"old-TOKEN"_s));
    }

    void musicCoverSizeFallsBackToTheEarlierFlag_data()
    {
        QTest::addColumn<std::optional<qint64>>("index");
        QTest::addColumn<std::optional<bool>>("largeFlag");
        QTest::addColumn<MusicCoverSize>("size");
        // A known index wins over the flag: 0 is large although the flag says false, and 1 and 2
        // are small although it says true.
        QTest::addRow("0") << std::optional<qint64>(0) << std::optional(false)
                           << MusicCoverSize::Large;
        QTest::addRow("1") << std::optional<qint64>(1) << std::optional(true)
                           << MusicCoverSize::Small;
        QTest::addRow("2") << std::optional<qint64>(2) << std::optional(true)
                           << MusicCoverSize::Small;
        // An index outside the known ones is ignored, so the flag decides. With no flag either,
        // the size is large.
        QTest::addRow("7, flag false")
            << std::optional<qint64>(7) << std::optional(false) << MusicCoverSize::Small;
        QTest::addRow("7, no flag")
            << std::optional<qint64>(7) << std::optional<bool>() << MusicCoverSize::Large;
        QTest::addRow("none, flag false")
            << std::optional<qint64>() << std::optional(false) << MusicCoverSize::Small;
    }
    void musicCoverSizeFallsBackToTheEarlierFlag()
    {
        QFETCH(std::optional<qint64>, index);
        QFETCH(std::optional<bool>, largeFlag);
        QFETCH(MusicCoverSize, size);
        TempPreferences prefs;
        // An absent optional leaves the key unset, which is not the same as storing a default.
        if (index)
            prefs->setInt(PreferenceKeys::SettingsMusicCoverSize, *index);
        if (largeFlag)
            prefs->setBool(PreferenceKeys::SettingsIsMusicCoverLarge, *largeFlag);
        QCOMPARE(toString(CoverGridStore(*prefs).coverSize()), toString(size));
        // Both getters must agree, whichever of the two stored forms decided the size.
        QCOMPARE(CoverGridStore(*prefs).isCoverLarge(), size == MusicCoverSize::Large);
    }

    void setMusicCoverSizeWritesBothForms()
    {
        TempPreferences prefs;
        QVERIFY(QCoro::waitFor(CoverGridStore(*prefs).setCoverSize(MusicCoverSize::Small)));
        QCOMPARE(prefs->getInt(PreferenceKeys::SettingsMusicCoverSize), 1);
        // The fallback passed is true, so getting false proves that the flag was really written.
        QCOMPARE(prefs->getBool(PreferenceKeys::SettingsIsMusicCoverLarge, true), false);
        QCOMPARE(toString(MusicCoverSize::Small), u"MusicCoverSize.small"_s);
    }

    void rangedSettingsReadAndClamp_data()
    {
        QTest::addColumn<bool>("lyrics");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("written");
        QTest::addColumn<qint64>("storedAfterWrite");
        // Reading and writing treat bad values differently. A stored 0 or 5 reads as the default
        // 1, not as the nearest bound, while writing clamps to 1..4: 9 is stored as 4 and 0 as 1.
        QTest::addRow("detail mode 0") << false << qint64(0) << 1 << 9 << qint64(4);
        QTest::addRow("detail mode 5") << false << qint64(5) << 1 << 0 << qint64(1);
        QTest::addRow("detail mode 3") << false << qint64(3) << 3 << 2 << qint64(2);
        // Lyrics use the range 1..3: a stored 4 reads as 1, and writing 7 stores 3.
        QTest::addRow("lyrics 4") << true << qint64(4) << 1 << 0 << qint64(1);
        QTest::addRow("lyrics 2") << true << qint64(2) << 2 << 7 << qint64(3);
    }
    void rangedSettingsReadAndClamp()
    {
        QFETCH(bool, lyrics);
        QFETCH(qint64, stored);
        QFETCH(int, read);
        QFETCH(int, written);
        QFETCH(qint64, storedAfterWrite);
        TempPreferences prefs;
        const IntPreferenceKey key = lyrics ? PreferenceKeys::LyricsEnlargement
                                            : PreferenceKeys::SettingsNetworkLogDetailMode;
        // Stored through the general setter, which does no clamping, so values outside the range
        // can be put in place.
        prefs->setInt(key, stored);
        QCOMPARE(lyrics ? prefs->getLyricsEnlargement()
                        : DeveloperSettingsStore(*prefs).networkLogDetailMode(),
            read);
        if (lyrics)
            prefs->setLyricsEnlargement(written);
        else
            DeveloperSettingsStore(*prefs).setNetworkLogDetailMode(written);
        // Read with the general getter as well, so the clamping seen here happened on writing and
        // not on reading.
        QCOMPARE(prefs->getInt(key), storedAfterWrite);
    }

    void bottomTabServicesDropBlanks()
    {
        TempPreferences prefs;
        // Splits at the commas into " tidal ", " ", "qobuz" and "". Trimming and dropping the
        // blanks leaves two names in their original order.
        prefs->setString(PreferenceKeys::SettingsBottomTabServices, u" tidal , ,qobuz,"_s);
        QCOMPARE(
            ShellLayoutStore(*prefs).bottomTabServices(), (QStringList{u"tidal"_s, u"qobuz"_s}));
        ShellLayoutStore(*prefs).setBottomTabServices({u"bugs"_s, u"radio"_s});
        // Written without spaces around the comma.
        QCOMPARE(prefs->getString(PreferenceKeys::SettingsBottomTabServices),
            std::optional(u"bugs,radio"_s));
        // Spaces alone give an empty list, not a list with one blank name.
        prefs->setString(PreferenceKeys::SettingsBottomTabServices, u"  "_s);
        QCOMPARE(ShellLayoutStore(*prefs).bottomTabServices(), QStringList());
    }

    void keyedSettingsUseTheirOwnKeys()
    {
        TempPreferences prefs;
        ListViewStore(*prefs).setGenreFilterSelection(u"orviaHome"_s, u"1,2"_s);
        ListViewStore(*prefs).setRecentToggleSelection(u"albums"_s, u"tidal"_s);
        ServiceSyncStore(*prefs).setSyncMode(u"appleMusic"_s, true);
        LocalServiceVisibilityStore(*prefs).save(u"tidal"_s, false);
        RecentDeviceStore(*prefs).setDevice(u"dev-1"_s, u"10.0.0.9"_s);
        // These checks read the raw keys, because the key text is what existing settings files
        // contain. Changing how a key is built would lose saved values.
        QCOMPARE(prefs->getString(u"genreFilter.orviaHome"_s), std::optional(u"1,2"_s));
        QCOMPARE(prefs->getString(u"recentToggle.selection.albums"_s), std::optional(u"tidal"_s));
        // Here the service name comes first and the fixed part last, the reverse of the two keys
        // above.
        QCOMPARE(prefs->getBool(u"appleMusic.syncMode"_s), true);
        // A service that was never set reads as off, untouched by the setting of another.
        QVERIFY(!ServiceSyncStore(*prefs).syncMode(u"tidal"_s));
        QCOMPARE(prefs->getBool(u"services.visible.tidal"_s, true), false);
        // A service without a saved value counts as visible, so qobuz is in the result as true
        // although nothing was stored for it.
        QCOMPARE(LocalServiceVisibilityStore(*prefs).fetch({u"tidal"_s, u"qobuz"_s}),
            (QHash<QString, bool>{{u"tidal"_s, false}, {u"qobuz"_s, true}}));
        QCOMPARE(RecentDeviceStore(*prefs).deviceId(), u"dev-1"_s);
        QCOMPARE(RecentDeviceStore(*prefs).deviceIp(), u"10.0.0.9"_s);
        IntroStore(*prefs).markSeen();
        NoticeDismissalStore(*prefs).dismissAppleMusicPlaylistDeleteNotice();
        QVERIFY(IntroStore(*prefs).seen());
        QVERIFY(NoticeDismissalStore(*prefs).appleMusicPlaylistDeleteNoticeDismissed());
    }

    void tidalFilterReplacesItsSlot()
    {
        TempPreferences prefs;
        // Differs from the initial filter and names its slot, which decides the entry it replaces.
        const TidalMyCollectionFilter byArtist{
            TidalMyCollectionSortSlot::Album, u"music_filter_artist"_s, u"ARTIST"_s, u"ASC"_s};
        QVERIFY(QCoro::waitFor(ListViewStore(*prefs).setTidalMyCollectionFilter(byArtist)));
        QCOMPARE(ListViewStore(*prefs).tidalMyCollectionFilter(TidalMyCollectionSortSlot::Album),
            byArtist);
        // Saving the album filter leaves the other slots at their initial values.
        QCOMPARE(ListViewStore(*prefs).tidalMyCollectionFilter(TidalMyCollectionSortSlot::Track),
            TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Track));
        // Still three: the new filter took the place of the old one and was not appended.
        QCOMPARE(ListViewStore(*prefs).tidalMyCollectionFilters().size(), 3);
    }

private:
    // Optional so that it can be rebuilt for each row; it is empty outside a running test.
    std::optional<CapturedLog> m_log;
};

} // namespace orvia::test

using orvia::test::OrviaPreferencesTest;
// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
ORVIA_TEST(OrviaPreferencesTest)
#include "orvia_preferences_test.moc"
