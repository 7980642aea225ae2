#pragma once

#include "core/event_controller.h"
#include "models/content_module.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <functional>

namespace orvia {

// Keeps a streaming-service feed's own-playlist section and its recent sections up to date:
// a request for the member's playlists reloads the first, a fetch of recent modules the
// second. A reload that a newer one of the same kind overtook is dropped, so a late answer
// never replaces a fresher one; a failed or empty reload leaves the screen as it is.
class HomeSectionRefreshBindings : public QObject
{
    Q_OBJECT

public:
    using Loader = std::function<QCoro::Task<QList<ContentModule>>()>;
    struct Inputs
    {
        EventController &events;
        Loader loadMyPlaylists;
        Loader loadRecent;
        std::function<void(const QList<ContentModule> &)> apply;
    };

    explicit HomeSectionRefreshBindings(Inputs inputs, QObject *parent = nullptr);
    ~HomeSectionRefreshBindings() override;

    void attach();
    void refreshRecent();
    void dispose();

private:
    Q_DISABLE_COPY_MOVE(HomeSectionRefreshBindings)

    QCoro::Task<> reload(const Loader &loader, int HomeSectionRefreshBindings::*number);

    Inputs m_inputs;
    int m_playlistRequest = 0;
    int m_recentRequest = 0;
    EventSubscription m_playlistSubscription;
    EventSubscription m_recentSubscription;
};

struct ContentFavoriteChangedEvent;

// Keeps a service's own-collection screen up to date: a request for the member's playlists
// reloads it, and so, when it listens to favourites, does a favourite change of its media
// type (after the synced-favourite action, when the service's own favourite changed too). A
// reload runs only when the screen allows it now; a failed or empty reload leaves the screen
// as it is.
class MyCollectionRefreshBindings : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        EventController &events;
        HomeSectionRefreshBindings::Loader load;
        std::function<void(const QList<ContentModule> &)> apply;
        // Whether a favourite of this media type concerns the screen; empty: every one does.
        std::function<bool(const QString &)> mediaTypeFilter = {};
        std::function<bool()> mayRun = {};
        std::function<void(const ContentFavoriteChangedEvent &)> onSyncedFavorite = {};
        std::function<void()> beforeRun = {};
        bool listenToFavorites = false;
    };

    explicit MyCollectionRefreshBindings(Inputs inputs, QObject *parent = nullptr);
    ~MyCollectionRefreshBindings() override;

    void attach();
    void dispose();

private:
    Q_DISABLE_COPY_MOVE(MyCollectionRefreshBindings)

    void favoriteChanged(const ContentFavoriteChangedEvent &event);
    QCoro::Task<> reload();

    Inputs m_inputs;
    EventSubscription m_playlistSubscription;
    EventSubscription m_favoriteSubscription;
};

} // namespace orvia
