#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace orvia {

// Where a content list takes its items from. Seven kinds, a closed set; the list dispatches on
// the kind. Immutable, owned by whoever opens the list.

// The whole list behind a section's view-all link; its path is the list's view-all key.
struct ContentAllViewAll
{
    ContentViewAll viewAll = {};
};

// The results of one search of one kind. `seeds` are results already at hand; with
// `seedsArePage` they are exactly the first page (kept, paging goes on after them), else they
// are shown only until the first page arrives. `total` is the known result count.
struct ContentAllSearch
{
    QString query = {};
    ContentItemKind kind = ContentItemKind::unknown;
    QList<ContentItem> seeds = {};
    std::optional<int> total = {};
    bool seedsArePage = false;
};

// The entries of one album, playlist, mix or artist.
struct ContentAllDetail
{
    ContentItem item = {};
};

// Any list the caller produces in one go.
struct ContentAllLoader
{
    std::function<QCoro::Task<QList<ContentItem>>()> load = {};
};

// One month of the member's listening history; `mediaTypes` comma-separated, may be empty.
struct ContentAllHistory
{
    QString month = {};
    QString mediaTypes = {};
};

// The classical-music list of one classic genre.
struct ContentAllClassicGenre
{
    QString genreId = {};
};

// A fixed list already at hand, never paged. `musicAlbumSort`: streamer-library albums shown in
// the user's album order; `multiDiscProviderId`: the provider whose tracks are grouped by disc;
// `initialDisc`: the disc chip chosen first.
struct ContentAllStatic
{
    QList<ContentItem> items = {};
    bool musicAlbumSort = false;
    std::optional<QString> multiDiscProviderId = {};
    std::optional<QString> initialDisc = {};
};

struct ContentAllSource
{
    std::variant<ContentAllViewAll, ContentAllSearch, ContentAllDetail, ContentAllLoader,
        ContentAllHistory, ContentAllClassicGenre, ContentAllStatic>
        kind = ContentAllStatic{};

    template<typename Kind>
    [[nodiscard]] const Kind *as() const
    {
        return std::get_if<Kind>(&kind);
    }

    // View-all, search and detail lists load page by page; the others in one go.
    [[nodiscard]] bool isPaged() const;
    // The view-all key; empty for every other kind.
    [[nodiscard]] QString viewAllKey() const;
    // A recent-playback list ("orvia|recent|…"): its pages keep repeats.
    [[nodiscard]] bool isRecentList() const;
};

} // namespace orvia

// Carried by the view-all route's extra.
Q_DECLARE_METATYPE(orvia::ContentAllSource)
