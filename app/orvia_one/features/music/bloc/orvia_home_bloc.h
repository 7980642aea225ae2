#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "models/content_module.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class NamespaceFeedCache;

enum class OrviaHomeStatus { initial, loading, loaded, error };

struct OrviaHomeState
{
    OrviaHomeStatus status = OrviaHomeStatus::initial;
    QList<ContentModule> modules = {};
    // Moves on with every new list of modules.
    int revision = 0;

    friend bool operator==(const OrviaHomeState &, const OrviaHomeState &) = default;
};

// Loads the modules. Answered once the load ended: empty on success, the failure otherwise.
struct OrviaHomeFetchEvent
{
    std::optional<Completer<ResultValue<>>> completer = {};
    // Keeps what is shown until the new modules arrive.
    bool forceRefresh = false;
    // Shows the cached modules of the media type first, when there are some.
    bool isFirstLoad = false;
    QString mediaType = {};
    // Another streamer: what was shown and cached goes, and the page loads afresh.
    bool deviceChanged = false;
    bool sameDevice = false;
    // A load after another streamer runs inside the device-refresh wrapper (under the busy
    // indicator) unless this is on.
    bool skipDeviceRefresh = false;
};

// Laid over the shown modules, module by module by title: replace-by-title removes a module
// that came back empty; merge keeps it. Without shown modules it is a forced fetch.
struct OrviaHomePatchModulesEvent
{
    QList<ContentModule> modules = {};
    QString mediaType = {};
    bool replaceByTitle = false;
};

// The state holder of a page of the member's cloud modules (the music tab's My tab, the music
// home's cloud section), with its
// modules cached per media type in its own namespace of the feed cache. A failed load keeps
// what is shown; only a page that showed nothing shows the error. A load overtaken by a newer
// one is dropped. With a recent-rows loader, RecentModulesFetchedEvent reloads the recent rows
// of a loaded page and lays them over the shown ones by title.
class OrviaHomeBloc : public ORVIA_BLOC(OrviaHomeState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that shows the modules")

    // Initial or loading.
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)

public:
    using ModuleLoader = std::function<QCoro::Task<QList<ContentModule>>(QString mediaType)>;

    struct Inputs
    {
        ModuleLoader fetchModules;
        // Appended to the first loader's modules; empty: none.
        ModuleLoader fetchSecondaryModules = {};
        // Null: nothing cached. Must outlive the holder.
        NamespaceFeedCache *cache = nullptr;
        // The streamer the cached modules were loaded from; empty: none recorded.
        std::function<QString()> deviceId = {};
        // The time a cache entry is stamped with; null: the entry is not cached.
        Clock *clock = nullptr;
        // The recent rows alone, reloaded on RecentModulesFetchedEvent of `events`; empty or
        // null: the page does not follow that event.
        ModuleLoader fetchRecentModules = {};
        EventController *events = nullptr;
        // Runs a load after another streamer under the busy indicator; empty: it runs bare.
        std::function<QCoro::Task<>(std::function<QCoro::Task<>()>)> runDeviceRefresh = {};
    };

    explicit OrviaHomeBloc(Inputs inputs, QObject *parent = nullptr);
    ~OrviaHomeBloc() override;

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isLoaded() const { return state().status == OrviaHomeStatus::loaded; }

    // A forced fetch of `mediaType`, answered once it ended.
    [[nodiscard]] QCoro::Task<ResultValue<>> fetch(QString mediaType);
    Q_INVOKABLE QCoro::QmlTask blocToFetch();

    // The modules with `patch` laid over them (see OrviaHomePatchModulesEvent).
    [[nodiscard]] static QList<ContentModule> patched(
        QList<ContentModule> shown, const QList<ContentModule> &patch, bool replaceByTitle);

private:
    Q_DISABLE_COPY_MOVE(OrviaHomeBloc)

    QCoro::Task<> onFetch(OrviaHomeFetchEvent event, Emitter emitter);
    void onPatch(OrviaHomePatchModulesEvent event, Emitter emitter);
    QCoro::Task<> refreshRecent();

    Inputs m_inputs;
    int m_generation = 0;
    int m_recentGeneration = 0;
    // The media type of the latest fetch, which the recent rows are reloaded for.
    QString m_mediaType;
    EventSubscription m_recentSubscription;
};

} // namespace orvia
