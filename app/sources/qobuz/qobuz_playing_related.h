#pragma once

#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

class QobuzViewAll;

struct QobuzAlbumMeta
{
    std::optional<QString> description = {};
    QString labelId = {};
    QString labelName = {};

    friend bool operator==(const QobuzAlbumMeta &, const QobuzAlbumMeta &) = default;
};

// What the now-playing panel and the cross-service album finder ask Qobuz about a track. None
// fails: without a login, for an empty id and on any failure each gives its empty result.
class QobuzPlayingRelated
{
public:
    QobuzPlayingRelated(QobuzSourceContext &context, QobuzViewAll &viewAll)
        : m_ctx(context), m_viewAll(viewAll)
    { }

    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistAlbums(QString artistId);
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistBio(QString artistId);
    [[nodiscard]] QCoro::Task<QobuzAlbumMeta> albumMeta(QString albumId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> labelAlbums(QString labelId, QString albumId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(QString query, QString title);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsByIsrc(QString isrc);

private:
    QobuzSourceContext &m_ctx;
    QobuzViewAll &m_viewAll;
};

} // namespace orvia
