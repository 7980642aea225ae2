/*
 * Loads the tags of the chosen theme and keeps the chip and tag models in step with the state. A
 * selection first emits loading with the new theme and no tags, then asks the services for the
 * theme's list and ends in loaded or error. State changes rebuild the models and release whoever
 * waits for the load to settle, such as the busy overlay. A running selection number decides which
 * answer may still reach the screen.
 */
#include "orvia_one/features/bugs/bloc/bugs_theme_bloc.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "models/content_module.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_support.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString rawText(const ContentItem &item, std::string_view key)
{
    return memberText(item.raw, key);
}

// A holder that is already gone settles at once, so the overlay has nothing left to wait for.
QCoro::Task<> settledOf(QPointer<BugsThemeBloc> bloc)
{
    if (bloc)
        co_await bloc->untilSettled();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The outer optional means "change it", the inner one "to which theme": a plain nullopt keeps the
// selection, an engaged empty one clears it. Likewise an empty list clears the tags and nullopt
// keeps them.
BugsThemeState BugsThemeState::copyWith(BugsThemeStatus nextStatus,
    std::optional<std::optional<ContentItem>> nextSelected,
    std::optional<QList<ContentItem>> nextTags) const
{
    BugsThemeState next = *this;
    next.status = nextStatus;
    if (nextSelected)
        next.selectedTheme = *nextSelected;
    if (nextTags)
        next.tags = *nextTags;
    return next;
}

QVariant BugsThemeChipModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BugsThemeChip &chip = rowAt(index.row());
    switch (role) {
    case TitleRole:
        return chip.title;
    case SelectedRole:
        return chip.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> BugsThemeChipModel::roleNames() const
{
    return {{TitleRole, "title"}, {SelectedRole, "selected"}};
}

// Moving the selection from one theme to another reports only SelectedRole, for the two chips
// concerned; the titles stay untouched.
QList<int> BugsThemeChipModel::changedRoles(
    const BugsThemeChip &before, const BugsThemeChip &after) const
{
    QList<int> roles;
    if (before.title != after.title)
        roles.append(TitleRole);
    if (before.selected != after.selected)
        roles.append(SelectedRole);
    return roles;
}

// With themes a, b and c, the id "b" gives b, while an unknown or absent id gives a. Without
// themes there is nothing to select, and the constructor starts no load.
std::optional<ContentItem> initialBugsTheme(
    const QList<ContentItem> &themes, const std::optional<QString> &selectedId)
{
    if (themes.isEmpty())
        return std::nullopt;
    if (selectedId) {
        for (const ContentItem &theme : themes) {
            if (theme.id == *selectedId)
                return theme;
        }
    }
    return themes.first();
}

BugsThemeBloc::BugsThemeBloc(
    Inputs inputs, QList<ContentItem> themes, std::optional<QString> selectedId, QObject *parent)
    : Bloc(BugsThemeState{.themes = themes}, parent)
    , m_inputs(std::move(inputs))
    , m_chips(std::make_unique<BugsThemeChipModel>())
    , m_tags(std::make_unique<ContentItemListModel>())
{
    on<BugsThemeSelected>(&BugsThemeBloc::onSelected);
    // Fills the chips from the starting state before any selection has changed it.
    refreshModels();
    if (const std::optional<ContentItem> first = initialBugsTheme(themes, selectedId)) {
        add(BugsThemeSelected{*first});
        showBusyUntilSettled();
    }
}

BugsThemeBloc::~BugsThemeBloc()
{
    // Releases callers still waiting in untilSettled, which a load cut short would otherwise leave
    // hanging.
    if (m_settled)
        m_settled->safeComplete();
}

bool BugsThemeBloc::isEmpty() const
{
    // An empty list while loading or after an error doesn't count as empty.
    return state().status == BugsThemeStatus::loaded && state().tags.isEmpty();
}

void BugsThemeBloc::blocToSelectTheme(int index)
{
    if (index < 0 || index >= state().themes.size())
        return;
    // Added before the overlay is asked for: from a loaded state, untilSettled would otherwise
    // answer at once. Choosing the current theme again reloads it.
    add(BugsThemeSelected{state().themes.at(index)});
    showBusyUntilSettled();
}

void BugsThemeBloc::showBusyUntilSettled()
{
    // Under the device error the loads run without the overlay.
    BugsThemeServices *services = m_inputs.services;
    if (!services || services->deviceErrorCovers())
        return;
    services->showBusyWhile([self = QPointer(this)] { return settledOf(self); });
}

void BugsThemeBloc::blocToOpenTag(int index)
{
    if (index < 0 || index >= state().tags.size() || !m_inputs.routes)
        return;
    const ContentItem &tag = state().tags.at(index);
    const QString path = rawText(tag, "_viewAllPath");
    // A tag without a path has no list to open, so the tap does nothing.
    if (path.isEmpty())
        return;
    // Always the Bugs branch's own list, also under the services hub.
    const ContentAllSource source{ContentAllViewAll{
        .viewAll = ContentViewAll{.path = path, .type = rawText(tag, "_viewAllType")}}};
    m_inputs.routes->push(m_inputs.pageKey, u"/bugs/all"_s,
        viewAllRouteExtra(QVariant::fromValue(source), tag.title));
}

// Answers at once when nothing is loading. Callers during a load share one completer; a completed
// one is replaced, because it can't serve the next load.
QCoro::Task<> BugsThemeBloc::untilSettled()
{
    if (!isLoading()) {
        Completer<> done;
        done.complete();
        return done.future();
    }
    if (!m_settled || m_settled->isCompleted())
        m_settled.emplace();
    return m_settled->future();
}

void BugsThemeBloc::onStateChanged(const BugsThemeState &)
{
    // The models are refreshed first, so those released below find them matching the state.
    refreshModels();
    if (!isLoading() && m_settled)
        m_settled->safeComplete();
}

void BugsThemeBloc::refreshModels()
{
    const BugsThemeState &current = state();
    QList<BugsThemeChip> chips;
    for (qsizetype i = 0; i < current.themes.size(); ++i) {
        const ContentItem &theme = current.themes.at(i);
        // The key is the position, so themes with equal ids still get separate rows; the selection
        // is matched by id.
        chips.append({.key = QString::number(i),
            .title = theme.title,
            .selected = current.selectedTheme && current.selectedTheme->id == theme.id});
    }
    m_chips->setChips(chips);
    m_tags->setItems(current.tags);
}

QCoro::Task<> BugsThemeBloc::onSelected(BugsThemeSelected event, Emitter emitter)
{
    // Numbered before the wait: if theme A takes 1 and B then takes 2, A's late answer finds 1 !=
    // 2 and is dropped.
    const quint64 selection = ++m_selection;
    emitter(state().copyWith(BugsThemeStatus::loading, event.theme, QList<ContentItem>{}));
    // Tested first after the wait, because reading m_selection needs a living holder.
    QPointer self(this);
    QList<ContentItem> tags;
    // Without the Bugs lists every load fails.
    bool failed = !m_inputs.services;
    try {
        if (!failed) {
            QCoro::Task<QList<ContentItem>> loading = m_inputs.services->viewAll(
                ContentViewAll{.path = rawText(event.theme, "_viewAllPath")});
            tags = co_await std::move(loading);
        }
    } catch (...) {
        // Only noted here and acted on after the stale check, so a failed older load can't put an
        // error over a newer selection.
        failed = true;
    }
    // A newer selection owns the screen now; this answer is stale.
    if (!self || emitter.isDone() || selection != m_selection)
        co_return;
    if (failed) {
        emitter(state().copyWith(BugsThemeStatus::error));
        co_return;
    }
    // The screen shows a theme's first 50 tags.
    if (tags.size() > TagLimit)
        tags.resize(TagLimit);
    // The nullopt keeps the theme that was set with the loading state.
    emitter(state().copyWith(BugsThemeStatus::loaded, std::nullopt, tags));
}

} // namespace orvia

#include "moc_bugs_theme_bloc.cpp"
