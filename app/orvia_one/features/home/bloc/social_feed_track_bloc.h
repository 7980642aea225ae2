#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/content_item.h"

#include <QList>

#include <optional>

namespace orvia {

class ContentRepository;

struct SocialFeedTrackState
{
    QList<ContentItem> tracks = {};
    // The number of tracks the source reports for the whole item; none when unknown.
    std::optional<int> total = {};
    // The first page is on its way.
    bool loading = false;
    // A play-all is collecting and sending tracks.
    bool busy = false;

    friend bool operator==(const SocialFeedTrackState &, const SocialFeedTrackState &) = default;
};

using SocialFeedTracksAnswer = Completer<std::optional<QList<ContentItem>>>;

struct SocialFeedTrackLoadEvent
{
};
struct SocialFeedTrackFetchAllEvent
{
    std::optional<SocialFeedTracksAnswer> completer = {};
};
struct SocialFeedTrackPlayDoneEvent
{
};

// The tracks of the item a post shares, for its card on the post's page: the first page of
// 10, and for a play-all the tracks collected page by page (50 a request, one request at a
// time, no further request once 200 or more are held, and never beyond the reported total).
//
// A shared track starts as that one track and keeps it when the source's first page is empty
// or fails; any other item starts loading and, when its first page fails, ends with no tracks.
// While a play-all runs (from its collecting until blocToPlayDone) a second one answers
// nothing; so does a play-all with no tracks. A failing page ends the collecting with what was
// collected so far.
class SocialFeedTrackBloc : public ORVIA_BLOC(SocialFeedTrackState)
{
    Q_OBJECT

public:
    static constexpr int FirstPageSize = 10;
    static constexpr int CollectPageSize = 50;
    static constexpr int CollectLimit = 200;

    // `source` must outlive the holder.
    SocialFeedTrackBloc(
        ContentRepository &source, ContentItem item, bool isTrack, QObject *parent = nullptr);
    ~SocialFeedTrackBloc() override;

    [[nodiscard]] const ContentItem &item() const { return m_item; }

    [[nodiscard]] QCoro::Task<std::optional<QList<ContentItem>>> blocToFetchAllTracks();
    void blocToPlayDone();

private:
    Q_DISABLE_COPY_MOVE(SocialFeedTrackBloc)

    QCoro::Task<> onLoad(SocialFeedTrackLoadEvent event, Emitter emitter);
    QCoro::Task<> onFetchAll(SocialFeedTrackFetchAllEvent event, Emitter emitter);
    void onPlayDone(SocialFeedTrackPlayDoneEvent event, Emitter emitter);

    ContentRepository &m_source;
    ContentItem m_item;
    bool m_isTrack = false;
};

} // namespace orvia
