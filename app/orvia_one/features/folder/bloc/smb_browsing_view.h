#pragma once

#include "models/folder_entry.h"
#include "models/playback_state.h"
#include "orvia_one/features/folder/bloc/network_browser_view.h"
#include "sources/folder/smb_level.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QPointF>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace orvia {

class Clock;
class FolderThumbResolver;
class DialogService;
class EventController;
class StreamerStorage;
class SmbBloc;
class SmbEntryModel;
struct SmbEntryRow;
class SmbShares;

// What the SMB share browser does over its own SmbBloc, which connects to the share at once and
// ends the connection with the view: the level's rows (filtered by the search, keyed by CIFS
// path, the playing file marked), the path bar, the taps, play and shuffle, the file sheet and
// registering a folder as a share of the streamer.
//
// A level that fails shows "login_fail" when the login was refused, else "load_failed"; the
// level shown before stays. Every action checks after each wait that the view is still there.
class SmbBrowsingView : public orvia::NetworkBrowserView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FolderScreens")

    Q_PROPERTY(orvia::SmbEntryModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool browsing READ isBrowsing NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stateChanged)
    Q_PROPERTY(QString displayPath READ displayPath NOTIFY stateChanged)
    Q_PROPERTY(QStringList crumbs READ crumbs NOTIFY stateChanged)
    Q_PROPERTY(bool showPlayRow READ showPlayRow NOTIFY stateChanged)
    // Empty while rows show; else "content_search_empty" or "list_empty".
    Q_PROPERTY(QString emptyKey READ emptyKey NOTIFY stateChanged)
    // "Showing the first 10,000 of 100,010" when the filtered level has more entries than are
    // shown; empty otherwise.
    Q_PROPERTY(QString cutNote READ cutNote NOTIFY stateChanged)

public:
    // The most rows the level shows: the filtered entries past them are counted by the cut
    // note, and still played by play all and a file tap.
    static constexpr qsizetype MaxShownEntries = 10'000;

    struct Inputs
    {
        // Both must outlive the view.
        SmbShares &smb;
        StreamerStorage &folders;
        // The covers' waits and the embedded-art batches.
        Clock &clock;
        // The rest may be null (rigs without them).
        DialogService *dialogs = nullptr;
        // The share's own level is the top level.
        Page page = {};
        EventController *events = nullptr;
        // The share or host to browse, with its login in raw "id" and "pw".
        NetworkFolderEntry share = {};
        QStringList extensions = {};
    };

    explicit SmbBrowsingView(Inputs inputs, QObject *parent = nullptr);
    ~SmbBrowsingView() override;

    [[nodiscard]] SmbBloc *bloc() const { return m_bloc; }
    [[nodiscard]] SmbEntryModel *entries() const { return m_entries; }
    [[nodiscard]] bool isBrowsing() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isFailed() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] QString displayPath() const;
    [[nodiscard]] QStringList crumbs() const;
    [[nodiscard]] bool showPlayRow() const;
    [[nodiscard]] QString emptyKey() const;
    [[nodiscard]] QString cutNote() const;
    [[nodiscard]] FolderThumbResolver *thumbnails() const { return m_thumbs; }

    // The filtered files of the level, as the streamer gets them.
    [[nodiscard]] QList<FolderEntry> filteredFiles() const;
    // The folders from the host down to the level shown: the opened entry's own path (a
    // registered share opens at its folder, not at the host), then the folders opened below it.
    // What the streamer's paths and the share URLs are built from.
    [[nodiscard]] QList<FolderEntry> pathStack() const;
    // Whether `file` of the level under `stack` (a pathStack()) is what the streamer plays.
    [[nodiscard]] bool isCurrentFile(const FolderEntry &file, const PlaybackState &playback,
        const QList<FolderEntry> &stack) const;

    Q_INVOKABLE void crumbTapped(int index);
    // A refused pop: goes up a level and answers true, or answers false at the top (leave).
    bool backWithinShare();
    // The row at `row` of the model: a folder opens, a file plays.
    Q_INVOKABLE void tap(int row);
    Q_INVOKABLE QCoro::QmlTask playAll(bool shuffle);
    Q_INVOKABLE QCoro::QmlTask addShare(int row);
    Q_INVOKABLE void showMore(int row, QPointF globalPosition);
    Q_INVOKABLE orvia::QmlCall pullToRefresh();

    // The same as coroutines, for the tests.
    QCoro::Task<> runFileTap(int fileIndex);
    QCoro::Task<> runPlayAll(bool shuffle);
    QCoro::Task<> runAddShare(int row);

private:
    Q_DISABLE_COPY_MOVE(SmbBrowsingView)

    void onBlocState();
    void syncRows() override;
    void onPopRefused() override { backWithinShare(); }
    void onViewModeChanged() override;
    [[nodiscard]] SmbEntryRow buildRow(const FolderEntry &entry, int row, int fileIndex) const;
    [[nodiscard]] SmbLevel filtered() const;
    // The entry as the thumbnail resolver keys it: by its CIFS path `cifs`, when it has one.
    [[nodiscard]] static FolderEntry thumbKeyed(const FolderEntry &entry, const QString &cifs);
    // The first MaxShownEntries of `entries`, keyed for the thumbnail resolver: each its path
    // (as thumbKeyed() gives it) and kind only.
    [[nodiscard]] QList<FolderEntry> shownThumbKeyed(const SmbLevel &entries) const;
    [[nodiscard]] bool isCurrentFile(const FolderEntry &file, const QString &cifs,
        const PlaybackState &playback, const QString &folder) const;
    [[nodiscard]] FolderEntry queueForm(const FolderEntry &entry, const QString &cifs) const;

    Inputs m_in;
    SmbBloc *m_bloc = nullptr;
    SmbEntryModel *m_entries = nullptr;
    FolderThumbResolver *m_thumbs = nullptr;
    std::optional<QString> m_lastLevelPath;
    // What the level reaction last saw (the reaction runs only when one of them changes).
    int m_seenDepth = -2;
    QString m_seenLast;
    SmbLevel m_seenEntries;
    bool m_seenLoading = false;
    bool m_seenFailed = false;
    // The filtered entries of the level and its pathStack() when the rows were last shown.
    qsizetype m_filteredCount = 0;
    QList<FolderEntry> m_levels;
};

} // namespace orvia
