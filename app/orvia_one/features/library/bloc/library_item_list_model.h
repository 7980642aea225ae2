#pragma once

#include "models/content_item.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

// One item row of the folder edit and content-add screens as QML draws it (the QML value type
// libraryItemRow, for the dragged row): the check box, the cover (round for artists), the
// title and a second line of the track badge and, for tracks, the subtitle followed by " · "
// and the duration when it is known.
struct LibraryItemRow
{
    Q_GADGET
    QML_VALUE_TYPE(libraryItemRow)

    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(bool circle MEMBER circle CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool selectable MEMBER selectable CONSTANT)

public:
    QString key = {};
    QString title = {};
    QString imageUrl = {};
    QString placeholder = {};
    bool circle = false;
    QString badge = {};
    // Tracks only.
    QString detail = {};
    bool selected = false;
    // The item has a cloud id: it can be ticked (and, on the edit screen, moved).
    bool selectable = false;

    // The row of `item` under `key`.
    [[nodiscard]] static LibraryItemRow of(
        const ContentItem &item, QString key, bool selected, bool selectable);

    friend bool operator==(const LibraryItemRow &, const LibraryItemRow &) = default;
};

// The item rows of a folder screen in their order, fed by its controller.
class LibraryItemListModel : public ORVIA_KEYED_LIST_MODEL(LibraryItemRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by a library folder screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        TitleRole,
        ImageUrlRole,
        PlaceholderRole,
        CircleRole,
        BadgeRole,
        DetailRole,
        SelectedRole,
        SelectableRole,
    };
    Q_ENUM(Role)

    explicit LibraryItemListModel(QObject *parent = nullptr) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Keys must be unique within the list (see keysOf).
    void setItems(const QList<LibraryItemRow> &rows) { setRows(rows); }
    // The row `row`; an empty one outside the list.
    Q_INVOKABLE orvia::LibraryItemRow rowData(int row) const;

    // A key per item: its cloud id, else its own id, else its place; a key that repeats gets
    // "#" and a running number.
    [[nodiscard]] static QStringList keysOf(const QList<ContentItem> &items,
        const std::function<std::optional<qint64>(const ContentItem &)> &idOf);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const LibraryItemRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const LibraryItemRow &before, const LibraryItemRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
