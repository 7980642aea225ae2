/*
 * Holds the state of a page of content modules and changes it through two events: a fetch, which
 * loads the modules, and a patch, which lays new ones over those shown. onFetch shows cached
 * modules first where it may, runs the loaders, emits the result and writes it to the cache.
 * Coroutines can be overtaken or outlive the holder, so each load takes a generation number and
 * compares it after waiting. refreshRecent keeps its own counter and feeds its rows back as a
 * patch event.
 */
#include "orvia_one/features/music/bloc/orvia_home_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "data/stores/home_feed_cache_store.h"
#include "orvia_one/core/events/app_events.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Drops the result, so QML learns only that the fetch ended, not whether it failed.
QCoro::Task<> fetchEnded(QCoro::Task<ResultValue<>> fetching)
{
    co_await std::move(fetching);
}

// What a load ended with: the modules, or the failure it threw.
struct Loaded
{
    QList<ContentModule> modules;
    std::exception_ptr failure;
};

// A failure is stored instead of thrown, so it reaches onFetch whatever wrapper the load runs in.
// The parameters are taken by value because the coroutine still needs them after it suspends. If
// the second loader throws, the first one's modules stay in `into`, but onFetch ignores them once
// `failure` is set.
QCoro::Task<> loadInto(OrviaHomeBloc::ModuleLoader primary, OrviaHomeBloc::ModuleLoader secondary,
    QString section, std::shared_ptr<Loaded> into)
{
    try {
        QCoro::Task<QList<ContentModule>> first = primary(section);
        into->modules = co_await std::move(first);
        if (secondary) {
            QCoro::Task<QList<ContentModule>> second = secondary(section);
            into->modules.append(co_await std::move(second));
        }
    } catch (...) {
        into->failure = std::current_exception();
    }
}

// With duplicate titles the first match wins and later ones stay untouched.
qsizetype indexOfTitle(const QList<ContentModule> &modules, const QString &title)
{
    for (qsizetype i = 0; i < modules.size(); ++i) {
        if (modules.at(i).title == title)
            return i;
    }
    return -1;
}

} // namespace ORVIA_UNIT
} // namespace

OrviaHomeBloc::OrviaHomeBloc(Inputs inputs, QObject *parent)
    : Bloc(OrviaHomeState{}, parent), m_inputs(std::move(inputs))
{
    on(&OrviaHomeBloc::onFetch);
    on(&OrviaHomeBloc::onPatch);
    if (m_inputs.events && m_inputs.fetchRecentModules) {
        m_recentSubscription = m_inputs.events->subscribe<RecentModulesFetchedEvent>(
            this, [this](const RecentModulesFetchedEvent &) {
                detach(refreshRecent(), u"orviaHome.recent"_s);
            });
    }
}

OrviaHomeBloc::~OrviaHomeBloc() = default;

bool OrviaHomeBloc::isLoading() const
{
    return state().status == OrviaHomeStatus::initial
        || state().status == OrviaHomeStatus::loading;
}

// The event carries a copy of the completer, and onFetch answers the returned future through it.
QCoro::Task<ResultValue<>> OrviaHomeBloc::fetch(QString mediaType)
{
    const Completer<ResultValue<>> reply;
    add(OrviaHomeFetchEvent{
        .completer = reply, .forceRefresh = true, .mediaType = std::move(mediaType)});
    return reply.future();
}

QCoro::QmlTask OrviaHomeBloc::blocToFetch()
{
    return ORVIA_UNIT::fetchEnded(fetch(u"MUSIC"_s));
}

// Example: shown A, B and a patch of an empty B and a filled C. Replacing by title gives A, C;
// merging gives A, the empty B, C. Known titles keep their position and new ones go to the end.
QList<ContentModule> OrviaHomeBloc::patched(
    QList<ContentModule> shown, const QList<ContentModule> &patch, bool replaceByTitle)
{
    for (const ContentModule &module : patch) {
        // Looked up afresh for each patch module, since an earlier removal or append shifts the
        // positions.
        const qsizetype at = ORVIA_UNIT::indexOfTitle(shown, module.title);
        if (replaceByTitle && module.items.isEmpty()) {
            if (at >= 0)
                shown.removeAt(at);
            continue;
        }
        if (at >= 0)
            shown[at] = module;
        else
            shown.append(module);
    }
    return shown;
}

