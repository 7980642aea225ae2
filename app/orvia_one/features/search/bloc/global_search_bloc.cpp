/*
 * Turns a submitted query into one loading result per included source, then starts detached
 * coroutines that ask the sources. Those coroutines leave the state alone: they add events, and
 * the handlers merge them or drop the ones whose query, typed text or filter generation is out of
 * date. As the bloc may be destroyed while a request runs, they hold a QPointer to it and test it
 * before touching members again. The loading entries have to be in the state before the searches
 * start, because the merge reads from them how many kinds to wait for.
 */
#include "orvia_one/features/search/bloc/global_search_bloc.h"

#include "core/detach.h"
#include "core/search_history_store.h"
#include "orvia_one/app_state/util/playlist_search_rate_limit.h"
#include "services/http/request_options.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using K = ContentItemKind;

// Kinds filled with empty pages when a preview brings none. Tidal expects five answered kinds:
// these four and the playlists of its second request. With one missing here, a failed preview
// would stop at four and the source would stay loading.
const QList<ContentItemKind> TidalMainKinds{K::track, K::album, K::artist, K::video};
const QList<ContentItemKind> QobuzPreviewKinds{K::track, K::album, K::artist, K::playlist};

// Composers count as artists here, so searchKind asks for the missing pictures of both.
// filledTopHit is narrower and takes K::artist alone.
bool isArtistKind(ContentItemKind kind)
{
    return kind == K::artist || kind == K::composer;
}

// Every kind of a failed or empty preview as an empty answer, so the source stops loading.
QMap<ContentItemKind, ContentPage> emptyPages(const QList<ContentItemKind> &kinds)
{
    QMap<ContentItemKind, ContentPage> pages;
    for (ContentItemKind kind : kinds)
        pages.insert(kind, ContentPage{});
    return pages;
}

