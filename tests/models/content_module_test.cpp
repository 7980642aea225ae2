/*
 * Checks what a content module derives from its fields: the layout it ends up with, the items it
 * previews, its category flag, and how it is compared, copied and named. Table rows build modules
 * with the two item helpers, and the check method calls the module and compares the outcome with
 * the row. Fields that a row does not set keep their defaults, so a row shows the effect of those
 * it names.
 */
#include "models/content_module.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QList<ContentItem> contentModuleTestItems(const QList<ContentItemKind> &kinds)
{
    QList<ContentItem> items;
    for (const auto kind : kinds) {
        // Taken before the append, so ids run from "1" upwards: two kinds give "1" and "2".
        const QString id = QString::number(items.size() + 1);
        items.append({.kind = kind, .id = id, .title = u"Item "_s + id});
    }
    return items;
}

QList<ContentItem> contentModuleTestTracks(int count)
{
    return contentModuleTestItems(QList<ContentItemKind>(count, ContentItemKind::track));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentModuleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void effectiveLayout_data()
    {
        QTest::addColumn<ContentModule>("module");
        QTest::addColumn<int>("layout");

        using K = ContentItemKind;
        // An empty list holds nothing but tracks in the literal sense, yet it has to give the
        // carousel and not the track list.
        QTest::addRow("no items, no layout")
            << ContentModule{} << int(ContentModuleLayout::carousel);
        QTest::addRow("only tracks") << ContentModule{.items = contentModuleTestTracks(3)}
                                     << int(ContentModuleLayout::trackList);
        // The first item decides for videos and categories, whereas a track list needs more than a
        // first track: {track, album} below gives the carousel.
        QTest::addRow("first a video, then tracks")
            << ContentModule{.items = contentModuleTestItems({K::video, K::track, K::track})}
            << int(ContentModuleLayout::videoCarousel);
        QTest::addRow("categories")
            << ContentModule{.items = contentModuleTestItems({K::category, K::album})}
            << int(ContentModuleLayout::chips);
        QTest::addRow("mixed albums and tracks")
            << ContentModule{.items = contentModuleTestItems({K::track, K::album})}
            << int(ContentModuleLayout::carousel);
        // A first video gives a video carousel above; here the view-all data turns it into a plain
        // one. The row sets path and type together and does not tell which of them counts.
        QTest::addRow("video albums list")
            << ContentModule{.items = contentModuleTestItems({K::video}),
                   .viewAll = ContentViewAll{.path = u"video_albums"_s, .type = u"ALBUM"_s}}
            << int(ContentModuleLayout::carousel);
        QTest::addRow("explicit layout wins") << ContentModule{.items = contentModuleTestTracks(2),
            .layout = ContentModuleLayout::kugouCategoryGrid}
                                              << int(ContentModuleLayout::kugouCategoryGrid);
    }

    void effectiveLayout()
    {
        QFETCH(ContentModule, module);
        QFETCH(int, layout);
        QCOMPARE(int(module.effectiveLayout()), layout);
        const bool category = layout == int(ContentModuleLayout::chips)
            || layout == int(ContentModuleLayout::kugouCategoryGrid);
        QCOMPARE(module.isCategory(), category);
    }

    void previewItems_data()
    {
        QTest::addColumn<ContentModule>("module");
        QTest::addColumn<int>("previewed");

        // Twelve tracks with a track limit of 5 leave five; without that limit all twelve stay,
        // even when a carousel limit is set.
        QTest::addRow("track list cut to its track limit")
            << ContentModule{.items = contentModuleTestTracks(12), .trackLimit = 5} << 5;
        QTest::addRow("track list without a limit")
            << ContentModule{.items = contentModuleTestTracks(12)} << 12;
        QTest::addRow("track list ignores the carousel limit")
            << ContentModule{.items = contentModuleTestTracks(12), .carouselLimit = 3} << 12;
        // A track limit cuts a carousel of albums, 6 to 4 in the next row, but leaves a video
        // carousel at its 6.
        QTest::addRow("video carousel with only a track limit") << ContentModule{
            .items = contentModuleTestItems(QList<ContentItemKind>(6, ContentItemKind::video)),
            .trackLimit = 2} << 6;
        QTest::addRow("carousel falls back to the track limit") << ContentModule{
            .items = contentModuleTestItems(QList<ContentItemKind>(6, ContentItemKind::album)),
            .trackLimit = 4} << 4;
        QTest::addRow("carousel prefers its own limit") << ContentModule{
            .items = contentModuleTestItems(QList<ContentItemKind>(6, ContentItemKind::album)),
            .trackLimit = 4,
            .carouselLimit = 2} << 2;
        QTest::addRow("limit above the count")
            << ContentModule{.items = contentModuleTestTracks(3), .trackLimit = 10} << 3;
        // A negative limit counts as zero and not as no limit.
        QTest::addRow("negative limit")
            << ContentModule{.items = contentModuleTestTracks(3), .trackLimit = -1} << 0;
    }

    void previewItems()
    {
        QFETCH(ContentModule, module);
        QFETCH(int, previewed);
        const QList<ContentItem> preview = module.previewItems();
        QCOMPARE(preview, module.items.first(previewed));
    }

    void equalityLeavesTheCarouselLimitOut()
    {
        const ContentModule module{.title = u"tidal_new_albums"_s,
            .items = contentModuleTestTracks(2),
            .carouselLimit = 4};
        ContentModule other = module;
        other.carouselLimit = 8;
        QCOMPARE(other, module);
        other.trackLimit = 8;
        QVERIFY(other != module);
        // Taken afresh because the track limit of 8 would by itself make the two unequal and hide
        // what titleArgs does.
        other = module;
        other.titleArgs = QHash<QString, QString>{{u"label"_s, u"ECM"_s}};
        QVERIFY(other != module);
    }

    void copyWithNewItemsKeepsTheRest()
    {
        const ContentModule module{
            .title = u"qobuz_label_album"_s,
            .items = contentModuleTestTracks(2),
            .layout = ContentModuleLayout::albumList,
            .viewAll = ContentViewAll{.path = u"qobuzlabel/42"_s, .type = u"ALBUM"_s},
            .trackLimit = 5,
            .carouselLimit = 7,
            .toggles
            = QList<ContentModuleToggle>{{.label = u"New"_s, .items = contentModuleTestTracks(1)}},
            .credits
            = QList<ContentCredit>{{.role = u"Producer"_s, .contributors = {{.name = u"A"_s}}}},
            .titleArgs = QHash<QString, QString>{{u"label"_s, u"ECM"_s}},
        };
        const ContentModule copy = module.copyWith({.items = contentModuleTestTracks(4)});
        QCOMPARE(copy.items.size(), 4);
        QCOMPARE(copy.layout, module.layout);
        QCOMPARE(copy.viewAll, module.viewAll);
        QCOMPARE(copy.trackLimit, 5);
        // Needs its own check: equality leaves the carousel limit out, so the last comparison
        // would not notice its loss.
        QCOMPARE(copy.carouselLimit, 7);
        QCOMPARE(copy.toggles, module.toggles);
        QCOMPARE(copy.credits, module.credits);
        // With the two old items put back the copy must equal the original, which covers titleArgs
        // too, not compared above.
        QCOMPARE(copy.copyWith({.items = module.items}), module);
    }

    void smallDerivedFlags()
    {
        QVERIFY(ContentViewAll{.type = u"CATEGORY"_s}.isCategory());
        QVERIFY(!ContentViewAll{.type = u"category"_s}.isCategory());
        QVERIFY(!ContentCreditPerson{.name = u"A"_s}.isLinkable());
        // An id that is present but empty is no more linkable than a missing one. The extra
        // parentheses are needed because the preprocessor splits macro arguments at commas inside
        // braces.
        QVERIFY(!(ContentCreditPerson{.name = u"A"_s, .id = QString()}.isLinkable()));
        QVERIFY((ContentCreditPerson{.name = u"A"_s, .id = u"12"_s}.isLinkable()));
    }

    void layoutNamesReadBack()
    {
        // Relies on kugouFreeListen being the last enumerator and on values without gaps from 0.
        for (int i = 0; i <= int(ContentModuleLayout::kugouFreeListen); ++i) {
            const auto layout = ContentModuleLayout(i);
            QCOMPARE(contentModuleLayoutFromName(contentModuleLayoutName(layout)), layout);
        }
        QCOMPARE(contentModuleLayoutName(ContentModuleLayout::kugouPerfectionCarousel),
            u"kugouPerfectionCarousel"_s);
        // An unknown name falls back to the carousel, while no name at all stays no layout, so
        // callers can tell the two apart.
        QCOMPARE(contentModuleLayoutFromName(u"spotlight"_s), ContentModuleLayout::carousel);
        QCOMPARE(contentModuleLayoutFromName(std::nullopt), std::nullopt);
    }
};

} // namespace orvia::test

using orvia::test::ContentModuleTest;
ORVIA_TEST(ContentModuleTest)
#include "content_module_test.moc"
