/*
 * Keeps the picked pill's index and feeds that toggle's items into one list model that lives as
 * long as the object. Module and services may arrive in either order: both setters try the
 * one-time restore first and then run update(), which refills the model and emits changed(). The
 * remaining setters just store and emit, because labels, paddings, row height and the view-all
 * answer are worked out afresh on each read.
 */
#include "orvia_one/shared/content/sections/recent_toggle_section_state.h"

#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/sections/recent_toggle_rules.h"

namespace orvia {

RecentToggleSectionState::RecentToggleSectionState(QObject *parent) : QObject(parent)
{ }

RecentToggleSectionState::~RecentToggleSectionState() = default;

void RecentToggleSectionState::setModule(const QVariant &module)
{
    // QML may hand over its binding's first, empty value before the module.
    if (module.canConvert<ContentModule>())
        setModule(module.value<ContentModule>());
}

void RecentToggleSectionState::setModule(const ContentModule &module)
{
    // Without m_hasModule, a first module equal to the default-built one would be dropped as
    // unchanged and never count as given.
    if (m_hasModule && module == m_module)
        return;
    m_module = module;
    m_hasModule = true;
    restoreOnce();
    update();
}

void RecentToggleSectionState::setServices(ContentSectionServices *services)
{
    if (services == m_services)
        return;
    m_services = services;
    restoreOnce();
    update();
}

void RecentToggleSectionState::setGutter(qreal gutter)
{
    // qFuzzyCompare is relative, so next to zero, the starting gutter, even a tiny difference
    // would count as a change; adding 1 to both sides avoids that.
    if (qFuzzyCompare(gutter + 1, m_gutter + 1))
        return;
    m_gutter = gutter;
    Q_EMIT changed();
}

void RecentToggleSectionState::setTextScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_textScale))
        return;
    m_textScale = scale;
    Q_EMIT changed();
}

void RecentToggleSectionState::setHasViewAll(bool has)
{
    if (has == m_hasViewAll)
        return;
    m_hasViewAll = has;
    Q_EMIT changed();
}

void RecentToggleSectionState::setViewAllWithoutLink(bool without)
{
    if (without == m_viewAllWithoutLink)
        return;
    m_viewAllWithoutLink = without;
    Q_EMIT changed();
}

void RecentToggleSectionState::restoreOnce()
{
    // m_restored stays false until both sides are there, so a module without toggles does not use
    // up the restore.
    if (m_restored || !m_hasModule || !m_module.toggles || !m_services)
        return;
    m_restored = true;
    m_selected = recentToggleRestoredIndex(m_module.toggles.value_or(QList<ContentModuleToggle>{}),
        m_services->recentToggleSelection(m_module.title));
}

void RecentToggleSectionState::update()
{
    const QList<ContentModuleToggle> toggles
        = m_module.toggles.value_or(QList<ContentModuleToggle>{});
    // The empty case comes first because at() needs a valid index. The shown index is used since
    // m_selected may lie beyond a shorter module's toggles.
    m_items.setItems(toggles.isEmpty() ? QList<ContentItem>{} : toggles.at(shownIndex()).items);
    // Emitted after the refill, so that a reader of `empty` sees the new count.
    Q_EMIT changed();
}

bool RecentToggleSectionState::isShown() const
{
    return m_module.toggles && !m_module.toggles->isEmpty();
}

QStringList RecentToggleSectionState::labels() const
{
    QStringList labels;
    for (const ContentModuleToggle &toggle :
        m_module.toggles.value_or(QList<ContentModuleToggle>{}))
        labels.append(toggle.label);
    return labels;
}

int RecentToggleSectionState::shownIndex() const
{
    return recentToggleShownIndex(m_selected, m_module.toggles ? int(m_module.toggles->size()) : 0);
}

bool RecentToggleSectionState::viewAllOffered() const
{
    return recentToggleOffersViewAll(m_module, m_hasViewAll, m_viewAllWithoutLink);
}

qreal RecentToggleSectionState::rowHeight() const
{
    return recentToggleRowHeight(m_textScale);
}

qreal RecentToggleSectionState::headerLeft() const
{
    return recentToggleHeaderPadding(m_gutter).left();
}

qreal RecentToggleSectionState::headerTop() const
{
    return recentToggleHeaderPadding(m_gutter).top();
}

qreal RecentToggleSectionState::headerRight() const
{
    return recentToggleHeaderPadding(m_gutter).right();
}

qreal RecentToggleSectionState::headerBottom() const
{
    return recentToggleHeaderPadding(m_gutter).bottom();
}

void RecentToggleSectionState::select(int index)
{
    const int count = m_module.toggles ? int(m_module.toggles->size()) : 0;
    // The test is against the stored index, not the shown one: with 4 stored and two toggles
    // given, select(1) passes and stores 1, while select(2) is turned away.
    if (index == m_selected || index < 0 || index >= count)
        return;
    m_selected = index;
    update();
    if (m_services)
        m_services->rememberRecentToggleSelection(
            m_module.title, m_module.toggles->at(index).label);
}

QVariant RecentToggleSectionState::viewAllModule() const
{
    return QVariant::fromValue(recentToggleViewAllModule(m_module, shownIndex()));
}

QVariant RecentToggleSectionState::itemOf(const ContentItemFace &face) const
{
    return QVariant::fromValue(face.item);
}

} // namespace orvia

#include "moc_recent_toggle_section_state.cpp"
