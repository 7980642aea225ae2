// The load of a detail page: the star read, the kind of load, the container's header and rows.
#include "orvia_one/features/detail/bloc/detail_page_load.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/features/detail/bloc/detail_artist_page.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_outside_changes.h"
#include "orvia_one/features/detail/bloc/detail_related_sections.h"
#include "orvia_one/features/detail/bloc/detail_related_session.h"
#include "orvia_one/features/detail/bloc/detail_row_pages.h"
#include "orvia_one/features/detail/bloc/detail_stars.h"
#include "sources/detail_related_modules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Kinds whose header record loadContainer reads before the rows. An item of another kind that gets
// there keeps the start item as its header.
bool isContainerKind(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::mix
        || kind == ContentItemKind::playlist;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailPageLoad::DetailPageLoad(DetailBloc &bloc) : DetailBlocPart(bloc)
{ }

// Runs one load and completes event.reply at the end, with the failure if there is one. Exceptions
// from the loads are caught here, so they reach the reply and not the caller of this coroutine.
QCoro::Task<> DetailPageLoad::onFetch(DetailFetchEvent event, Emitter emitter)
{
    // Taken before anything else, so that the isLive checks after each wait test this run and not
    // a later one.
    const LoadRef load = m_bloc.beginLoad();
    std::optional<ErrorValue> failure;
    try {
        const ContentItem start = state().header;
        // The star read is started here and awaited only after the page's load. A QCoro task
        // begins running when it is called, so the two requests overlap.
        std::optional<QCoro::Task<std::optional<int>>> star;
        if (m_bloc.m_stars->favoriteSupportedFor(start)) {
            emitter(state().copyWith({.favoriteSupported = true}));
            star = m_bloc.m_stars->startStarRead(start);
        }
        const bool radio = detailIsRadioPage(start);
        // Only an artist that is neither a radio page nor from ClassicCatalogue gets the artist
        // page. The artists left out here fall through to loadContainer and are shown as a plain
        // list of rows.
        if (start.kind == ContentItemKind::artist && !radio
            && m_bloc.m_source != DetailSourceKind::ClassicCatalogue) {
            co_await m_bloc.m_artist->loadArtist(start, load, emitter);
        } else if (start.kind == ContentItemKind::category
            && m_bloc.m_source == DetailSourceKind::Kugou) {
            co_await m_bloc.m_artist->loadKugouCategory(start, load, emitter);
        } else {
            failure = co_await loadContainer(start, load, emitter);
        }
        // The load may have taken long, so liveness is tested before the wait for the star and
        // again after it. A read without a value leaves the star alone, and an equal one emits
        // nothing.
        if (star && DetailBloc::isLive(emitter, load)) {
            const std::optional<int> read = co_await std::move(*star);
            if (read && DetailBloc::isLive(emitter, load) && *read != state().favoriteStar)
                emitter(state().copyWith({.favoriteStar = *read}));
        }
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] load failed"_s, error);
        failure = ErrorValue::fromException(error);
    }
    // The cover is never held back after a load, failed or not.
    if (!emitter.isDone())
        m_bloc.m_changes->revealCover(load, emitter);
    // A run that stopped being live also answers true, because loadContainer returns no failure
    // when it gives up for that reason.
    if (failure)
        safeComplete(event.reply, ResultValue<bool>::fromError(*failure));
    else
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

// Loads header, related sections and rows in that order. A header failure alone is not returned,
// since the rows can still fill the page under the start item. If the header read throws and the
// rows arrive, the answer is nullopt; if both fail, it is the rows' failure.
QCoro::Task<std::optional<ErrorValue>> DetailPageLoad::loadContainer(
    ContentItem start, LoadRef load, Emitter emitter)
{
    ContentRepository &source = m_bloc.repository();
    ContentItem working = start;
    std::optional<ErrorValue> headerFailure;
    if (isContainerKind(start.kind) && !detailIsRadioPage(start)) {
        std::optional<ContentItem> record;
        try {
            QCoro::Task<ContentItem> detail = source.albumDetail(start);
            record = co_await std::move(detail);
        } catch (const std::exception &error) {
            headerFailure = ErrorValue::fromException(error);
        }
        if (!DetailBloc::isLive(emitter, load))
            co_return std::nullopt;
        // Without a record the start item takes its place, so the route item's data is still
        // merged in. The cover sync below runs only for a record that was really read.
        working
            = m_bloc.m_changes->withFallbackHeader(record.value_or(start), m_bloc.m_page.routeItem);
        if (record)
            m_bloc.m_changes->syncTidalMyPlaylistCover(working);
        emitter(state().copyWith({.header = working,
            .headerVersion = state().headerVersion + 1,
            .albumTrackSort = m_bloc.m_rowPages->albumTrackSortFor(working)}));
    }

    const std::shared_ptr<DetailRelatedSession> related
        = m_bloc.m_sections->relatedSession(false, load, emitter);
    // Albums and playlists get a watcher for their related modules; other kinds, mixes among them,
    // pass an empty function. The lambda holds its own copy of the header as it is now, so later
    // header records do not change what it watches.
    if (start.kind == ContentItemKind::album || start.kind == ContentItemKind::playlist) {
        related->listen([&source, working](ContentModulesListener listener) {
            return watchDetailRelatedModules(source, working, std::move(listener));
        });
    } else {
        related->listen({});
    }
    // Kinds that skipped the header read arrive here without an earlier liveness test.
    if (!DetailBloc::isLive(emitter, load))
        co_return std::nullopt;
    // The page counts as loaded before it has rows; loadingMore tells that they are still on their
    // way.
    emitter(state().copyWith({.status = DetailStatus::loaded, .loadingMore = true}));

    std::optional<ErrorValue> rowsFailure;
    if (detailUsesScrollPaging(working, m_bloc.m_source, m_bloc.m_providerId)) {
        const DetailRowPages::PageOutcome first
            = co_await m_bloc.m_rowPages->emitPage(working, 0, true, load, emitter);
        rowsFailure = first.failure;
        if (first.arrived && DetailBloc::isLive(emitter, load)) {
            // The cover is set before state().header is read for the other versions, so that
            // lookup sees the header as the first page left it.
            m_bloc.m_changes->emitCoverFromFirstTrack(load, emitter);
            related->startOther(m_bloc.m_sections->otherVersionsFor(state().header, start));
            co_await related->done();
            if (!DetailBloc::isLive(emitter, load))
                co_return std::nullopt;
            // Comes last because it may wait for one more request, and rows and related sections
            // should not be held up by a length.
            co_await fillBugsTotalDuration(load, emitter);
        } else {
            if (DetailBloc::isLive(emitter, load))
                m_bloc.m_changes->revealCover(load, emitter);
            // No other versions are looked up without a first page, but the session is still told
            // so before done() is awaited.
            related->startOther(std::nullopt);
            co_await related->done();
        }
    } else {
        rowsFailure = co_await loadWholeRows(start, working, related, load, emitter);
    }
    // A rows failure under a header that was read is left to the page state and not returned.
    if (headerFailure && rowsFailure)
        co_return rowsFailure;
    co_return std::nullopt;
}

// Fetches the complete list and shows it page by page as it arrives. `working` is this run's own
// copy, so header records heard here do not reach loadContainer's variable.
QCoro::Task<std::optional<ErrorValue>> DetailPageLoad::loadWholeRows(ContentItem start,
    ContentItem working, std::shared_ptr<DetailRelatedSession> related, LoadRef load,
    Emitter emitter)
{
    // The callbacks run inside fetchAllItems, which this run awaits, and only while it is live.
    const DetailRowPages::RowsHeard onPage
        = [this, &emitter, &load, &related, &start](
              QList<ContentItem> rows, std::optional<qint64> total) {
              if (!DetailBloc::isLive(emitter, load))
                  return;
              // The cover comes from the rows in fetched order, before the album sort is applied,
              // so changing the sort does not change the cover.
              DetailState::Patch patch = m_bloc.m_changes->coverPatch(rows);
              patch.coverPending = false;
              patch.items = m_bloc.m_rowPages->applyAlbumTrackSort(rows);
              patch.total = total;
              emitter(state().copyWith(patch));
              // This runs for each page heard, and the test lets only the first one start the
              // lookup of other versions.
              if (!related->otherStarted())
                  related->startOther(m_bloc.m_sections->otherVersionsFor(state().header, start));
          };
    const DetailRowPages::HeaderHeard onHeader = [this, &emitter, &load, &working](
                                                     ContentItem record) {
        if (!DetailBloc::isLive(emitter, load))
            return;
        // Each record is laid over the header built so far, so what an earlier record gave can
        // serve as fallback for the next.
        working = m_bloc.m_changes->withFallbackHeader(record, working);
        emitter(state().copyWith({.header = working, .headerVersion = state().headerVersion + 1}));
    };
    const bool ascending = state().sortAscending;
    const DetailRowPages::AllItems all = co_await m_bloc.m_rowPages->fetchAllItems(
        working, ascending, load, emitter, onPage, onHeader);
    const bool live = DetailBloc::isLive(emitter, load);
    if (live) {
        // Only a failure without a single row becomes an error page. If the fetch fails with 200
        // rows in hand, the branch below shows those 200 and marks the list done.
        if (all.failure && all.items.isEmpty()) {
            emitter(state().copyWith({.status = DetailStatus::error,
                .coverPending = false,
                .items = QList<ContentItem>{},
                .loadingMore = false,
                .done = true,
                .total = all.total}));
        } else {
            DetailState::Patch patch = m_bloc.m_changes->coverPatch(all.items);
            patch.coverPending = false;
            patch.items = m_bloc.m_rowPages->applyAlbumTrackSort(all.items);
            patch.loadingMore = false;
            patch.done = true;
            patch.total = all.total;
            emitter(state().copyWith(patch));
        }
    }
    // Reached unstarted when no page was heard while live, for instance with an empty list. Thus
    // startOther has been called on every path before done() is awaited.
    if (!related->otherStarted())
        related->startOther(
            live ? m_bloc.m_sections->otherVersionsFor(state().header, start) : std::nullopt);
    co_await related->done();
    if (all.failure && all.items.isEmpty())
        co_return all.failure;
    co_return std::nullopt;
}

// Adds the summed length to a Bugs playlist that is not completely loaded. A known "totalDuration"
// of 1 or more ends it early, while 0 or an unreadable value goes on to the request.
QCoro::Task<> DetailPageLoad::fillBugsTotalDuration(LoadRef load, Emitter emitter)
{
    if (!DetailBloc::isLive(emitter, load) || state().done
        || m_bloc.m_source != DetailSourceKind::Bugs)
        co_return;
    const ContentItem header = state().header;
    if (header.kind != ContentItemKind::playlist || detailIsOrviaFlagged(header))
        co_return;
    if (const auto known = detailMetaSecondsFromRaw(presentMember(header.raw, "totalDuration"));
        known && *known >= 1)
        co_return;
    // Not every repository offers this interface; without it the header stays as it is.
    auto *bugs = m_bloc.repository().as<PlaylistDurations>();
    if (!bugs)
        co_return;
    int seconds = 0;
    try {
        QCoro::Task<int> summing = bugs->myAlbumTotalDurationSeconds(header);
        seconds = co_await std::move(summing);
    } catch (const std::exception &error) {
        // The length is an extra, so its failure is logged and does not become a failure of the
        // page load.
        Logging::d(u"[detail] Bugs playlist length failed: "_s + Logging::describe(error));
        co_return;
    }
    if (!DetailBloc::isLive(emitter, load) || seconds <= 0)
        co_return;
    // The header is read again and not taken from the copy made before the wait, so that changes
    // made in between are kept.
    ContentItem next = state().header;
    if (!next.raw.is_object())
        next.raw = Json::object();
    next.raw["totalDuration"] = seconds;
    emitter(state().copyWith({.header = next, .headerVersion = state().headerVersion + 1}));
}

} // namespace orvia
