#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/json.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class EventController;
class TubeMemberContent;

// The channel page: the proxy's channel, its videos loaded so far and the next page to ask
// for, and the member's subscription.
struct ZiruzIruzChannelDetailState
{
    enum class Phase { initial, loading, loaded, error };

    Phase phase = Phase::initial;
    QString channelId = {};
    // The proxy's channel record; empty when it could not be read.
    Json channel = Json::object();
    QList<Json> items = {};
    // The next page as the proxy named it; changes only with a further page's answer.
    std::optional<Json> nextPage = {};
    bool hasMore = false;
    bool isSubscribed = false;
    bool isLoadingMore = false;
    // The error's translation key.
    QString message = {};

    [[nodiscard]] bool isLoaded() const { return phase == Phase::loaded; }

    friend bool operator==(const ZiruzIruzChannelDetailState &, const ZiruzIruzChannelDetailState &)
        = default;
};

using ZiruzIruzChannelReply = std::optional<Completer<ResultValue<>>>;

struct ZiruzIruzChannelDetailFetchEvent
{
    QString channelId;
};
struct ZiruzIruzChannelDetailLoadMoreEvent
{
    ZiruzIruzChannelReply reply = {};
};
struct ZiruzIruzChannelDetailRefreshSubscribeEvent
{
};
struct ZiruzIruzChannelDetailSubscribeToggleEvent
{
    // True subscribes, false unsubscribes.
    bool subscribe = true;
    ZiruzIruzChannelReply reply = {};
};

// Loads one channel of the video proxy and its further pages, and reads and changes the
// member's subscription of it. Every handler runs beside the others.
//
// A channel the proxy rejects ends in the error phase ("orvia_tube_channel_unsupported" for a
// topic channel, else "orvia_tube_channel_not_found"); any other failure shows the channel
// empty. A further page that fails keeps the videos and the next page, so asking again retries.
// Without a signed-in member a subscription change is refused with "login_required" and changes
// nothing. Replies are success, an error, or empty for a request that was ignored or failed.
class ZiruzIruzChannelDetailBloc : public ORVIA_BLOC(ZiruzIruzChannelDetailState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Must outlive the holder.
        TubeMemberContent &tube;
        // Where a subscription change is told (ZiruzIruzSubscribeChangedEvent); null: nowhere.
        EventController *events = nullptr;
        // Whether a member is signed in now; empty: nobody is.
        std::function<bool()> signedIn = {};
    };

    explicit ZiruzIruzChannelDetailBloc(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzChannelDetailBloc() override;

    QCoro::Task<ResultValue<>> blocToLoadMore();
    QCoro::Task<ResultValue<>> blocToToggleSubscribe(bool subscribe);
    void blocToRefreshSubscribe();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzChannelDetailBloc)

    QCoro::Task<> onFetch(ZiruzIruzChannelDetailFetchEvent event, Emitter emit);
    QCoro::Task<> onLoadMore(ZiruzIruzChannelDetailLoadMoreEvent event, Emitter emit);
    QCoro::Task<> onRefreshSubscribe(
        ZiruzIruzChannelDetailRefreshSubscribeEvent event, Emitter emit);
    QCoro::Task<> onToggle(ZiruzIruzChannelDetailSubscribeToggleEvent event, Emitter emit);

    Inputs m_in;
};

} // namespace orvia
