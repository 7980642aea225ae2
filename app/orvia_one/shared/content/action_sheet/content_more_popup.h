#pragma once

#include "core/completer.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class ContentPlaylistLikeButton;
class FavoriteHeartControl;

// One row of the item action sheet's popup.
struct MoreSheetEntry
{
    // An image asset path ("assets/images/png/pu_ico1.png").
    QString iconAsset = {};
    // A translation key, or a text that is none (shown as it is).
    QString label = {};
    // What the row does; the popup waits for it.
    std::function<QCoro::Task<>()> onTap = {};
};

// The popup's rows as QML lists them.
class MoreSheetEntryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of ContentMorePopup")

public:
    enum Role { IconAssetRole = Qt::UserRole + 1, LabelRole };

    explicit MoreSheetEntryListModel(QObject *parent = nullptr);
    ~MoreSheetEntryListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void replace(QList<MoreSheetEntry> entries);
    [[nodiscard]] const QList<MoreSheetEntry> &entries() const { return m_entries; }

private:
    Q_DISABLE_COPY_MOVE(MoreSheetEntryListModel)

    QList<MoreSheetEntry> m_entries;
};

// The desktop popup menu of the item action sheet: one per window, drawn by ContentMorePopup.qml
// over everything. It is modal: a second request dismisses the one still open.
class ContentMorePopup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The point the menu hangs from, in window coordinates; none: the window's centre.
    Q_PROPERTY(bool anchored READ isAnchored NOTIFY changed)
    Q_PROPERTY(QPointF anchor READ anchor NOTIFY changed)
    // The header's heart or like button (a ContentFavoriteHeart or ContentPlaylistLikeButton);
    // null: none.
    Q_PROPERTY(QObject *trailing READ trailing NOTIFY changed)
    // The trailing control as the one or the other; null when it is not that one.
    Q_PROPERTY(orvia::FavoriteHeartControl *heart READ heart NOTIFY changed)
    Q_PROPERTY(orvia::ContentPlaylistLikeButton *likeButton READ likeButton NOTIFY changed)
    Q_PROPERTY(orvia::MoreSheetEntryListModel *entries READ entries CONSTANT)

public:
    static constexpr double Width = 400;
    static constexpr double MaxHeightShare = 0.6;
    // What the header's title loses to a trailing control, and to its side paddings.
    static constexpr double TrailingReserve = 32;
    static constexpr double HeaderSidePadding = 22;

    explicit ContentMorePopup(QObject *parent = nullptr);
    // An open popup closes as dismissed.
    ~ContentMorePopup() override;

    // Shows the popup when `entries` is not empty; ends when it was dismissed, or when the
    // picked row's action has finished. `trailing` must live until then.
    QCoro::Task<> showActionMoreSheet(QList<MoreSheetEntry> entries, QString title,
        std::optional<QPointF> anchor = std::nullopt, QString subtitle = {},
        QObject *trailing = nullptr);

    [[nodiscard]] bool isOpen() const { return m_reply.has_value(); }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString subtitle() const { return m_subtitle; }
    [[nodiscard]] bool isAnchored() const { return m_anchor.has_value(); }
    [[nodiscard]] QPointF anchor() const { return m_anchor.value_or(QPointF()); }
    [[nodiscard]] QObject *trailing() const { return m_trailing; }
    [[nodiscard]] FavoriteHeartControl *heart() const;
    [[nodiscard]] ContentPlaylistLikeButton *likeButton() const;
    [[nodiscard]] MoreSheetEntryListModel *entries() { return &m_entries; }
    [[nodiscard]] const QList<MoreSheetEntry> &entryList() const { return m_entries.entries(); }

    // A row was picked: the popup closes and its action runs.
    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void dismiss();

    // Where the menu's top-left corner goes for a point in an overlay of that size: to the
    // right of the point in the window's left half, else to its left; its top at the point;
    // kept inside the overlay and above the `bottomInset` at its foot (the mini player). Without
    // an anchor the point is the overlay's centre.
    Q_INVOKABLE [[nodiscard]] static QPointF menuPosition(bool anchored, QPointF anchor,
        double overlayWidth, double overlayHeight, double menuHeight, double bottomInset = 0);
    // The width the header's title wraps in.
    Q_INVOKABLE [[nodiscard]] static double titleWidth(bool hasTrailing);
    Q_INVOKABLE [[nodiscard]] static double maxHeight(double overlayHeight);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ContentMorePopup)

    void close(std::optional<int> picked);

    MoreSheetEntryListModel m_entries;
    QString m_title;
    QString m_subtitle;
    std::optional<QPointF> m_anchor;
    QPointer<QObject> m_trailing;
    std::optional<Completer<std::optional<int>>> m_reply;
};

} // namespace orvia
