/*
 * Runs a stream and a search side by side for one load and joins their ends. listen() and
 * startOther() each launch a detached coroutine that shares ownership of the session, so a
 * shared_ptr must own it before either is called. Streamed lists come in through received(), the
 * search result through runOther(), and both lead to publish(). Each side then sets its flag and
 * calls finish(), which acts only when both are set: unless both entry points are called, done()
 * does not complete.
 */
#include "orvia_one/features/detail/bloc/detail_related_session.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/detail/bloc/detail_rules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DetailRelatedSession::DetailRelatedSession(Hooks hooks) : m_hooks(std::move(hooks))
{ }

void DetailRelatedSession::listen(Watch watch)
{
    if (!watch) {
        m_streamEnded = true;
        finish();
        return;
    }
    detach(runStream(shared_from_this(), std::move(watch)), u"detail.relatedModules"_s);
}

void DetailRelatedSession::startOther(std::optional<QCoro::Task<QList<ContentItem>>> pending)
{
    if (m_otherStarted)
        return;
    m_otherStarted = true;
    if (!pending) {
        m_otherEnded = true;
        finish();
        return;
    }
    detach(runOther(shared_from_this(), std::move(*pending)), u"detail.otherVersions"_s);
}

QCoro::Task<> DetailRelatedSession::runStream(
    std::shared_ptr<DetailRelatedSession> self, Watch watch)
{
    // The listener holds the session weakly, so a source that keeps it after streaming does not
    // keep the session alive.
    const std::weak_ptr<DetailRelatedSession> weak = self;
    ContentModulesListener listener = [weak](QList<ContentModule> modules) {
        if (const auto session = weak.lock())
            session->received(std::move(modules));
    };
    try {
        QCoro::Task<> streaming = watch(std::move(listener));
        co_await std::move(streaming);
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] related sections failed"_s, error);
    }
    // Reached after a failure too, as the catch falls through; otherwise finish() would wait for
    // this side forever.
    self->m_streamEnded = true;
    self->finish();
}

QCoro::Task<> DetailRelatedSession::runOther(
    std::shared_ptr<DetailRelatedSession> self, QCoro::Task<QList<ContentItem>> pending)
{
    QList<ContentItem> found;
    try {
        found = co_await std::move(pending);
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] other versions failed"_s, error);
    }
    if (!found.isEmpty() && !self->m_done.isCompleted()) {
        self->m_otherVersions
            = ContentModule{.title = u"str_dif_album"_s, .items = std::move(found)};
        self->publish();
    }
    self->m_otherEnded = true;
    self->finish();
}

void DetailRelatedSession::received(QList<ContentModule> modules)
{
    if (m_done.isCompleted())
        return;
    m_modules = std::move(modules);
    publish();
}

void DetailRelatedSession::publish()
{
    if (!m_hooks.live())
        return;
    // Merging into a copy keeps m_modules free of the other versions, so a later publish does not
    // insert them twice.
    QList<ContentModule> merged = m_modules;
    if (m_otherVersions)
        merged.insert(detailOtherVersionsInsertIndex(merged), *m_otherVersions);
    // An empty list leaves what was shown before.
    if (!merged.isEmpty())
        m_hooks.publish(std::move(merged));
}

void DetailRelatedSession::finish()
{
    if (!m_streamEnded || !m_otherEnded || m_done.isCompleted())
        return;
    if (m_hooks.live()) {
        QList<ContentModule> current = m_hooks.current();
        if (!current.isEmpty())
            m_hooks.fill(std::move(current));
    }
    m_done.complete();
}

} // namespace orvia
