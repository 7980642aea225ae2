#pragma once

#include "core/clock.h"
#include "models/media_library_source.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class DialogService;
class EventController;
class MediaLibraryBloc;
class MediaLibraryFolders;
class MediaLibraryRowModel;
class MediaTabRefresh;
class ToastBloc;
class UrlRouter;

// What the media-library page does: its rows, the 5 s poll while it is shown on screen or not,
// the media-tab refresh, and the actions of its header and rows (re-scan, delete, interval,
// database reset, the network-folder page). One per page, made by MediaLibraryScreens, with
// its own state holder, which starts loading at once and closes with the view.
//
// Every action checks after each wait that the view is still there; a failed action (the
// streamer missing included) shows the toast "load_failed". Cancelled dialogs do nothing.
class MediaLibraryView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MediaLibraryScreens")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(orvia::MediaLibraryRowModel *rows READ rows CONSTANT)
    // The four interval labels, in the order the open list shows them.
    Q_PROPERTY(QStringList intervalLabels READ intervalLabels CONSTANT)
    // The page is on display (the media-tab refresh reaches only shown pages).
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    static constexpr std::chrono::milliseconds PollInterval{5000};
    static constexpr std::chrono::milliseconds DbInitRefreshDelay{2000};

    struct Inputs
    {
        // All but the interceptor and the clock may be null (rigs without them).
        MediaLibraryFolders &interceptor;
        Clock &clock;
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
        // Clears the library caches and asks the media tabs to refresh, after the delay when
        // one is given.
        std::function<void(std::optional<std::chrono::milliseconds>)> refreshAfterDbChange = {};
        // "MUSIC" or "VIDEO": which network-folder page "db_add_delete" opens.
        QString mediaType = QStringLiteral("MUSIC");
        // The network-folder page; empty: the media type's own.
        QString networkRoute = {};
    };

    explicit MediaLibraryView(Inputs inputs, QObject *parent = nullptr);
    ~MediaLibraryView() override;

    [[nodiscard]] MediaLibraryBloc *bloc() const { return m_bloc; }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] MediaLibraryRowModel *rows() const { return m_rows; }
    [[nodiscard]] QStringList intervalLabels() const;
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // The network-folder page "db_add_delete" opens.
    [[nodiscard]] QString resolveNetworkRoute() const;
    // The label of an interval choice; an unknown one is "not used".
    [[nodiscard]] static QString autoScanLabel(int value);
    // The scan line of a row: empty when its state is none.
    [[nodiscard]] static QString statusText(const MediaLibrarySource &row);

    // The page's actions. Each answers once it is over (an empty text; QML may ignore it).
    Q_INVOKABLE orvia::QmlCall pullToRefresh();
    Q_INVOKABLE QCoro::QmlTask showOptions(int row);
    Q_INVOKABLE void toggleDropdown(int row);
    Q_INVOKABLE QCoro::QmlTask selectAutoScan(int row, int value);
    Q_INVOKABLE QCoro::QmlTask showAutoScanTip();
    Q_INVOKABLE QCoro::QmlTask dbInit();
    Q_INVOKABLE QCoro::QmlTask addDelete();

    // The same as coroutines, for the page's hosts and the tests.
    QCoro::Task<> runShowOptions(int row);
    QCoro::Task<> runSelectAutoScan(int row, int value);
    QCoro::Task<> runDbInit();
    QCoro::Task<> runAddDelete();
    QCoro::Task<> refetch();
    // The media-tab refresh: refetches without the loading state.
    void onMediaTabRefresh();

Q_SIGNALS:
    void stateChanged();
    void shownChanged();

private:
    Q_DISABLE_COPY_MOVE(MediaLibraryView)

    QCoro::Task<QString> answered(QCoro::Task<> task);
    // Awaits `change` (a request already sent), then, when it changed the library, clears
    // the caches and asks the media tabs to refresh (after `delay`), and refetches; a failure
    // is the toast.
    QCoro::Task<> changeThenRefetch(
        QCoro::Task<> change, bool libraryChanged, std::optional<std::chrono::milliseconds> delay);
    QCoro::Task<> rescan(MediaLibrarySource row);
    QCoro::Task<> deleteSource(MediaLibrarySource row);
    QCoro::Task<> runAutoScanTip();
    QCoro::Task<std::optional<bool>> confirm(QString title, QString message);
    // What the action left behind: the toast of a failure.
    void failed(const std::exception &error);
    void syncRows();
    [[nodiscard]] std::optional<MediaLibrarySource> rowAt(int row) const;

    Inputs m_in;
    MediaLibraryBloc *m_bloc = nullptr;
    MediaLibraryRowModel *m_rows = nullptr;
    MediaTabRefresh *m_mediaTabRefresh = nullptr;
    TimerHandle m_poll;
    bool m_shown = false;
};

} // namespace orvia
