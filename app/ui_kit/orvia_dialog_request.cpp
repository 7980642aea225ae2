/*
 * Holds the state of one open dialog and turns the user's actions into a single outcome. Setters
 * update the rows, selection, paging or progress and emit the shared changed() signal, on which
 * the view reads its values again. Confirm, cancel and dismiss all end in close(), which records
 * the result, schedules the awaiting coroutine and emits finished(). Closing happens once, because
 * m_open never becomes true again.
 */
#include "ui_kit/orvia_dialog_request.h"

#include "ui_kit/theme.h"

#include <QCoreApplication>

namespace orvia {

int PickerOptionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_labels.size());
}

QVariant PickerOptionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_labels.size() || role != LabelRole)
        return {};
    return m_labels.at(index.row());
}

QHash<int, QByteArray> PickerOptionModel::roleNames() const
{
    return {{LabelRole, "label"}};
}

void PickerOptionModel::setLabels(const QStringList &labels)
{
    const qsizetype shown = m_labels.size();
    if (labels.size() >= shown && labels.first(shown) == m_labels) {
        if (labels.size() == shown)
            return;
        // The range is inclusive at both ends: growing from 3 rows to 5 announces rows 3 to 4.
        beginInsertRows({}, int(shown), int(labels.size() - 1));
        m_labels = labels;
        endInsertRows();
        return;
    }
    beginResetModel();
    m_labels = labels;
    endResetModel();
}

OrviaDialogRequest::OrviaDialogRequest(Kind kind, OrviaDialogOptions options, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_options(std::move(options))
    , m_listHeightShare(Theme::pickerListHeightShare())
{ }

OrviaDialogRequest::~OrviaDialogRequest() = default;

QString OrviaDialogRequest::viewFile() const
{
    switch (m_kind) {
    case Kind::Standard:
        break;
    case Kind::Picker:
        return QStringLiteral("PickerDialogView.qml");
    case Kind::GetTrack:
        return QStringLiteral("GetTrackDialogView.qml");
    case Kind::SyncProgress:
        return QStringLiteral("SyncProgressDialogView.qml");
    }
    return QStringLiteral("StandardDialogView.qml");
}

QVariantMap OrviaDialogRequest::contentProperties() const
{
    QVariantMap properties = m_options.contentProperties;
    // Inserted after the caller's properties are copied, so this entry replaces one they may have
    // under the same key.
    properties.insert(
        QStringLiteral("request"), QVariant::fromValue(const_cast<OrviaDialogRequest *>(this)));
    return properties;
}

void OrviaDialogRequest::setOptions(QStringList labels, int initialIndex, bool focusInitial)
{
    m_rows->setLabels(labels);
    m_selectedIndex = initialIndex;
    m_focusIndex = focusInitial ? initialIndex : -1;
    Q_EMIT changed();
}

void OrviaDialogRequest::setOptionLabels(const QStringList &labels)
{
    m_rows->setLabels(labels);
    Q_EMIT changed();
}

void OrviaDialogRequest::preselect(int index)
{
    // A late preselection must not move a choice the user has made, and an index outside the
    // current rows is dropped, leaving the selection as it was.
    if (m_picked || index == m_selectedIndex || index < 0 || index >= optionLabels().size())
        return;
    m_selectedIndex = index;
    Q_EMIT changed();
}

void OrviaDialogRequest::setListHeightShare(qreal share)
{
    if (qFuzzyCompare(share, m_listHeightShare))
        return;
    m_listHeightShare = share;
    Q_EMIT changed();
}

void OrviaDialogRequest::setOptionPaging(bool hasMore, bool loadingMore)
{
    if (hasMore == m_hasMoreOptions && loadingMore == m_loadingMoreOptions)
        return;
    m_hasMoreOptions = hasMore;
    m_loadingMoreOptions = loadingMore;
    Q_EMIT changed();
}

void OrviaDialogRequest::reachEnd()
{
    // While a page is loading, further scrolling near the end asks for nothing, so the owner gets
    // no overlapping requests once it has set the loading flag.
    if (m_open && m_hasMoreOptions && !m_loadingMoreOptions)
        Q_EMIT endReached();
}

void OrviaDialogRequest::setProgress(
    int done, int total, const QString &statusText, const QString &headerText)
{
    m_done = done;
    m_total = total;
    m_statusText = statusText;
    m_headerText = headerText;
    Q_EMIT changed();
}

void OrviaDialogRequest::setTitle(const QString &title)
{
    m_options.title = title;
    Q_EMIT changed();
}

void OrviaDialogRequest::confirm()
{
    if (!m_open)
        return;
    if (m_options.onConfirm && !m_options.onConfirm())
        return;
    close(true);
}

void OrviaDialogRequest::cancel()
{
    close(false);
}

void OrviaDialogRequest::dismiss()
{
    if (m_options.barrierDismissible)
        close(std::nullopt);
}

void OrviaDialogRequest::select(int index)
{
    if (!m_open || index < 0 || index >= optionLabels().size())
        return;
    // Set before the comparison below, so a tap on the row already selected also counts as a pick
    // and stops later preselection.
    m_picked = true;
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT changed();
}

void OrviaDialogRequest::close(std::optional<bool> result)
{
    if (!m_open)
        return;
    // Cleared before anything is notified, so a slot of finished() that closes the dialog again
    // returns at the check above.
    m_open = false;
    const int code = result ? (*result ? 1 : 0) : -1;
    m_outcome->result = code;
    // The exchange empties the stored handle, so it is resumed once. The queued call captures the
    // handle alone and has the application as its context, so it still runs if this request is
    // deleted first.
    if (const std::coroutine_handle<> waiter = std::exchange(m_outcome->waiter, {})) {
        // Resumed from the event loop, never inside the click that closed the dialog.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
    Q_EMIT finished(code);
}

} // namespace orvia

#include "moc_orvia_dialog_request.cpp"
