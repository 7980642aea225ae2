/*
 * Drives the card that lists a shared item's tracks and starts playback, the full list or a
 * track's menu from it. Each change of the bloc's state runs follow(), which refills the list
 * model with the leading tracks and signals the bindings; the getters then read the bloc directly.
 * Playing runs in detached coroutines that can outlive this object, so they test a QPointer after
 * a wait before they touch members again. A play-all that received its tracks has to report back
 * to the bloc, which refuses another one until then.
 */
#include "orvia_one/features/home/bloc/social_feed_track_section.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The bloc is built from `m_in`, so that member has to be initialised first.
SocialFeedTrackSection::SocialFeedTrackSection(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(std::make_unique<SocialFeedTrackBloc>(
          m_in.provider.source(), m_in.item, m_in.item.kind == ContentItemKind::track))
    , m_tracks(std::make_unique<ContentItemListModel>())
{
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &SocialFeedTrackSection::follow);
    // The starting state was set before the connection existed, so it is copied into the model by
    // hand. The load is added last, when its result can already be followed.
    follow();
    m_bloc->add(SocialFeedTrackLoadEvent{});
}

SocialFeedTrackSection::~SocialFeedTrackSection()
{
    m_bloc->close();
}

void SocialFeedTrackSection::follow()
{
    // The model is a prefix of the bloc's list, so a row in the model is the same index in
    // `tracks`.
    m_tracks->setItems(m_bloc->state().tracks.mid(0, ShownTracks));
    Q_EMIT stateChanged();
}

int SocialFeedTrackSection::count() const
{
    const SocialFeedTrackState &state = m_bloc->state();
    // The reported total wins over what is loaded: 10 tracks held of 37 count as 37, which the
    // header shows and which makes showViewAll() true.
    return state.total.value_or(int(state.tracks.size()));
}

bool SocialFeedTrackSection::shown() const
{
    // An item whose first page failed or was empty has no tracks once loading ends, and the card
    // goes away.
    return loading() || !m_bloc->state().tracks.isEmpty();
}

bool SocialFeedTrackSection::playEnabled() const
{
    return !m_bloc->state().loading && !m_bloc->state().busy;
}

QString SocialFeedTrackSection::headerText() const
{
    const QString title = qtTrId("track");
    if (loading())
        return title;
    return title + u'(' + QString::number(count()) + u')';
}

bool SocialFeedTrackSection::showViewAll() const
{
    return !loading() && m_tracks->count() < count();
}

NavigationContext SocialFeedTrackSection::context() const
{
    return m_in.context ? m_in.context() : NavigationContext{};
}

void SocialFeedTrackSection::playTrack(int row)
{
    const QList<ContentItem> &tracks = m_bloc->state().tracks;
    if (row >= 0 && row < tracks.size() && row < ShownTracks)
        detach(playTrackTask(tracks.at(row)), u"socialFeed.trackPlay"_s);
}

QCoro::Task<> SocialFeedTrackSection::playTrackTask(ContentItem track)
{
    QPointer<SocialFeedTrackSection> self(this);
    // The login check and the choice of provider both depend on this source; the raw "source"
    // field is used only when none can be resolved.
    QString source = resolveItemServiceSource(track).value_or(memberText(track.raw, "source"));
    if (m_in.services.ensureServiceLoggedIn) {
        QCoro::Task<bool> checking = m_in.services.ensureServiceLoggedIn(source);
        const bool allowed = co_await std::move(checking);
        // `self` is tested before `m_in` is read again, as the page may have closed during the
        // login check.
        if (!allowed || !self)
            co_return;
    }
    if (!m_in.services.commands)
        co_return;
    // The track's own source picks the provider, and the shared item's provider stands in when
    // that source has none.
    const ContentProvider provider
        = contentProviderForSource(m_in.services.sources, source).value_or(m_in.provider);
    // Copied after the login wait, so it holds the tracks as they are now and stays unchanged
    // while playing. The index is looked up again for the same reason; a track no longer in the
    // list is sent without one, and of equal tracks the first is taken.
    const QList<ContentItem> siblings = m_bloc->state().tracks;
    const int index = int(siblings.indexOf(track));
    TappedItemPlace place{
        .siblings = siblings, .index = index >= 0 ? std::optional<int>(index) : std::nullopt};
    QCoro::Task<PlayOutcome> playing
        = playTappedItem(*m_in.services.commands, provider, std::move(track), std::move(place));
    co_await std::move(playing);
}

void SocialFeedTrackSection::playAll(bool shuffle)
{
    if (playEnabled())
        detach(playAllTask(shuffle), u"socialFeed.playAll"_s);
}

QCoro::Task<> SocialFeedTrackSection::playAllTask(bool shuffle)
{
    QPointer<SocialFeedTrackSection> self(this);
    QCoro::Task<std::optional<QList<ContentItem>>> collecting = m_bloc->blocToFetchAllTracks();
    std::optional<QList<ContentItem>> tracks = co_await std::move(collecting);
    // No list means the bloc turned this call down or was closed. It returns without
    // blocToPlayDone(), since `busy` may belong to a play-all that is still running.
    if (!tracks || !self)
        co_return;
    const PlayCommands *commands = m_in.services.commands;
    if (commands && !tracks->isEmpty()) {
        QCoro::Task<PlayOutcome> playing
            = commands->playAll(m_in.provider, std::move(*tracks), std::nullopt, shuffle);
        co_await std::move(playing);
    }
    // Reached with missing commands too, because `busy` was set by the collecting and not by the
    // playing.
    if (self)
        self->m_bloc->blocToPlayDone();
}

void SocialFeedTrackSection::openViewAll()
{
    const NavigationContext from = context();
    if (!from.router)
        return;
    const QString title = m_in.item.title.isEmpty() ? qtTrId("qobuz_tracks") : m_in.item.title;
    // Only the item goes to the full list's page, not the tracks loaded here.
    const ContentAllSource source{ContentAllDetail{.item = m_in.item}};
    detach(from.router->push(
               m_in.provider.viewAllRoute(), viewAllRouteExtra(QVariant::fromValue(source), title)),
        u"socialFeed.viewAll"_s);
}

void SocialFeedTrackSection::openTrackMore(int row, QPointF anchor)
{
    const QList<ContentItem> &tracks = m_bloc->state().tracks;
    if (!m_in.services.itemSheet || row < 0 || row >= tracks.size())
        return;
    // The sheet gets the whole loaded list as siblings, not just the rows shown, with `row` as the
    // index into it.
    MoreSheetRequest request{.anchor = anchor,
        .actionsProvider = m_in.provider,
        .screenProvider = m_in.provider,
        .index = row,
        .siblings = tracks};
    detach(m_in.services.itemSheet->showContentMoreSheet(
               context(), tracks.at(row), std::move(request)),
        u"socialFeed.trackMore"_s);
}

} // namespace orvia

#include "moc_social_feed_track_section.cpp"
