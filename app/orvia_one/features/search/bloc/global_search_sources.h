#pragma once

// What a global search asks of the app: the sources and their search calls, and which sources
// the member can reach now. The composition root implements both.

#include "models/service_filter_records.h"
#include "orvia_one/features/search/bloc/global_search_rules.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

class CancelToken;

// A preview of several kinds in one request, with the source's best match.
struct GlobalSearchPreview
{
    QMap<ContentItemKind, ContentPage> pages = {};
    std::optional<ContentItem> topHit = {};
};

// The sources a search reaches and the calls some of them search with instead of kind by kind.
// Failures reach the caller.
class GlobalSearchSources
{
public:
    virtual ~GlobalSearchSources() = default;

    // The source searched kind by kind (ContentRepository::search); null: left unsearched.
    [[nodiscard]] virtual ContentRepository *repository(SearchService service) const = 0;
    // Tidal's tracks, albums, artists and videos with its best match, in one request.
    virtual QCoro::Task<GlobalSearchPreview> tidalPreviewMain(QString query) = 0;
    virtual QCoro::Task<ContentPage> tidalPreviewPlaylists(QString query) = 0;
    virtual QCoro::Task<GlobalSearchPreview> qobuzPreview(QString query, int limit) = 0;
    // The options of Qobuz's search filter in the interface `language` and its `zone`.
    virtual QCoro::Task<QList<QobuzSearchFilterOption>> qobuzFilters(QString language, QString zone)
        = 0;
    // Tells Kugou what a search found, once every kind has answered.
    virtual QCoro::Task<> reportKugouSearch(
        QString query, QMap<ContentItemKind, QList<ContentItem>> items)
        = 0;
    // The video service's suggestions for the typed text; `token` cancels the request.
    virtual QCoro::Task<QStringList> suggestions(QString text, std::shared_ptr<CancelToken> token)
        = 0;
    // `items` with the artists that have no picture given the one `source` finds.
    virtual QCoro::Task<QList<ContentItem>> fillArtistImages(
        ContentRepository *source, QList<ContentItem> items)
        = 0;

protected:
    GlobalSearchSources() = default;
};

// Which sources the member can reach now (signed in, installed, a member token), and Kugou's
// region check.
class SearchAvailability
{
public:
    virtual ~SearchAvailability() = default;

    [[nodiscard]] virtual bool isAvailable(SearchService service) const = 0;
    // Whether Kugou may be searched from here; asked after Kugou's sign-in.
    virtual QCoro::Task<bool> kugouRegionAllowed() const = 0;

protected:
    SearchAvailability() = default;
};

} // namespace orvia
