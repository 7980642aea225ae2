#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/folder_entry.h"
#include "orvia_one/app_state/events/refresh_hooks.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

class EventController;
class StreamerStorage;

// The USB browser's state: no level open (the source selection), or one level of a storage
// with the path to it (the root first, the open folder last; empty for the storage list), the
// entries loaded so far, and where its loading and paging stand.
//
// The entries are shared: a state that only changes flags keeps the same list, so a screen
// can tell a new list (a page, a level) from a flag change by `sameEntriesAs`.
struct FolderState
{
    enum class Kind { SourceSelection, Browsing };
    Kind kind = Kind::SourceSelection;
    FolderRootSource source = FolderRootSource::usb;
    QList<FolderEntry> pathStack = {};
    std::shared_ptr<const QList<FolderEntry>> entries
        = std::make_shared<const QList<FolderEntry>>();
    bool loading = false;
    bool loadingMore = false;
    bool hasMore = false;
    int nextPage = 1;
    bool failed = false;

    [[nodiscard]] bool isBrowsing() const { return kind == Kind::Browsing; }
    [[nodiscard]] const QList<FolderEntry> &entryList() const { return *entries; }
    [[nodiscard]] bool sameEntriesAs(const FolderState &other) const
    {
        return entries == other.entries;
    }
    // The open folder's path; empty for the storage list.
    [[nodiscard]] QString path() const
    {
        return pathStack.isEmpty() ? QString() : pathStack.constLast().path;
    }

    friend bool operator==(const FolderState &a, const FolderState &b)
    {
        return a.kind == b.kind && a.source == b.source && a.pathStack == b.pathStack
            && (a.entries == b.entries || *a.entries == *b.entries) && a.loading == b.loading
            && a.loadingMore == b.loadingMore && a.hasMore == b.hasMore && a.nextPage == b.nextPage
            && a.failed == b.failed;
    }
};

using FolderReply = Completer<ResultValue<bool>>;

struct FolderRootOpened
{
    FolderRootSource source = FolderRootSource::usb;
    FolderEntry root;
};
struct FolderOpened
{
    FolderEntry entry;
};
struct FolderBackRequested
{
};
// Keeps the first `depth` levels of the path.
struct FolderBreadcrumbTapped
{
    int depth = 0;
};
struct FolderRefreshed
{
    std::optional<FolderReply> reply = {};
};
struct FolderLoadMoreRequested
{
};
struct FolderDeviceChanged
{
};

// The state holder of one USB browser: walks a storage level by level, each level in pages,
// and keeps the pages it loaded per level ("usb|" + the level's path) so that going back or
// along the path shows a level at once. Only a refresh or a change of streamer (which empties
// the cache and reloads the open level) fetches a known level again.
//
// Navigation carries a generation: when levels load over each other, the one asked for last is
// shown and the others' pages are dropped. A further page is asked for one at a time; one that
// repeats only known entries ends the paging, and one for a level already left is dropped.
class FolderBloc : public ORVIA_BLOC(FolderState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Must outlive the holder.
        StreamerStorage &folders;
        QStringList extensions = {};
        QString mediaType = QStringLiteral("MUSIC");
        // Streamer changes; null: none followed.
        EventController *events = nullptr;
    };

    explicit FolderBloc(Inputs inputs, QObject *parent = nullptr);
    ~FolderBloc() override;

    void close() override;

    // The level key of a path stack.
    [[nodiscard]] static QString levelKey(const QList<FolderEntry> &stack);

    // FolderWithBloc.blocToFetch: reloads the open level; true, the error, or empty when there
    // was nothing to reload or the holder closed first.
    QCoro::Task<ResultValue<bool>> blocToFetch();

private:
    Q_DISABLE_COPY_MOVE(FolderBloc)

    struct PageCache
    {
        std::shared_ptr<const QList<FolderEntry>> entries;
        bool hasMore = false;
        int nextPage = 1;
    };
    struct Page
    {
        QList<FolderEntry> entries;
        bool isLast = true;
    };

    QCoro::Task<> reloadForStreamer();
    QCoro::Task<Page> fetchPage(QList<FolderEntry> stack, int page);
    QCoro::Task<> loadLevel(QList<FolderEntry> stack, Emitter emit);
    QCoro::Task<> onRootOpened(FolderRootOpened event, Emitter emit);
    QCoro::Task<> onOpened(FolderOpened event, Emitter emit);
    QCoro::Task<> onBack(FolderBackRequested event, Emitter emit);
    QCoro::Task<> onBreadcrumb(FolderBreadcrumbTapped event, Emitter emit);
    QCoro::Task<> onRefreshed(FolderRefreshed event, Emitter emit);
    QCoro::Task<> onLoadMore(FolderLoadMoreRequested event, Emitter emit);
    QCoro::Task<> onDeviceChanged(FolderDeviceChanged event, Emitter emit);

    Inputs m_in;
    QHash<QString, PageCache> m_cache;
    std::optional<FolderEntry> m_root;
    int m_generation = 0;
    DeviceRefreshSubscription m_deviceChanges;
};

} // namespace orvia
