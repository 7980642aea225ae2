/*
 * Adapts the free layout rules to an object that takes plain numbers. Each call packs its
 * arguments into the size, margin or context type the rule expects and returns the result without
 * keeping it. The tablet flag is read from the form factor on every call, so a later reload there
 * shows in the next result.
 */
#include "orvia_one/app_state/display/display_layout.h"

#include "orvia_one/app_state/display/desktop_layout.h"
#include "orvia_one/app_state/display/form_factor.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DisplayLayout::DisplayLayout(const FormFactor &formFactor, QObject *parent)
    : QObject(parent), m_formFactor(formFactor)
{
    // One signal serves all three properties, so a media query change also makes bindings on the
    // tablet flag read it again.
    connect(&m_mediaQuery, &AppMediaQueryLock::changed, this, &DisplayLayout::changed);
}

DisplayLayout::~DisplayLayout() = default;

bool DisplayLayout::isTablet() const
{
    return m_formFactor.isTablet();
}

bool DisplayLayout::wideLayout(qreal width, qreal height) const
{
    return WideLayout::ofSize(QSizeF(width, height), m_formFactor.isTablet());
}

bool DisplayLayout::isWideSplitSize(qreal width, qreal height) const
{
    return orvia::isWideSplitSize(QSizeF(width, height));
}

qreal DisplayLayout::pcCarouselGutter(qreal screenWidth, qreal desktopContentInset) const
{
    return orvia::pcCarouselGutter({screenWidth, desktopContentInset});
}

qreal DisplayLayout::pcContentSideInset(qreal screenWidth, qreal desktopContentInset) const
{
    return orvia::pcContentSideInset({screenWidth, desktopContentInset});
}

QVariantMap DisplayLayout::pcContentPadding(qreal screenWidth, qreal desktopContentInset,
    qreal left, qreal top, qreal right, qreal bottom) const
{
    const QMarginsF padding = orvia::pcContentPadding(
        {screenWidth, desktopContentInset}, QMarginsF(left, top, right, bottom));
    // QML reads the sides by these key names, so they must stay in step with its bindings.
    return {{u"left"_s, padding.left()}, {u"top"_s, padding.top()}, {u"right"_s, padding.right()},
        {u"bottom"_s, padding.bottom()}};
}

qreal DisplayLayout::pcLastItemBottom(int index, int count) const
{
    // The index counts from 0: index 4 of 5 gets the bottom space, index 3 gets 0.
    return orvia::pcLastItemBottom(isPcLastItem(index, count));
}

qreal DisplayLayout::pcCarouselArrowInset(qreal gutter) const
{
    return orvia::pcCarouselArrowInset(gutter);
}

qreal DisplayLayout::skeletonCarouselInset(qreal screenWidth, qreal desktopContentInset) const
{
    return orvia::skeletonCarouselInset({screenWidth, desktopContentInset});
}

qreal DisplayLayout::musicSortLabelSize(qreal size) const
{
    // The namespace prefix is needed: a bare name would find this member first and call itself
    // without end.
    return orvia::musicSortLabelSize(size);
}

} // namespace orvia

#include "moc_display_layout.cpp"
