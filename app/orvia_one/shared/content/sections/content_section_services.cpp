/*
 * Calls from the section views are passed on to the app here: each one checks that the input it
 * needs is present, unpacks the QVariants QML hands over and then calls the toggle store or a
 * callback. Values of the wrong type end the call quietly, and the inputs stay as they were given
 * at construction, while the hover actions can be replaced later.
 */
#include "orvia_one/shared/content/sections/content_section_services.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ContentSectionServices::ContentSectionServices(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

ContentSectionServices::~ContentSectionServices() = default;

CardHoverActions *ContentSectionServices::cardHoverActions() const
{
    // The QPointer reads null once the actions are destroyed, so callers must expect null even
    // after a set.
    return m_cardHoverActions.data();
}

void ContentSectionServices::setCardHoverActions(CardHoverActions *actions)
{
    if (m_cardHoverActions == actions)
        return;
    m_cardHoverActions = actions;
    Q_EMIT cardHoverActionsChanged();
}

std::optional<QString> ContentSectionServices::recentToggleSelection(const QString &title) const
{
    if (!m_inputs.toggles)
        return std::nullopt;
    return m_inputs.toggles->recentToggleSelection(title);
}

void ContentSectionServices::rememberRecentToggleSelection(
    const QString &title, const QString &label) const
{
    if (!m_inputs.toggles)
        return;
    detach(m_inputs.toggles->setRecentToggleSelection(title, label), u"section.recentToggle"_s);
}

void ContentSectionServices::openBannerLink(const QVariant &item) const
{
    if (!item.canConvert<ContentItem>())
        return;
    const std::optional<QUrl> url = homeBannerLinkUrl(item.value<ContentItem>());
    // Calling an empty std::function throws, so the opener is tested before it is used.
    if (!url || !m_inputs.openExternally)
        return;
    if (!m_inputs.openExternally(*url))
        Logging::w(u"[section] the banner link could not be opened: "_s + url->host());
}

void ContentSectionServices::blocToShowMore(
    const QVariant &item, const QVariant &module, int position, QPointF globalPosition) const
{
    if (!m_inputs.showMore || !item.canConvert<ContentItem>())
        return;
    // The place stays empty when the module does not convert or the position is outside the shown
    // items; the sheet still opens, just without neighbours.
    ContentSectionPlace place;
    if (module.canConvert<ContentModule>())
        place = contentSectionPlace(module.value<ContentModule>(), position);
    m_inputs.showMore(
        item.value<ContentItem>(), place.index, std::move(place.siblings), globalPosition);
}

} // namespace orvia

#include "moc_content_section_services.cpp"
