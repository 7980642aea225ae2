/*
 * Forwards the radio tab's calls to the shared VuruzIridoDioService, moving the by-value arguments
 * on and adding no checks or error handling of its own.
 */
#include "usecases/vuruz_irido_channel_search.h"

namespace orvia {

QCoro::Task<RadioSearchResult> VuruzIridoChannelSearch::page(
    VuruzIridoChannelQuery query, int page, int size, QString token) const
{
    // The service takes the token between page and size, unlike this method's own order, and the
    // query is spread into single strings.
    return m_service->searchWithTotal(page, std::move(token), size, std::move(query.title),
        std::move(query.sortType), std::move(query.genreId), std::move(query.regionId),
        std::move(query.languageId));
}

QCoro::Task<> VuruzIridoChannelSearch::play(
    QString base, QList<RadioChannel> channels, int position) const
{
    return m_service->play(std::move(base), std::move(channels), position);
}

QCoro::Task<bool> VuruzIridoChannelSearch::setFavorite(
    qint64 channelId, bool favorite, QString token) const
{
    return m_service->setFavorite(channelId, favorite, std::move(token));
}

} // namespace orvia
