#pragma once

#include "models/content_module.h"
#include "orvia_one/shared/content/cards/content_credits_model.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvia {

// What one module section draws (QML: ContentModuleSectionState inside ContentModuleSection),
// worked out from its module and its owner's options on every change: the body of the
// module's layout with the items it shows, the header row, whether the view-all action is
// offered, and the body's padding. It keeps nothing between modules.
//
// Inputs: `module` (a ContentModule), `source` (the page's service code, for the about text
// and the credits), `gutter` (the effective side gutter), `showHeader`, `hasViewAll` (the
// owner handles the view-all action), `viewAllWithoutLink`, and the header's padding (left 16,
// top 20, right 16, bottom 12 unless given).
//
// Made in QML, it tells of no change while its bindings are first set: a binding of the
// section that reads it then would make it set a pending input of its own, and a change told
// from there would run that same binding again (a binding loop). It tells once when made.
class ContentModuleSectionState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    // The bodies in the order of ContentSectionBody.
    enum class Body {
        CardRow,
        TrackList,
        VideoRow,
        FeaturedVideoRow,
        Chips,
        ShortcutGrid,
        GenreGrid,
        PlaylistRow,
        HistoryBannerRow,
        About,
        Credits,
        QobuzBanner,
        QobuzWideRow,
        FullWidthPlaylistRow,
        RecommendPlaylistRow,
        QobuzTagGrid,
        AlbumList,
        HomeBanner,
        KugouCategoryGrid,
        KugouPlaylistCards,
        KugouBanner,
        KugouPerfectionRow,
        KugouFreeListen,
        VideoAlbumRow,
        RecentToggle,
    };
    Q_ENUM(Body)

    Q_PROPERTY(QVariant module READ moduleValue WRITE setModule NOTIFY changed)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(qreal gutter READ gutter WRITE setGutter NOTIFY changed)
    Q_PROPERTY(bool showHeader READ showHeader WRITE setShowHeader NOTIFY changed)
    Q_PROPERTY(bool hasViewAll READ hasViewAll WRITE setHasViewAll NOTIFY changed)
    Q_PROPERTY(
        bool viewAllWithoutLink READ viewAllWithoutLink WRITE setViewAllWithoutLink NOTIFY changed)
    Q_PROPERTY(
        qreal headerPaddingLeft READ headerPaddingLeft WRITE setHeaderPaddingLeft NOTIFY changed)
    Q_PROPERTY(
        qreal headerPaddingTop READ headerPaddingTop WRITE setHeaderPaddingTop NOTIFY changed)
    Q_PROPERTY(
        qreal headerPaddingRight READ headerPaddingRight WRITE setHeaderPaddingRight NOTIFY changed)
    Q_PROPERTY(qreal headerPaddingBottom READ headerPaddingBottom WRITE setHeaderPaddingBottom
            NOTIFY changed)

    // The body and what it shows.
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(int bodyIndex READ bodyIndex NOTIFY changed)
    Q_PROPERTY(QString layoutName READ layoutName NOTIFY changed)
    Q_PROPERTY(bool recentToggle READ isRecentToggle NOTIFY changed)
    Q_PROPERTY(orvia::ContentItemListModel *items READ items CONSTANT)
    Q_PROPERTY(orvia::ContentCreditsModel *credits READ credits CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    // The empty message shows instead of the body.
    Q_PROPERTY(bool emptyMessageShown READ isEmptyMessageShown NOTIFY changed)
    Q_PROPERTY(qreal bodyPadding READ bodyPadding NOTIFY changed)
    // The side inset of track rows: the gutter when positive, else 16.
    Q_PROPERTY(qreal sideInset READ sideInset NOTIFY changed)
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(qreal rowMediaHeight READ rowMediaHeight NOTIFY changed)
    Q_PROPERTY(qreal rowItemWidth READ rowItemWidth NOTIFY changed)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing NOTIFY changed)
    Q_PROPERTY(qreal cardWidth READ cardWidth NOTIFY changed)
    Q_PROPERTY(bool showPlaylistStats READ showPlaylistStats NOTIFY changed)
    Q_PROPERTY(bool recentStyle READ recentStyle NOTIFY changed)
    Q_PROPERTY(int chipRows READ chipRows NOTIFY changed)
    Q_PROPERTY(QString aboutText READ aboutText NOTIFY changed)
    // The home banners' pictures, in order.
    Q_PROPERTY(QStringList bannerImageUrls READ bannerImageUrls NOTIFY changed)

    // The header row.
    Q_PROPERTY(bool headerShown READ headerShown NOTIFY changed)
    Q_PROPERTY(bool spacerShown READ spacerShown NOTIFY changed)
    // The title key to translate (the title itself when rawTitle); titleText() fills it in.
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
    Q_PROPERTY(bool rawTitle READ rawTitle NOTIFY changed)
    Q_PROPERTY(QString headerSubtextKey READ headerSubtextKey NOTIFY changed)
    Q_PROPERTY(QString headerCount READ headerCount NOTIFY changed)
    Q_PROPERTY(bool countAsSuffix READ countAsSuffix NOTIFY changed)
    Q_PROPERTY(QString headerImageUrl READ headerImageUrl NOTIFY changed)
    Q_PROPERTY(bool headerCircle READ headerCircle NOTIFY changed)
    Q_PROPERTY(bool titleTappable READ titleTappable NOTIFY changed)
    Q_PROPERTY(bool viewAllOffered READ viewAllOffered NOTIFY changed)
    Q_PROPERTY(qreal headerLeft READ headerLeft NOTIFY changed)
    Q_PROPERTY(qreal headerTop READ headerTop NOTIFY changed)
    Q_PROPERTY(qreal headerRight READ headerRight NOTIFY changed)
    Q_PROPERTY(qreal headerBottom READ headerBottom NOTIFY changed)

