#pragma once

#include "core/clock.h"
#include "models/folder_entry.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace orvia {

class AbstractPlayerBloc;
class CdPlayGate;
class CardHoverActions;
class ContentMoreSheet;
class DialogService;
class ViewModeBloc;
class EventController;
class FavoriteFolderBar;
class FavoriteFolderPager;
class FavoriteFolderPages;
class StreamerStorage;
class FolderSourceModel;
class MediaTabRefresh;
class NetworkFolderBloc;
class ToastBloc;
class UrlRouter;

// The routes the source rows open.
struct FolderRoutes
{
    QString usb;
    QString network;
    QString dlna;
    QString smb;

    // The music routes unless `mediaType` is exactly "VIDEO"; the network and share routes
    // replaced by the overrides that are given.
    [[nodiscard]] static FolderRoutes forMediaType(const QString &mediaType,
        const QString &networkOverride = {}, const QString &smbOverride = {});
};

// What the folder tab does: its source list over its own NetworkFolderBloc (which starts
// loading at once and closes with the view), the scanner poll every 5 s while the view exists,
// the media-tab refresh, the selected favourite, and the rows' actions (open a source, add a
// share, delete a share). One per page, made by FolderScreens.
//
// Every action checks after each wait that the view is still there. The first error state
// after any other shows the toast "load_failed"; a refused add shows "smb_folder_check" or
// "load_failed" and the list stays as it was.
class FolderView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FolderScreens")

    Q_PROPERTY(orvia::FolderSourceModel *sources READ sources CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    // "Showing the first 10,000 of 100,000" when the streamer listed more than are kept;
    // empty otherwise.
    Q_PROPERTY(QString cutNote READ cutNote NOTIFY stateChanged)
    Q_PROPERTY(bool networkOnly READ networkOnly CONSTANT)
    Q_PROPERTY(QString mediaType READ mediaType CONSTANT)
    // The favourite shown instead of the source list; empty: the source list.
    Q_PROPERTY(
        QString selectedPath READ selectedPath WRITE setSelectedPath NOTIFY selectedPathChanged)
    // The page is on display (the media-tab refresh reaches only shown pages).
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The favourite bar above the source list; null on the network-only page.
    Q_PROPERTY(orvia::FavoriteFolderBar *favorites READ favorites CONSTANT)
    // The favourites' pages under the bar; null on the network-only page.
    Q_PROPERTY(orvia::FavoriteFolderPager *pager READ pager CONSTANT)
    // The bar shows: the page has favourites and its host gives their pages (the video tabs
    // give none: their folder tab shows the source list alone).
    Q_PROPERTY(bool favoritesShown READ favoritesShown CONSTANT)

public:
    static constexpr std::chrono::milliseconds ScannerPollInterval{5000};

    struct Inputs
    {
        // All but the use case and the clock may be null (rigs without them).
        StreamerStorage &folders;
        Clock &clock;
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
        QString mediaType = QStringLiteral("MUSIC");
        // The media library's network-source page: no DLNA row, no favourites.
        bool networkOnly = false;
        QString networkRoute = {};
        QString smbRoute = {};
        // The pages of favourites (the tab's host gives them to its page); null: none.
        FavoriteFolderPages *favoritePages = nullptr;
        // What the USB browser adds; each may be null (or empty): what needs it does nothing.
        AbstractPlayerBloc *player = nullptr;
        ViewModeBloc *viewMode = nullptr;
        ContentMoreSheet *moreSheet = nullptr;
        // What a file card's hover overlay shows (its play button); null: no overlay.
        CardHoverActions *cardHoverActions = nullptr;
        // Whether the media library knows albums under a folder (its check path).
        std::function<QCoro::Task<bool>(QString checkPath)> folderHasAlbums = {};
        const CdPlayGate *cdGate = nullptr;
        // The streamer's music play type now (15 when not given).
        std::function<int()> musicPlayType = {};
    };

    explicit FolderView(Inputs inputs, QObject *parent = nullptr);
    ~FolderView() override;

    [[nodiscard]] NetworkFolderBloc *bloc() const { return m_bloc; }
    [[nodiscard]] FolderSourceModel *sources() const { return m_sources; }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString cutNote() const;
    [[nodiscard]] bool networkOnly() const { return m_in.networkOnly; }
    [[nodiscard]] QString mediaType() const { return m_in.mediaType; }
    [[nodiscard]] QString selectedPath() const;
    void setSelectedPath(const QString &path);
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] const FolderRoutes &routes() const { return m_routes; }
    [[nodiscard]] FavoriteFolderBar *favorites() const { return m_favorites; }
    [[nodiscard]] FavoriteFolderPager *pager() const { return m_pager; }
    [[nodiscard]] bool favoritesShown() const { return m_favorites && m_in.favoritePages; }

    // Whether the favourite `favoritePath` lies in the share `share` (in any of the forms the
    // streamer mounts it under).
    [[nodiscard]] static bool favoriteLiesInShare(
        const QString &favoritePath, const NetworkFolderEntry &share);
    // A USB root's name as shown: without U+FFFD replacement characters.
    [[nodiscard]] static QString usbLabel(const QString &name);
    // What a list that keeps `shown` of `total` rows says under them; empty when none is left
    // out.
    [[nodiscard]] static QString cutNoteOf(qsizetype shown, qsizetype total);
    // A share's scan line: empty unless both counts are known.
    [[nodiscard]] static QString scanText(const NetworkFolderEntry &share);

    // The rows' actions. Each answers once it is over (QML may ignore it).
    Q_INVOKABLE void openSource(int row);
    Q_INVOKABLE QCoro::QmlTask deleteShare(int row);
    Q_INVOKABLE QCoro::QmlTask addShare();
    Q_INVOKABLE orvia::QmlCall pullToRefresh();

    // The same as coroutines, for the tests.
    QCoro::Task<> runDeleteShare(int row);
    QCoro::Task<> runAddShare();
    QCoro::Task<> refetch();
    // The media-tab refresh: reloads unless a favourite is shown.
    void onMediaTabRefresh();

Q_SIGNALS:
    void stateChanged();
    void selectedPathChanged();
    void shownChanged();

private:
    Q_DISABLE_COPY_MOVE(FolderView)

    QCoro::Task<QString> answered(QCoro::Task<> task);
    void syncRows();
    // The entry behind a source row; the rows follow the state's lists in order.
    [[nodiscard]] std::optional<NetworkFolderEntry> entryAt(int row) const;
    void toast(const QString &key);
    void open(const QString &route, const QVariant &extra);

    Inputs m_in;
    FolderRoutes m_routes;
    NetworkFolderBloc *m_bloc = nullptr;
    FolderSourceModel *m_sources = nullptr;
    FavoriteFolderBar *m_favorites = nullptr;
    FavoriteFolderPager *m_pager = nullptr;
    MediaTabRefresh *m_mediaTabRefresh = nullptr;
    TimerHandle m_poll;
    bool m_shown = false;
    bool m_wasError = false;
};

} // namespace orvia
