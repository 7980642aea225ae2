/*
 * Works out what one module section draws from its module and the owner's options. The setters
 * store an input and call update(), which derives the body, header, shown items and credits in one
 * pass and then emits changed(), the one notifier for the properties that vary. The getters read
 * those stored results, while the measuring methods near the end compute from their arguments,
 * mostly by handing them to free rule functions.
 */
#include "orvia_one/shared/content/sections/content_module_section_state.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/sections/kugou_section_rules.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal ShortcutGap = 12;
constexpr qreal SectionSidePadding = 16;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentModuleSectionState::ContentModuleSectionState(QObject *parent) : QObject(parent)
{
    // Fills the results for an empty module, so the getters agree with each other before any input
    // is set.
    update();
}

ContentModuleSectionState::~ContentModuleSectionState() = default;

void ContentModuleSectionState::classBegin()
{
    // Called by the QML engine only; an object made in C++ never enters this state and tells of
    // each change at once.
    m_building = true;
}

void ContentModuleSectionState::componentComplete()
{
    m_building = false;
    // update() has run for the inputs set meanwhile, so the results are current and only the
    // signal is still owed.
    Q_EMIT changed();
}

void ContentModuleSectionState::setModule(const QVariant &module)
{
    // Calls the ContentModule overload, which holds the comparison and the update.
    setModule(module.canConvert<ContentModule>() ? module.value<ContentModule>() : ContentModule{});
}

void ContentModuleSectionState::setModule(const ContentModule &module)
{
    // The limits take no part in a module's equality, but they change what is shown.
    if (module == m_module && module.carouselLimit == m_module.carouselLimit)
        return;
    m_module = module;
    update();
}

void ContentModuleSectionState::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    update();
}

void ContentModuleSectionState::setGutter(qreal gutter)
{
    // qFuzzyCompare() is relative and of no use near 0, which is the default gutter; adding 1 to
    // both sides makes the comparison work there.
    if (qFuzzyCompare(gutter + 1, m_gutter + 1))
        return;
    m_gutter = gutter;
    update();
}

void ContentModuleSectionState::setShowHeader(bool show)
{
    if (show == m_showHeader)
        return;
    m_showHeader = show;
    update();
}

void ContentModuleSectionState::setHasViewAll(bool has)
{
    if (has == m_hasViewAll)
        return;
    m_hasViewAll = has;
    update();
}

void ContentModuleSectionState::setViewAllWithoutLink(bool without)
{
    if (without == m_viewAllWithoutLink)
        return;
    m_viewAllWithoutLink = without;
    update();
}

void ContentModuleSectionState::setHeaderPaddingLeft(qreal value)
{
    // This margin is an input only: headerPaddingLeft() gives it back as set, while headerLeft()
    // gives what contentSectionHeader() made of it. The four padding setters run update() on each
    // call, also for an equal value.
    m_headerPadding.setLeft(value);
    update();
}

void ContentModuleSectionState::setHeaderPaddingTop(qreal value)
{
    m_headerPadding.setTop(value);
    update();
}

void ContentModuleSectionState::setHeaderPaddingRight(qreal value)
{
    m_headerPadding.setRight(value);
    update();
}

void ContentModuleSectionState::setHeaderPaddingBottom(qreal value)
{
    m_headerPadding.setBottom(value);
    update();
}

void ContentModuleSectionState::update()
{
    // The order matters: the shown items are chosen with m_body.items, and the header needs to
    // know whether view-all is offered.
    m_body = contentSectionBody(m_module);
    m_viewAll = contentSectionOffersViewAll(m_module, m_hasViewAll, m_viewAllWithoutLink);
    m_header = contentSectionHeader(m_module,
        {.showHeader = m_showHeader,
            .offersViewAll = m_viewAll,
            .gutter = m_gutter,
            .padding = m_headerPadding});
    m_shown = contentSectionItems(m_module, m_body.items);
    // The model object stays the same and only its items are replaced, as the `items` property is
    // constant; `credits` works the same way.
    m_items.setItems(m_shown);
    if (m_body.body == ContentSectionBody::credits) {
        m_credits.setCredits(m_module.credits.value_or(QList<ContentCredit>{}),
            m_source.isEmpty() ? u"TIDAL"_s : m_source);
    } else if (m_credits.count() > 0) {
        // Clears what an earlier credits module left behind; the count check spares the model a
        // needless reset.
        m_credits.setCredits({}, {});
    }
    // Last, so that a binding that reads several properties finds them all from the same module.
    if (!m_building)
        Q_EMIT changed();
}

QString ContentModuleSectionState::layoutName() const
{
    return contentModuleLayoutName(m_module.effectiveLayout());
}

bool ContentModuleSectionState::isEmptyMessageShown() const
{
    // Both are needed: the body has to allow the message, and no item may be left to show.
    return m_body.emptyMessage && m_shown.isEmpty();
}

qreal ContentModuleSectionState::bodyPadding() const
{
    return contentSectionBodyPadding(m_body, m_gutter);
}

qreal ContentModuleSectionState::sideInset() const
{
    return m_gutter > 0 ? m_gutter : SectionSidePadding;
}

qreal ContentModuleSectionState::rowHeight() const
{
    // Only some bodies have row measures; for the others this and the three getters below give 0.
    return m_body.row ? m_body.row->height : 0;
}