public:
    explicit ContentModuleSectionState(QObject *parent = nullptr);
    ~ContentModuleSectionState() override;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] const ContentModule &module() const { return m_module; }
    [[nodiscard]] QVariant moduleValue() const { return QVariant::fromValue(m_module); }
    // Anything but a ContentModule reads as an empty module.
    void setModule(const QVariant &module);
    void setModule(const ContentModule &module);
    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] qreal gutter() const { return m_gutter; }
    void setGutter(qreal gutter);
    [[nodiscard]] bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    [[nodiscard]] bool hasViewAll() const { return m_hasViewAll; }
    void setHasViewAll(bool has);
    [[nodiscard]] bool viewAllWithoutLink() const { return m_viewAllWithoutLink; }
    void setViewAllWithoutLink(bool without);
    [[nodiscard]] qreal headerPaddingLeft() const { return m_headerPadding.left(); }
    void setHeaderPaddingLeft(qreal value);
    [[nodiscard]] qreal headerPaddingTop() const { return m_headerPadding.top(); }
    void setHeaderPaddingTop(qreal value);
    [[nodiscard]] qreal headerPaddingRight() const { return m_headerPadding.right(); }
    void setHeaderPaddingRight(qreal value);
    [[nodiscard]] qreal headerPaddingBottom() const { return m_headerPadding.bottom(); }
    void setHeaderPaddingBottom(qreal value);

    [[nodiscard]] Body body() const { return Body(int(m_body.body)); }
    [[nodiscard]] int bodyIndex() const { return int(m_body.body); }
    [[nodiscard]] QString layoutName() const;
    [[nodiscard]] bool isRecentToggle() const
    {
        return m_body.body == ContentSectionBody::recentToggle;
    }
    [[nodiscard]] ContentItemListModel *items() { return &m_items; }
    [[nodiscard]] ContentCreditsModel *credits() { return &m_credits; }
    [[nodiscard]] int itemCount() const { return int(m_shown.size()); }
    [[nodiscard]] const QList<ContentItem> &shownItems() const { return m_shown; }
    [[nodiscard]] bool isEmptyMessageShown() const;
    [[nodiscard]] qreal bodyPadding() const;
    [[nodiscard]] qreal sideInset() const;
    [[nodiscard]] qreal rowHeight() const;
    [[nodiscard]] qreal rowMediaHeight() const;
    [[nodiscard]] qreal rowItemWidth() const;
    [[nodiscard]] qreal rowSpacing() const;
    [[nodiscard]] qreal cardWidth() const { return m_body.cardWidth; }
    [[nodiscard]] bool showPlaylistStats() const { return m_body.showPlaylistStats; }
    [[nodiscard]] bool recentStyle() const { return m_body.recentStyle; }
    [[nodiscard]] int chipRows() const { return m_module.chipRows; }
    [[nodiscard]] QString aboutText() const { return m_module.text.value_or(QString()); }
    [[nodiscard]] QStringList bannerImageUrls() const;

    [[nodiscard]] const ContentSectionHeader &header() const { return m_header; }
    [[nodiscard]] bool headerShown() const { return m_header.shown; }
    [[nodiscard]] bool spacerShown() const { return m_header.spacer; }
    [[nodiscard]] QString titleKey() const { return m_module.title; }
    [[nodiscard]] bool rawTitle() const { return m_module.rawTitle; }
    [[nodiscard]] QString headerSubtextKey() const { return m_header.subtextKey; }
    [[nodiscard]] QString headerCount() const { return m_header.count; }
    [[nodiscard]] bool countAsSuffix() const { return m_header.countAsSuffix; }
    [[nodiscard]] QString headerImageUrl() const { return m_header.imageUrl; }
    [[nodiscard]] bool headerCircle() const { return m_header.imageCircle; }
    [[nodiscard]] bool titleTappable() const { return m_header.titleTappable; }
    [[nodiscard]] bool viewAllOffered() const { return m_viewAll; }
    [[nodiscard]] qreal headerLeft() const { return m_header.padding.left(); }
    [[nodiscard]] qreal headerTop() const { return m_header.padding.top(); }
    [[nodiscard]] qreal headerRight() const { return m_header.padding.right(); }
    [[nodiscard]] qreal headerBottom() const { return m_header.padding.bottom(); }

    // The title as shown, from the key translated in QML (so a change of language redraws it).
    Q_INVOKABLE QString titleText(const QString &translated) const;
    // The ContentItem of a card's face, for the owner's tap handler.
    Q_INVOKABLE QVariant itemOf(const orvia::ContentItemFace &face) const;
    // The shown item at `position`; invalid when there is none.
    Q_INVOKABLE QVariant itemAt(int position) const;
    // The item a tap on the title opens; invalid for none.
    Q_INVOKABLE QVariant headerItem() const;
    // The module the view-all action hands on.
    Q_INVOKABLE QVariant viewAllModule() const;
    // The free-listening card's play corner: the first item marked "kugou_freesongs_play".
    Q_INVOKABLE QVariant freeListenPlayItem() const;

    // The inner padding that puts the first card of a scroll row where the title's words
    // begin: the card draws its own part `itemInset` inside its frame, and the row's list
    // starts `listInset` inside the body. Never below 0.
    Q_INVOKABLE qreal rowPaddingToTitle(qreal listInset, qreal itemInset) const;

    // Measures of the bodies that follow the available width.
    Q_INVOKABLE qreal shortcutCellWidth(qreal availableWidth, bool tablet) const;
    Q_INVOKABLE int shortcutColumns(bool tablet) const;
    Q_INVOKABLE qreal qobuzBannerWidth(qreal availableWidth, bool tablet) const;
    Q_INVOKABLE qreal playlistCardSize(qreal availableWidth) const;
    Q_INVOKABLE qreal homeBannerInset(qreal gutter) const;
    Q_INVOKABLE qreal homeBannerWidth(qreal availableWidth, qreal gutter) const;
    Q_INVOKABLE qreal homeBannerHeight(qreal availableWidth, qreal gutter) const;
    Q_INVOKABLE qreal kugouBannerWidth(qreal availableWidth) const;
    Q_INVOKABLE qreal kugouBannerHeight(qreal availableWidth) const;
    Q_INVOKABLE qreal kugouCategoryTileWidth(qreal availableWidth, int columns) const;
    Q_INVOKABLE QColor kugouCategoryTint(int position) const;

    // What a card shows beyond its face: a history month's picture name, a recommended
    // playlist's "By " line, a Kugou playlist's card and owner.
    Q_INVOKABLE QString historyImageOf(const orvia::ContentItemFace &face) const;
    Q_INVOKABLE QString byLineOf(const orvia::ContentItemFace &face) const;
    Q_INVOKABLE bool kugouIsStyle3(const orvia::ContentItemFace &face) const;
    Q_INVOKABLE QString kugouOwnerOf(const orvia::ContentItemFace &face) const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ContentModuleSectionState)

    void update();

    // Between classBegin() and componentComplete().
    bool m_building = false;
    ContentModule m_module;
    QString m_source;
    qreal m_gutter = 0;
    bool m_showHeader = true;
    bool m_hasViewAll = false;
    bool m_viewAllWithoutLink = false;
    QMarginsF m_headerPadding = contentSectionHeaderDefaultPadding();

    ContentSectionBodyChoice m_body;
    ContentSectionHeader m_header;
    bool m_viewAll = false;
    QList<ContentItem> m_shown;
    ContentItemListModel m_items;
    ContentCreditsModel m_credits;
};

} // namespace orvia
