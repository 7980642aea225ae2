#pragma once

#include "models/service_filter_records.h"
#include "sources/qobuz/qobuz_source_context.h"

#include <map>

namespace orvia {

struct QobuzSearchPreview
{
    // Track, album, artist and playlist, each present.
    std::map<ContentItemKind, ContentPage> pages = {};
    std::optional<ContentItem> top = {};
};

// Qobuz search, its filters, and what a track leads to (its artist, its album, a picture).
// Searches never fail: without a login, and on any failure, they give the empty result.
class QobuzSearch
{
public:
    explicit QobuzSearch(QobuzSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<QobuzSearchPreview> searchPreview(QString query, int limit);
    [[nodiscard]] QCoro::Task<QList<QobuzSearchFilterOption>> fetchSearchFilters(
        QString languageCode, QString zone);
    [[nodiscard]] static QString filterLabel(const Json &info, const QString &languageCode);
    [[nodiscard]] static std::optional<ContentItem> relatedArtist(const ContentItem &track);
    [[nodiscard]] static std::optional<ContentItem> relatedAlbum(const ContentItem &track);
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);

private:
    QobuzSourceContext &m_ctx;
};

} // namespace orvia