qreal ContentModuleSectionState::rowMediaHeight() const
{
    return m_body.row ? m_body.row->mediaHeight : 0;
}

qreal ContentModuleSectionState::rowItemWidth() const
{
    return m_body.row ? m_body.row->itemWidth : 0;
}

qreal ContentModuleSectionState::rowSpacing() const
{
    return m_body.row ? m_body.row->spacing : 0;
}

QStringList ContentModuleSectionState::bannerImageUrls() const
{
    QStringList urls;
    for (const ContentItem &item : m_shown)
        urls.append(item.imageUrl.value_or(QString()));
    return urls;
}

QString ContentModuleSectionState::titleText(const QString &translated) const
{
    return contentModuleTitleWith(m_module, translated);
}

QVariant ContentModuleSectionState::itemOf(const ContentItemFace &face) const
{
    return QVariant::fromValue(face.item);
}

QVariant ContentModuleSectionState::itemAt(int position) const
{
    // Positions count within the shown items, not within the module's full list.
    if (position < 0 || position >= m_shown.size())
        return {};
    return QVariant::fromValue(m_shown.at(position));
}

QVariant ContentModuleSectionState::headerItem() const
{
    return m_module.headerItem ? QVariant::fromValue(*m_module.headerItem) : QVariant();
}

QVariant ContentModuleSectionState::viewAllModule() const
{
    // Hands on the whole module, not just the items shown here.
    return QVariant::fromValue(m_module);
}

QVariant ContentModuleSectionState::freeListenPlayItem() const
{
    // Reads the module's own first item rather than m_shown, so it does not depend on which items
    // the body shows.
    if (m_module.items.isEmpty())
        return {};
    return QVariant::fromValue(kugouFreeListenPlayItem(m_module.items.first()));
}

int ContentModuleSectionState::shortcutColumns(bool tablet) const
{
    return tablet ? 3 : 2;
}

qreal ContentModuleSectionState::rowPaddingToTitle(qreal listInset, qreal itemInset) const
{
    // With the title at 16, a body padding of 0 and insets of 4 and 4, the row is padded by 8.
    // Once the insets alone reach past the title the result stays at 0.
    return std::max<qreal>(0, headerLeft() - bodyPadding() - listInset - itemInset);
}

qreal ContentModuleSectionState::shortcutCellWidth(qreal availableWidth, bool tablet) const
{
    const int columns = shortcutColumns(tablet);
    // Takes off both side paddings and the gaps between columns, then shares out the rest: 390
    // wide with 2 columns gives (390 - 32 - 12) / 2 = 173. A width too small for the paddings
    // gives 0, not a negative cell.
    return std::max<qreal>(
        0, (availableWidth - 2 * SectionSidePadding - (columns - 1) * ShortcutGap) / columns);
}

qreal ContentModuleSectionState::qobuzBannerWidth(qreal availableWidth, bool tablet) const
{
    // The namespace is needed: the method hides the free function of the same name, and without it
    // this call would go back to the method itself without end. The same holds for the tile width
    // and tint below.
    return orvia::qobuzBannerWidth(availableWidth, tablet);
}

qreal ContentModuleSectionState::playlistCardSize(qreal availableWidth) const
{
    return sectionPlaylistCardSize(availableWidth);
}

qreal ContentModuleSectionState::homeBannerInset(qreal gutter) const
{
    // Uses the gutter passed in, not m_gutter, as do the two home banner measures below.
    return homeBannerSideInset(gutter);
}

qreal ContentModuleSectionState::homeBannerWidth(qreal availableWidth, qreal gutter) const
{
    return homeBannerSize(availableWidth, gutter).width();
}

qreal ContentModuleSectionState::homeBannerHeight(qreal availableWidth, qreal gutter) const
{
    return homeBannerSize(availableWidth, gutter).height();
}

qreal ContentModuleSectionState::kugouBannerWidth(qreal availableWidth) const
{
    return kugouBannerSize(availableWidth).width();
}

qreal ContentModuleSectionState::kugouBannerHeight(qreal availableWidth) const
{
    return kugouBannerSize(availableWidth).height();
}

qreal ContentModuleSectionState::kugouCategoryTileWidth(qreal availableWidth, int columns) const
{
    return orvia::kugouCategoryTileWidth(availableWidth, columns);
}

QColor ContentModuleSectionState::kugouCategoryTint(int position) const
{
    return orvia::kugouCategoryTint(position);
}

QString ContentModuleSectionState::historyImageOf(const ContentItemFace &face) const
{
    // The picture's name is looked up in the item's raw record.
    return memberText(face.item.raw, "historyImage");
}

QString ContentModuleSectionState::byLineOf(const ContentItemFace &face) const
{
    // Without a subtitle the line is empty, so no lone "By " is shown; "Jazz Club" gives "By Jazz
    // Club".
    return face.item.subtitle.isEmpty() ? QString() : u"By "_s + face.item.subtitle;
}

bool ContentModuleSectionState::kugouIsStyle3(const ContentItemFace &face) const
{
    return orvia::kugouIsStyle3(face.item);
}

QString ContentModuleSectionState::kugouOwnerOf(const ContentItemFace &face) const
{
    return kugouPlaylistOwner(face.item);
}

} // namespace orvia

#include "moc_content_module_section_state.cpp"
