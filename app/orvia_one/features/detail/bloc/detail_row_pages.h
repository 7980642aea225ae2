#pragma once

#include "orvia_one/features/detail/bloc/detail_bloc_part.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace orvia {

// The rows of DetailBloc: pages and whole lists as the source answers them, load-more and
// load-all, the row orders (the sort switch, the Kugou order, a library album's track order),
// and the whole-list waits answered once every row is shown.
class DetailRowPages : public DetailBlocPart
{
public:
    // A page put into the state: arrived, failed (with its failure), or neither (overtaken).
    struct PageOutcome
    {
        bool arrived = false;
        std::optional<ErrorValue> failure = {};
    };
    struct AllItems
    {
        QList<ContentItem> items = {};
        std::optional<qint64> total = {};
        std::optional<ErrorValue> failure = {};
    };
    // What fetchAllItems tells as it goes: the rows so far, and a header record of a first page.
    using RowsHeard = std::function<void(QList<ContentItem>, std::optional<qint64>)>;
    using HeaderHeard = std::function<void(ContentItem)>;

    explicit DetailRowPages(DetailBloc &bloc);

    // The page of rows at `offset` into the state: `reset` starts the rows (and the load's
    // ids) afresh, else the page is appended and loadingMore shows meanwhile.
    QCoro::Task<PageOutcome> emitPage(
        ContentItem item, int offset, bool reset, LoadRef load, Emitter emitter);
    // Every page one after the other; `onPage` hears the rows so far, `onHeader` a header
    // record of a first page. Stops early once `load` is overtaken.
    QCoro::Task<AllItems> fetchAllItems(ContentItem item, bool ascending, LoadRef load,
        Emitter emitter, RowsHeard onPage, HeaderHeard onHeader);
    [[nodiscard]] QList<ContentItem> applyAlbumTrackSort(const QList<ContentItem> &rows) const;
    [[nodiscard]] MusicAlbumTrackSort albumTrackSortFor(const ContentItem &header) const;
    // Answers every whole-list wait with `rows`.
    void answerWaiters(const QList<ContentItem> &rows);

    QCoro::Task<> onLoadMore(DetailLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onLoadAllRemaining(DetailLoadAllRemainingEvent event, Emitter emitter);
    QCoro::Task<> onSortToggled(DetailSortToggled event, Emitter emitter);
    QCoro::Task<> onKugouAlgorithmToggled(DetailKugouAlgorithmToggled event, Emitter emitter);
    void onAlbumTrackSortChanged(DetailAlbumTrackSortChanged event, Emitter emitter);

private:
    // One page as a source answers it.
    struct SourcePage
    {
        QList<ContentItem> items = {};
        std::optional<qint64> total = {};
        std::optional<ContentItem> header = {};
    };

    QCoro::Task<SourcePage> fetchPage(ContentItem item, bool ascending, int limit, int offset);
    [[nodiscard]] ContentItem withKugouSort(const ContentItem &item) const;

    // Whole-list waits, answered with the rows once the page is done or closed.
    QList<Completer<QList<ContentItem>>> m_doneWaiters;
};

} // namespace orvia
