/*
 * Answers for a service or sign-in that brings no call of its own: cloud rows, genre loads and
 * plays fail, picture filling returns its rows unchanged, and the sign-in wait ends at once.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_port.h"

#include <stdexcept>

namespace orvia {

ServiceFeedSource::Rows ServiceFeedSource::orviaSections()
{
    throw std::runtime_error("no cloud rows");
    // Never reached; it makes the body a coroutine, so the exception travels in the task and
    // surfaces where that is awaited.
    co_return {};
}

ServiceFeedSource::Rows ServiceFeedSource::genreFeed(QString)
{
    throw std::runtime_error("no genre feed");
    co_return {};
}

ServiceFeedSource::Rows ServiceFeedSource::fillArtistImages(QList<ContentModule> modules)
{
    co_return modules;
}

QCoro::Task<> ServiceFeedSource::play(ContentItem, QueuePlayMode)
{
    throw std::runtime_error("no player");
    co_return;
}

QCoro::Task<bool> ServiceFeedAccess::awaitAuthReady()
{
    co_return true;
}

} // namespace orvia
