/*
 * Checks the NetworkLog itself: how entries are printed, folded and limited in memory, and how
 * they are written to, listed in and deleted from hourly files. Entries come from pollEntry() with
 * fixed times, so the expected lines and file names can be written out in full. File work finishes
 * later than add(), so tests wait on whenWritten() or on a listing or deletion before they look at
 * the disk. Each test gets a fresh temporary directory from init() and creates its own log.
 */
#include "captured_log.h"
#include "services/network_log/network_log.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Local time matters, because both the printed time and the hour in the file name are expected in
// local time.
const QDateTime NetworkLogTestStart(QDate(2026, 3, 14), QTime(9, 5, 41), Qt::LocalTime);

// Two entries from here differ only in time and status, so the log folds them when they come close
// together with the same status. Texts and error type stay unset.
NetworkLogEntry pollEntry(QDateTime time, std::optional<int> status = 200)
{
    NetworkLogEntry entry;
    entry.time = std::move(time);
    entry.method = u"POST"_s;
    entry.host = u"192.168.0.10"_s;
    entry.path = u"/get_current_state"_s;
    entry.statusCode = status;
    entry.durationMs = 42;
    return entry;
}

QString readLogFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
    // comparison in the test.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class NetworkLogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Replacing the object also removes the previous test's directory, since QTemporaryDir
        // deletes its folder when destroyed.
        m_base = std::make_unique<QTemporaryDir>();
        QVERIFY(m_base->isValid());
        // Only the path is set. The folder itself does not exist yet, so tests that need it
        // beforehand create it.
        m_folder = m_base->filePath(u"network_logs"_s);
    }

    void namesHourlyFiles()
    {
        // The hour is padded to two digits and the minutes are dropped: 09:05:41 goes into the
        // file ending in _09.
        QCOMPARE(NetworkLog::fileNameFor(NetworkLogTestStart), u"network_log_20260314_09.log"_s);
        QCOMPARE(NetworkLog::fileNameFor(QDateTime(QDate(2026, 12, 1), QTime(23, 0))),
            u"network_log_20261201_23.log"_s);
        QVERIFY(NetworkLog::defaultLogDirectory().endsWith(u"/network_logs"));
        QVERIFY(NetworkLog::defaultLogDirectory().startsWith(QDir::tempPath()));
    }

    void linesAndBlocks()
    {
        // The argument is the repeat count, which appears at the end as ×3; a count of 1 adds
        // nothing, as the next comparison shows.
        NetworkLogEntry entry = pollEntry(NetworkLogTestStart).copyWith(3);
        QCOMPARE(entry.line(), u"09:05:41 POST 200 42ms 192.168.0.10/get_current_state \u00D73"_s);
        entry.errorType = u"connectionError"_s;
        entry.statusCode.reset();
        entry.repeatCount = 1;
        QCOMPARE(
            entry.line(), u"09:05:41 POST connectionError 42ms 192.168.0.10/get_current_state"_s);
        // With neither an error type nor a status, a dash fills the place.
        entry.errorType.reset();
        QCOMPARE(entry.line(), u"09:05:41 POST - 42ms 192.168.0.10/get_current_state"_s);

        entry.requestText = u"{\"a\":1}"_s;
        // An empty text prints its section with (empty), while an unset one leaves the section
        // out, as the last comparison shows.
        entry.responseText = QString();
        QCOMPARE(entry.block(),
            u"--- 09:05:41 POST - 42ms 192.168.0.10/get_current_state\n"
            u"[request]\n{\"a\":1}\n[response]\n(empty)\n"_s);
        entry.requestText.reset();
        entry.responseText.reset();
        QCOMPARE(entry.block(), u"--- 09:05:41 POST - 42ms 192.168.0.10/get_current_state\n"_s);
    }

    void foldsQuickRepeatsInMemoryOnly()
    {
        NetworkLog log;
        log.setEnabled(true);
        log.configureLogDirectory(m_folder);
        QSignalSpy added(&log, &NetworkLog::entryAdded);
        // The entries lie at 0, 500 and 1000 ms, close enough to fold into one.
        for (int i = 0; i < 3; ++i)
            log.add(pollEntry(NetworkLogTestStart.addMSecs(500 * i)));

        // The signal comes for every add, also when the entry only raises the count of an earlier
        // one.
        QCOMPARE(added.count(), 3);
        QCOMPARE(log.entries().size(), 1);
        QVERIFY(log.entries().first().line().endsWith(u" \u00D73"_s));
        // The folded entry carries the time of its latest repeat.
        QCOMPARE(log.entries().first().time, NetworkLogTestStart.addMSecs(1000));

        // Without this wait the file might be read before all blocks are in it.
        log.whenWritten().waitForFinished();
        const QString file = readLogFile(QDir(m_folder).filePath(u"network_log_20260314_09.log"_s));
        // The file gets every exchange as a block of its own, without a repeat mark; folding
        // happens in memory only.
        QCOMPARE(file.count(u"--- "_s), 3);
        QVERIFY(!file.contains(u"\u00D7"_s));
        QCOMPARE(file.section(u'\n', 0, 0),
            u"--- 09:05:41 POST 200 42ms 192.168.0.10/get_current_state"_s);
    }

    void startsANewEntry_data()
    {
        QTest::addColumn<qint64>("afterMs");
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("entries");

        // This row and the next pin the limit: 29,900 ms after the last entry still folds, exactly
        // 30,000 ms does not.
        QTest::addRow("29.9 s later folds")
            << qint64(29'900) << std::optional<int>(200) << u"/get_current_state"_s << 1;
        QTest::addRow("30 s later")
            << qint64(30'000) << std::optional<int>(200) << u"/get_current_state"_s << 2;
        QTest::addRow("other status")
            << qint64(100) << std::optional<int>(500) << u"/get_current_state"_s << 2;
        // A missing status differs from 200, so the two do not fold.
        QTest::addRow("no answer")
            << qint64(100) << std::optional<int>() << u"/get_current_state"_s << 2;
        QTest::addRow("other path") << qint64(100) << std::optional<int>(200) << u"/volume"_s << 2;
    }
    void startsANewEntry()
    {
        QFETCH(qint64, afterMs);
        QFETCH(std::optional<int>, status);
        QFETCH(QString, path);
        QFETCH(int, entries);

        NetworkLog log;
        log.setEnabled(true);
        log.add(pollEntry(NetworkLogTestStart));
        NetworkLogEntry next = pollEntry(NetworkLogTestStart.addMSecs(afterMs), status);
        next.path = path;
        log.add(next);
        QCOMPARE(log.entries().size(), entries);
        // A folded second entry raises the count to 2; otherwise the last entry is the new one,
        // with a count of 1.
        QCOMPARE(log.entries().constLast().repeatCount, entries == 1 ? 2 : 1);
    }

    void noAnswerTwiceFolds()
    {
        NetworkLog log;
        log.setEnabled(true);
        // Two missing statuses must count as equal, or repeated timeouts would fill the log one by
        // one.
        NetworkLogEntry failed = pollEntry(NetworkLogTestStart, std::nullopt);
        failed.errorType = u"connectionTimeout"_s;
        log.add(failed);
        failed.time = failed.time.addSecs(1);
        log.add(failed);
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().repeatCount, 2);
    }

    void keepsTheLatest300()
    {
        NetworkLog log;
        log.setEnabled(true);
        // The entries are only a second apart, so each needs its own path to prevent folding.
        // Numbers 0 to 300 make 301, and /item/0 is the one that drops out.
        for (int i = 0; i < 301; ++i) {
            NetworkLogEntry entry = pollEntry(NetworkLogTestStart.addSecs(i));
            entry.path = u"/item/"_s + QString::number(i);
            log.add(entry);
        }
        const QList<NetworkLogEntry> entries = log.entries();
        QCOMPARE(entries.size(), 300);
        QCOMPARE(entries.first().path, u"/item/1"_s);
        QCOMPARE(entries.last().path, u"/item/300"_s);
    }

    void disabledRecordsNothing()
    {
        NetworkLog log;
        log.configureLogDirectory(m_folder);
        QSignalSpy added(&log, &NetworkLog::entryAdded);
        log.add(pollEntry(NetworkLogTestStart));
        // Waits first, so that a write started by mistake would be visible in the checks below.
        log.whenWritten().waitForFinished();
        QVERIFY(log.entries().isEmpty());
        QCOMPARE(added.count(), 0);
        QVERIFY(QDir(m_folder).entryList(QDir::Files).isEmpty());

        log.setEnabled(true);
        log.add(pollEntry(NetworkLogTestStart));
        log.setEnabled(false);
        // This entry would fold into the previous one if it were accepted; a count still at 1
        // proves it was ignored. Switching off keeps what was already recorded.
        log.add(pollEntry(NetworkLogTestStart.addSecs(1)));
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().repeatCount, 1);
    }

    void midnightGoesToTwoFiles()
    {
        NetworkLog log;
        log.setEnabled(true);
        log.configureLogDirectory(m_folder);
        // Adding 300 ms to 23:59:59.900 gives 00:00:00.200 on the next day. The two fold in
        // memory, but each is written to the file of its own hour.
        const QDateTime late(QDate(2026, 3, 14), QTime(23, 59, 59, 900), Qt::LocalTime);
        log.add(pollEntry(late));
        log.add(pollEntry(late.addMSecs(300)));
        QCOMPARE(log.entries().size(), 1);
        const QStringList files = QCoro::waitFor(log.recentLogFiles());
        // The listing is ordered from the oldest file to the newest.
        QCOMPARE(files,
            (QStringList{QDir(m_folder).filePath(u"network_log_20260314_23.log"_s),
                QDir(m_folder).filePath(u"network_log_20260315_00.log"_s)}));
    }

    void setUpOnceWritesEarlierEntriesAndRemovesLegacyFiles()
    {
        QVERIFY(QDir().mkpath(m_folder));
        // These names carry the qa_ prefix or the .txt ending, and setting up the folder has to
        // remove them.
        const QStringList legacy{u"qa_network_log_20250101_01.txt"_s,
            u"qa_network_log_20250101_02.log"_s, u"network_log_20250101_03.txt"_s};
        // None of these is checked as removed, but only the last is a valid log name: the first
        // has a one-digit hour and the second is an unrelated file.
        const QStringList kept{
            u"network_log_20250101_4.log"_s, u"notes.txt"_s, u"network_log_20250101_05.log"_s};
        for (const QString &name : legacy + kept) {
            QFile file(QDir(m_folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A directory with a fitting name must not be listed as a log file.
        QVERIFY(QDir(m_folder).mkdir(u"network_log_20250101_06.log"_s));

        NetworkLog log;
        log.setEnabled(true);
        NetworkLogEntry early = pollEntry(NetworkLogTestStart);
        early.responseText = QString();
        // The entry is added before any folder is known, so it has to be kept and written once the
        // folder is set.
        log.add(early);
        log.configureLogDirectory(m_folder);
        const QString other = m_base->filePath(u"other"_s);
        // Only the first call counts: the folder stays the same, and the second path is not even
        // created.
        log.configureLogDirectory(other);
        QCOMPARE(log.logDirectory(), std::optional<QString>(m_folder));

        // Waiting for the listing also covers the clean-up and the early entry's write, which the
        // checks below rely on.
        const QStringList files = QCoro::waitFor(log.recentLogFiles());
        QCOMPARE(files,
            (QStringList{QDir(m_folder).filePath(u"network_log_20250101_05.log"_s),
                QDir(m_folder).filePath(u"network_log_20260314_09.log"_s)}));
        for (const QString &name : legacy)
            QVERIFY2(!QFile::exists(QDir(m_folder).filePath(name)), qPrintable(name));
        QVERIFY(QFile::exists(QDir(m_folder).filePath(u"notes.txt"_s)));
        QVERIFY(!QFile::exists(other));
        QCOMPARE(readLogFile(files.last()),
            u"--- 09:05:41 POST 200 42ms 192.168.0.10/get_current_state\n[response]\n(empty)\n"_s);
    }

    void filesAreOwnerOnly()
    {
        QVERIFY(QDir().mkpath(m_folder));
        // Opens the folder to group and others for reading, so the test proves that an existing
        // folder is tightened too, not just a new one.
        QVERIFY(QFile::setPermissions(m_folder, QFileDevice::Permissions(0x7755)));
        NetworkLog log;
        log.setEnabled(true);
        log.configureLogDirectory(m_folder);
        log.add(pollEntry(NetworkLogTestStart));
        log.whenWritten().waitForFinished();

        const auto ownerOnlyFolder
            = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const auto ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Covers the group and others bits. Qt also reports separate bits for the current user,
        // which the masks below leave out because they would upset the comparison.
        const QFileDevice::Permissions othersAndGroup(0x00ff);
        QCOMPARE(QFileInfo(m_folder).permissions() & (ownerOnlyFolder | othersAndGroup),
            ownerOnlyFolder);
        const QString file = QDir(m_folder).filePath(u"network_log_20260314_09.log"_s);
        QCOMPARE(QFileInfo(file).permissions() & (ownerOnlyFolder | othersAndGroup), ownerOnlyFile);
    }

    void linkedFolderIsNotWritten()
    {
        const QString target = m_base->filePath(u"elsewhere"_s);
        QVERIFY(QDir().mkpath(target));
        // The log folder is now a link to another directory, and nothing may be written through
        // it.
        QVERIFY(QFile::link(target, m_folder));
        const CapturedLog captured;
        NetworkLog log;
        log.setEnabled(true);
        log.configureLogDirectory(m_folder);
        log.add(pollEntry(NetworkLogTestStart));
        log.whenWritten().waitForFinished();
        QVERIFY(QDir(target).entryList(QDir::Files).isEmpty());
        // Refusing the folder affects files only: the entry stays in memory, and a single warning
        // is logged.
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(captured.lines().size(), 1);
        QVERIFY(captured.lines().first().contains(u"[networkLog] not writing files"_s));
    }

    void deletesFilesInOrderAfterPendingWrites()
    {
        NetworkLog log;
        log.setEnabled(true);
        log.configureLogDirectory(m_folder);
        log.add(pollEntry(NetworkLogTestStart));
        // One hour later means a second file, ending in _10.
        log.add(pollEntry(NetworkLogTestStart.addSecs(3600)));
        const QString first = QDir(m_folder).filePath(u"network_log_20260314_09.log"_s);
        const QString second = QDir(m_folder).filePath(u"network_log_20260314_10.log"_s);
        const QString missing = QDir(m_folder).filePath(u"network_log_20260314_11.log"_s);
        // There is no wait for the writes before this call, so the deletion must queue behind
        // them. The result keeps the order asked for and leaves out the file that did not exist.
        const QStringList deleted = QCoro::waitFor(log.deleteLogFiles({second, missing, first}));
        QCOMPARE(deleted, (QStringList{second, first}));
        QVERIFY(QCoro::waitFor(log.recentLogFiles()).isEmpty());
    }

    void listsNothingWithoutAFolder()
    {
        NetworkLog log;
        // A log without a configured folder must return an empty list instead of waiting for one.
        QVERIFY(QCoro::waitFor(log.recentLogFiles()).isEmpty());
        // A folder that cannot be created (its parent is a file) does not exist either.
        QFile blocker(m_base->filePath(u"blocker"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        const CapturedLog quiet;
        NetworkLog missing;
        missing.configureLogDirectory(blocker.fileName() + u"/network_logs"_s);
        QVERIFY(QCoro::waitFor(missing.recentLogFiles()).isEmpty());
    }

    void exportsEveryEntry()
    {
        NetworkLog log;
        log.setEnabled(true);
        NetworkLogEntry first = pollEntry(NetworkLogTestStart);
        first.requestText = u"{}"_s;
        log.add(first);
        // Either the 40 seconds or the other status would be enough to keep this from folding, so
        // the export has two entries, the second at 09:06:21.
        log.add(pollEntry(NetworkLogTestStart.addSecs(40), 404));
        QCOMPARE(log.exportDetailText(),
            u"Network Log (2 entries)\n"
            u"--- 09:05:41 POST 200 42ms 192.168.0.10/get_current_state\n[request]\n{}\n"
            u"--- 09:06:21 POST 404 42ms 192.168.0.10/get_current_state\n"_s);
    }

private:
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_folder;
};

} // namespace orvia::test

using orvia::test::NetworkLogTest;
ORVIA_TEST(NetworkLogTest)
#include "network_log_test.moc"
