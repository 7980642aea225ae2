/*
 * Loads a genre's sections through two events: one resets the state to loading, the other awaits
 * the loader and emits loaded or error. fetch() queues both and hands back a future that the
 * second event's handler completes; blocToFetch() wraps the same future for QML.
 */
#include "orvia_one/features/content_list/bloc/genre_detail_bloc.h"

#include "core/logging.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Reduces the answer to a plain bool for QML; an answer without data counts as false.
QCoro::Task<bool> endedOf(QCoro::Task<ResultValue<bool>> fetching)
{
    const ResultValue<bool> answer = co_await std::move(fetching);
    co_return answer.data.value_or(false);
}

} // namespace ORVIA_UNIT
} // namespace

GenreDetailBloc::GenreDetailBloc(Loader load, QString basePath, QObject *parent)
    : Bloc(GenreDetailState{}, parent), m_load(std::move(load)), m_basePath(std::move(basePath))
{
    on(&GenreDetailBloc::onLoading);
    on(&GenreDetailBloc::onFetch);
}

GenreDetailBloc::~GenreDetailBloc() = default;

QCoro::Task<ResultValue<bool>> GenreDetailBloc::fetch()
{
    const Completer<ResultValue<bool>> reply;
    // Added ahead of the fetch event, so sections of an earlier load are cleared before the new
    // load's result is emitted.
    add(GenreDetailLoadingEvent{});
    add(GenreDetailFetchEvent{.completer = reply});
    return reply.future();
}

QCoro::QmlTask GenreDetailBloc::blocToFetch()
{
    return ORVIA_UNIT::endedOf(fetch());
}

void GenreDetailBloc::onLoading(GenreDetailLoadingEvent, Emitter emitter)
{
    emitter(GenreDetailState{});
}

QCoro::Task<> GenreDetailBloc::onFetch(GenreDetailFetchEvent event, Emitter emitter)
{
    // The holder may close while the sections load: nothing of it is read after the wait.
    const QString basePath = m_basePath;
    // Error is the starting value, so a missing loader and a throwing one both end there; just a
    // finished load replaces it.
    GenreDetailState next{.status = GenreDetailStatus::error};
    try {
        if (m_load) {
            QCoro::Task<QList<ContentModule>> loading = m_load(basePath);
            QList<ContentModule> modules = co_await std::move(loading);
            next = GenreDetailState{
                .status = GenreDetailStatus::loaded, .modules = std::move(modules)};
        }
    } catch (const std::exception &error) {
        Logging::w(u"[genreDetail] the sections of %1 did not load"_s.arg(basePath),
            QString::fromUtf8(error.what()));
    }
    emitter(std::move(next));
    if (event.completer)
        event.completer->safeComplete(ResultValue<bool>::fromSuccess(true));
}

} // namespace orvia

#include "moc_genre_detail_bloc.cpp"
