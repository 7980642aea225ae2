#pragma once

#include "core/lifetime.h"
#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

class QobuzPlaylistPages;

// The view-all lists of the Qobuz sections: one page of the list a path names (the paths are
// listed at QobuzSource::viewAllPage), and the cloud's own "orvia|…" rows.
class QobuzViewAll
{
public:
    QobuzViewAll(QobuzSourceContext &context, QobuzPlaylistPages &playlists)
        : m_ctx(context), m_playlists(playlists)
    { }

    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    // One page of an artist's releases of `releaseType`. Qobuz's failures propagate.
    [[nodiscard]] QCoro::Task<ContentPage> artistReleasesPage(QString artistId, QString releaseType,
        int limit, int offset, QString order, QString sort, QString token);

private:
    [[nodiscard]] QCoro::Task<ContentPage> qobuzViewAllPage(
        QString path, QString sort, QString order, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> artistTopTracksPage(
        QString artistId, int limit, int offset, QString token);
    // "qobuzmy|…", split at '|'.
    [[nodiscard]] QCoro::Task<ContentPage> myListPage(
        QStringList parts, int limit, int offset, QString token);
    // "qobuzfeatured/…" without its prefix.
    [[nodiscard]] QCoro::Task<ContentPage> featuredPage(
        QString rest, int limit, int offset, QString token);

    QobuzSourceContext &m_ctx;
    QobuzPlaylistPages &m_playlists;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
