/*
 * Runs the action menu as a question with one answer: showing it stores the header and rows and
 * waits on a completer, and picking or dismissing completes it. The state is cleared before the
 * answer is delivered, so the waiting coroutine works from its own copy of the rows. The static
 * helpers compute the menu's place and sizes from the overlay's measurements.
 */
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"

#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MoreSheetEntryListModel::MoreSheetEntryListModel(QObject *parent) : QAbstractListModel(parent)
{ }

MoreSheetEntryListModel::~MoreSheetEntryListModel() = default;

int MoreSheetEntryListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant MoreSheetEntryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MoreSheetEntry &entry = m_entries.at(index.row());
    switch (role) {
    case IconAssetRole:
        return entry.iconAsset;
    case LabelRole:
        return entry.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> MoreSheetEntryListModel::roleNames() const
{
    return {{IconAssetRole, "iconAsset"}, {LabelRole, "label"}};
}

// A sheet is one opening: its rows come and go together.
void MoreSheetEntryListModel::replace(QList<MoreSheetEntry> entries)
{
    // Removal and insertion are announced separately, and each is skipped when empty because a
    // range from 0 to -1 is not valid for the model calls.
    if (!m_entries.isEmpty()) {
        beginRemoveRows({}, 0, int(m_entries.size()) - 1);
        m_entries.clear();
        endRemoveRows();
    }
    if (entries.isEmpty())
        return;
    beginInsertRows({}, 0, int(entries.size()) - 1);
    m_entries = std::move(entries);
    endInsertRows();
}

ContentMorePopup::ContentMorePopup(QObject *parent) : QObject(parent)
{ }

ContentMorePopup::~ContentMorePopup()
{
    // Completing the open question lets the coroutine waiting in showActionMoreSheet end instead
    // of staying suspended.
    if (m_reply)
        m_reply->safeComplete(std::nullopt);
}

QCoro::Task<> ContentMorePopup::showActionMoreSheet(QList<MoreSheetEntry> entries, QString title,
    std::optional<QPointF> anchor, QString subtitle, QObject *trailing)
{
    if (entries.isEmpty())
        co_return;
    QPointer self(this);
    // The earlier question is answered as dismissed before its fields are overwritten.
    if (m_reply)
        close(std::nullopt);
    const Completer<std::optional<int>> reply;
    m_reply = reply;
    m_title = std::move(title);
    m_subtitle = std::move(subtitle);
    m_anchor = anchor;
    m_trailing = trailing;
    // Passed as a copy: close() empties the model before the answer arrives, and the picked row is
    // still needed from `entries` afterwards.
    m_entries.replace(entries);
    Q_EMIT changed();
    const std::optional<int> picked = co_await reply.future();
    // The row comes from QML unchecked, so one outside the list counts as a dismissal.
    if (!picked || *picked < 0 || *picked >= entries.size())
        co_return;
    // The popup may be gone by now; the row's action is the caller's and still runs.
    const std::function<QCoro::Task<>()> onTap = entries.at(*picked).onTap;
    if (onTap)
        co_await onTap();
    Q_UNUSED(self);
}

FavoriteHeartControl *ContentMorePopup::heart() const
{
    return qobject_cast<FavoriteHeartControl *>(m_trailing.data());
}

ContentPlaylistLikeButton *ContentMorePopup::likeButton() const
{
    return qobject_cast<ContentPlaylistLikeButton *>(m_trailing.data());
}

void ContentMorePopup::pick(int row)
{
    close(row);
}

void ContentMorePopup::dismiss()
{
    close(std::nullopt);
}

void ContentMorePopup::close(std::optional<int> picked)
{
    if (!m_reply)
        return;
    // Taking the reply out first makes isOpen() false when changed() is emitted, and a second
    // close() finds nothing to answer. Completing comes last because it may resume the waiting
    // coroutine, whose action can open the popup again.
    const Completer<std::optional<int>> reply = *std::exchange(m_reply, std::nullopt);
    m_trailing = nullptr;
    m_entries.replace({});
    Q_EMIT changed();
    reply.safeComplete(picked);
}

QPointF ContentMorePopup::menuPosition(bool anchored, QPointF anchor, double overlayWidth,
    double overlayHeight, double menuHeight, double bottomInset)
{
    const QPointF point = anchored ? anchor : QPointF(overlayWidth / 2, overlayHeight / 2);
    // In an overlay 1000 wide, a point at x 300 puts the menu's left edge at 300, and one at 700
    // puts it at 700 - 400 = 300.
    const double wanted = point.x() < overlayWidth / 2 ? point.x() : point.x() - Width;
    // The inner max keeps the upper bound from falling below 0 in an overlay narrower than the
    // menu, as std::clamp needs ordered bounds.
    const double x = std::clamp(wanted, 0.0, std::max(0.0, overlayWidth - Width));
    const double bottom = overlayHeight - std::max(0.0, bottomInset);
    // With height 800, inset 100 and a menu of 480, the lowest top is 220, so a point at y 500 is
    // moved up to 220.
    const double y = std::clamp(point.y(), 0.0, std::max(0.0, bottom - menuHeight));
    return {x, y};
}

double ContentMorePopup::titleWidth(bool hasTrailing)
{
    // Gives 378 without a trailing control and 346 with one.
    return std::max(0.0, Width - HeaderSidePadding - (hasTrailing ? TrailingReserve : 0.0));
}

double ContentMorePopup::maxHeight(double overlayHeight)
{
    return std::max(0.0, overlayHeight * MaxHeightShare);
}

} // namespace orvia

#include "moc_content_more_popup.cpp"
