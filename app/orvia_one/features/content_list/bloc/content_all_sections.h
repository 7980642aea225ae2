#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

#include <memory>
#include <vector>

namespace orvia {

struct ContentAllSource;

// The sections a list of several kinds is shown as: its albums ("albums"), artists ("artists"),
// playlists ("tidal_toggle_playlist") and tracks ("tidal_tracks"), in that order, each only
// when it has items; items of any other kind are left out. Tracks are a track list previewing
// five, the others carousels. Only a history month's sections link to their own lists (the
// month's list of that kind, for the source's media types, else the provider's); the others
// have no view-all link.
[[nodiscard]] QList<ContentModule> contentAllGroupedModules(
    const QList<ContentItem> &items, const ContentAllSource &source, const QString &providerId);

// The sections of a screen, one row per ContentModule: its title as shown ("title", translated
// with its arguments unless raw), the module itself ("module", for its view-all), its preview
// items as cards draw them ("items", a ContentItemListModel the row keeps), whether it is a
// track list ("trackList") and whether its header offers the view-all ("viewAllShown": with a
// link, or always when the sections are made with `viewAllWithoutLink`).
//
// A new list of sections changes the rows in place where a section keeps its place and title,
// and removes and inserts the rest; a row's item model diffs its own items.
class ContentAllSectionsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the screen that shows the sections")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ModuleRole,
        ItemsRole,
        TrackListRole,
        ViewAllShownRole,
    };
    Q_ENUM(Role)

    explicit ContentAllSectionsModel(bool viewAllWithoutLink, QObject *parent = nullptr);
    ~ContentAllSectionsModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }

    void setModules(const QList<ContentModule> &modules);
    [[nodiscard]] const ContentModule &moduleAt(int row) const { return m_rows.at(row)->module; }

Q_SIGNALS:
    void countChanged();

private:
    Q_DISABLE_COPY_MOVE(ContentAllSectionsModel)

    struct Row
    {
        ContentModule module;
        QString title;
        ContentItemListModel items;
    };
    void fill(Row &row, const ContentModule &module);

    bool m_viewAllWithoutLink;
    std::vector<std::unique_ptr<Row>> m_rows;
};

} // namespace orvia
