/*
 * Fetches the video albums for the genres tab and holds the rules for its chips, subtitles and
 * taps. blocToFetch and deviceChanged both add a VideoGenreFetchEvent, and onFetch alone reads the
 * library and emits the state. Overlapping fetches are told apart by m_issued, m_shown and
 * m_epoch. The functions of video_tabs_rules keep no state.
 */
#include "orvia_one/features/video/bloc/video_genre_bloc.h"

#include "core/lenient_json.h"
#include "models/content_module.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VideoGenreBloc::VideoGenreBloc(Inputs inputs, QObject *parent)
    : Bloc(VideoGenreState{}, parent), m_in(inputs)
{
    on<VideoGenreFetchEvent>(&VideoGenreBloc::onFetch);
    if (m_in.events) {
        m_deviceChanges = subscribeDeviceChanged(
            *m_in.events, [this](const DeviceChangedEvent &) { return deviceChanged(); });
    }
}

VideoGenreBloc::~VideoGenreBloc() = default;

void VideoGenreBloc::close()
{
    // The subscription's callback captures this, so it is cancelled before the base closes.
    m_deviceChanges.cancel();
    BlocBase::close();
}

QCoro::Task<bool> VideoGenreBloc::blocToFetch()
{
    Completer<bool> reply;
    add(VideoGenreFetchEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<> VideoGenreBloc::onFetch(VideoGenreFetchEvent event, Emitter emit)
{
    // Number and epoch are taken before the first co_await, so they stand for the start of the
    // fetch, not for the time of its answer.
    const quint64 number = ++m_issued;
    const quint64 epoch = m_epoch;
    QList<ContentItem> items;
    try {
        auto reading
            = m_in.interceptor.viewAll(ContentViewAll{.path = u"video_albums"_s}, AlbumCount);
        items = co_await std::move(reading);
    } catch (const std::exception &) {
        // A failure counts as an empty answer, which can replace albums shown earlier.
        items.clear();
    }
    // If fetch 2 answers before fetch 1, m_shown is 2 and the late answer is dropped, as 1 >= 2
    // fails; in the other order both are shown in turn.
    if (!emit.isDone() && epoch == m_epoch && number >= m_shown) {
        m_shown = number;
        emit(VideoGenreState{.loading = false, .items = std::move(items)});
    }
    safeComplete(event.reply, true);
}

QCoro::Task<> VideoGenreBloc::deviceChanged()
{
    if (isClosed())
        co_return;
    // Raised before the event is added, so the new fetch takes the new epoch and those already
    // running no longer match.
    ++m_epoch;
    add(VideoGenreFetchEvent{});
}

namespace video_tabs_rules {

QList<ContentItem> genreItems()
{
    const QStringList keys{u"Unknown"_s, u"Pop"_s, u"Jazz"_s, u"Classic"_s, u"Ballad"_s,
        u"Hiphop"_s, u"Soul"_s, u"Rock"_s, u"Soundtrack"_s, u"Country"_s, u"Metal"_s, u"Indie"_s,
        u"Electronic"_s, u"KPop"_s, u"Dance"_s, u"Latin"_s, u"World"_s, u"Folk"_s, u"Kids"_s,
        u"Movie/Music"_s, u"Movie/Musical"_s, u"Movie/Action"_s, u"Movie/Drama"_s, u"Movie/Crime"_s,
        u"Movie/Comic"_s, u"Movie/Romance"_s, u"Movie/Thriller"_s, u"Movie/SF"_s,
        u"Movie/Fantasy"_s, u"Movie/Animation"_s, u"Movie/Kids"_s};
    QList<ContentItem> items;
    items.reserve(keys.size());
    for (const QString &key : keys) {
        items.append(ContentItem{.kind = ContentItemKind::category,
            .id = key,
            .title = key == u"Unknown"_s ? u"ETC"_s : key,
            .subtitle = QString(),
            .raw = Json{{"_viewAllPath", u"video_genre:"_s + key}}});
    }
    return items;
}

ContentItem withDisplaySubtitle(const ContentItem &item)
{
    if (item.kind != ContentItemKind::album)
        return item;
    // A missing count still gives an album a subtitle, the one for 0.
    const qint64 count
        = integerPartOrDecimalText(presentMember(item.raw, "trackCount")).value_or(0);
    ContentItem shown = item;
    shown.subtitle = qtTrId("video_bookmark_cnt", int(count));
    return shown;
}

VideoTap tapOf(const ContentItem &item)
{
    switch (item.kind) {
    case ContentItemKind::category:
        return presentMember(item.raw, "_viewAllPath") ? VideoTap::openViewAll : VideoTap::nothing;
    case ContentItemKind::album:
    case ContentItemKind::playlist:
    case ContentItemKind::mix:
    case ContentItemKind::artist:
        return VideoTap::openDetail;
    // Any kind not named above plays, including one added to the enum later.
    default:
        return VideoTap::play;
    }
}

} // namespace video_tabs_rules

} // namespace orvia

#include "moc_video_genre_bloc.cpp"
