#pragma once

#include "orvia_one/features/detail/bloc/detail_header_view_rules.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlEngine>

#include <optional>
#include <utility>

namespace orvia {

// One group of the Kugou artist filter: its options in display order, each with its label
// key, its value and whether it is the group's value now.
class KugouArtistFilterOptions : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Kugou artist filter")

public:
    enum Role {
        LabelKeyRole = Qt::UserRole + 1,
        ValueRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    KugouArtistFilterOptions(
        QList<KugouArtistFilterOption> options, int value, QObject *parent = nullptr);
    ~KugouArtistFilterOptions() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int value() const { return m_value; }
    void setValue(int value);

private:
    Q_DISABLE_COPY_MOVE(KugouArtistFilterOptions)

    QList<KugouArtistFilterOption> m_options;
    int m_value = 0;
};

// The Kugou artist filter page (QML: KugouArtistFilterScreen): the song order and the album
// order, each one of its group's chips, starting from the page's orders. A value that matches
// no option selects no chip until the user picks one. Applying answers the pair (song order,
// album order); going back answers nothing. It answers once.
class KugouArtistFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the detail screen")

    Q_PROPERTY(orvia::KugouArtistFilterOptions *songs READ songs CONSTANT)
    Q_PROPERTY(orvia::KugouArtistFilterOptions *albums READ albums CONSTANT)

public:
    KugouArtistFilter(int trackSort, int albumSort, QObject *parent = nullptr);
    ~KugouArtistFilter() override;

    [[nodiscard]] KugouArtistFilterOptions *songs() { return &m_songs; }
    [[nodiscard]] KugouArtistFilterOptions *albums() { return &m_albums; }
    [[nodiscard]] std::pair<int, int> choice() const { return {m_songs.value(), m_albums.value()}; }

    Q_INVOKABLE void blocToPickSong(int value);
    Q_INVOKABLE void blocToPickAlbum(int value);
    Q_INVOKABLE void blocToApply();
    Q_INVOKABLE void blocToBack();

Q_SIGNALS:
    // Closed by the apply bar with the pair (song order, album order).
    void applied(int trackSort, int albumSort);
    // Left by the back button.
    void left();

private:
    Q_DISABLE_COPY_MOVE(KugouArtistFilter)

    KugouArtistFilterOptions m_songs;
    KugouArtistFilterOptions m_albums;
    bool m_answered = false;
};

} // namespace orvia
