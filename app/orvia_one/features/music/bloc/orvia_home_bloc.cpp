#include "orvia_one/features/music/bloc/orvia_home_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "data/stores/home_feed_cache_store.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> fetchEnded(QCoro::Task<ResultValue<>> fetching)
{
    co_await std::move(fetching);
}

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
}

OrviaHomeBloc::~OrviaHomeBloc() = default;

bool OrviaHomeBloc::isLoading() const
{
    return state().status == OrviaHomeStatus::initial
        || state().status == OrviaHomeStatus::loading;
}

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

QList<ContentModule> OrviaHomeBloc::patched(
    QList<ContentModule> shown, const QList<ContentModule> &patch, bool replaceByTitle)
{
    for (const ContentModule &module : patch) {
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
    const int generation = ++m_generation;
    // The holder may close while it waits: what the load needs is copied first.
    const Inputs inputs = m_inputs;
    const QString section = event.mediaType;
    const bool anotherStreamer = event.deviceChanged && !event.sameDevice;
    const auto current = [self, generation] { return self && self->m_generation == generation; };

    if (anotherStreamer) {
        emitter(OrviaHomeState{.status = OrviaHomeStatus::loading, .revision = state().revision});
        if (inputs.cache) {
            QCoro::Task<> clearing = inputs.cache->clear(section);
            co_await std::move(clearing);
        }
    } else if (event.isFirstLoad && inputs.cache && state().status == OrviaHomeStatus::initial) {
        QCoro::Task<std::optional<StoredFeed>> reading = inputs.cache->read(section);
        const std::optional<StoredFeed> cached = co_await std::move(reading);
        if (current() && cached && !cached->modules.isEmpty()) {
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

    QList<ContentModule> modules;
    try {
        QCoro::Task<QList<ContentModule>> primary = inputs.fetchModules(section);
        modules = co_await std::move(primary);
        if (inputs.fetchSecondaryModules) {
            QCoro::Task<QList<ContentModule>> secondary = inputs.fetchSecondaryModules(section);
            modules.append(co_await std::move(secondary));
        }
    } catch (const std::exception &error) {
        const ErrorValue failure = ErrorValue::fromException(error);
        // What is shown stays; a page that showed nothing shows the failure.
        if (current() && self->state().status != OrviaHomeStatus::loaded) {
            emitter(OrviaHomeState{
                .status = OrviaHomeStatus::error, .revision = self->state().revision});
        }
        safeComplete(event.completer, ResultValue<>::fromError(failure));
        co_return;
    }
    if (!current()) {
        safeComplete(event.completer, ResultValue<>{});
        co_return;
    }
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = modules,
        .revision = self->state().revision + 1});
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
        add(OrviaHomeFetchEvent{.forceRefresh = true, .mediaType = event.mediaType});
        return;
    }
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = patched(state().modules, event.modules, event.replaceByTitle),
        .revision = state().revision + 1});
}

} // namespace orvia

#include "moc_orvia_home_bloc.cpp"
