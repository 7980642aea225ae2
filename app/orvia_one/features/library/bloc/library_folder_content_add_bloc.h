#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "sources/library_folder/library_folder.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class BusyController;
class LibraryFolders;

enum class LibraryFolderContentAddStatus { initial, loading, loaded };

// The pick list of the content-add screen, the member's selection and the add request.
struct LibraryFolderContentAddState
{
    LibraryFolderContentAddStatus status = LibraryFolderContentAddStatus::initial;
    QList<ContentItem> items = {};
    // Cloud ids in the order the member ticked them.
    QList<qint64> selectedIds = {};
    // The next page to ask for (from 0).
    int page = 0;
    bool hasMore = true;
    bool isLoadingMore = false;
    bool isAdding = false;
    // Favourites (true) or, for a playlist folder, the member's own playlists.
    bool isFavorite = true;
    // The cloud's media-type filter of the list; empty for none.
    QString mediaTypes = {};
    QString query = {};

    struct Patch
    {
        std::optional<LibraryFolderContentAddStatus> status = {};
        std::optional<QList<ContentItem>> items = {};
        std::optional<QList<qint64>> selectedIds = {};
        std::optional<int> page = {};
        std::optional<bool> hasMore = {};
        std::optional<bool> isLoadingMore = {};
        std::optional<bool> isAdding = {};
        std::optional<bool> isFavorite = {};
        std::optional<QString> mediaTypes = {};
        std::optional<QString> query = {};
    };
    [[nodiscard]] LibraryFolderContentAddState copyWith(const Patch &p) const;

    // The items whose title or subtitle contains the trimmed query in any case; all of them
    // for a blank query.
    [[nodiscard]] QList<ContentItem> visibleItems() const;
    // An item's cloud id: its raw "id" (a number cut, else its text as a decimal integer), else
    // its own id as a decimal integer; none otherwise.
    [[nodiscard]] static std::optional<qint64> idOf(const ContentItem &item);

    friend bool operator==(
        const LibraryFolderContentAddState &, const LibraryFolderContentAddState &)
        = default;
};

using LibraryFolderContentAddReply = Completer<ResultValue<bool>>;

struct LibraryFolderContentAddFetchEvent
{
    QString mediaTypes = {};
    std::optional<LibraryFolderContentAddReply> reply = {};
};
struct LibraryFolderContentAddLoadMoreEvent
{
    std::optional<LibraryFolderContentAddReply> reply = {};
};
struct LibraryFolderContentAddFavoriteChangedEvent
{
    bool isFavorite = true;
};
struct LibraryFolderContentAddToggleEvent
{
    qint64 id = 0;
};
struct LibraryFolderContentAddQueryChangedEvent
{
    QString query = {};
};
struct LibraryFolderContentAddSubmitEvent
{
    std::optional<LibraryFolderContentAddReply> reply = {};
};

// The state holder of the content-add screen of one library folder: the member's favourites
// of the folder's type (for a playlist folder, alternatively the member's own playlists) in
// pages of 50, filtered on the client by the query, the ticked cloud ids (no limit; they stay
// through reloads, filters and a switch of source), and the add of the selection in one
// request.
//
// Every reload raises a generation; a page whose reload was overtaken is dropped and its reply
// is the empty result. A fetch with the media types already loaded answers true without a
// request. An unexpected failure of a reload leaves the list loaded, empty and without more
// pages, and replies the error. A submit with nothing ticked, or while an add runs, answers
// false; otherwise the cloud's answer. Made per screen and closed with it.
class LibraryFolderContentAddBloc : public ORVIA_BLOC(LibraryFolderContentAddState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the content-add screen")

public:
    struct Inputs
    {
        // Must outlive the holder.
        const LibraryFolders &interceptor;
        // As the folder record has it ("TRACK", "ALBUM", "ARTIST", "PLAYLIST").
        QString folderType = {};
        qint64 folderId = 0;
        // The signed-in member's cloud id; empty when nobody is signed in.
        QString memberId = {};
        // The busy indicator of blocToLoadMore; null: none.
        BusyController *busy = nullptr;
    };

    explicit LibraryFolderContentAddBloc(Inputs inputs, QObject *parent = nullptr);
    ~LibraryFolderContentAddBloc() override;

    [[nodiscard]] bool isPlaylist() const;
    [[nodiscard]] const Inputs &inputs() const { return m_in; }

    QCoro::Task<ResultValue<bool>> blocToFetch(QString mediaTypes);
    // Under the busy indicator until the reply.
    QCoro::Task<ResultValue<bool>> blocToLoadMore();
    void blocToToggle(qint64 id);
    void blocToChangeFavorite(bool isFavorite);
    void blocToQuery(const QString &text);
    // Answers whether the selection was added.
    QCoro::Task<ResultValue<bool>> blocToSubmit();

private:
    Q_DISABLE_COPY_MOVE(LibraryFolderContentAddBloc)

    QCoro::Task<> onFetch(LibraryFolderContentAddFetchEvent event, Emitter emit);
    QCoro::Task<> onLoadMore(LibraryFolderContentAddLoadMoreEvent event, Emitter emit);
    QCoro::Task<> onFavoriteChanged(
        LibraryFolderContentAddFavoriteChangedEvent event, Emitter emit);
    void onToggle(LibraryFolderContentAddToggleEvent event, Emitter emit);
    void onQueryChanged(LibraryFolderContentAddQueryChangedEvent event, Emitter emit);
    QCoro::Task<> onSubmit(LibraryFolderContentAddSubmitEvent event, Emitter emit);

    QCoro::Task<> reload(std::optional<LibraryFolderContentAddReply> reply, Emitter emit);
    [[nodiscard]] QCoro::Task<LibraryPickPage> loadPage(int page) const;

    Inputs m_in;
    int m_generation = 0;
};

} // namespace orvia
