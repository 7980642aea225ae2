#pragma once

#include "services/network_log/network_log_detail_mode.h"
#include "services/network_log/network_log_entry.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

// The diagnostic record of the app's HTTP exchanges. While enabled it keeps the latest 300
// exchanges in memory (quick repeats of one exchange folded into one entry with a count) and
// appends every exchange to an hourly file in its folder.
//
// File work (set-up, appends, deletions) runs off the UI thread, strictly one operation after
// another in the order queued, so add() returns at once and a deletion never overlaps an
// append. Failures of file work are swallowed; only recentLogFiles() can fail.
//
// The folder holds diagnostics and may hold answers: it is made owner-only (0700) with
// owner-only files (0600), and a folder that is a link or belongs to another user is not
// written to at all.
class NetworkLog : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxEntries = 300;
    static constexpr qint64 FoldWindowMs = 30'000;

    explicit NetworkLog(QObject *parent = nullptr);
    ~NetworkLog() override;

    // "/network_logs" under the system's temporary folder: where start-up puts the files.
    [[nodiscard]] static QString defaultLogDirectory();
    // "network_log_" + yyyyMMdd + "_" + HH + ".log" of `time` as given.
    [[nodiscard]] static QString fileNameFor(const QDateTime &time);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Off stops recording and keeps the entries and files.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] NetworkLogDetailMode detailMode() const { return m_detailMode; }
    void setDetailMode(NetworkLogDetailMode mode) { m_detailMode = mode; }

    // Only the first call has an effect: it sets the folder and queues its set-up (create it,
    // delete the files of earlier versions, write the entries already in memory).
    void configureLogDirectory(const QString &folder);
    [[nodiscard]] std::optional<QString> logDirectory() const { return m_logDirectory; }

    // Records one exchange; ignored while disabled. Listeners hear entryAdded() afterwards.
    void add(const NetworkLogEntry &entry);

    // Oldest first.
    [[nodiscard]] QList<NetworkLogEntry> entries() const { return m_entries; }
    // "Network Log (N entries)" and the block of every entry, oldest first.
    [[nodiscard]] QString exportDetailText() const;

    // The hourly files directly in the folder, sorted by path (oldest hour first); empty when
    // no folder is set or it does not exist. Throws when the folder cannot be listed.
    QCoro::Task<QStringList> recentLogFiles() const;
    // Writes exportDetailText() as the hourly file of `time` (fileNameFor) in the folder, after
    // the file work queued before, replacing a file of that name whole and owner-only; the
    // path written, or nothing when the folder is not set, not usable or the write failed.
    QCoro::Task<std::optional<QString>> writeExportFile(QDateTime time);
    // Deletes the given files after the file work queued before; returns the paths actually
    // deleted, in order.
    QCoro::Task<QStringList> deleteLogFiles(QStringList files);

    // Finishes once every file operation queued so far has run.
    [[nodiscard]] QFuture<void> whenWritten();

Q_SIGNALS:
    void entryAdded();

private:
    class FileWork;

    // Queue the file work; the coroutines above only await it (a lambda inside a coroutine
    // frame is one more thing to keep alive across the suspension).
    [[nodiscard]] QFuture<std::optional<QStringList>> listLogFiles(const QString &folder) const;
    [[nodiscard]] QFuture<QStringList> removeLogFiles(const QStringList &files);
    [[nodiscard]] QFuture<std::optional<QString>> saveExport(
        const QString &fileName, const QByteArray &text);

    bool m_enabled = false;
    NetworkLogDetailMode m_detailMode = NetworkLogDetailMode::Basic;
    QList<NetworkLogEntry> m_entries;
    std::optional<QString> m_logDirectory;
    std::shared_ptr<FileWork> m_fileWork;
};

} // namespace orvia
