#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "models/dlna_records.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DlnaServers;

// The DLNA browser's state: the server list (what a search has found so far, and whether it
// still runs), or one level of a picked server. While browsing, `stack` holds the containers
// opened below the server's root (empty at the root); `loading` is set while a level's first
// page is on its way (no entries meanwhile), `failed` when it could not be listed.
struct DlnaState
{
    enum class Kind { DeviceList, Browsing };
    Kind kind = Kind::DeviceList;
    QList<DlnaDevice> servers = {};
    bool searching = false;
    DlnaDevice server = {};
    QList<DlnaEntry> stack = {};
    QList<DlnaEntry> entries = {};
    bool hasMore = false;
    // How many children the level has in all, as its server said; none when it did not.
    std::optional<int> totalMatches = {};
    bool loadingMore = false;
    bool loading = false;
    bool failed = false;

    [[nodiscard]] bool isBrowsing() const { return kind == Kind::Browsing; }
    // The object id of the level: "0" at the server's root, else the last opened container's.
    [[nodiscard]] QString objectId() const
    {
        return stack.isEmpty() ? QStringLiteral("0") : stack.last().dlnaId;
    }

    struct Patch
    {
        std::optional<bool> searching = {};
        std::optional<QList<DlnaEntry>> entries = {};
        std::optional<bool> hasMore = {};
        std::optional<bool> loadingMore = {};
    };
    [[nodiscard]] DlnaState copyWith(const Patch &p) const
    {
        DlnaState next = *this;
        if (p.searching)
            next.searching = *p.searching;
        if (p.entries)
            next.entries = *p.entries;
        if (p.hasMore)
            next.hasMore = *p.hasMore;
        if (p.loadingMore)
            next.loadingMore = *p.loadingMore;
        return next;
    }

    friend bool operator==(const DlnaState &, const DlnaState &) = default;
};

using DlnaReply = Completer<ResultValue<bool>>;

struct DlnaDiscoveryStarted
{
};
struct DlnaDeviceSelected
{
    DlnaDevice server;
};
struct DlnaFolderOpened
{
    DlnaEntry entry;
};
struct DlnaBackRequested
{
};
// Keeps the first `depth` containers of the stack (clamped) and shows that level.
struct DlnaBreadcrumbTapped
{
    int depth = 0;
};
struct DlnaLoadMoreRequested
{
    std::optional<DlnaReply> reply = {};
};
struct DlnaRefreshed
{
    std::optional<DlnaReply> reply = {};
};

// The key under which a server is listed once: "udn:" and its UDN (trimmed, lower case) when it
// has a real one (not a URL standing in for it), else "host:" with the control URL's host and
// the name (lower case), else "loc:" with the description URL.
[[nodiscard]] QString dlnaDeviceKey(const DlnaDevice &server);

// The state holder of one DLNA browser: searches the network for media servers, lists each
// once, and browses a picked server container by container through the DLNA use case. Levels
// shown are cached by server and object id for back and the path bar (opening a container
// always fetches it afresh); the cache goes with a new search and with picking a server. Back
// from a server's root shows the list of the last finished search, or searches again.
//
// Handlers run side by side, but every navigation (and every search) takes a new generation:
// the answer of a level, a page or a refresh the user has since left is dropped (its reply
// completes empty), and finds of a search that a newer one replaced are ignored. A find that
// arrives while a server is browsed goes into the remembered list without leaving the level.
//
// A page that brings no entries ends the paging, whatever the server announced: a server that
// reports more than it returns would otherwise be asked again and again without end.
class DlnaBloc : public ORVIA_BLOC(DlnaState)
{
    Q_OBJECT

public:
    // `dlna` must outlive the holder.
    explicit DlnaBloc(DlnaServers &dlna, QObject *parent = nullptr);
    ~DlnaBloc() override;

    void close() override;

private:
    Q_DISABLE_COPY_MOVE(DlnaBloc)

    struct CachedLevel
    {
        QList<DlnaEntry> entries;
        bool hasMore = false;
        std::optional<int> totalMatches = {};
    };

    QCoro::Task<> onDiscoveryStarted(DlnaDiscoveryStarted event, Emitter emit);
    QCoro::Task<> onDeviceSelected(DlnaDeviceSelected event, Emitter emit);
    QCoro::Task<> onFolderOpened(DlnaFolderOpened event, Emitter emit);
    QCoro::Task<> onBack(DlnaBackRequested event, Emitter emit);
    QCoro::Task<> onBreadcrumb(DlnaBreadcrumbTapped event, Emitter emit);
    QCoro::Task<> onLoadMore(DlnaLoadMoreRequested event, Emitter emit);
    QCoro::Task<> onRefreshed(DlnaRefreshed event, Emitter emit);

    // A new search into a fresh list. `keepShown`: the list on screen stays (searching) until
    // the first find replaces it (a refresh); otherwise the cache is cleared and the list
    // starts empty. True when it ran to its end, false when a newer search or the end of the
    // holder cut it off.
    QCoro::Task<bool> search(bool keepShown, Emitter emit);
    void stopSearch();
    QCoro::Task<> loadLevel(
        DlnaDevice server, QList<DlnaEntry> stack, bool preferCache, Emitter emit);
    [[nodiscard]] static QString levelKey(const DlnaDevice &server, const QString &objectId);
    void cacheShown();

    DlnaServers &m_dlna;
    QHash<QString, CachedLevel> m_cache;
    std::optional<QList<DlnaDevice>> m_lastServers;
    std::shared_ptr<DlnaDeviceStream> m_search;
    std::optional<Completer<void>> m_searchEnded;
    quint64 m_searchGeneration = 0;
    quint64 m_levelGeneration = 0;
};

// What the DLNA screen asks of its holder and waits for.
struct DlnaWithBloc
{
    // Lists the shown level again, or searches again in the server list: true, the level's
    // error, or empty when ignored or overtaken.
    static QCoro::Task<ResultValue<bool>> blocToFetch(DlnaBloc &bloc);
    // The level's next page under the busy overlay (none without `busy`): true, or empty when
    // there is nothing to load, it failed or the level was left.
    static QCoro::Task<ResultValue<bool>> blocToLoadMore(DlnaBloc &bloc, BusyController *busy);
};

} // namespace orvia