// A URL of nothing but whitespace counts as no image.
bool hasBlankImage(const ContentItem &item)
{
    return !item.imageUrl || item.imageUrl->trimmed().isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The base class is initialised before m_inputs, so the stored history is read before inputs is
// moved from.
GlobalSearchBloc::GlobalSearchBloc(Inputs inputs, QObject *parent)
    : Bloc(GlobalSearchState{.history = inputs.history ? inputs.history->load() : QStringList()},
        parent)
    , m_inputs(std::move(inputs))
{
    on(&GlobalSearchBloc::onSubmitted);
    on(&GlobalSearchBloc::onServiceLoaded);
    on(&GlobalSearchBloc::onCountOverride);
    on(&GlobalSearchBloc::onQueryChanged);
    on(&GlobalSearchBloc::onSuggestionsLoaded);
    on(&GlobalSearchBloc::onQueryClear);
    on(&GlobalSearchBloc::onHistoryRemoved);
    on(&GlobalSearchBloc::onQobuzFilterChanged);
    on(&GlobalSearchBloc::onQobuzFilterOptionsLoaded);
    on(&GlobalSearchBloc::onToastShown);
    on(&GlobalSearchBloc::onServiceRetried);
}

GlobalSearchBloc::~GlobalSearchBloc() = default;

void GlobalSearchBloc::close()
{
    cancelSuggestions();
    Bloc::close();
}

bool GlobalSearchBloc::isAvailable(SearchService service) const
{
    if (service == SearchService::music)
        return true;
    return m_inputs.availability && m_inputs.availability->isAvailable(service);
}

// Only kugou awaits a second check, that of its region; for the others isAvailable decides.
// Nothing after the await touches the bloc, so the caller has to test whether it still exists.
QCoro::Task<bool> GlobalSearchBloc::isIncluded(SearchService service)
{
    if (!isAvailable(service))
        co_return false;
    if (service != SearchService::kugou || !m_inputs.availability)
        co_return true;
    const bool allowed = co_await m_inputs.availability->kugouRegionAllowed();
    co_return allowed;
}

QCoro::Task<> GlobalSearchBloc::onSubmitted(GlobalSearchSubmittedEvent event, Emitter emitter)
{
    const QString query = event.query.trimmed();
    if (query.isEmpty())
        co_return;
    // Raised only after the blank check, so submitting blank text does not overtake a search that
    // is still being prepared.
    const int generation = ++m_submitGeneration;
    const bool storeHistory = m_inputs.history && m_inputs.history->isEnabled();
    // Stored before the availability checks, so a query overtaken by a newer one still enters the
    // stored history.
    if (storeHistory)
        detach(m_inputs.history->add(query), u"globalSearch.history"_s);
    QPointer self(this);
    QList<SearchService> included;
    // The checks run one after another, and the bloc can be gone after each await; self is
    // therefore tested before the generation member is read below.
    for (SearchService service : searchServicesInOrder()) {
        const bool include = co_await isIncluded(service);
        if (!self || emitter.isDone())
            co_return;
        if (include)
            included.append(service);
    }
    // A newer submit or a clear came while the checks ran: this search is no longer wanted.
    if (generation != m_submitGeneration)
        co_return;
    // Built from scratch, which drops the previous results, suggestions and toast. History and
    // filter are read here, after the awaits, so a change made during the checks is kept.
    GlobalSearchState next{.query = query,
        .suggestions = {},
        .history = state().history,
        .qobuzFilter = state().qobuzFilter,
        .qobuzFilterOptions = state().qobuzFilterOptions};
    for (SearchService service : std::as_const(included))
        next.results.insert(service,
            ServiceSearchResult{
                .isLoading = true, .expectedKinds = searchExpectedKindsFor(service)});
    // Removing before prepending moves a repeated query to the front instead of listing it twice:
    // submitting "b" over [a, b] gives [b, a]. Beyond MaxQueries the oldest entries fall off the
    // end.
    if (storeHistory) {
        next.history.removeAll(query);
        next.history.prepend(query);
        if (next.history.size() > SearchHistoryStore::MaxQueries)
            next.history.resize(SearchHistoryStore::MaxQueries);
    }
    emitter(next);
    detach(ensureQobuzFilters(), u"globalSearch.qobuzFilters"_s);
    for (SearchService service : std::as_const(included))
        dispatchSearch(service, query);
}

void GlobalSearchBloc::retry(SearchService service)
{
    add(ServiceRetried{.service = service});
}

// Does nothing without a current query or for a source that was not part of this search.
void GlobalSearchBloc::onServiceRetried(ServiceRetried event, Emitter emitter)
{
    const QString query = state().query;
    if (query.isEmpty() || !state().results.contains(event.service))
        return;
    // Replacing the whole result also drops its items and failed kinds, so the merge counts the
    // answered kinds from zero again.
    GlobalSearchState next = state();
    next.results.insert(event.service,
        ServiceSearchResult{
            .isLoading = true, .expectedKinds = searchExpectedKindsFor(event.service)});
    emitter(next);
    dispatchSearch(event.service, query);
}

// Starts the requests of one source without waiting for them. Tidal takes two, so its playlists
// and its other kinds arrive independently; Qobuz takes one preview for all its kinds; the rest
// take one request per kind.
void GlobalSearchBloc::dispatchSearch(SearchService service, const QString &query)
{
    switch (service) {
    case SearchService::tidal:
        detach(searchTidalMain(query), u"globalSearch.tidal"_s);
        detach(searchTidalPlaylists(query), u"globalSearch.tidalPlaylists"_s);
        return;
    case SearchService::qobuz:
        // The generation is passed by value, so the answer carries the one it was asked under even
        // if the filter changes meanwhile.
        detach(searchQobuz(query, m_qobuzGeneration), u"globalSearch.qobuz"_s);
        return;
    default:
        for (ContentItemKind kind : searchKindsFor(service))
            detach(searchKind(service, query, kind), u"globalSearch.kind"_s);
        return;
    }
}

// Queues an answer unless the bloc is closed. Callers must first have checked that the bloc still
// exists.
void GlobalSearchBloc::emitLoaded(ServiceLoaded loaded)
{
    if (!isClosed())
        add(std::move(loaded));
}

// Answers one kind in up to two events: the page as it came, then, for artists and composers, the
// same page with pictures filled in. The list thus shows without waiting for the pictures, and the
// second event replaces the first under the same kind.
QCoro::Task<> GlobalSearchBloc::searchKind(
    SearchService service, QString query, ContentItemKind kind)
{
    ContentRepository *source = m_inputs.sources.repository(service);
    if (!source)
        co_return;
    QPointer self(this);
    ContentPage page;
    // The exception is kept because playlistSearchRateLimitMessage inspects it below, for
    // orviaHome only.
    std::exception_ptr failure;
    try {
        page = co_await source->search(query, kind, searchLimitFor(service, kind));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        std::optional<QString> toast;
        if (service == SearchService::orviaHome)
            toast = playlistSearchRateLimitMessage(failure);
        // A failure still sends an empty page for its kind, since the merge counts a kind as
        // answered by its key.
        emitLoaded({.query = query,
            .service = service,
            .pages = {{kind, ContentPage{}}},
            .toastMessage = toast,
            .failed = true});
        co_return;
    }
    emitLoaded({.query = query, .service = service, .pages = {{kind, page}}});
    if (!isArtistKind(kind) || page.items.isEmpty())
        co_return;
    QList<ContentItem> filled = co_await m_inputs.sources.fillArtistImages(source, page.items);
    if (!self || filled == page.items)
        co_return;
    // The total of the first page is passed on, so the count stays the same when the pictures
    // arrive.
    emitLoaded({.query = query,
        .service = service,
        .pages = {{kind, ContentPage{.items = filled, .total = page.total}}}});
}

// Returns the top hit unchanged unless it is an artist without a picture. The filling call works
// on lists, so the item goes in as a list of one; an empty list back keeps the original.
QCoro::Task<std::optional<ContentItem>> GlobalSearchBloc::filledTopHit(
    SearchService service, std::optional<ContentItem> topHit)
{
    ContentRepository *source = m_inputs.sources.repository(service);
    if (!topHit || topHit->kind != K::artist || !hasBlankImage(*topHit) || !source)
        co_return topHit;
    const QList<ContentItem> single{*topHit};
    const QList<ContentItem> filled = co_await m_inputs.sources.fillArtistImages(source, single);
    co_return filled.isEmpty() ? topHit : std::optional<ContentItem>(filled.first());
}

QCoro::Task<> GlobalSearchBloc::searchTidalMain(QString query)
{
    QPointer self(this);
    Preview preview;
    bool failed = false;
    try {
        preview = co_await m_inputs.sources.tidalPreviewMain(query);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // A failed request and an empty answer both end here; only the failed flag tells them apart.
    if (preview.pages.isEmpty()) {
        emitLoaded({.query = query,
            .service = SearchService::tidal,
            .pages = emptyPages(TidalMainKinds),
            .failed = failed});
        co_return;
    }
    emitLoaded({.query = query,
        .service = SearchService::tidal,
        .pages = preview.pages,
        .topHit = preview.topHit});
    ContentRepository *source = m_inputs.sources.repository(SearchService::tidal);
    if (!source)
        co_return;
    // The copy is filled while preview stays as sent, so the two can be compared before a second
    // event goes out.
    Preview filled = preview;
    // Tested first because operator[] on a QMap inserts a missing key, which would make artists
    // look answered when the preview had none.
    if (filled.pages.contains(K::artist)) {
        filled.pages[K::artist].items = co_await m_inputs.sources.fillArtistImages(
            source, preview.pages.value(K::artist).items);
        if (!self)
            co_return;
    }
    filled.topHit = co_await filledTopHit(SearchService::tidal, preview.topHit);
    // Without a new picture the second event would only repeat the first, so it is left out.
    if (!self || (filled.pages == preview.pages && filled.topHit == preview.topHit))
        co_return;
    emitLoaded({.query = query,
        .service = SearchService::tidal,
        .pages = filled.pages,
        .topHit = filled.topHit});
}

// Supplies the fifth of Tidal's expected kinds. On failure page is still empty and the event goes
// out all the same, or the source would keep loading.
QCoro::Task<> GlobalSearchBloc::searchTidalPlaylists(QString query)
{
    QPointer self(this);
    ContentPage page;
    bool failed = false;
    try {
        page = co_await m_inputs.sources.tidalPreviewPlaylists(query);
    } catch (...) {
        failed = true;
    }
    if (self)
        emitLoaded({.query = query,
            .service = SearchService::tidal,
            .pages = {{K::playlist, page}},
            .failed = failed});
}

QCoro::Task<> GlobalSearchBloc::searchQobuz(QString query, int generation)
{
    QPointer self(this);
    // Only the request carries the filtered text. The events carry the plain query, because
    // onServiceLoaded compares it with the one in the state. The filter is read before the first
    // await, so it belongs to the generation passed in.
    const QString filtered = state().qobuzFilter.applyTo(query);
    Preview preview;
    bool failed = false;
    try {
        // One limit serves the whole preview; searchLimitFor gives 20 for Qobuz whatever the kind,
        // so asking with K::track loses nothing.
        preview = co_await m_inputs.sources.qobuzPreview(
            filtered, searchLimitFor(SearchService::qobuz, K::track));
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (preview.pages.isEmpty()) {
        emitLoaded({.query = query,
            .service = SearchService::qobuz,
            .pages = emptyPages(QobuzPreviewKinds),
            .qobuzGeneration = generation,
            .failed = failed});
        co_return;
    }
    emitLoaded({.query = query,
        .service = SearchService::qobuz,
        .pages = preview.pages,
        .topHit = preview.topHit,
        .extraCount = preview.topHit ? 1 : 0,
        .qobuzGeneration = generation});
    ContentRepository *source = m_inputs.sources.repository(SearchService::qobuz);
    if (!source)
        co_return;
    Preview filled = preview;
    if (filled.pages.contains(K::artist)) {
        filled.pages[K::artist].items = co_await m_inputs.sources.fillArtistImages(
            source, preview.pages.value(K::artist).items);
        if (!self)
            co_return;
    }
    filled.topHit = co_await filledTopHit(SearchService::qobuz, preview.topHit);
    if (!self || (filled.pages == preview.pages && filled.topHit == preview.topHit))
        co_return;
    emitLoaded({.query = query,
        .service = SearchService::qobuz,
        .pages = filled.pages,
        .topHit = filled.topHit,
        .extraCount = filled.topHit ? 1 : 0,
        .qobuzGeneration = generation});
}

// Merges one answer into its source's result. Kinds the event does not name keep their items,
// counts and failure marks, so partial answers can come in any order.
void GlobalSearchBloc::onServiceLoaded(ServiceLoaded event, Emitter emitter)
{
    if (event.query != state().query)
        return;
    if (event.service == SearchService::qobuz && event.qobuzGeneration != m_qobuzGeneration)
        return;
    const ServiceSearchResult current = state().resultOf(event.service);
    ServiceSearchResult next = current;
    for (auto it = event.pages.cbegin(); it != event.pages.cend(); ++it) {
        if (event.failed)
            next.failedKinds.insert(it.key());
        else
            next.failedKinds.remove(it.key());
        // Inserted even when empty: the key itself marks the kind as answered.
        next.items.insert(it.key(), it.value().items);
        // A page that brought nothing to show counts nothing, whatever total came with it.
        if (it.value().items.isEmpty())
            next.counts.remove(it.key());
        else if (it.value().total)
            next.counts.insert(it.key(), *it.value().total);
    }
    // Counts distinct kinds, not events, so a second answer with pictures does not end the loading
    // early. For Tidal, a main answer with four kinds gives 4 < 5 and stays loading; the playlists
    // make it 5 and end it.
    next.isLoading = next.items.size() < current.expectedKinds;
    // An absent top hit or a zero extraCount leaves the earlier value alone; otherwise Tidal's
    // playlist answer, which has neither, would wipe what the main preview brought.
    if (event.topHit)
        next.topHit = event.topHit;
    if (event.extraCount != 0)
        next.extraCount = event.extraCount;
    GlobalSearchState updated = state();
    updated.results.insert(event.service, next);
    if (event.toastMessage)
        updated.toastMessage = event.toastMessage;
    emitter(updated);
    // True only for the answer that completes the set. Kugou expects four kinds, so going from 3
    // to 4 reports the search, while a later picture update, 4 to 4, does not report it again.
    if (event.service == SearchService::kugou && current.items.size() < current.expectedKinds
        && next.items.size() >= current.expectedKinds)
        detach(
            m_inputs.sources.reportKugouSearch(event.query, next.items), u"globalSearch.kugou"_s);
}

// Sets the count of the source's first kind, which is track for music. If that kind has not
// answered yet it gets an empty item list; items already there stay.
void GlobalSearchBloc::onCountOverride(GlobalSearchCountOverrideEvent event, Emitter emitter)
{
    if (event.query != state().query)
        return;
    const ServiceSearchResult current = state().resultOf(event.service);
    const ContentItemKind first = searchKindsFor(event.service).first();
    QMap<ContentItemKind, QList<ContentItem>> items = current.items;
    if (!items.contains(first))
        items.insert(first, {});
    QMap<ContentItemKind, int> counts = current.counts;
    counts.insert(first, event.count);
    GlobalSearchState updated = state();
    updated.results.insert(event.service, current.withAnswers(items, counts));
    emitter(updated);
}

// Stops both stages: a delay still running and a request already sent. The request's coroutine
// sees its cancelled token after the await and adds nothing.
void GlobalSearchBloc::cancelSuggestions()
{
    m_suggestionTimer.cancel();
    if (m_suggestionToken)
        m_suggestionToken->cancel();
    m_suggestionToken.reset();
}

void GlobalSearchBloc::onQueryChanged(GlobalSearchQueryChangedEvent event, Emitter)
{
    const QString text = event.query.trimmed();
    // Kept in trimmed form because onSuggestionsLoaded compares it with the text the request was
    // made for.
    m_typed = text;
    cancelSuggestions();
    // Typing "ab" and then "abc" within the delay asks only for "abc", as the first timer was
    // cancelled just above.
    m_suggestionTimer = m_inputs.clock.singleShot(SuggestionDelay, this, [this, text] {
        if (m_typed != text || isClosed())
            return;
        detach(fetchSuggestions(text), u"globalSearch.suggestions"_s);
    });
}

QCoro::Task<> GlobalSearchBloc::fetchSuggestions(QString text)
{
    if (!isAvailable(SearchService::ziruzIruz)) {
        // An empty answer rather than none, so suggestions already on show are cleared.
        add(SuggestionsLoaded{.text = text, .suggestions = {}});
        co_return;
    }
    // The coroutine holds its own reference to the token, since cancelSuggestions resets the
    // member while the request may still be running.
    auto token = std::make_shared<CancelToken>();
    m_suggestionToken = token;
    QPointer self(this);
    QStringList found;
    try {
        found = co_await m_inputs.sources.suggestions(text, token);
    } catch (...) {
        found = {};
    }
    if (!self || token->isCancelled() || isClosed())
        co_return;
    add(SuggestionsLoaded{.text = text, .suggestions = found});
}

void GlobalSearchBloc::onSuggestionsLoaded(SuggestionsLoaded event, Emitter emitter)
{
    // Catches an answer that was already queued as an event when the text changed, which
    // cancelling the token cannot take back.
    if (event.text != m_typed)
        return;
    GlobalSearchState next = state();
    next.suggestions = event.suggestions;
    emitter(next);
}

// Returns to an empty search. Answers still under way no longer match the state's query and are
// dropped. The filter options are kept because they are requested once, but the chosen filter goes
// back to its default.
void GlobalSearchBloc::onQueryClear(GlobalSearchQueryClearEvent, Emitter emitter)
{
    ++m_submitGeneration;
    m_typed.clear();
    cancelSuggestions();
    emitter(GlobalSearchState{
        .history = state().history, .qobuzFilterOptions = state().qobuzFilterOptions});
}

// The list in the state changes at once, without waiting for the store to finish removing the
// query.
void GlobalSearchBloc::onHistoryRemoved(GlobalSearchHistoryRemovedEvent event, Emitter emitter)
{
    if (m_inputs.history)
        detach(m_inputs.history->remove(event.query), u"globalSearch.historyRemove"_s);
    GlobalSearchState next = state();
    next.history.removeAll(event.query);
    emitter(next);
}

QCoro::Task<> GlobalSearchBloc::ensureQobuzFilters()
{
    if (m_qobuzFiltersRequested || !isAvailable(SearchService::qobuz))
        co_return;
    // Set before the await, so a second submit during the request does not send another. It stays
    // set after a failure; if Qobuz is unavailable it is not set, and a later submit tries again.
    m_qobuzFiltersRequested = true;
    const QString language = m_inputs.languageCode ? m_inputs.languageCode() : QString();
    QPointer self(this);
    QList<QobuzSearchFilterOption> options;
    try {
        options = co_await m_inputs.sources.qobuzFilters(language, qobuzSearchZone(language));
    } catch (...) {
        options = {};
    }
    if (self && !options.isEmpty() && !isClosed())
        add(QobuzFilterOptionsLoaded{.options = options});
}

void GlobalSearchBloc::onQobuzFilterOptionsLoaded(QobuzFilterOptionsLoaded event, Emitter emitter)
{
    GlobalSearchState next = state();
    next.qobuzFilterOptions = event.options;
    emitter(next);
}

void GlobalSearchBloc::onQobuzFilterChanged(GlobalSearchQobuzFilterChanged event, Emitter emitter)
{
    if (event.filter == state().qobuzFilter)
        return;
    // Raised before the new search starts, so that search takes the new number and answers still
    // under way carry the old one.
    ++m_qobuzGeneration;
    GlobalSearchState next = state();
    next.qobuzFilter = event.filter;
    // With no query yet, only the filter is stored, and the next submit applies it.
    const bool research = !next.query.isEmpty() && isAvailable(SearchService::qobuz);
    if (research)
        next.results.insert(SearchService::qobuz,
            ServiceSearchResult{
                .isLoading = true, .expectedKinds = searchExpectedKindsFor(SearchService::qobuz)});
    emitter(next);
    if (research)
        dispatchSearch(SearchService::qobuz, next.query);
}

void GlobalSearchBloc::onToastShown(GlobalSearchToastShownEvent, Emitter emitter)
{
    GlobalSearchState next = state();
    // Merging answers leaves the toast in place, so it stays in the state until this event, a new
    // submit or a clear.
    next.toastMessage.reset();
    emitter(next);
}

} // namespace orvia

#include "moc_global_search_bloc.cpp"
