#pragma once

#include "orvia_one/features/music/bloc/music_album_filter_state.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>

namespace orvia {

// The check rows of one group of the album filter popover.
class MusicAlbumFilterOptionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by PcMusicAlbumFilterPopover")

public:
    enum Role { OptionIdRole = Qt::UserRole + 1, LabelKeyRole, CheckedRole };
    Q_ENUM(Role)

    MusicAlbumFilterOptionModel(QList<MusicAlbumFilterOption> options, QObject *parent = nullptr);

    // Ticks the option `id` and unticks the others (dataChanged on the rows that changed).
    void setChecked(const QString &id);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<MusicAlbumFilterOption> m_options;
    QString m_checked;
};

// The groups the popover shows, in table order: every section, or with the sort hidden only
// file type, bit depth and sampling rate. The sampling-rate group lays its rows out in two
// columns of width 5 × height, the others in three of 4.2 × height.
class MusicAlbumFilterGroupModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by PcMusicAlbumFilterPopover")

public:
    enum Role {
        SectionRole = Qt::UserRole + 1,
        TitleKeyRole,
        ColumnsRole,
        AspectRatioRole,
        OptionsRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void setGroups(QList<int> sections, QList<MusicAlbumFilterOptionModel *> options);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<int> m_sections;
    QList<MusicAlbumFilterOptionModel *> m_options;
};

// The desktop album filter popover while it is open: its working copy of the filter, which
// nothing else sees until confirm() hands it back; cancel and a click outside give nothing.
// Every group always has exactly one choice.
class PcMusicAlbumFilterPopover : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MusicFilterBloc::createPopover")

    // Where the card goes in the overlay, and whether it is still open.
    Q_PROPERTY(QPointF position READ position CONSTANT)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(bool showSort READ showSort CONSTANT)
    Q_PROPERTY(orvia::MusicAlbumFilterGroupModel *groups READ groups CONSTANT)
    Q_PROPERTY(orvia::MusicAlbumFilterState filter READ filter NOTIFY changed)

public:
    // `position`: the card's place, already worked out (filterPopoverPosition).
    PcMusicAlbumFilterPopover(
        QPointF position, MusicAlbumFilterState filter, bool showSort, QObject *parent = nullptr);
    ~PcMusicAlbumFilterPopover() override;

    [[nodiscard]] QPointF position() const { return m_position; }
    [[nodiscard]] bool isShown() const { return m_shown; }
    [[nodiscard]] bool showSort() const { return m_showSort; }
    [[nodiscard]] MusicAlbumFilterGroupModel *groups() { return &m_groups; }
    [[nodiscard]] MusicAlbumFilterState filter() const { return m_state; }

    // The working copy's id for section `section` (0 sort, 1 order, 2 file type, 3 bit depth,
    // 4 sampling rate); "" for any other number.
    [[nodiscard]] QString selectedId(int section) const;

    // The group `section`'s field becomes `optionId`; the other groups keep their choice.
    Q_INVOKABLE void select(int section, const QString &optionId);
    // Closes with the working copy as the result.
    Q_INVOKABLE orvia::MusicAlbumFilterState confirm();
    // Closes with no result (cancel, a click outside).
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PcMusicAlbumFilterPopover)

    void refresh();

    QPointF m_position;
    MusicAlbumFilterState m_state;
    bool m_showSort = true;
    bool m_shown = true;
    // One per section, children of the popover.
    QList<MusicAlbumFilterOptionModel *> m_options;
    MusicAlbumFilterGroupModel m_groups;
};

} // namespace orvia
