#pragma once

#include "core/json.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One entry of the streamer's Qobuz download list.
struct QobuzDownloadItem
{
    QString title = {};
    QString artist = {};
    qint64 size = 0; // bytes
    // "FINISHED" and "ERROR" end a download; anything else means it is still going.
    QString state = {};
    int progress = 0; // percent

    // Texts in their text form; numbers cut to integers, else read from their text; 0 when
    // absent or unreadable.
    [[nodiscard]] static QobuzDownloadItem fromJson(const Json &map);
    [[nodiscard]] bool isRunning() const;

    friend bool operator==(const QobuzDownloadItem &, const QobuzDownloadItem &) = default;
};

// The entries of a download-list answer ({"info": [...]}) that are maps, in order; none when
// "info" is not a list.
[[nodiscard]] QList<QobuzDownloadItem> qobuzDownloadItemsOf(const Json &answer);

// A byte count for people: "0 B" below zero, "1023 B", "1.50 KB", "100 KB", "1.00 MB", up to
// TB (two decimals, none for bytes and for 100 KB or more).
[[nodiscard]] QString formatBytes(qint64 size);

// The rows of the download screen, in the streamer's order. The list is polled, so a new list
// updates rows in place by position and adds or removes rows at its end.
class QobuzDownloadListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the download screen's controller")

public:
    enum Role {
        PositionRole = Qt::UserRole + 1,
        TitleRole,
        ArtistRole,
        SizeRole,
        StatusRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setItems(const QList<QobuzDownloadItem> &items);
    [[nodiscard]] const QList<QobuzDownloadItem> &items() const { return m_items; }

private:
    QList<QobuzDownloadItem> m_items;
};

} // namespace orvia
