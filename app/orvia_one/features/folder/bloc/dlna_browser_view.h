#pragma once

#include "models/dlna_records.h"
#include "models/playback_state.h"
#include "orvia_one/features/folder/bloc/network_browser_view.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QPointF>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace orvia {

class BusyController;
class DlnaBloc;
class DlnaEntryModel;
class DlnaServers;
class DlnaServerModel;
struct DlnaState;

// What the DLNA browser does over its own DlnaBloc, whose search starts with the view: the
// server list, then a server's levels (filtered by the search, the playing item marked), the
// path bar, the taps, play and shuffle, paging under the busy overlay and each item's sheet.
//
// Only items with a resource URL are playable: taps, play-all and the sheets count positions
// among them. A tap plays at once as the play-type setting says (17 to 19 queue from the
// tapped item, anything else the item alone); play-all goes through the player's one queue
// play, which a playing CD refuses with its notice and which drops a second request while one
// runs. A failed play shows "load_failed"; every action checks after each wait that the view
// is still there.
class DlnaBrowserView : public orvia::NetworkBrowserView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FolderScreens")

    Q_PROPERTY(orvia::DlnaServerModel *servers READ servers CONSTANT)
    Q_PROPERTY(orvia::DlnaEntryModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool browsing READ isBrowsing NOTIFY stateChanged)
    Q_PROPERTY(bool searching READ isSearching NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    // "Showing the first 200 of 48,972" while the level's server has more entries than are in;
    // empty otherwise.
    Q_PROPERTY(QString countNote READ countNote NOTIFY stateChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stateChanged)
    Q_PROPERTY(QString rootLabel READ rootLabel NOTIFY stateChanged)
    Q_PROPERTY(QStringList crumbs READ crumbs NOTIFY stateChanged)
    // Empty while rows show or the level failed (which says so itself, with a Retry); else
    // "content_search_empty" or "list_empty".
    Q_PROPERTY(QString emptyKey READ emptyKey NOTIFY stateChanged)
    // Whether the level's entries are what the body shows: neither failed nor empty.
    Q_PROPERTY(bool showsEntries READ showsEntries NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Must outlive the view.
        DlnaServers &dlna;
        // A server's root is the top level: from it a refused pop goes back to the list.
        Page page = {};
        // The overlay over each page request; may be null.
        BusyController *busy = nullptr;
    };

    explicit DlnaBrowserView(Inputs inputs, QObject *parent = nullptr);
    ~DlnaBrowserView() override;

    [[nodiscard]] DlnaBloc *bloc() const { return m_bloc; }
    [[nodiscard]] DlnaServerModel *servers() const { return m_servers; }
    [[nodiscard]] DlnaEntryModel *entries() const { return m_entries; }
    [[nodiscard]] bool isBrowsing() const;
    [[nodiscard]] bool isSearching() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isFailed() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] bool isLoadingMore() const;
    [[nodiscard]] QString countNote() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] QString rootLabel() const;
    [[nodiscard]] QStringList crumbs() const;
    [[nodiscard]] QString emptyKey() const;
    [[nodiscard]] bool showsEntries() const;

    // The level's entries that pass the search (its title, in any case, holds the trimmed
    // text), in order.
    [[nodiscard]] QList<DlnaEntry> shown() const;
    // The shown items with a resource URL, in order: what play, shuffle and the sheets use.
    [[nodiscard]] QList<DlnaEntry> playable() const;
    // Whether `entry` is what the streamer plays: by its URL (in either storage form) or its
    // title against the playing path (a video's every path), and a video by its title.
    [[nodiscard]] static bool isFileCurrent(const DlnaEntry &entry, const PlaybackState &playback);
    // The picture to draw for a thumbnail text: only an http(s) URL, whose video form is also
    // re-printed; none for anything else ("file:" URLs and other schemes included).
    [[nodiscard]] static std::optional<QString> thumbnailUrl(const QString &raw, bool isVideo);

    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void selectServer(int row);
    Q_INVOKABLE void crumbTapped(int index);
    // A refused pop: goes up a level (or back to the list) and answers true; false in the
    // server list (leave).
    bool backWithinBrowser();
    // The row at `row` of the entries: a container opens, a playable item plays.
    Q_INVOKABLE void tap(int row);
    Q_INVOKABLE QCoro::QmlTask playAll(bool shuffle);
    Q_INVOKABLE void showMore(int row, QPointF globalPosition);
    Q_INVOKABLE orvia::QmlCall pullToRefresh();
    Q_INVOKABLE QCoro::QmlTask loadMore();

    // The same as coroutines, for the tests.
    QCoro::Task<> runFileTap(int playIndex);
    QCoro::Task<> runPlayAll(bool shuffle);
    // The sheet of playable item `playIndex`; false (and no sheet) outside the list.
    bool openMore(int playIndex, QPointF globalPosition);

private:
    Q_DISABLE_COPY_MOVE(DlnaBrowserView)

    void onBlocState();
    void reactToLevel(const DlnaState &state);
    void syncRows() override;
    void onPopRefused() override { backWithinBrowser(); }

    Inputs m_in;
    DlnaBloc *m_bloc = nullptr;
    DlnaServerModel *m_servers = nullptr;
    DlnaEntryModel *m_entries = nullptr;
    std::optional<QString> m_lastLevelId;
    // What the level reaction last saw (it runs only when one of them changes).
    bool m_seenBrowsing = false;
    int m_seenDepth = -1;
    QString m_seenLast;
    QList<DlnaEntry> m_seenEntries;
    bool m_seenLoading = false;
    bool m_seenFailed = false;
};

} // namespace orvia
