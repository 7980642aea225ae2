#pragma once

#include "orvia_one/features/now_playing/bloc/lyric_line.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The lines of the lyrics view and which one is being sung. Fed by BugsLyricsController.
class LyricLineListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by BugsLyricsController")

public:
    enum Role { TextRole = Qt::UserRole + 1, ActiveRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // New lyrics replace the old ones wholesale: nothing of the old track's rows is kept.
    void setLines(QList<LyricLine> lines);
    // -1: no line is active.
    void setActiveIndex(int index);
    [[nodiscard]] int activeIndex() const { return m_active; }

private:
    QList<LyricLine> m_lines;
    int m_active = -1;
};

} // namespace orvia
