/*
 * Keeps one filter's choices and selection in step with a loader, the saved preferences and other
 * blocs that use the same key. The constructor starts from the cached choices, and load() replaces
 * them once the loader answers, keeping only those selected ids that still name a choice. A
 * selection applied here is saved, emitted and then published under the filter key, and the same
 * kind of event coming in is folded into the state without being saved or published again. An
 * empty selection stands for all throughout. The free functions at the end supply the home media
 * types as choices and their labels.
 */
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

#include "core/detach.h"
#include "models/list_view_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/genre_filter/genre_filter_popover.h"
#include "ui_kit/filter_popover_placement.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Reads the comma-joined text that onApplied() saves. Empty parts and repeats are dropped and the
// first occurrence keeps its place, so "b,a,,b" gives b, a.
QStringList splitIds(const QString &saved)
{
    QStringList ids;
    for (const QString &part : saved.split(u',', Qt::SkipEmptyParts)) {
        if (!ids.contains(part))
            ids.append(part);
    }
    return ids;
}

// The ids of `wanted` that name one of `genres`, in `wanted`'s order.
QStringList presentIn(const QStringList &wanted, const QList<GenreFilterItem> &genres)
{
    QStringList present;
    for (const QString &id : wanted) {
        const bool known = std::any_of(genres.cbegin(), genres.cend(),
            [&id](const GenreFilterItem &item) { return item.id == id; });
        if (known)
            present.append(id);
    }
    return present;
}

// Without cached choices the saved selection is not read here, as there is nothing to check its
// ids against; onLoad() restores it later.
GenreFilterState initialState(const GenreFilterBloc::Inputs &inputs)
{
    const QList<GenreFilterItem> cached
        = inputs.cache ? inputs.cache->value(inputs.filterKey) : QList<GenreFilterItem>();
    if (cached.isEmpty())
        return {};
    const QString saved = inputs.preferences ? ListViewStore(*inputs.preferences)
                                                   .genreFilterSelection(inputs.filterKey)
                                                   .value_or(QString())
                                             : QString();
    return {.genres = cached, .selectedIds = presentIn(splitIds(saved), cached)};
}

