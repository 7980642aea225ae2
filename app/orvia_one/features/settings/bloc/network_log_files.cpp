/*
 * Backs the screen that lists saved network logs: it finds and measures the files, titles them,
 * and lets the user tick, delete or reveal them. collectNetworkLogFiles comes first, and its list
 * goes to the view's constructor, which turns it round. The ticked paths belong to the view and
 * the model keeps a copy for drawing, so later changes pass through selectionChanged, which
 * refreshes the copy and notifies QML. The log switch and detail mode are not stored here but read
 * from the developer mode controller, whose signal the view passes on.
 */
#include "orvia_one/features/settings/bloc/network_log_files.h"

#include "core/detach.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"
#include "services/network_log/network_log.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Runs on a worker thread, so it works on its argument alone. A file that has vanished since the
// listing keeps its entry, with size -1.
QList<NetworkLogFile> withSizes(const QStringList &paths)
{
    QList<NetworkLogFile> files;
    files.reserve(paths.size());
    for (const QString &path : paths) {
        const QFileInfo info(path);
        files.append({path, info.exists() ? info.size() : -1});
    }
    return files;
}

QByteArray modeKey(int value)
{
    return "network_log_mode_" + QByteArray::number(value);
}

QString modeLabel(int value)
{
    // The temporary byte array lives until qtTrId returns, so the pointer stays valid. The id is
    // put together at run time, so a search for "network_log_mode_2" does not lead here.
    return qtTrId(modeKey(value).constData());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString networkLogFileTitle(const QString &path)
{
    // Anchored at both ends: "network_log_20250102_07.log.bak" does not match and is shown under
    // its own name. Digits are counted but not checked as a date or hour.
    static const QRegularExpression pattern(
        uR"re(^network_log_(\d{4})(\d{2})(\d{2})_(\d{2})\.log$)re"_s);
    const QString name = QFileInfo(path).fileName();
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return name;
    const QString date = match.captured(1) + u'-' + match.captured(2) + u'-' + match.captured(3);
    return qtTrId("log_file_hour_title").arg(date, match.captured(4));
}

QString networkLogSizeLabel(qint64 bytes)
{
    if (bytes < 0)
        return {};
    const double kilobytes = double(bytes) / 1024.0;
    // The limit is tested before rounding: 1048575 bytes still reads "1024.0KB", and 1048576 reads
    // "1.0MB". Zero bytes gives "0.0KB".
    if (kilobytes >= 1024.0)
        return QString::number(kilobytes / 1024.0, 'f', 1) + u"MB"_s;
    return QString::number(kilobytes, 'f', 1) + u"KB"_s;
}

// `log` is a reference used across waits, so the caller must keep it alive until the task ends.
QCoro::Task<QList<NetworkLogFile>> collectNetworkLogFiles(NetworkLog &log, QDateTime now)
{
    QStringList paths;
    bool listed = true;
    // Made outside the try block: GCC 12 mishandles a temporary task awaited inside one.
    QCoro::Task<QStringList> listing = log.recentLogFiles();
    try {
        paths = co_await std::move(listing);
    } catch (const std::exception &) {
        // Shown as no saved logs.
        listed = false;
    }
    // `listed` tells a folder that is empty from one that could not be read; both leave `paths`
    // empty, but only the first leads to a file being written.
    if (listed && paths.isEmpty() && !log.entries().isEmpty()) {
        QCoro::Task<std::optional<QString>> writing = log.writeExportFile(now);
        const std::optional<QString> written = co_await std::move(writing);
        if (written)
            paths = {*written};
    }
    // `paths` is copied into the call, so the worker shares nothing with this coroutine.
    QFuture<QList<NetworkLogFile>> sized = QtConcurrent::run(withSizes, paths);
    co_return co_await sized;
}

int NetworkLogFileModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant NetworkLogFileModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NetworkLogFile &file = m_files.at(index.row());
    switch (role) {
    case PathRole:
        return file.path;
    case TitleRole:
        return networkLogFileTitle(file.path);
    case SizeLabelRole:
        return networkLogSizeLabel(file.size);
    case SelectedRole:
        return m_selection.contains(file.path);
    default:
        return {};
    }
}

QHash<int, QByteArray> NetworkLogFileModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {{PathRole, "path"}, {TitleRole, "title"},
        {SizeLabelRole, "sizeLabel"}, {SelectedRole, "selected"}};
    return names;
}

void NetworkLogFileModel::setFiles(QList<NetworkLogFile> files)
{
    // The reset makes attached views rebuild their rows. `m_selection` is left alone, so ticks for
    // a new list need a setSelection call as well.
    beginResetModel();
    m_files = std::move(files);
    endResetModel();
}

void NetworkLogFileModel::setSelection(const QSet<QString> &selection)
{
    m_selection = selection;
    // An empty list has no last row to name in the range. Only the tick role is reported, so
    // titles and sizes are not read again.
    if (!m_files.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_files.size()) - 1), {SelectedRole});
}

void NetworkLogFileModel::remove(const QStringList &paths)
{
    // Goes from the bottom up so that a removal does not shift rows still to be visited: taking
    // out rows 1 and 3 removes 3 first, and 1 is still 1. Each row is announced separately because
    // the rows need not be adjacent.
    for (qsizetype row = m_files.size() - 1; row >= 0; --row) {
        if (!paths.contains(m_files.at(row).path))
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_files.removeAt(row);
        endRemoveRows();
    }
}

