/*
 * Turns the states of the music home's holder into cards and count texts, and taps, refresh
 * requests and streamer changes into calls on that holder. Each stateChanged of the holder
 * rebuilds both card models before contentChanged tells QML to read again. A refresh of the recent
 * rows asked for here is published as an event and comes back through this object's own
 * subscription, so other listeners reload too; the return from an opened page calls the holder
 * directly. Coroutines that use members after a wait check a QPointer first, since the view may be
 * gone by then.
 */
#include "orvia_one/features/music/bloc/music_home_view.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/music/bloc/music_cloud_rows.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/util/bounded_wait.h"
#include "orvia_one/shared/util/count_text.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The extra pushed with each differs: the detail page gets a ContentItem, the view-all page a
// ContentAllSource wrapped with its title.
const QString DetailRoute = u"/music/detail"_s;
const QString ViewAllRoute = u"/music/all"_s;

// Takes the completer by value, so the coroutine's frame keeps it alive for as long as the answer
// is awaited.
QCoro::Task<> cloudAnswer(Completer<> reply)
{
    QCoro::Task<> answer = reply.future();
    co_await std::move(answer);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicHomeView::MusicHomeView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_albums(new ContentItemListModel(this))
    , m_artists(new ContentItemListModel(this))
{
    connect(m_inputs.bloc, &MusicHomeBloc::stateChanged, this, &MusicHomeView::stateChanged);
    m_recentSubscription = m_inputs.events->subscribe<RecentModulesFetchedEvent>(
        this, [this](const RecentModulesFetchedEvent &) {
            detach(m_inputs.bloc->blocToRefreshRecent(), u"musicHome.recentRefresh"_s);
        });
    if (m_inputs.connection) {
        // Read before connecting, so the first change is compared with the streamer known now and
        // not with an empty value.
        m_connection = loadedConnection(m_inputs.connection->state());
        connect(m_inputs.connection, &ConnectionBloc::stateChanged, this,
            &MusicHomeView::connectionChanged);
    }
    if (m_inputs.sections) {
        connect(m_inputs.sections, &ContentSectionServices::cardHoverActionsChanged, this,
            &MusicHomeView::cardHoverActionsChanged);
    }
    // The holder may already have a state, for which no signal will come; this fills the models
    // from it.
    stateChanged();
}

CardHoverActions *MusicHomeView::cardHoverActions() const
{
    return m_inputs.sections ? m_inputs.sections->cardHoverActions() : nullptr;
}

MusicHomeView::~MusicHomeView() = default;

bool MusicHomeView::isLoaded() const
{
    return m_inputs.bloc->state().isLoaded();
}

QString MusicHomeView::albumCount() const
{
    return formatCount(m_inputs.bloc->state().counts.albums);
}

// Taken from the state's counts, not from list sizes: 250 albums read as 250 although the row
// shows ten cards.
QString MusicHomeView::trackCount() const
{
    return formatCount(m_inputs.bloc->state().counts.tracks);
}

QString MusicHomeView::artistCount() const
{
    return formatCount(m_inputs.bloc->state().counts.artists);
}

void MusicHomeView::stateChanged()
{
    const MusicHomeState &state = m_inputs.bloc->state();
    QList<ContentItem> albumItems;
    for (const MusicAlbum &album : state.previewAlbums())
        albumItems.append(m_inputs.content->albumItem(album));
    QList<ContentItem> artistItems;
    for (const MusicArtist &artist : state.previewArtists())
        artistItems.append(m_inputs.content->artistItem(artist));
    // Both models are set before the signal, so whoever reads the counts on contentChanged finds
    // the cards of the same state.
    m_albums->setItems(albumItems);
    m_artists->setItems(artistItems);
    Q_EMIT contentChanged();
}

void MusicHomeView::connectionChanged()
{
    const std::optional<DeviceConnection> previous = m_connection;
    // Stored before the holder is told, so the next change is measured from this connection even
    // when this one leads to no fetch.
    m_connection = loadedConnection(m_inputs.connection->state());
    // The condition tests whether there is a value, not the value itself: no value means no
    // relevant change, while false still enters the branch and reports another streamer.
    if (const std::optional<bool> sameDevice = controlAddressChange(previous, m_connection))
        m_inputs.bloc->blocToDeviceChanged(*sameDevice);
}

void MusicHomeView::openAlbum(int row)
{
    // The row counts within the preview, in the order stateChanged() filled the model. With 30
    // albums loaded, row 9 opens the tenth and row 10 is ignored. A row from before a reload that
    // shortened the list is ignored as well.
    const QList<MusicAlbum> albums = m_inputs.bloc->state().previewAlbums();
    if (row < 0 || row >= albums.size())
        return;
    detach(openAndRefresh(
               DetailRoute, QVariant::fromValue(m_inputs.content->albumItem(albums.at(row)))),
        u"musicHome.openAlbum"_s);
}

void MusicHomeView::openArtist(int row)
{
    const QList<MusicArtist> artists = m_inputs.bloc->state().previewArtists();
    if (row < 0 || row >= artists.size())
        return;
    detach(openAndRefresh(
               DetailRoute, QVariant::fromValue(m_inputs.content->artistItem(artists.at(row)))),
        u"musicHome.openArtist"_s);
}

void MusicHomeView::viewAllAlbums()
{
    if (!isLoaded())
        return;
    // Built from the full lists at the moment of the tap, so of 30 loaded albums all 30 are passed
    // on, where the row shows ten.
    QList<ContentItem> items;
    for (const MusicAlbum &album : m_inputs.bloc->state().albums)
        items.append(m_inputs.content->albumItem(album));
    const ContentAllSource source{.kind = ContentAllStatic{.items = items}};
    detach(
        openAndRefresh(ViewAllRoute,
            viewAllRouteExtra(QVariant::fromValue(source), qtTrId("music_home_recent_add_album"))),
        u"musicHome.viewAllAlbums"_s);
}

void MusicHomeView::viewAllArtists()
{
    if (!isLoaded())
        return;
    QList<ContentItem> items;
    for (const MusicArtist &artist : m_inputs.bloc->state().artists)
        items.append(m_inputs.content->artistItem(artist));
    const ContentAllSource source{.kind = ContentAllStatic{.items = items}};
    detach(openAndRefresh(ViewAllRoute,
               viewAllRouteExtra(QVariant::fromValue(source), qtTrId("music_home_artist"))),
        u"musicHome.viewAllArtists"_s);
}

// The push ends when the opened page closes, and the rows are reloaded after that. Without a
// router nothing opens and nothing is reloaded.
QCoro::Task<> MusicHomeView::openAndRefresh(QString location, QVariant extra)
{
    if (!m_inputs.router)
        co_return;
    QPointer self(this);
    QCoro::Task<QVariant> opened = m_inputs.router->push(std::move(location), std::move(extra));
    co_await std::move(opened);
    // The page may have stayed open longer than this view lived; m_inputs must not be read then.
    if (!self)
        co_return;
    QCoro::Task<ResultValue<>> refreshing = m_inputs.bloc->blocToRefreshRecent();
    co_await std::move(refreshing);
}

QmlCall MusicHomeView::pullToRefresh()
{
    return refresh();
}

// The result of the fetch is dropped, so a fetch that reports a failure still goes on to the
// recent rows and the cloud. The recent reload is only published, not waited for; the returned
// task ends with the fetch and the cloud's answer.
QCoro::Task<> MusicHomeView::refresh()
{
    QPointer self(this);
    QCoro::Task<ResultValue<>> fetching = m_inputs.bloc->blocToFetch();
    co_await std::move(fetching);
    if (!self)
        co_return;
    requestRecentRefresh();
    QCoro::Task<> cloud = awaitCloudRefresh();
    co_await std::move(cloud);
}

// A loaded page reloads its recent rows when unforced and fetches everything when forced. In the
// initial or loading phase nothing happens, even when forced, so no second fetch is started beside
// the first load.
void MusicHomeView::onMediaTabRefresh(bool force)
{
    const MusicHomeState::Phase phase = m_inputs.bloc->state().phase;
    if (!force && phase == MusicHomeState::Phase::Loaded) {
        requestRecentRefresh();
        return;
    }
    if (phase != MusicHomeState::Phase::Loaded)
        return;
    detach(fetchThenCloud(), u"musicHome.mediaTabRefresh"_s);
}

void MusicHomeView::onAppResumed()
{
    requestRecentRefresh();
}

// Like refresh(), but without publishing the request for the recent rows.
QCoro::Task<> MusicHomeView::fetchThenCloud()
{
    QPointer self(this);
    QCoro::Task<ResultValue<>> fetching = m_inputs.bloc->blocToFetch();
    co_await std::move(fetching);
    if (!self)
        co_return;
    QCoro::Task<> cloud = awaitCloudRefresh();
    co_await std::move(cloud);
}

void MusicHomeView::requestRecentRefresh()
{
    m_inputs.events->publish(RecentModulesFetchedEvent{});
}

// Sends one completer out with the event and waits on it. An answer after 3 s ends the wait at 3
// s; with no answer it ends at CloudRefreshLimit. No member is read after the wait, so no QPointer
// is needed here.
QCoro::Task<> MusicHomeView::awaitCloudRefresh()
{
    // With no cloud section nobody would complete the reply, and each refresh would last the full
    // limit.
    if (!m_inputs.cloud)
        co_return;
    Completer<> reply;
    m_inputs.events->publish(OrviaHomeRefreshRequestedEvent{.completer = reply});
    try {
        QCoro::Task<> waiting = awaitWithin(
            [reply] { return cloudAnswer(reply); }, CloudRefreshLimit, m_inputs.clock, this);
        co_await std::move(waiting);
    } catch (const std::exception &) {
        // A cloud section that is slow, busy with a streamer switch or failing only ends the
        // wait; the page's own rows are already in.
    }
}

} // namespace orvia

#include "moc_music_home_view.cpp"
