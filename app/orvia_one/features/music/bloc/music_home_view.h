#pragma once

#include "core/device_connection.h"
#include "core/event_controller.h"
#include "ui_kit/qml_call.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/music/bloc/music_home_orvia_section.h")
Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")

namespace orvia {

class CardHoverActions;
class Clock;
class ConnectionBloc;
class ContentItemListModel;
class StreamerLibraryReads;
class MusicHomeBloc;
class ContentSectionServices;
class MusicHomeOrviaSection;
class UrlRouter;

// The music home page's side of its state holder: the album and artist rows as cards, the
// counts as the strip writes them, the pages its cards and "view_all" links open, and when it
// reloads what.
//
// - An opened page (an album's, an artist's, a view-all list) refreshes the two rows when it
//   closes, while the page lives: a change made there shows in the rows.
// - Pull to refresh: a fetch, then the recent rows of every listener and the cloud section's
//   reload, that last wait bounded by 20 s; the indicator shows until then.
// - A media-tab refresh: on a loaded page, unforced, only the recent rows; otherwise (neither
//   initial nor loading) a fetch, then the cloud section's reload (bounded the same way).
// - App resume and RecentModulesFetchedEvent: the recent rows.
// - A change of the streamer's control address between two connected states: a device-change
//   fetch, with the same-device flag when the device id stayed.
class MusicHomeView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(orvia::MusicHomeBloc *bloc READ bloc CONSTANT)
    // Null: the page has no cloud rows.
    Q_PROPERTY(orvia::MusicHomeOrviaSection *cloud READ cloud CONSTANT)
    Q_PROPERTY(orvia::ContentItemListModel *albums READ albums CONSTANT)
    Q_PROPERTY(orvia::ContentItemListModel *artists READ artists CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY contentChanged)
    Q_PROPERTY(QString albumCount READ albumCount NOTIFY contentChanged)
    Q_PROPERTY(QString trackCount READ trackCount NOTIFY contentChanged)
    Q_PROPERTY(QString artistCount READ artistCount NOTIFY contentChanged)
    // What the rows' cards show while the pointer is over them; null: no overlay.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions NOTIFY
            cardHoverActionsChanged)

public:
    static constexpr std::chrono::milliseconds CloudRefreshLimit{20'000};

    // Each must outlive the view; `connection` and `router` may be null.
    struct Inputs
    {
        MusicHomeBloc *bloc = nullptr;
        StreamerLibraryReads *content = nullptr;
        UrlRouter *router = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        ConnectionBloc *connection = nullptr;
        // The page's cloud section, which answers OrviaHomeRefreshRequestedEvent; null: none,
        // and a refresh does not ask (nothing would answer, and it would wait out the limit).
        MusicHomeOrviaSection *cloud = nullptr;
        // Whose hover actions the cards show; null: none.
        ContentSectionServices *sections = nullptr;
    };

    explicit MusicHomeView(Inputs inputs, QObject *parent = nullptr);
    ~MusicHomeView() override;

    [[nodiscard]] MusicHomeBloc *bloc() const { return m_inputs.bloc; }
    [[nodiscard]] MusicHomeOrviaSection *cloud() const { return m_inputs.cloud; }
    [[nodiscard]] ContentItemListModel *albums() const { return m_albums; }
    [[nodiscard]] ContentItemListModel *artists() const { return m_artists; }
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] QString albumCount() const;
    [[nodiscard]] QString trackCount() const;
    [[nodiscard]] QString artistCount() const;
    [[nodiscard]] CardHoverActions *cardHoverActions() const;

    // `row`: a row of the album or artist model; nothing outside them.
    Q_INVOKABLE void openAlbum(int row);
    Q_INVOKABLE void openArtist(int row);
    // Only while loaded: every loaded album (or artist), not only the rows' ten.
    Q_INVOKABLE void viewAllAlbums();
    Q_INVOKABLE void viewAllArtists();
    // The pull refresh for the pull indicator, which shows until it ends.
    Q_INVOKABLE orvia::QmlCall pullToRefresh();

    // The media-tab refresh hook and the app-resume hook of the page's host.
    void onMediaTabRefresh(bool force);
    void onAppResumed();

    // The pull refresh, for a caller that waits for it.
    QCoro::Task<> refresh();

Q_SIGNALS:
    void contentChanged();
    void cardHoverActionsChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicHomeView)

    void stateChanged();
    void connectionChanged();
    void requestRecentRefresh();
    QCoro::Task<> awaitCloudRefresh();
    QCoro::Task<> fetchThenCloud();
    QCoro::Task<> openAndRefresh(QString location, QVariant extra);

    Inputs m_inputs;
    ContentItemListModel *m_albums;
    ContentItemListModel *m_artists;
    std::optional<DeviceConnection> m_connection;
    EventSubscription m_recentSubscription;
};

} // namespace orvia
