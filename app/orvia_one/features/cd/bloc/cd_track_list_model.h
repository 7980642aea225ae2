#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One track row of the CD screen, ready to show.
struct CdTrackRow
{
    QString title = {};
    QString subtitle = {};
    QString durationText = {};
    bool isCurrent = false;
    bool isPlaying = false;

    friend bool operator==(const CdTrackRow &, const CdTrackRow &) = default;
};

// The track rows of the CD screen, fed by CdViewController. A disc has at most a few dozen
// tracks: a list of another length is a new disc and resets the model; the same length updates
// the rows that changed (mostly the playing marks), so the list keeps its place.
class CdTrackListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by CdViewController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        DurationTextRole,
        IsCurrentRole,
        IsPlayingRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<CdTrackRow> &rows() const { return m_rows; }

    void setRows(QList<CdTrackRow> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<CdTrackRow> m_rows;
};

} // namespace orvia
