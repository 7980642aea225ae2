#include "services/network_log/network_log.h"

#include "core/logging.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr QFileDevice::Permissions OwnerOnlyFolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerOnlyFilePermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QRegularExpression &legacyNetworkLogName()
{
    static const QRegularExpression pattern(
        uR"re(^(?:qa_network_log_\d{8}_\d{2}\.(?:txt|log)|network_log_\d{8}_\d{2}\.txt)$)re"_s);
    return pattern;
}

const QRegularExpression &hourlyNetworkLogName()
{
    static const QRegularExpression pattern(uR"re(^network_log_(\d{8})_(\d{2})\.log$)re"_s);
    return pattern;
}

// The folder sits in the shared temporary folder, where another user may have created the
// name first or left a link under it: write only into a real folder of our own, owner-only.
bool prepareNetworkLogFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid())
        return false;
#endif
    if (info.permissions() != OwnerOnlyFolderPermissions
        && !QFile::setPermissions(folder, OwnerOnlyFolderPermissions))
        return false;
    return true;
}

void appendNetworkLogBlock(const QString &folder, const NetworkLogEntry &entry)
{
    QFile file(QDir(folder).filePath(NetworkLog::fileNameFor(entry.time)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnlyFilePermissions))
        return;
    // A file left by an earlier version may carry wider permissions.
    if (file.permissions() != OwnerOnlyFilePermissions)
        file.setPermissions(OwnerOnlyFilePermissions);
    file.write(entry.block().toUtf8());
}

bool foldsInto(const NetworkLogEntry &last, const NetworkLogEntry &next)
{
    return last.method == next.method && last.host == next.host && last.path == next.path
        && last.statusCode == next.statusCode && last.errorType == next.errorType
        && last.time.msecsTo(next.time) < NetworkLog::FoldWindowMs;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The file-work chain: one worker thread that runs the queued operations in order. The folder
// state lives here and is touched only by that thread.
class NetworkLog::FileWork
{
public:
    struct Folder
    {
        QString path;
        bool usable = false;
    };

    FileWork() { m_pool.setMaxThreadCount(1); }
    ~FileWork() { m_pool.waitForDone(); }

    template<class Result, class Operation>
    QFuture<Result> queue(Operation operation)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        m_pool.start([this, promise, operation]() mutable {
            try {
                if constexpr (std::is_void_v<Result>)
                    operation(m_folder);
                else
                    promise->addResult(operation(m_folder));
            } catch (...) {
                // File work never fails towards the log's callers; the operation is lost.
            }
            promise->finish();
        });
        return future;
    }

private:
    Folder m_folder;
    QThreadPool m_pool;
};

NetworkLog::NetworkLog(QObject *parent) : QObject(parent), m_fileWork(std::make_shared<FileWork>())
{ }

NetworkLog::~NetworkLog() = default;

QString NetworkLog::defaultLogDirectory()
{
    return QDir::tempPath() + u"/network_logs"_s;
}

QString NetworkLog::fileNameFor(const QDateTime &time)
{
    const QDate date = time.date();
    return u"network_log_"_s + QString::number(date.year())
        + u"%1%2_%3.log"_s.arg(date.month(), 2, 10, QChar(u'0'))
              .arg(date.day(), 2, 10, QChar(u'0'))
              .arg(time.time().hour(), 2, 10, QChar(u'0'));
}

void NetworkLog::configureLogDirectory(const QString &folder)
{
    if (m_logDirectory)
        return;
    m_logDirectory = folder;
    const QList<NetworkLogEntry> pending = m_entries;
    (void)m_fileWork->queue<void>([folder, pending](FileWork::Folder &state) {
        state.path = folder;
        state.usable = prepareNetworkLogFolder(folder);
        if (!state.usable) {
            Logging::w(u"[networkLog] not writing files: "_s + folder
                + u" is not a folder of this user"_s);
            return;
        }
        QDir dir(folder);
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            if (legacyNetworkLogName().match(name).hasMatch())
                dir.remove(name);
        }
        for (const NetworkLogEntry &entry : pending)
            appendNetworkLogBlock(folder, entry);
    });
}

