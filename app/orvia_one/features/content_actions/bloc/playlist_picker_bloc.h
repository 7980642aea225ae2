#pragma once

#include "core/bloc.h"
#include "models/content_item.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class BusyController;
class PlaylistAddUseCases;

struct PlaylistPickerState
{
    // Every playlist loaded so far, in loading order.
    QList<ContentItem> playlists = {};
    // The next page to load (the first is 0).
    int page = 0;
    // The first page has not been answered yet.
    bool loadingInitial = true;
    bool loadingMore = false;
    // The last page answered was not empty.
    bool hasMore = true;
    QString query = {};

    // The loaded playlists whose title holds the query (trimmed, any letter case); all of them
    // without one.
    [[nodiscard]] QList<ContentItem> visiblePlaylists() const;

    struct Patch
    {
        std::optional<QList<ContentItem>> playlists = {};
        std::optional<int> page = {};
        std::optional<bool> loadingInitial = {};
        std::optional<bool> loadingMore = {};
        std::optional<bool> hasMore = {};
        std::optional<QString> query = {};
    };
    [[nodiscard]] PlaylistPickerState copyWith(const Patch &p) const;

    friend bool operator==(const PlaylistPickerState &, const PlaylistPickerState &) = default;
};

// Loads the next page; `initial`: the first load, made when the page opens.
struct PlaylistPickerLoadMoreEvent
{
    bool initial = false;
};

struct PlaylistPickerQueryChangedEvent
{
    QString query = {};
};

// One cell of the picker's grid: the create tile, or a playlist's card.
struct PlaylistPickerRow
{
    // The playlist's id, made unique within the list; the create tile's own key.
    QString key = {};
    bool isCreate = false;
    QString title = {};
    QString subtitle = {};
    QString imageUrl = {};
    QString placeholder = {};

    friend bool operator==(const PlaylistPickerRow &, const PlaylistPickerRow &) = default;
};

// The picker's grid: the create tile first, then the visible playlists' cards. Fed by
// PlaylistPickerBloc.
class PlaylistPickerListModel : public ORVIA_KEYED_LIST_MODEL(PlaylistPickerRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by PlaylistPickerBloc")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IsCreateRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        ImageUrlRole,
        PlaceholderRole,
    };
    Q_ENUM(Role)

    explicit PlaylistPickerListModel(QObject *parent = nullptr) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setPlaylists(const QList<ContentItem> &playlists);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const PlaylistPickerRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const PlaylistPickerRow &before, const PlaylistPickerRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The state holder of the add-to-playlist picker: the member's cloud playlists, 30 a page, and
// the search text that narrows them. Made per picker page and closed with it.
//
// The first page is asked for when the page opens (without the busy overlay); later ones when
// the grid is scrolled near its end, under the busy overlay, one at a time, while the last
// page answered was not empty. A failed page ends the paging and keeps what was loaded. While
// a search text is set, the following pages load by themselves (without the overlay), so a
// playlist not loaded yet can be found. Answers that come after the holder closed are dropped.
class PlaylistPickerBloc : public ORVIA_BLOC(PlaylistPickerState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the playlist picker")

    Q_PROPERTY(orvia::PlaylistPickerListModel *playlists READ playlistsModel CONSTANT)
    Q_PROPERTY(bool loadingInitial READ loadingInitial NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)

public:
    static constexpr int PageSize = 30;

    // Both must outlive the holder; `busy` may be null (no overlay).
    PlaylistPickerBloc(
        PlaylistAddUseCases &interceptor, BusyController *busy, QObject *parent = nullptr);
    ~PlaylistPickerBloc() override;

    [[nodiscard]] PlaylistPickerListModel *playlistsModel() { return &m_model; }
    [[nodiscard]] bool loadingInitial() const { return state().loadingInitial; }
    [[nodiscard]] bool loadingMore() const { return state().loadingMore; }
    [[nodiscard]] bool hasMore() const { return state().hasMore; }
    // The playlist of the grid's cell `cell`; none for the create tile (cell 0) and outside
    // the grid.
    [[nodiscard]] std::optional<ContentItem> playlistAt(int cell) const;

protected:
    void onStateChanged(const PlaylistPickerState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(PlaylistPickerBloc)

    QCoro::Task<> onLoadMore(PlaylistPickerLoadMoreEvent event, Emitter emit);
    QCoro::Task<> onQueryChanged(PlaylistPickerQueryChangedEvent event, Emitter emit);
    // Loads the current page and merges its answer.
    QCoro::Task<> loadPage(Emitter emit, bool withOverlay);
    // The pages a search still needs.
    QCoro::Task<> loadWhileSearching(Emitter emit);

    PlaylistAddUseCases &m_interceptor;
    BusyController *m_busy = nullptr;
    PlaylistPickerListModel m_model;
    QList<ContentItem> m_visible;
};

} // namespace orvia
