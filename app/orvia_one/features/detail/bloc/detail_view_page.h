#pragma once

#include "models/content_module.h"
#include "orvia_one/features/detail/bloc/detail_formatting.h"
#include "orvia_one/features/detail/bloc/detail_play_paths.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The fields of a detail page's state that its view draws.
struct DetailViewFacts
{
    // Header, rows, reported total, done.
    DetailPageView page = {};
    // The page is loading (its status); `loaded` once it has its header and first rows.
    bool loading = true;
    bool loaded = false;
    // The first rows failed to load and none is shown.
    bool failed = false;
    bool loadingMore = false;
    bool coverPending = false;
    QList<ContentModule> extraModules = {};
    bool hasArtistModules = false;
    // Absent: the page has none; empty: the artist has no picture.
    std::optional<QString> artistImageUrl = {};
    bool favoriteSupported = false;
    int favoriteStar = 0;
    bool sortAscending = false;
    bool videoListMode = false;
    int kugouAlgorithmSort = 0;
};

// What a detail page's view asks of the page's state holder beyond the play paths' needs: its
// state as the view draws it, and the events of its header. Raises pageChanged() with every
// new state.
class DetailViewPage : public DetailPlayPage
{
    Q_OBJECT

public:
    using DetailPlayPage::DetailPlayPage;
    ~DetailViewPage() override;

    [[nodiscard]] virtual DetailViewFacts viewFacts() const = 0;
    // Starts the page over from its loading state with the same header and loads it; answers
    // whether the load went through.
    virtual QCoro::Task<bool> fetch() = 0;
    // The next page of rows when the page pages by scrolling; answers whether one was asked.
    virtual QCoro::Task<bool> loadMore() = 0;
    // The next star of the header; answers whether the change went through (the state puts the
    // old star back when it did not).
    virtual QCoro::Task<bool> toggleFavorite() = 0;
    virtual void toggleSort() = 0;
    virtual void toggleVideoViewMode() = 0;
    virtual void toggleKugouAlgorithm() = 0;

private:
    Q_DISABLE_COPY_MOVE(DetailViewPage)
};

} // namespace orvia
