#pragma once

#include "core/bloc.h"
#include "models/radio_records.h"
#include "orvia_one/shared/radio/vuruz_irido_paging.h"
#include "orvia_one/shared/radio/vuruz_irido_sort_type.h"
#include "usecases/vuruz_irido_channel_search.h"

#include <QObject>

#include <functional>
#include <optional>

namespace orvia {

class EventController;

// The genre, region, language and sort of a channel search; none: all.
struct VuruzIridoSearchFilter
{
    std::optional<RadioCategory> genre = {};
    std::optional<RadioCategory> region = {};
    std::optional<RadioCategory> language = {};
    std::optional<VuruzIridoSortType> sortType = {};

    [[nodiscard]] VuruzIridoSearchFilter withGenre(std::optional<RadioCategory> value) const;
    [[nodiscard]] VuruzIridoSearchFilter withRegion(std::optional<RadioCategory> value) const;
    [[nodiscard]] VuruzIridoSearchFilter withLanguage(std::optional<RadioCategory> value) const;
    [[nodiscard]] VuruzIridoSearchFilter withSortType(
        std::optional<VuruzIridoSortType> value) const;

    friend bool operator==(const VuruzIridoSearchFilter &, const VuruzIridoSearchFilter &)
        = default;
};

enum class VuruzIridoSearchStatus { initial, loading, loaded, error };

struct VuruzIridoSearchState
{
    VuruzIridoSearchStatus status = VuruzIridoSearchStatus::initial;
    QString query = {};
    VuruzIridoSearchFilter filter = {};
    QList<RadioChannel> items = {};
    // The server's total, else the number of channels loaded.
    int totalCount = 0;
    bool loadingMore = false;
    bool hasReachedMax = false;
    // The next page to ask for.
    int page = 0;

    [[nodiscard]] bool isInitialLoading() const
    {
        return status == VuruzIridoSearchStatus::loading && items.isEmpty();
    }

    friend bool operator==(const VuruzIridoSearchState &, const VuruzIridoSearchState &) = default;
};

struct VuruzIridoSearchQueryChanged
{
    QString query;
};
struct VuruzIridoSearchFilterChanged
{
    VuruzIridoSearchFilter filter;
    std::optional<VuruzIridoListReply> completer = {};
};
struct VuruzIridoSearchLoadMoreEvent
{
    std::optional<VuruzIridoListReply> completer = {};
};
struct VuruzIridoSearchPlayRequested
{
    int index = 0;
    std::optional<VuruzIridoListReply> completer = {};
};
struct VuruzIridoSearchFavoriteToggled
{
    RadioChannel channel;
    std::optional<VuruzIridoListReply> completer = {};
};

// The channel search of the global search's radio tab: the radio cloud's channels whose title
// matches, with an optional genre, region, language and sort, in pages of 20; a tapped channel
// plays the whole list on the streamer; a favourite flips at once and flips back when the cloud
// refuses. A page answer for a query or filter that is no longer current is dropped, so a late
// answer never replaces or extends a newer list.
class VuruzIridoSearchBloc : public ORVIA_BLOC(VuruzIridoSearchState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Its service must outlive the holder.
        VuruzIridoChannelSearch search;
        // The connected streamer's control address; none: no streamer.
        std::function<std::optional<QString>()> controlApiBase = {};
        // The signed-in member's token; none: signed out.
        std::function<std::optional<QString>()> accessToken = {};
        // Where a favourite change is told; null: nowhere.
        EventController *events = nullptr;
    };

    static constexpr int PageSize = 20;

    explicit VuruzIridoSearchBloc(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoSearchBloc() override;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToFilterChanged(VuruzIridoSearchFilter filter);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToLoadMore();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToPlay(int index);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToToggleFavorite(RadioChannel channel);

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoSearchBloc)

    QCoro::Task<> onQueryChanged(VuruzIridoSearchQueryChanged event, Emitter emitter);
    QCoro::Task<> onFilterChanged(VuruzIridoSearchFilterChanged event, Emitter emitter);
    QCoro::Task<> onLoadMore(VuruzIridoSearchLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onPlay(VuruzIridoSearchPlayRequested event, Emitter emitter);
    QCoro::Task<> onFavoriteToggled(VuruzIridoSearchFavoriteToggled event, Emitter emitter);
    QCoro::Task<> fetch(bool first, Emitter &emitter);

    Inputs m_inputs;
    // Raised by every new query or filter: a page asked for an older one is dropped.
    int m_generation = 0;
};

} // namespace orvia
