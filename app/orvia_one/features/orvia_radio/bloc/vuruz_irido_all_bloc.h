#pragma once

#include "core/bloc.h"
#include "core/event_controller.h"
#include "models/radio_records.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"
#include "orvia_one/shared/radio/vuruz_irido_paging.h"
#include "orvia_one/shared/radio/vuruz_irido_sort_type.h"
#include "sources/cloud/vuruz_irido_cloud.h"

#include <QObject>

#include <functional>
#include <optional>

namespace orvia {

class ListViewStore;

enum class VuruzIridoAllStatus { loading, loaded, error };

struct VuruzIridoAllState : VuruzIridoPagedList<RadioChannel, VuruzIridoAllStatus>
{
    VuruzIridoSortType sortType = VuruzIridoSortType::nameAsc;

    friend bool operator==(const VuruzIridoAllState &, const VuruzIridoAllState &) = default;
};

struct VuruzIridoAllLoadingEvent
{
};

struct VuruzIridoAllFetchEvent
{
    std::optional<VuruzIridoListReply> completer = {};
};

struct VuruzIridoAllLoadMoreEvent
{
    std::optional<VuruzIridoListReply> completer = {};
};

struct VuruzIridoAllPlayRequested
{
    int position = 0;
    std::optional<VuruzIridoListReply> completer = {};
};

struct VuruzIridoAllFavoriteToggled
{
    RadioChannel channel = {};
    std::optional<VuruzIridoListReply> completer = {};
};

struct VuruzIridoAllSortChanged
{
    VuruzIridoSortType sortType = VuruzIridoSortType::nameAsc;
    std::optional<VuruzIridoListReply> completer = {};
};

// The full list behind one home section, or every channel of a genre, region or language,
// paged by 30 and merged by channel id. Filtered lists and the "region" section's list search
// in a sort order that is read from the preferences once, at construction, and stored again
// (without waiting) when the user changes it. Favourites flip at once and flip back when the
// cloud refuses; an accepted change is announced as a RadioFavoriteEvent.
//
// Every event runs as it arrives. A fetch or sort change raises a generation: a page load it
// overtook is dropped and only clears `loadingMore`.
class VuruzIridoAllBloc : public ORVIA_BLOC(VuruzIridoAllState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder.
        VuruzIridoCloud &cloud;
        EventController &events;
        // The connected streamer's control base; nothing without one.
        std::function<std::optional<QString>()> controlBaseOf = {};
        std::optional<VuruzIridoFilter> filter = {};
        std::optional<QString> sectionKey = {};
        // Where the sort order is kept; null: "NAME_ASC", not stored. Outlives the holder.
        const ListViewStore *sortStore = nullptr;
    };

    static constexpr int PageSize = 30;

    explicit VuruzIridoAllBloc(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoAllBloc() override;

    // A filter is given or the list is the "region" section's.
    [[nodiscard]] bool supportsSort() const;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(int position);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleFavorite(RadioChannel channel);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> changeSort(VuruzIridoSortType sortType);

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoAllBloc)

    [[nodiscard]] bool searches() const;
    QCoro::Task<QList<RadioChannel>> requestPage(int page);
    QCoro::Task<> loadPage(bool initial, Emitter &emitter);
    // Empties the list and loads its first page.
    QCoro::Task<> restart(VuruzIridoAllState start, Emitter &emitter);

    void onLoading(VuruzIridoAllLoadingEvent event, Emitter emitter);
    QCoro::Task<> onFetch(VuruzIridoAllFetchEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(VuruzIridoAllLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onPlay(VuruzIridoAllPlayRequested event, Emitter emitter);
    QCoro::Task<> onFavoriteToggled(VuruzIridoAllFavoriteToggled event, Emitter emitter);
    QCoro::Task<> onSortChanged(VuruzIridoAllSortChanged event, Emitter emitter);

    Inputs m_inputs;
    VuruzIridoPageTurns m_turns;
};

// Puts `favorite` on every channel of `channels` with the id `channelId`.
[[nodiscard]] QList<RadioChannel> withFavorite(
    QList<RadioChannel> channels, qint64 channelId, bool favorite);
// Plays `channels` from `position` on the streamer `controlBaseOf` names: nothing without
// one, true once sent, else the error.
[[nodiscard]] QCoro::Task<ResultValue<bool>> playVuruzIridoList(VuruzIridoCloud &cloud,
    std::function<std::optional<QString>()> controlBaseOf, QList<RadioChannel> channels,
    int position);
// Announces an accepted favourite change of a VuruzIrido channel.
void publishVuruzIridoFavorite(EventController &events, const RadioChannel &channel, bool favorite);

} // namespace orvia
