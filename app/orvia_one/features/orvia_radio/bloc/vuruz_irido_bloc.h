#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_state.h"
#include "sources/cloud/vuruz_irido_cloud.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>

namespace orvia {

// A successful reply holds true; one that was refused or had nothing to do holds nothing; a
// failure holds the error.
using VuruzIridoReply = Completer<ResultValue<bool>>;

// One home section: its key, its title's translation key and the request of one of its pages.
struct VuruzIridoSectionSpec
{
    using Loader
        = std::function<QCoro::Task<QList<RadioChannel>>(VuruzIridoCloud &, int page, int size)>;

    QString key = {};
    QString titleKey = {};
    Loader loader = {};
};

struct VuruzIridoLoadingEvent
{
};

struct VuruzIridoFetchEvent
{
    std::optional<VuruzIridoReply> completer = {};
};

struct VuruzIridoTabChanged
{
    VuruzIridoTab tab = VuruzIridoTab::home;
};

// Plays `channels` (a whole list) from `position`.
struct VuruzIridoPlayEvent
{
    QList<RadioChannel> channels = {};
    int position = 0;
    std::optional<VuruzIridoReply> completer = {};
};

struct VuruzIridoFavoriteToggled
{
    RadioChannel channel = {};
    std::optional<VuruzIridoReply> completer = {};
};

struct VuruzIridoEditModeChanged
{
    bool editing = false;
};

struct VuruzIridoSelectionToggled
{
    qint64 channelId = 0;
};

struct VuruzIridoSelectAllToggled
{
};

// Creates an own channel (no `channelId`) or edits one; a non-empty `imageBytes` is uploaded
// first and its file id replaces `fileId`.
struct VuruzIridoSaveChannelEvent
{
    QString title = {};
    QString url = {};
    std::optional<qint64> channelId = {};
    std::optional<qint64> genreId = {};
    std::optional<qint64> regionId = {};
    std::optional<qint64> languageId = {};
    std::optional<qint64> fileId = {};
    std::optional<QByteArray> imageBytes = {};
    bool removeImage = false;
    std::optional<VuruzIridoReply> completer = {};
};

struct VuruzIridoMyChannelsLoadMore
{
    std::optional<VuruzIridoReply> completer = {};
};

struct VuruzIridoDeleteSelectedEvent
{
    std::optional<VuruzIridoReply> completer = {};
};

// The state holder of one VuruzIrido screen: the five home sections, the explore genres and
// the member's own channels (paged by 30, with an edit mode to select and delete them), from
// the radio cloud; favourites flipped there, lists played on the connected streamer.
//
// A fetch is restartable and loads every section and the first own page side by side; a
// load-more is droppable (a dropped one is answered empty). A generation counter, raised by
// every fetch, save and delete, keeps an overtaken fetch or load-more from storing its stale
// page. Other events run as they arrive and read the state when they resume. Channels without
// an id are left out of every list. A change of streamer reloads everything. Shows no
// messages: the replies tell.
class VuruzIridoBloc : public ORVIA_BLOC(VuruzIridoState)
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
    };

    static constexpr int SectionSize = 10;
    static constexpr int MyChannelPageSize = 30;
    static constexpr int GenreCount = 30;

    explicit VuruzIridoBloc(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoBloc() override;

    // Ends the device subscription, then the holder.
    void close() override;

    // The home sections in the order they are loaded and shown.
    [[nodiscard]] static const QList<VuruzIridoSectionSpec> &sections();
    [[nodiscard]] static std::optional<VuruzIridoSectionSpec> specFor(const QString &key);

    // The events that carry a reply, and the reply's answer.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(QList<RadioChannel> channels, int position);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleFavorite(RadioChannel channel);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMoreMyChannels();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> saveChannel(VuruzIridoSaveChannelEvent event);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteSelected();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoBloc)

    struct OwnPage
    {
        QList<RadioChannel> channels;
        bool hasMore = false;
        int nextPage = 1;
    };

    QCoro::Task<OwnPage> loadMyChannelPage(int page);
    // Raises the generation and loads page 0.
    QCoro::Task<OwnPage> replaceMyChannels();
    // The page `loading` reads, or none when its read failed (programming errors go on).
    static QCoro::Task<std::optional<OwnPage>> unlessFailed(QCoro::Task<OwnPage> loading);
    // After a save or delete the cloud `accepted`: page 0 replaces the own channels, edit
    // mode ends and the reply holds true (when page 0 cannot be read, the own channels are
    // emptied and marked failed); a refusal answers empty and changes nothing.
    QCoro::Task<> finishOwnChange(
        bool accepted, std::optional<VuruzIridoReply> reply, Emitter &emitter);

    void onLoading(VuruzIridoLoadingEvent event, Emitter emitter);
    QCoro::Task<> onFetch(VuruzIridoFetchEvent event, Emitter emitter);
    void onTabChanged(VuruzIridoTabChanged event, Emitter emitter);
    QCoro::Task<> onPlay(VuruzIridoPlayEvent event, Emitter emitter);
    QCoro::Task<> onFavoriteToggled(VuruzIridoFavoriteToggled event, Emitter emitter);
    void onEditModeChanged(VuruzIridoEditModeChanged event, Emitter emitter);
    void onSelectionToggled(VuruzIridoSelectionToggled event, Emitter emitter);
    void onSelectAllToggled(VuruzIridoSelectAllToggled event, Emitter emitter);
    QCoro::Task<> onSaveChannel(VuruzIridoSaveChannelEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(VuruzIridoMyChannelsLoadMore event, Emitter emitter);
    QCoro::Task<> onDeleteSelected(VuruzIridoDeleteSelectedEvent event, Emitter emitter);

    Inputs m_inputs;
    int m_generation = 0;
    // Counts the times the member's list was replaced from its first page (a fetch or an own
    // change landed): a page asked before that does not follow the list shown now.
    int m_ownListVersion = 0;
    DeviceRefreshSubscription m_deviceSubscription;
};

} // namespace orvia
