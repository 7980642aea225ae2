/*
 * Keeps the radio home's state: the section lists, the user's own channels with their paging and
 * selection, and the genres to explore. Handlers wait on the cloud, then check that the emitter is
 * still live before they emit, and answer the event's completer on each way out. Saving and
 * deleting both end in finishOwnChange, which reads the own list again from its first page. Two
 * counters guard that list: m_generation rises when a fetch or a replacement starts,
 * m_ownListVersion when its result is put in the state. onLoadMore compares both to decide whether
 * its page still fits.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"

#include "core/error_value.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/radio/vuruz_irido_paging.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The device subscription's callback has to return a task; this one has nothing to do.
QCoro::Task<> nothingToWaitFor()
{
    co_return;
}

ResultValue<bool> done()
{
    return ResultValue<bool>::fromSuccess(true);
}

// The default result stands for "nothing was done": refused, overtaken or not possible. It is
// neither the success of done() nor the error of failed().
ResultValue<bool> nothing()
{
    return {};
}

ResultValue<bool> failed(std::exception_ptr error)
{
    return ResultValue<bool>::fromError(ErrorValue::fromException(error));
}

// The reply is optional because events are also added without one, as the device subscription
// does.
void answer(const std::optional<VuruzIridoReply> &reply, ResultValue<bool> value)
{
    safeComplete(reply, std::move(value));
}

// A channel without an id cannot be played, marked or deleted: it is left out.
QList<RadioChannel> withIds(const QList<RadioChannel> &channels)
{
    QList<RadioChannel> kept;
    kept.reserve(channels.size());
    for (const RadioChannel &channel : channels) {
        if (channel.channelId > 0)
            kept.append(channel);
    }
    return kept;
}

// Being a set, it also drops duplicates, so its size can be smaller than the list's.
QSet<qint64> idsOf(const QList<RadioChannel> &channels)
{
    QSet<qint64> ids;
    for (const RadioChannel &channel : channels)
        ids.insert(channel.channelId);
    return ids;
}

VuruzIridoSectionSpec::Loader sectionLoader(const QString &key)
{
    // The key is captured by value, since the loader lives on in the static list of sections()
    // after the argument is gone.
    return [key](VuruzIridoCloud &cloud, int page, int size) {
        return cloud.sectionPage(key, page, size);
    };
}

// Must stay equal to the "favorite" key in sections(): onFavoriteToggled stores the reloaded list
// under it, and another spelling would add a second entry instead of replacing the first.
const QString FavoriteKey = u"favorite"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VuruzIridoBloc::VuruzIridoBloc(Inputs inputs, QObject *parent)
    : Bloc(VuruzIridoState{}, parent), m_inputs(std::move(inputs))
{
    on(&VuruzIridoBloc::onLoading);
    // A new fetch takes over from one still running, whose emitter is then done; the checks in
    // onFetch rely on this.
    on(&VuruzIridoBloc::onFetch, restartable());
    on(&VuruzIridoBloc::onTabChanged);
    on(&VuruzIridoBloc::onPlay);
    on(&VuruzIridoBloc::onFavoriteToggled);
    on(&VuruzIridoBloc::onEditModeChanged);
    on(&VuruzIridoBloc::onSelectionToggled);
    on(&VuruzIridoBloc::onSelectAllToggled);
    on(&VuruzIridoBloc::onSaveChannel);
    // A dropped load-more is answered at once, so nobody waits on it.
    on(&VuruzIridoBloc::onLoadMore, droppable([](const VuruzIridoMyChannelsLoadMore &event) {
        answer(event.completer, nothing());
    }));
    on(&VuruzIridoBloc::onDeleteSelected);
    m_deviceSubscription = subscribeDeviceChanged(
        m_inputs.events, [self = QPointer(this)](const DeviceChangedEvent &) {
            if (self && !self->isClosed()) {
                // Added ahead of the fetch because onFetch shows loading by itself only while
                // there are no sections. After a device change the old sections are still there.
                self->add(VuruzIridoLoadingEvent{});
                self->add(VuruzIridoFetchEvent{});
            }
            return nothingToWaitFor();
        });
}

VuruzIridoBloc::~VuruzIridoBloc() = default;

void VuruzIridoBloc::close()
{
    // Cancelled before the base closes, so a device change cannot add events to a closing bloc.
    m_deviceSubscription.cancel();
    Bloc::close();
}

const QList<VuruzIridoSectionSpec> &VuruzIridoBloc::sections()
{
    // Built once on first use. onFetch pairs its results with these entries by index, so the list
    // must not change at run time.
    static const QList<VuruzIridoSectionSpec> specs{
        {u"recommend"_s, u"orvia_radio_recommend"_s, sectionLoader(u"recommend"_s)},
        {u"recent"_s, u"orvia_radio_recent"_s, sectionLoader(u"recent"_s)},
        {u"favorite"_s, u"orvia_radio_favorite"_s, sectionLoader(u"favorite"_s)},
        {u"popular"_s, u"orvia_radio_popular"_s, sectionLoader(u"popular"_s)},
        // Every region, by name.
        {u"region"_s, u"orvia_radio_area"_s, sectionLoader(u"region"_s)},
    };
    return specs;
}

// The match is exact, and an unknown key gives nullopt. The full list's bloc uses this to tell
// whether it has anything to load.
std::optional<VuruzIridoSectionSpec> VuruzIridoBloc::specFor(const QString &key)
{
    for (const VuruzIridoSectionSpec &spec : sections()) {
        if (spec.key == key)
            return spec;
    }
    return std::nullopt;
}

QCoro::Task<ResultValue<bool>> VuruzIridoBloc::fetch()
{
    return vuruzIridoAsk(*this, VuruzIridoFetchEvent{});
}

QCoro::Task<ResultValue<bool>> VuruzIridoBloc::play(QList<RadioChannel> channels, int position)
{
    return vuruzIridoAsk(
        *this, VuruzIridoPlayEvent{.channels = std::move(channels), .position = position});
}

QCoro::Task<ResultValue<bool>> VuruzIridoBloc::toggleFavorite(RadioChannel channel)
{
    return vuruzIridoAsk(*this, VuruzIridoFavoriteToggled{.channel = std::move(channel)});
}

QCoro::Task<ResultValue<bool>> VuruzIridoBloc::loadMoreMyChannels()
{
    return vuruzIridoAsk(*this, VuruzIridoMyChannelsLoadMore{});
}

QCoro::Task<ResultValue<bool>> VuruzIridoBloc::saveChannel(VuruzIridoSaveChannelEvent event)
{
    return vuruzIridoAsk(*this, std::move(event));
}

QCoro::Task<ResultValue<bool>> VuruzIridoBloc::deleteSelected()
{
    return vuruzIridoAsk(*this, VuruzIridoDeleteSelectedEvent{});
}

QCoro::Task<VuruzIridoBloc::OwnPage> VuruzIridoBloc::loadMyChannelPage(int page)
{
    VuruzIridoCloud &cloud = m_inputs.cloud;
    QCoro::Task<VuruzIridoChannelPage> loading = cloud.ownChannelPage(page, MyChannelPageSize);
    const VuruzIridoChannelPage found = co_await std::move(loading);
    // hasMore looks at the rows as they came, before withIds. If a page of 10 rows holds none with
    // an id and is not the last, channels is empty but hasMore stays true.
    co_return OwnPage{.channels = withIds(found.channels),
        .hasMore = !found.last && !found.channels.isEmpty(),
        .nextPage = page + 1};
}

// Turns a failed load into nullopt so the caller can go on without the own channels. Exceptions
// not derived from std::exception still pass through.
QCoro::Task<std::optional<VuruzIridoBloc::OwnPage>> VuruzIridoBloc::unlessFailed(
    QCoro::Task<OwnPage> loading)
{
    std::optional<OwnPage> own;
    try {
        own = co_await std::move(loading);
    } catch (const std::logic_error &) {
        // Programming errors are not swallowed. This handler has to stand before the one for
        // std::exception, which is its base class and would catch it first.
        throw;
    } catch (const std::exception &) { }
    co_return own;
}

QCoro::Task<VuruzIridoBloc::OwnPage> VuruzIridoBloc::replaceMyChannels()
{
    // Raised before the request goes out, so a load-more or fetch already waiting sees that its
    // own-channel page is outdated, even before the new list arrives.
    ++m_generation;
    return loadMyChannelPage(0);
}

void VuruzIridoBloc::onLoading(VuruzIridoLoadingEvent, Emitter emitter)
{
    emitter(state().copyWith({.status = VuruzIridoStatus::loading}));
}

QCoro::Task<> VuruzIridoBloc::onFetch(VuruzIridoFetchEvent event, Emitter emitter)
{
    // A refresh keeps the sections on screen; loading is shown only when there is nothing to show
    // yet.
    if (state().sections.isEmpty())
        emitter(state().copyWith({.status = VuruzIridoStatus::loading}));
    const int generation = ++m_generation;
    VuruzIridoCloud &cloud = m_inputs.cloud;
    try {
        // Every section and the first own page side by side.
        std::vector<QCoro::Task<QList<RadioChannel>>> loads;
        for (const VuruzIridoSectionSpec &spec : sections())
            loads.push_back(spec.loader(cloud, 0, SectionSize));
        QCoro::Task<OwnPage> ownLoad = loadMyChannelPage(0);
        QList<QList<RadioChannel>> lists;
        // Awaited in the order of sections(), whichever finishes first, so lists has the same
        // indexes. One section that fails sends the whole fetch to the catch below.
        for (QCoro::Task<QList<RadioChannel>> &load : loads)
            lists.append(co_await std::move(load));
        // The own channels fail on their own: the home shows its sections, the my tab says
        // that its list could not be read.
        const std::optional<OwnPage> own = co_await unlessFailed(std::move(ownLoad));
        // During the waits a newer fetch, or a save or delete, may have started. These results
        // would then overwrite newer ones, so they are dropped.
        if (emitter.isDone() || m_generation != generation) {
            answer(event.completer, nothing());
            co_return;
        }
        QMap<QString, QList<RadioChannel>> loaded;
        for (qsizetype i = 0; i < sections().size(); ++i)
            loaded.insert(sections().at(i).key, withIds(lists.value(i)));
        QCoro::Task<QList<RadioCategory>> genreLoad = cloud.genres(GenreCount);
        const QList<RadioCategory> genres = co_await std::move(genreLoad);
        // Checked again because loading the genres was another wait.
        if (emitter.isDone() || m_generation != generation) {
            answer(event.completer, nothing());
            co_return;
        }
        // The own-list fields are left out of this state, so they keep their values.
        // m_ownListVersion stays as it is too, because the list shown has not been replaced.
        if (!own) {
            // A refresh that fails keeps the own channels shown.
            emitter(state().copyWith({.status = VuruzIridoStatus::loaded,
                .sections = std::move(loaded),
                .myChannelsFailed = true,
                .exploreCategories = genres}));
            answer(event.completer, done());
            co_return;
        }
        QSet<qint64> selection;
        // While editing, a selected id survives only if the reloaded first page has it: with 4 and
        // 9 selected and a page of 4 and 7, only 4 stays selected. This keeps hidden channels out
        // of a later delete.
        if (state().editing)
            selection = state().selectedIds & idsOf(own->channels);
        // Tells a load-more still waiting that the rows it meant to extend have been replaced.
        ++m_ownListVersion;
        emitter(state().copyWith({.status = VuruzIridoStatus::loaded,
            .sections = std::move(loaded),
            .myChannels = own->channels,
            .myChannelPage = own->nextPage,
            .myChannelsHasMore = own->hasMore,
            .myChannelsLoadingMore = false,
            .myChannelsFailed = false,
            .exploreCategories = genres,
            .selectedIds = std::move(selection)}));
        answer(event.completer, done());
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Only the status changes, so sections loaded earlier stay in the state behind the error.
        if (!emitter.isDone())
            emitter(state().copyWith({.status = VuruzIridoStatus::error}));
        answer(event.completer, failed(error));
    }
}

void VuruzIridoBloc::onTabChanged(VuruzIridoTabChanged event, Emitter emitter)
{
    if (event.tab != state().selectedTab)
        emitter(state().copyWith({.selectedTab = event.tab}));
}

QCoro::Task<> VuruzIridoBloc::onPlay(VuruzIridoPlayEvent event, Emitter)
{
    const std::optional<QString> base
        = m_inputs.controlBaseOf ? m_inputs.controlBaseOf() : std::nullopt;
    if (!base || base->isEmpty()) {
        answer(event.completer, nothing());
        co_return;
    }
    try {
        QCoro::Task<> sending = m_inputs.cloud.play(event.channels, event.position);
        co_await std::move(sending);
        answer(event.completer, done());
    } catch (...) {
        answer(event.completer, failed(std::current_exception()));
    }
}

// Unlike the full list, this waits for the cloud to accept before it flips anything, so a refusal
// needs no way back.
QCoro::Task<> VuruzIridoBloc::onFavoriteToggled(VuruzIridoFavoriteToggled event, Emitter emitter)
{
    const RadioChannel channel = event.channel;
    const bool favorite = !channel.isFavorite;
    VuruzIridoCloud &cloud = m_inputs.cloud;
    EventController &events = m_inputs.events;
    try {
        QCoro::Task<bool> changing = cloud.setFavorite(channel, favorite);
        const bool accepted = co_await std::move(changing);
        if (!accepted || emitter.isDone()) {
            answer(event.completer, nothing());
            co_return;
        }
        // Taken after the wait, so a fetch that finished meanwhile is not undone. The same channel
        // can stand in several sections, hence the walk through all of them.
        QMap<QString, QList<RadioChannel>> flipped = state().sections;
        for (QList<RadioChannel> &list : flipped) {
            for (RadioChannel &shown : list) {
                if (shown.channelId == channel.channelId)
                    shown = shown.copyWith(favorite);
            }
        }
        // The flip is shown first; the favourite section follows once it is reloaded, because
        // flipping a flag neither adds the channel to that section nor removes it.
        emitter(state().copyWith({.sections = std::move(flipped)}));
        QCoro::Task<QList<RadioChannel>> reloading = cloud.sectionPage(FavoriteKey, 0, SectionSize);
        const QList<RadioChannel> favorites = withIds(co_await std::move(reloading));
        if (emitter.isDone()) {
            answer(event.completer, nothing());
            co_return;
        }
        // Read again after the second wait, for the same reason as above; only the favourite
        // section is replaced.
        QMap<QString, QList<RadioChannel>> now = state().sections;
        now.insert(FavoriteKey, favorites);
        emitter(state().copyWith({.sections = std::move(now)}));
        Json payload = Json::object();
        payload["source"] = "orvia_radio";
        payload["channelId"] = channel.channelId;
        payload["url"] = channel.url.toStdString();
        payload["title"] = channel.title.toStdString();
        payload["favorite"] = favorite;
        events.publish(RadioFavoriteEvent{.channel = std::move(payload)});
        answer(event.completer, done());
    } catch (...) {
        answer(event.completer, failed(std::current_exception()));
    }
}

void VuruzIridoBloc::onEditModeChanged(VuruzIridoEditModeChanged event, Emitter emitter)
{
    // Leaving edit mode drops the selection, so the next edit starts with nothing marked.
    if (event.editing)
        emitter(state().copyWith({.editing = true}));
    else
        emitter(state().copyWith({.editing = false, .selectedIds = QSet<qint64>()}));
}

void VuruzIridoBloc::onSelectionToggled(VuruzIridoSelectionToggled event, Emitter emitter)
{
    QSet<qint64> selection = state().selectedIds;
    // remove returns false when the id was not selected, and then it is added: 7 on {4, 7} gives
    // {4}, and 7 again gives {4, 7}.
    if (!selection.remove(event.channelId))
        selection.insert(event.channelId);
    emitter(state().copyWith({.selectedIds = std::move(selection)}));
}

void VuruzIridoBloc::onSelectAllToggled(VuruzIridoSelectAllToggled, Emitter emitter)
{
    // Selects the own channels loaded so far; rows of pages not yet loaded are not included.
    const QSet<qint64> selection
        = state().allSelected() ? QSet<qint64>() : idsOf(state().myChannels);
    emitter(state().copyWith({.selectedIds = selection}));
}

// The reply is taken by value and the emitter by reference, so the calling handler must await this
// to the end, as onSaveChannel and onDeleteSelected do.
QCoro::Task<> VuruzIridoBloc::finishOwnChange(
    bool accepted, std::optional<VuruzIridoReply> reply, Emitter &emitter)
{
    if (!accepted || emitter.isDone()) {
        answer(reply, nothing());
        co_return;
    }
    const std::optional<OwnPage> own = co_await unlessFailed(replaceMyChannels());
    if (emitter.isDone()) {
        answer(reply, nothing());
        co_return;
    }
    // Raised in both outcomes below, since the list is replaced either way. After a failed read it
    // is empty with no further page, which also ends a load-more still waiting.
    ++m_ownListVersion;
    if (!own) {
        // The change went through, but the list it changed could not be read again: what it
        // showed is no longer so, and the my tab says that the list could not be read.
        emitter(state().copyWith({.myChannels = QList<RadioChannel>(),
            .myChannelPage = 0,
            .myChannelsHasMore = false,
            .myChannelsLoadingMore = false,
            .myChannelsFailed = true,
            .editing = false,
            .selectedIds = QSet<qint64>()}));
        answer(reply, done());
        co_return;
    }
    emitter(state().copyWith({.myChannels = own->channels,
        .myChannelPage = own->nextPage,
        .myChannelsHasMore = own->hasMore,
        .myChannelsLoadingMore = false,
        .myChannelsFailed = false,
        .editing = false,
        .selectedIds = QSet<qint64>()}));
    answer(reply, done());
}

QCoro::Task<> VuruzIridoBloc::onSaveChannel(VuruzIridoSaveChannelEvent event, Emitter emitter)
{
    VuruzIridoCloud &cloud = m_inputs.cloud;
    try {
        // The id given with the event is used unless new image bytes come along; then the upload's
        // id takes its place.
        std::optional<qint64> fileId = event.fileId;
        if (event.imageBytes && !event.imageBytes->isEmpty()) {
            QCoro::Task<std::optional<qint64>> uploading = cloud.uploadImage(*event.imageBytes);
            fileId = co_await std::move(uploading);
            // The upload has to come first, as the draft carries its id. Without an id nothing is
            // saved, so the channel is not stored without its new image.
            if (!fileId || emitter.isDone()) {
                answer(event.completer, nothing());
                co_return;
            }
        }
        QCoro::Task<bool> saving = cloud.saveChannel(VuruzIridoChannelDraft{.title = event.title,
            .url = event.url,
            .channelId = event.channelId,
            .genreId = event.genreId,
            .regionId = event.regionId,
            .languageId = event.languageId,
            .fileId = fileId,
            .removeImage = event.removeImage});
        const bool saved = co_await std::move(saving);
        if (emitter.isDone()) {
            answer(event.completer, nothing());
            co_return;
        }
        QCoro::Task<> finishing = finishOwnChange(saved, event.completer, emitter);
        co_await std::move(finishing);
    } catch (...) {
        answer(event.completer, failed(std::current_exception()));
    }
}

QCoro::Task<> VuruzIridoBloc::onLoadMore(VuruzIridoMyChannelsLoadMore event, Emitter emitter)
{
    if (state().myChannelsLoadingMore || !state().myChannelsHasMore) {
        answer(event.completer, nothing());
        co_return;
    }
    // Declared outside the try so that the catch can compare against the round that failed.
    int generation = m_generation;
    // Emits only on a real change, so calling it with the value already set causes no extra state.
    const auto setLoadingMore = [this, &emitter](bool loading) {
        if (state().myChannelsLoadingMore != loading)
            emitter(state().copyWith({.myChannelsLoadingMore = loading}));
    };
    setLoadingMore(true);
    try {
        OwnPage found;
        while (true) {
            generation = m_generation;
            // The version tells that the list was already replaced, the generation that a
            // replacement has at least started. The cases below need both.
            const int version = m_ownListVersion;
            // The page number is read from the state in each round. If page 3 was asked and a save
            // then put in a fresh first page, the next round asks for page 1.
            QCoro::Task<OwnPage> loading = loadMyChannelPage(state().myChannelPage);
            found = co_await std::move(loading);
            if (emitter.isDone()) {
                answer(event.completer, nothing());
                co_return;
            }
            if (m_ownListVersion != version) {
                // The list was replaced while this page came, so the page may not follow it:
                // the page after the list now shown is asked instead, if it has one.
                if (state().myChannelsHasMore) {
                    // The replacement cleared this flag, so it is set again for the new round.
                    setLoadingMore(true);
                    continue;
                }
            } else if (m_generation == generation) {
                // Neither counter moved, so the page directly follows the rows shown and can be
                // merged.
                break;
            }
            // The list ends, or a replacement of it is on its way, whose first page shows.
            setLoadingMore(false);
            answer(event.completer, nothing());
            co_return;
        }
        QList<RadioChannel> merged = state().myChannels;
        // Rows can shift between pages when channels are added or deleted, so a channel may come
        // twice. Its first row stays, and ids added from this page count as present too.
        QSet<qint64> present = idsOf(merged);
        int appended = 0;
        for (const RadioChannel &channel : found.channels) {
            if (present.contains(channel.channelId))
                continue;
            present.insert(channel.channelId);
            merged.append(channel);
            ++appended;
        }
        // A page that adds no new row ends the list whatever hasMore says. If it brings only ids 5
        // and 6 and both are shown, appended is 0, and the list does not keep asking for more.
        emitter(state().copyWith({.myChannels = std::move(merged),
            .myChannelPage = found.nextPage,
            .myChannelsHasMore = found.hasMore && appended > 0,
            .myChannelsLoadingMore = false}));
        answer(event.completer, done());
    } catch (...) {
        // A later page that fails ends the list at the rows it has (the caller says so once):
        // asked again at the end of the list, it would fail again and again.
        const std::exception_ptr error = std::current_exception();
        // If the generation moved on, a replacement is under way and sets these flags itself; the
        // failure of an old page must not end the new list.
        if (!emitter.isDone() && m_generation == generation)
            emitter(state().copyWith({.myChannelsHasMore = false, .myChannelsLoadingMore = false}));
        answer(event.completer, failed(error));
    }
}

QCoro::Task<> VuruzIridoBloc::onDeleteSelected(VuruzIridoDeleteSelectedEvent event, Emitter emitter)
{
    QList<qint64> ids = state().selectedIds.values();
    // QSet has no fixed order; sorting makes the request the same for the same selection.
    std::sort(ids.begin(), ids.end());
    if (ids.isEmpty()) {
        answer(event.completer, nothing());
        co_return;
    }
    try {
        QCoro::Task<bool> deleting = m_inputs.cloud.deleteChannels(ids);
        const bool deleted = co_await std::move(deleting);
        // The ids were copied before the request, so changes to the selection during the wait do
        // not affect what is deleted.
        if (emitter.isDone()) {
            answer(event.completer, nothing());
            co_return;
        }
        QCoro::Task<> finishing = finishOwnChange(deleted, event.completer, emitter);
        co_await std::move(finishing);
    } catch (...) {
        answer(event.completer, failed(std::current_exception()));
    }
}

} // namespace orvia

#include "moc_vuruz_irido_bloc.cpp"
