/*
 * Refuses every play operation through one coroutine, which throws an error key built from the
 * lower-cased service tag.
 */
#include "interceptors/cloud/pending_service_source.h"

#include "core/app_error.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PendingServiceSource::PendingServiceSource(QString service) : m_service(std::move(service)) { }

QString PendingServiceSource::providerId() const
{
    return m_service.toLower();
}

QString PendingServiceSource::refusalKey() const
{
    return m_service.toLower() + u"_login_required"_s;
}

QCoro::Task<> PendingServiceSource::refuse() const
{
    throw AppError(refusalKey());
    // Never reached, but it makes this function a coroutine: the error is kept in the task and
    // thrown where the task is awaited, not at the call itself.
    co_return;
}

QCoro::Task<> PendingServiceSource::play(ContentItem, QueuePlayMode, bool)
{
    return refuse();
}

QCoro::Task<> PendingServiceSource::playAll(QList<ContentItem>, bool, std::optional<ContentItem>)
{
    return refuse();
}

QCoro::Task<> PendingServiceSource::playFrom(
    QList<ContentItem>, int, QueueFromMode, std::optional<ContentItem>)
{
    return refuse();
}

QCoro::Task<> PendingServiceSource::enqueueItems(
    QList<ContentItem>, QueuePlayMode, std::optional<ContentItem>)
{
    return refuse();
}

} // namespace orvia
