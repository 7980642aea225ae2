#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

struct PlaylistTrackEntry;

// One row of the playlist edit screen's tracks as QML draws it (the QML value type
// playlistEditTrackRow, for the dragged row).
struct PlaylistEditTrackRow
{
    Q_GADGET
    QML_VALUE_TYPE(playlistEditTrackRow)

    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(QString bugsQuality MEMBER bugsQuality CONSTANT)
    Q_PROPERTY(QString hiresAsset MEMBER hiresAsset CONSTANT)
    Q_PROPERTY(QString titleBadge MEMBER titleBadge CONSTANT)
    Q_PROPERTY(QString sampleAsset MEMBER sampleAsset CONSTANT)
    Q_PROPERTY(bool explicitContent MEMBER explicitContent CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    // PlaylistTrackEntry::key(): the row's identity.
    QString key = {};
    QString title = {};
    QString subtitle = {};
    // The saved track's resolved picture, else the item's own.
    QString imageUrl = {};
    QString placeholder = {};
    // "m:ss"; empty when unknown.
    QString duration = {};
    // The Kugou mark of a Kugou track, else the item's track badge.
    QString badge = {};
    // The quality marks of the item's track row: Qobuz's sampling rate, Bugs' quality, the
    // hi-res mark (not for Kugou), Kugou's quality badge after the title, the sample mark
    // and the explicit mark.
    QString quality = {};
    QString bugsQuality = {};
    QString hiresAsset = {};
    QString titleBadge = {};
    QString sampleAsset = {};
    bool explicitContent = false;
    bool selected = false;

    // The row of `entry`; `selected`: its key is selected for deletion.
    [[nodiscard]] static PlaylistEditTrackRow of(const PlaylistTrackEntry &entry, bool selected);

    friend bool operator==(const PlaylistEditTrackRow &, const PlaylistEditTrackRow &) = default;
};

// The edited tracks in their order, fed by PlaylistEditBloc on each change of the list or the
// selection; it holds no rule of its own.
class PlaylistEditTrackListModel : public ORVIA_KEYED_LIST_MODEL(PlaylistEditTrackRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by PlaylistEditBloc")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        ImageUrlRole,
        PlaceholderRole,
        DurationRole,
        BadgeRole,
        SelectedRole,
        QualityRole,
        BugsQualityRole,
        HiresAssetRole,
        TitleBadgeRole,
        SampleAssetRole,
        ExplicitContentRole,
    };
    Q_ENUM(Role)

    explicit PlaylistEditTrackListModel(QObject *parent = nullptr) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Diffs by key (unique within a list).
    void setTracks(const QList<PlaylistEditTrackRow> &rows) { setRows(rows); }
    // The row `row`; an empty one outside the list.
    Q_INVOKABLE orvia::PlaylistEditTrackRow rowData(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const PlaylistEditTrackRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const PlaylistEditTrackRow &before, const PlaylistEditTrackRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
