#pragma once

#include "models/radio_records.h"
#include "orvia_one/shared/radio/vuruz_irido_tile_rules.h"
#include "ui_kit/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// One row of a VuruzIrido channel list, known by the channel's id (with the occurrence number
// for an id that repeats), so a favourite flip changes a row in place.
struct VuruzIridoChannelRow
{
    QString key = {};
    RadioChannel channel = {};
    int position = 0;
    bool selected = false;
};

// The channels of one list, as one kind of control draws them: the artwork's rule of that
// control (its size, corners, where the on-air mark stands and whether the title is written
// over a default picture) and the texts of each row.
class VuruzIridoChannelListModel : public ORVIA_KEYED_LIST_MODEL(VuruzIridoChannelRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the radio screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int thumbSize READ thumbSize CONSTANT)
    Q_PROPERTY(int cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(bool leftCornersOnly READ leftCornersOnly CONSTANT)
    Q_PROPERTY(bool onAirOnArtwork READ onAirOnArtwork CONSTANT)
    Q_PROPERTY(int starSize READ starSize CONSTANT)

public:
    enum Role {
        ChannelIdRole = Qt::UserRole + 1,
        TitleRole,
        ImageUrlRole,
        FavoriteRole,
        FavoriteIconRole,
        OnAirIconRole,
        TagLineRole,
        QualityLineRole,
        SubtitleRole,
        DefaultArtworkRole,
        TitleOverArtworkRole,
        SelectedRole,
    };

    explicit VuruzIridoChannelListModel(VuruzIridoTileKind kind, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `selectedIds`: the channels whose rows show selected.
    void setChannels(const QList<RadioChannel> &channels, const QSet<qint64> &selectedIds = {});
    [[nodiscard]] QList<RadioChannel> channels() const;
    [[nodiscard]] VuruzIridoTileKind kind() const { return m_kind; }

    [[nodiscard]] int thumbSize() const { return m_rule.size; }
    [[nodiscard]] int cornerRadius() const { return m_rule.cornerRadius; }
    [[nodiscard]] bool leftCornersOnly() const { return m_rule.leftCornersOnly; }
    [[nodiscard]] bool onAirOnArtwork() const { return m_rule.onAirOnArtwork; }
    [[nodiscard]] int starSize() const { return m_rule.starSize; }

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const VuruzIridoChannelRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const VuruzIridoChannelRow &before, const VuruzIridoChannelRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }

    VuruzIridoTileKind m_kind;
    VuruzIridoThumbRule m_rule;
};

} // namespace orvia
