#pragma once

#include "models/dlna_records.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One entry of a DLNA level as it is drawn. `playIndex` counts the playable items of the
// filtered level only (-1 for a container or an item without a resource URL): what a tap plays
// from and what the item's action button opens.
struct DlnaEntryRow
{
    QString key; // the object id, title and position joined by "|"
    DlnaEntry entry;
    int playIndex = -1;
    QString thumbnail = {};
    bool current = false;
    bool playing = false;
    bool video = false; // the card's item is a video's

    friend bool operator==(const DlnaEntryRow &, const DlnaEntryRow &) = default;
};

// The filtered entries of the DLNA level shown; a page appends rows, the player changes the
// marks of single rows.
class DlnaEntryModel : public ORVIA_KEYED_LIST_MODEL(DlnaEntryRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by DlnaBrowserView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        IsContainerRole,
        PlayableRole,
        ThumbnailRole,
        CurrentRole,
        PlayingRole,
        // An item's card face: the item of the action sheet, with the picture drawn.
        FaceRole,
    };
    Q_ENUM(Role)

    explicit DlnaEntryModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rowAt;
    using KeyedListModel::rows;
    void show(const QList<DlnaEntryRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const DlnaEntryRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const DlnaEntryRow &before, const DlnaEntryRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
