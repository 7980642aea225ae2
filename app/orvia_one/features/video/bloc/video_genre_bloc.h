#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/content_item.h"
#include "orvia_one/app_state/events/refresh_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace orvia {

class ContentRepository;
class EventController;

// The video tabs' genres tab: loading until the first load ended, then the first ten video
// albums of the library (empty after a failure).
struct VideoGenreState
{
    bool loading = true;
    QList<ContentItem> items = {};

    friend bool operator==(const VideoGenreState &, const VideoGenreState &) = default;
};

struct VideoGenreFetchEvent
{
    std::optional<Completer<bool>> reply = {};
};

// Loads the genres tab's albums. Fetches overlap; each takes a number when it starts and an
// answer older than one already shown is dropped, as is every answer to a fetch that started
// before a change to another streamer (which fetches again). Every reply completes with true,
// a failed or dropped load included, so a busy indicator waiting on it always ends.
class VideoGenreBloc : public ORVIA_BLOC(VideoGenreState)
{
    Q_OBJECT

public:
    static constexpr int AlbumCount = 10;

    struct Inputs
    {
        // The streamer's video library; must outlive the holder.
        ContentRepository &interceptor;
        // Streamer changes; null: none followed.
        EventController *events = nullptr;
    };

    explicit VideoGenreBloc(Inputs inputs, QObject *parent = nullptr);
    ~VideoGenreBloc() override;

    void close() override;

    QCoro::Task<bool> blocToFetch();

private:
    Q_DISABLE_COPY_MOVE(VideoGenreBloc)

    QCoro::Task<> onFetch(VideoGenreFetchEvent event, Emitter emit);
    QCoro::Task<> deviceChanged();

    Inputs m_in;
    quint64 m_issued = 0;
    quint64 m_shown = 0;
    quint64 m_epoch = 0;
    DeviceRefreshSubscription m_deviceChanges;
};

// The genres tab's fixed genre chips and the rules of the video grids.
namespace video_tabs_rules {

// The 31 genre categories: "Unknown" shown as "ETC", then the others under their own name;
// each a category item whose raw "_viewAllPath" is "video_genre:" + its key.
[[nodiscard]] QList<ContentItem> genreItems();
// An album shows its raw "trackCount" (a number cut to an integer, a text read as one, else
// 0) as "video_bookmark_cnt"; anything else unchanged.
[[nodiscard]] ContentItem withDisplaySubtitle(const ContentItem &item);

// What a tap on an item of the video tabs does.
enum class VideoTap { openViewAll, openDetail, play, nothing };
[[nodiscard]] VideoTap tapOf(const ContentItem &item);

} // namespace video_tabs_rules

} // namespace orvia