// Order and repeats don't count: a, b equals b, a. This is what stops a mere reordering from being
// saved or published.
bool sameSet(const QStringList &a, const QStringList &b)
{
    return QSet<QString>(a.cbegin(), a.cend()) == QSet<QString>(b.cbegin(), b.cend());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Walks the choices rather than the ids, so the result follows the list's order, and an id without
// a choice is left out.
QList<GenreFilterItem> GenreFilterState::selectedGenres() const
{
    QList<GenreFilterItem> selected;
    for (const GenreFilterItem &item : genres) {
        if (selectedIds.contains(item.id))
            selected.append(item);
    }
    return selected;
}

// The base class is initialised before m_inputs, so initialState() still reads `inputs` before it
// is moved from.
GenreFilterBloc::GenreFilterBloc(Inputs inputs, QObject *parent)
    : Bloc(initialState(inputs), parent), m_inputs(std::move(inputs))
{
    on<GenreFilterLoadRequested>([this](GenreFilterLoadRequested e,
                                     Emitter emitter) { return onLoad(e, std::move(emitter)); },
        sequential());
    on<GenreFilterReloadRequested>([this](GenreFilterReloadRequested e,
                                       Emitter emitter) { return onReload(e, std::move(emitter)); },
        sequential());
    on<GenreFilterApplied>([this](GenreFilterApplied e,
                               Emitter emitter) { onApplied(std::move(e), std::move(emitter)); },
        sequential());
    on<GenreFilterExternalSync>(
        [this](GenreFilterExternalSync e, Emitter emitter) {
            onExternalSync(std::move(e), std::move(emitter));
        },
        sequential());
    // The callbacks only queue bloc events, so the state changes in the handlers alone. Without an
    // event controller the filter works on its own.
    if (m_inputs.events) {
        // Choices that depend on the streamer's services are loaded again for another streamer.
        m_deviceChanges = m_inputs.events->subscribe<DeviceChangedEvent>(
            this, [this](const DeviceChangedEvent &event) {
                if (!event.sameDevice)
                    add(GenreFilterReloadRequested{});
            });
        m_selectionChanges = m_inputs.events->subscribe<GenreFilterSelectionChangedEvent>(
            this, [this](const GenreFilterSelectionChangedEvent &event) {
                if (event.cacheKey == m_inputs.filterKey)
                    add(GenreFilterExternalSync{event.selectedIds});
            });
    }
}

GenreFilterBloc::~GenreFilterBloc() = default;

// The subscriptions go before the base class closes, so that no app event adds work to a closed
// bloc.
void GenreFilterBloc::close()
{
    m_deviceChanges = {};
    m_selectionChanges = {};
    Bloc::close();
}

// Saved text wins over the selection in memory. An empty text counts as nothing saved, and the ids
// are not checked against the choices here; load() does that.
QStringList GenreFilterBloc::restoreSelection() const
{
    const QString saved = m_inputs.preferences ? ListViewStore(*m_inputs.preferences)
                                                     .genreFilterSelection(m_inputs.filterKey)
                                                     .value_or(QString())
                                               : QString();
    return saved.isEmpty() ? state().selectedIds : splitIds(saved);
}

QCoro::Task<> GenreFilterBloc::onLoad(GenreFilterLoadRequested, Emitter emitter)
{
    QStringList keep;
    if (!state().genres.isEmpty()) {
        const QStringList restored = restoreSelection();
        // With choices already on show, a differing saved selection appears at once instead of
        // waiting for the loader. This comparison does look at order.
        if (!restored.isEmpty() && restored != state().selectedIds) {
            GenreFilterState next = state();
            next.selectedIds = restored;
            emitter(next);
        }
        // Read after the emit above, so that a selection just restored is the one carried into the
        // load.
        keep = state().selectedIds;
    } else {
        keep = restoreSelection();
    }
    QCoro::Task<> loading = load(std::move(keep), emitter);
    co_await std::move(loading);
}

// Starts from the selection in memory, not the saved one. With x and y selected and only x among
// the new choices, x stays selected, while the saved text is left alone.
QCoro::Task<> GenreFilterBloc::onReload(GenreFilterReloadRequested, Emitter emitter)
{
    QCoro::Task<> loading = load(state().selectedIds, emitter);
    co_await std::move(loading);
}

QCoro::Task<> GenreFilterBloc::load(QStringList keep, Emitter emitter)
{
    if (!m_inputs.loadGenres)
        co_return;
    QList<QVariantMap> loaded;
    try {
        QCoro::Task<QList<QVariantMap>> loading = m_inputs.loadGenres();
        loaded = co_await std::move(loading);
    } catch (const std::exception &) {
        // No signed-in user, no network: the choices stay as they were, nothing is shown.
        co_return;
    }
    // The emitter may have finished during the wait; then neither the cache nor the state is
    // touched.
    if (emitter.isDone())
        co_return;
    QList<GenreFilterItem> genres;
    for (const QVariantMap &entry : std::as_const(loaded)) {
        GenreFilterItem item{entry.value(u"id"_s).toString(), entry.value(u"name"_s).toString()};
        if (!item.id.isEmpty() && !item.name.isEmpty())
            genres.append(std::move(item));
    }
    // An empty answer is treated like a failed one: the earlier choices, selection and cache entry
    // stay.
    if (genres.isEmpty())
        co_return;
    if (m_inputs.cache)
        m_inputs.cache->insert(m_inputs.filterKey, genres);
    emitter({.genres = genres, .selectedIds = presentIn(keep, genres)});
}

void GenreFilterBloc::onApplied(GenreFilterApplied event, Emitter emitter)
{
    if (sameSet(event.ids, state().selectedIds))
        return;
    if (m_inputs.preferences) {
        const ListViewStore lists(*m_inputs.preferences);
        // The write is started but not awaited, so the new selection shows without waiting for
        // storage. Clearing the selection saves an empty text.
        detach(lists.setGenreFilterSelection(m_inputs.filterKey, event.ids.join(u',')),
            u"genreFilter.save"_s);
    }
    GenreFilterState next = state();
    next.selectedIds = event.ids;
    emitter(next);
    if (m_inputs.events) {
        // Published after the emit because this bloc listens for its own key too: if the event
        // comes back, onExternalSync() finds the same set and stops.
        m_inputs.events->publish(GenreFilterSelectionChangedEvent{.cacheKey = m_inputs.filterKey,
            .selectedIds = QSet<QString>(event.ids.cbegin(), event.ids.cend())});
    }
}

void GenreFilterBloc::onExternalSync(GenreFilterExternalSync event, Emitter emitter)
{
    // The event carries an unordered set, so the ids are put in the order of the choices, and ids
    // this filter doesn't offer are dropped.
    QStringList filtered;
    for (const GenreFilterItem &item : state().genres) {
        if (event.ids.contains(item.id))
            filtered.append(item.id);
    }
    if (sameSet(filtered, state().selectedIds))
        return;
    GenreFilterState next = state();
    next.selectedIds = filtered;
    emitter(next);
}

QPointF GenreFilterBloc::popoverPosition(QPointF anchor, QSizeF window)
{
    return filterPopoverPosition(anchor, window);
}

QStringList GenreFilterBloc::toggled(
    QStringList selected, const QString &id, const QList<GenreFilterItem> &genres)
{
    if (selected.contains(id))
        selected.removeAll(id);
    else
        selected.append(id);
    // With genres a, b, c and a, b selected, ticking c completes the list and gives the empty
    // selection. With a single genre, ticking it therefore always falls back to all. The check for
    // an empty list is needed because all_of is true for one.
    const bool everything = !genres.isEmpty()
        && std::all_of(genres.cbegin(), genres.cend(),
            [&selected](const GenreFilterItem &item) { return selected.contains(item.id); });
    return everything ? QStringList() : selected;
}

const QStringList &orviaHomeAppTypes()
{
    static const QStringList types{u"UNITED"_s, u"MUSIC"_s, u"YOUTUBE"_s, u"TIDAL"_s, u"BUGS"_s,
        u"QOBUZ"_s, u"APPLE_MUSIC"_s, u"KUGOU"_s};
    return types;
}

QCoro::Task<QList<QVariantMap>> loadOrviaHomeAppTypes(HomeAppTypeSources sources)
{
    QList<QVariantMap> types;
    for (const QString &type : orviaHomeAppTypes()) {
        const bool alwaysOffered = type == u"UNITED"_s || type == u"MUSIC"_s;
        // No visibility function, or no answer from it, counts as shown. "UNITED" and "MUSIC" are
        // never asked about.
        if (!alwaysOffered && sources.visibility && !sources.visibility(type).value_or(true))
            continue;
        if (type == u"KUGOU"_s) {
            // "KUGOU" is last in the list, so returning here loses no other type. The check comes
            // before the probe, which then isn't started for a screen that has gone; without an
            // isMounted function the screen counts as shown.
            if (sources.isMounted && !sources.isMounted())
                co_return types;
            // Stays false without a probe function, so the type is left out unless a probe
            // confirms it.
            bool reachable = false;
            if (sources.kugouReachable) {
                QCoro::Task<bool> asking = sources.kugouReachable();
                reachable = co_await std::move(asking);
            }
            if (!reachable)
                continue;
        }
        types.append({{u"id"_s, type}, {u"name"_s, orviaAppTypeLabel(type, type)}});
    }
    co_return types;
}

QString orviaAppTypeLabel(const QString &type, const QString &fallback)
{
    // The type itself is the translation id, and qtTrId gives that id back when no translation is
    // found.
    return orviaHomeAppTypes().contains(type) ? qtTrId(type.toUtf8().constData()) : fallback;
}

QStringList GenreFilterBloc::selectedLabels() const
{
    QStringList labels;
    for (const GenreFilterItem &item : state().selectedGenres())
        labels.append(orviaAppTypeLabel(item.id, item.name));
    return labels;
}

QStringList GenreFilterBloc::chipLabels(const QString &allLabel, const QString &sortLabel) const
{
    return chipsOf(selectedLabels(), allLabel, sortLabel);
}

// With nothing selected, "All" and "Newest" give two chips, All and Newest; with Jazz selected
// they give Jazz and Newest.
QStringList GenreFilterBloc::chipsOf(
    const QStringList &selectedLabels, const QString &allLabel, const QString &sortLabel)
{
    QStringList labels = selectedLabels;
    if (labels.isEmpty())
        labels.append(allLabel);
    if (!sortLabel.isEmpty())
        labels.append(sortLabel);
    return labels;
}

GenreFilterPopover *GenreFilterBloc::createPopover(QObject *owner, QPointF anchor, QSizeF size,
    const QString &allLabel, const QVariantList &sortOptions, const QString &currentSort)
{
    QList<GenreFilterPopover::SortOption> options;
    for (const QVariant &option : sortOptions) {
        const QVariantMap map = option.toMap();
        options.append({map.value(u"value"_s).toString(), map.value(u"label"_s).toString()});
    }
    // A bar shows one popover at a time: the one it had before goes, instead of piling up
    // for as long as the bar lives.
    if (owner) {
        // Only direct children are searched, so popovers deeper below the owner stay.
        // deleteLater() leaves the old one valid until control is back in the event loop, in case
        // a call from it is still running.
        for (GenreFilterPopover *old :
            owner->findChildren<GenreFilterPopover *>(Qt::FindDirectChildrenOnly))
            old->deleteLater();
    }
    return new GenreFilterPopover(
        this, popoverPosition(anchor, size), allLabel, options, currentSort, owner);
}

QString orviaHomeMediaTypesOf(const QStringList &types)
{
    return types.join(u',');
}

} // namespace orvia

#include "moc_genre_filter_bloc.cpp"
