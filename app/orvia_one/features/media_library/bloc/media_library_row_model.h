#pragma once

#include "models/media_library_source.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

#include <optional>

namespace orvia {

// One row of the media-library page as it is drawn.
struct MediaLibraryRowView
{
    QString key; // what identifies the source across updates: its path and name
    QString displayPath;
    QString statusText; // empty: no line
    bool spinning = false;
    // A network share whose scan finished offers its automatic re-scan interval.
    bool showsInterval = false;
    QString intervalLabel;
    bool dropdownOpen = false;

    friend bool operator==(const MediaLibraryRowView &, const MediaLibraryRowView &) = default;
};

// The rows of the media-library page, fed by its view on each state: rows that stay are
// updated in place, rows that went are removed and new ones inserted where they belong.
class MediaLibraryRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by MediaLibraryView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        DisplayPathRole = Qt::UserRole + 1,
        StatusTextRole,
        SpinningRole,
        ShowsIntervalRole,
        IntervalLabelRole,
        DropdownOpenRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<MediaLibraryRowView> &rows() const { return m_rows; }

    void setRows(QList<MediaLibraryRowView> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<MediaLibraryRowView> m_rows;
};

} // namespace orvia