NetworkLogFilesView::NetworkLogFilesView(
    Inputs inputs, QList<NetworkLogFile> files, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_model(new NetworkLogFileModel(this))
{
    // The list arrives oldest first. Once reversed, its first entry is the newest, and that path
    // has to be taken before `files` is moved into the model.
    std::reverse(files.begin(), files.end());
    if (!files.isEmpty())
        m_selection.insert(files.first().path);
    m_model->setFiles(std::move(files));
    m_model->setSelection(m_selection);
    connect(&m_inputs.developerMode, &DeveloperModeController::changed, this,
        &NetworkLogFilesView::changed);
}

NetworkLogFilesView::~NetworkLogFilesView() = default;

QString NetworkLogFilesView::selectionActionKey() const
{
    // Comparing sizes is enough while the selection holds listed paths only; blocToSetSelected
    // inserts without looking the path up, so its callers must pass one from the list. An empty
    // list reads "select_all", although both sizes are 0.
    const bool all = hasFiles() && m_selection.size() == m_model->files().size();
    return all ? u"deselect_all"_s : u"select_all"_s;
}

bool NetworkLogFilesView::logEnabled() const
{
    return m_inputs.developerMode.isLogEnabled();
}

QString NetworkLogFilesView::detailModeLabel() const
{
    return modeLabel(m_inputs.developerMode.logDetailModeValue());
}

QString NetworkLogFilesView::detailModeKey() const
{
    return QString::fromLatin1(modeKey(m_inputs.developerMode.logDetailModeValue()));
}

void NetworkLogFilesView::selectionChanged()
{
    // The model comes first, so the ticks are up to date when changed() makes QML read the count
    // and the action key.
    m_model->setSelection(m_selection);
    Q_EMIT changed();
}

void NetworkLogFilesView::blocToToggleAll()
{
    // Asked before the set is cleared, because the key depends on it. With 2 of 5 files ticked all
    // 5 become ticked; with 5 of 5, none.
    const bool selectAll = selectionActionKey() == u"select_all"_s;
    m_selection.clear();
    if (selectAll) {
        for (const NetworkLogFile &file : m_model->files())
            m_selection.insert(file.path);
    }
    selectionChanged();
}

void NetworkLogFilesView::blocToSetSelected(const QString &path, bool selected)
{
    if (selected)
        m_selection.insert(path);
    else
        m_selection.remove(path);
    selectionChanged();
}

void NetworkLogFilesView::blocToToggleLog()
{
    // Nothing is emitted here; the switch on the screen follows the controller's own signal.
    detach(m_inputs.developerMode.setLogEnabled(!m_inputs.developerMode.isLogEnabled()),
        u"settings.networkLogSwitch"_s);
}

void NetworkLogFilesView::blocToPickDetailMode()
{
    detach(pickDetailMode(), u"settings.networkLogMode"_s);
}

QCoro::Task<> NetworkLogFilesView::pickDetailMode()
{
    if (!m_inputs.dialogs)
        co_return;
    const int current = m_inputs.developerMode.logDetailModeValue();
    QList<VuruzIridoPickerOption<int>> options;
    // The range has to stay in step with networkLogDetailModeFromValue and with the texts
    // network_log_mode_1 to network_log_mode_4.
    for (int value = 1; value <= 4; ++value)
        options.append({value, modeLabel(value)});
    QPointer self(this);
    QCoro::Task<std::optional<int>> shown = m_inputs.dialogs->showVuruzIridoPickerDialog(
        qtTrId("cancel"), qtTrId("confirm"), current, options, qtTrId("network_log_detail_mode"));
    const std::optional<int> chosen = co_await std::move(shown);
    // Confirming the mode that was already set writes nothing.
    if (!self || !chosen || *chosen == current)
        co_return;
    co_await m_inputs.developerMode.setLogDetailMode(networkLogDetailModeFromValue(*chosen));
}

void NetworkLogFilesView::blocToDelete(const QString &path)
{
    detach(deleteFile(path), u"settings.networkLogDelete"_s);
}

// `path` is taken by value, as it is needed again after the dialog has closed.
QCoro::Task<> NetworkLogFilesView::deleteFile(QString path)
{
    if (!m_inputs.dialogs)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<bool>> shown
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("delete_log_file"),
            .message = qtTrId("delete_log_file_message").arg(networkLogFileTitle(path)),
            .confirmText = qtTrId("delete"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(shown);
    if (!self || answer != true)
        co_return;
    const QStringList files = {path};
    const QStringList deleted = co_await m_inputs.log.deleteLogFiles(files);
    // Deleting is a second wait, so the view is tested again before its model and selection are
    // touched.
    if (!self)
        co_return;
    // Only the paths reported as deleted leave the list; a file missing from the answer keeps its
    // row and its tick.
    m_model->remove(deleted);
    for (const QString &gone : deleted)
        m_selection.remove(gone);
    // Needed even if the deleted file was not ticked: the model's row removal does not emit the
    // view's changed(), on which `hasFiles` depends.
    selectionChanged();
    if (!deleted.isEmpty() && m_inputs.toasts)
        m_inputs.toasts->showKey(u"logs_deleted"_s);
}

void NetworkLogFilesView::blocToShare()
{
    QStringList paths;
    // Walks the model instead of the set, because a QSet has no order and the files are to be
    // passed on newest first.
    for (const NetworkLogFile &file : m_model->files()) {
        if (m_selection.contains(file.path))
            paths.append(file.path);
    }
    // Calling an empty std::function would throw, so a view without a reveal function does
    // nothing.
    if (paths.isEmpty() || !m_inputs.revealFiles)
        return;
    m_inputs.revealFiles(paths);
}

} // namespace orvia

#include "moc_network_log_files.cpp"
