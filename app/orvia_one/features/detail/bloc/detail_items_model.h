#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/multi_album.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

// How a detail page draws its rows, chosen by the first row.
enum class DetailItemsForm {
    // Track rows (also the streamer library's videos, and videos in list mode).
    Rows,
    // Track rows under disc and work headers: a grouped album.
    GroupedRows,
    // A grid of item cards: the first row is no video.
    Cards,
    // A grid of video cards.
    Videos,
};

// The inputs of the list: `rows` is the page's list window, `items` every loaded row.
struct DetailItemsInputs
{
    QList<ContentItem> rows = {};
    QList<ContentItem> items = {};
    bool showTrackNumber = false;
    bool listView = false;
    bool enableMultiAlbum = false;
    QString providerId = {};
    // Orders the tracks within a disc when grouping; empty: by track number.
    MultiAlbumTrackCompare trackCompare = {};
};

// Rows for the first row a track, a streamer-library video (raw "source" "VIDEO") or a video in
// list mode, grouped when grouping is enabled, the first row is a track and the rows group;
// cards when the first row is no video; else videos. Rows for no rows.
[[nodiscard]] DetailItemsForm detailItemsFormFor(const DetailItemsInputs &inputs);

// The rows of a detail page's item list as its delegates draw them (QML: the page base's
// `items`). Per row: `entry` (a track row, a disc header, a card or a video card), `face`, its
// `siblingIndex` in the list a tap plays from, its `trackNumber` (-1 for none) and, for a disc
// header, its `discTitle`, `workTitle`, `showDiscIcon` and `showViewAll`. Every row of one
// input shares one form. A new input keeps the leading rows that did not change (the window
// grows at its end) and replaces the rest with removes and inserts.
class DetailItemsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the detail page base")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(Form form READ form NOTIFY formChanged)

public:
    enum class Form {
        Rows = int(DetailItemsForm::Rows),
        GroupedRows = int(DetailItemsForm::GroupedRows),
        Cards = int(DetailItemsForm::Cards),
        Videos = int(DetailItemsForm::Videos),
    };
    Q_ENUM(Form)

    enum class Entry { TrackRow, DiscHeader, Card, VideoCard };
    Q_ENUM(Entry)

    enum Role {
        EntryRole = Qt::UserRole + 1,
        FaceRole,
        IndexRole,
        TrackNumberRole,
        DiscTitleRole,
        WorkTitleRole,
        ShowDiscIconRole,
        ShowViewAllRole,
    };
    Q_ENUM(Role)

    // What a tap on a row hands the page: the item, its place and the list it counts in.
    struct Tap
    {
        ContentItem item = {};
        int index = 0;
        QList<ContentItem> siblings = {};
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] Form form() const { return m_form; }

    // `hasDiscViewAll`: the page offers a disc's view-all.
    void setInputs(const DetailItemsInputs &inputs, bool hasDiscViewAll);

    // None for a disc header or a row out of range.
    [[nodiscard]] std::optional<Tap> tapAt(int row) const;
    // The disc behind a header's view-all link; none when the row shows none.
    [[nodiscard]] std::optional<MultiAlbumDiscGroup> discViewAllAt(int row) const;

Q_SIGNALS:
    void countChanged();
    void formChanged();

private:
    struct Row
    {
        Entry entry = Entry::TrackRow;
        ContentItemFace face = {};
        int index = 0;
        int trackNumber = -1;
        QString discTitle = {};
        QString workTitle = {};
        bool showDiscIcon = false;
        bool showViewAll = false;
        QList<ContentItem> discTracks = {};

        friend bool operator==(const Row &, const Row &) = default;
    };

    [[nodiscard]] static QList<Row> build(
        const DetailItemsInputs &inputs, DetailItemsForm form, bool hasDiscViewAll);

    Form m_form = Form::Rows;
    QList<Row> m_rows;
    // The list every row's index counts in.
    QList<ContentItem> m_siblings;
};

} // namespace orvia