QCoro::Task<> OrviaHomeBloc::onFetch(OrviaHomeFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    // Raised before the first wait, so an older load notices it was overtaken. If load 1 is
    // waiting when load 2 sets this to 2, load 1 emits nothing more.
    const int generation = ++m_generation;
    // The holder may close while it waits: what the load needs is copied first.
    const Inputs inputs = m_inputs;
    const QString section = event.mediaType;
    const bool anotherStreamer = event.deviceChanged && !event.sameDevice;
    m_mediaType = section;
    // A closed holder (its screen went, or the member signed out) may outlive what its inputs
    // point at, the feed cache among them: its loads still running end without touching them.
    const auto current = [self, generation] {
        // `self` must be tested first, as the other two checks dereference it.
        return self && !self->isClosed() && self->m_generation == generation;
    };

    if (anotherStreamer) {
        // Leaving the loaded status here also means that a failure of this load is shown as an
        // error.
        emitter(OrviaHomeState{.status = OrviaHomeStatus::loading, .revision = state().revision});
        if (inputs.cache) {
            QCoro::Task<> clearing = inputs.cache->clear(section);
            // Waited for, so the clearing cannot run after the write at the end of this load and
            // remove the new entry.
            co_await std::move(clearing);
        }
    } else if (event.isFirstLoad && inputs.cache && state().status == OrviaHomeStatus::initial) {
        QCoro::Task<std::optional<StoredFeed>> reading = inputs.cache->read(section);
        const std::optional<StoredFeed> cached = co_await std::move(reading);
        if (current() && cached && !cached->modules.isEmpty()) {
            // From here the status is loaded: the loading state below is skipped, and a failed
            // load leaves the cached modules on the page.
            emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
                .modules = cached->modules,
                .revision = self->state().revision + 1});
        }
    }
    if (!current()) {
        safeComplete(event.completer, ResultValue<>{});
        co_return;
    }
    if (self->state().status != OrviaHomeStatus::loaded)
        emitter(OrviaHomeState{.status = OrviaHomeStatus::loading, .revision = state().revision});

    // Shared because the wrapper's task returns no value: the loader fills it, and it is read here
    // after the wait.
    auto loaded = std::make_shared<ORVIA_UNIT::Loaded>();
    std::function<QCoro::Task<>()> load
        = [primary = inputs.fetchModules, secondary = inputs.fetchSecondaryModules, section, loaded] {
              return ORVIA_UNIT::loadInto(primary, secondary, section, loaded);
          };
    if (anotherStreamer && !event.skipDeviceRefresh && inputs.runDeviceRefresh) {
        try {
            QCoro::Task<> wrapped = inputs.runDeviceRefresh(std::move(load));
            co_await std::move(wrapped);
        } catch (...) {
            // The loader's own failure takes precedence over one from the wrapper. A wrapper that
            // throws after a good load still makes the whole load fail.
            if (!loaded->failure)
                loaded->failure = std::current_exception();
        }
    } else {
        QCoro::Task<> bare = load();
        co_await std::move(bare);
    }
    const QList<ContentModule> modules = loaded->modules;
    if (loaded->failure) {
        const ErrorValue failure = ErrorValue::fromException(loaded->failure);
        // What is shown stays; a page that showed nothing shows the failure.
        if (current() && self->state().status != OrviaHomeStatus::loaded) {
            emitter(OrviaHomeState{
                .status = OrviaHomeStatus::error, .revision = self->state().revision});
        }
        // An overtaken load that failed still answers its caller with the error, though it leaves
        // the state alone.
        safeComplete(event.completer, ResultValue<>::fromError(failure));
        co_return;
    }
    // Checked again because the holder may have closed, or a newer load begun, while the loaders
    // ran.
    if (!current()) {
        safeComplete(event.completer, ResultValue<>{});
        co_return;
    }
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = modules,
        .revision = self->state().revision + 1});
    // Detached, so neither the page nor the caller waits for the write. An empty list is written
    // too, but the first-load path does not show it.
    if (inputs.cache && inputs.clock) {
        detach(inputs.cache->write(section, modules, inputs.clock->now(),
                   inputs.deviceId ? std::optional(inputs.deviceId()) : std::nullopt),
            u"orviaHome.cache"_s);
    }
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

void OrviaHomeBloc::onPatch(OrviaHomePatchModulesEvent event, Emitter emitter)
{
    if (state().status != OrviaHomeStatus::loaded) {
        // There is nothing to lay the patch over, so its modules are dropped and a full load is
        // queued. No completer is set, as nobody waits for the answer.
        add(OrviaHomeFetchEvent{.forceRefresh = true, .mediaType = event.mediaType});
        return;
    }
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = patched(state().modules, event.modules, event.replaceByTitle),
        .revision = state().revision + 1});
}

QCoro::Task<> OrviaHomeBloc::refreshRecent()
{
    if (!isLoaded())
        co_return;
    QPointer self(this);
    // Separate from m_generation, so a recent reload and a full load do not cancel each other;
    // only a newer recent reload voids this one.
    const int generation = ++m_recentGeneration;
    const QString section = m_mediaType;
    QList<ContentModule> recent;
    try {
        QCoro::Task<QList<ContentModule>> loading = m_inputs.fetchRecentModules(section);
        recent = co_await std::move(loading);
    } catch (const std::exception &) {
        // The shown recent rows stay.
        co_return;
    }
    // The loaded status is checked again because onPatch would turn the patch into a full fetch on
    // a page that is no longer loaded. An empty answer would only raise the revision.
    if (!self || self->m_recentGeneration != generation || recent.isEmpty() || !self->isLoaded())
        co_return;
    // Sent as an event so that it is merged into the modules shown when onPatch runs, not those
    // seen before the wait.
    self->add(OrviaHomePatchModulesEvent{.modules = recent, .mediaType = section});
}

} // namespace orvia

#include "moc_orvia_home_bloc.cpp"