void NetworkLog::add(const NetworkLogEntry &entry)
{
    if (!m_enabled)
        return;
    if (m_logDirectory) {
        const NetworkLogEntry written = entry.copyWith(1);
        (void)m_fileWork->queue<void>([written](FileWork::Folder &state) {
            if (state.usable)
                appendNetworkLogBlock(state.path, written);
        });
    }
    if (!m_entries.isEmpty() && foldsInto(m_entries.constLast(), entry)) {
        m_entries.last() = entry.copyWith(m_entries.constLast().repeatCount + 1);
    } else {
        m_entries.append(entry);
        if (m_entries.size() > MaxEntries)
            m_entries.remove(0, m_entries.size() - MaxEntries);
    }
    Q_EMIT entryAdded();
}

QString NetworkLog::exportDetailText() const
{
    QString text = u"Network Log ("_s + QString::number(m_entries.size()) + u" entries)\n"_s;
    for (const NetworkLogEntry &entry : m_entries)
        text += entry.block();
    return text;
}

// The listing runs on the file-work thread, so the files of the appends queued before it are
// there. std::nullopt when the folder cannot be listed.
QFuture<std::optional<QStringList>> NetworkLog::listLogFiles(const QString &folder) const
{
    return m_fileWork->queue<std::optional<QStringList>>(
        [folder](FileWork::Folder &) -> std::optional<QStringList> {
            const QFileInfo info(folder);
            if (!info.exists())
                return QStringList();
            if (!info.isDir() || !info.isReadable())
                return std::nullopt;
            QStringList paths;
            const QFileInfoList found
                = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo &file : found) {
                if (hourlyNetworkLogName().match(file.fileName()).hasMatch())
                    paths.append(file.absoluteFilePath());
            }
            paths.sort();
            return paths;
        });
}

QCoro::Task<QStringList> NetworkLog::recentLogFiles() const
{
    if (!m_logDirectory)
        co_return QStringList();
    const std::optional<QStringList> files = co_await listLogFiles(*m_logDirectory);
    if (!files)
        throw std::runtime_error("the network log folder cannot be listed");
    co_return *files;
}

QFuture<QStringList> NetworkLog::removeLogFiles(const QStringList &files)
{
    return m_fileWork->queue<QStringList>([files](FileWork::Folder &) {
        QStringList deleted;
        for (const QString &path : files) {
            if (QFileInfo::exists(path) && QFile::remove(path))
                deleted.append(path);
        }
        return deleted;
    });
}

// The folder is the log's own (owner-only, never a link nor another user's): the export goes
// there rather than to a name in the shared temporary folder that anyone could take first.
QFuture<std::optional<QString>> NetworkLog::saveExport(
    const QString &fileName, const QByteArray &text)
{
    return m_fileWork->queue<std::optional<QString>>(
        [fileName, text](FileWork::Folder &state) -> std::optional<QString> {
            if (!state.usable)
                return std::nullopt;
            const QString path = QDir(state.path).filePath(fileName);
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return std::nullopt;
            file.setPermissions(OwnerOnlyFilePermissions);
            file.write(text);
            if (!file.commit())
                return std::nullopt;
            return QFileInfo(path).absoluteFilePath();
        });
}

QCoro::Task<std::optional<QString>> NetworkLog::writeExportFile(QDateTime time)
{
    if (!m_logDirectory)
        co_return std::nullopt;
    co_return co_await saveExport(fileNameFor(time), exportDetailText().toUtf8());
}

QCoro::Task<QStringList> NetworkLog::deleteLogFiles(QStringList files)
{
    co_return co_await removeLogFiles(files);
}

QFuture<void> NetworkLog::whenWritten()
{
    return m_fileWork->queue<void>([](FileWork::Folder &) {});
}

} // namespace orvia

#include "moc_network_log.cpp"
