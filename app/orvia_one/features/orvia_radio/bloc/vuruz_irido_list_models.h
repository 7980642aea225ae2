#pragma once

#include "models/radio_records.h"
#include "ui_kit/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class VuruzIridoChannelListModel;

// One home section as the home tab shows it.
struct VuruzIridoSectionRow
{
    QString key = {};
    QString titleKey = {}; // the title's translation key
    bool wide = false;
    QPointer<VuruzIridoChannelListModel> channels = {};
};

// The home tab's visible sections, in their order, each with its channel list.
class VuruzIridoSectionListModel : public ORVIA_KEYED_LIST_MODEL(VuruzIridoSectionRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the VuruzIrido screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleKeyRole, WideRole, ChannelsRole };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setSections(const QList<VuruzIridoSectionRow> &sections) { setRows(sections); }

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const VuruzIridoSectionRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const VuruzIridoSectionRow &before, const VuruzIridoSectionRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

struct VuruzIridoExploreRow
{
    RadioCategory tile = {};
    int position = 0;
};

// The explore tab's tiles: the fixed Country and Language tiles, then the genres.
class VuruzIridoExploreListModel : public ORVIA_KEYED_LIST_MODEL(VuruzIridoExploreRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the VuruzIrido screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        NameRole,
        ImageUrlRole,
        IconPathRole, // the asset of a fixed tile; empty for a genre (its image URL shows)
        BackgroundRole,
    };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setTiles(const QList<RadioCategory> &tiles);
    [[nodiscard]] std::optional<RadioCategory> tileAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const VuruzIridoExploreRow &row) const override
    {
        return row.tile.type + u'/' + row.tile.id;
    }
    [[nodiscard]] QList<int> changedRoles(
        const VuruzIridoExploreRow &before, const VuruzIridoExploreRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
