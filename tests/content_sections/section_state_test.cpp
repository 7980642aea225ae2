/*
 * Drives the state object behind one section, the list model of modules and the sections' services
 * directly from C++, with no QML scene loaded. Modules come from the shared page fixture. They go
 * into a state or the list model, and the checks read back the derived values, the items handed on
 * and the change signals. The services get a lambda in place of the system's link opener, so the
 * links passed to it can be listed.
 */
#include "captured_log.h"
#include "card_items.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_module_section_state.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"
#include "section_page_fixture.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The slots share no objects, but they do share the fixture's order: the carousel is first, the
// credits are at 12, free listening is at 24, and there are 26 modules in all. Inserting a module
// there shifts these numbers.
class SectionStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The state shows what its module's rules say, and follows a new module and new options.
    void theStateFollowsItsModule()
    {
        ContentModuleSectionState state;
        QSignalSpy changes(&state, &ContentModuleSectionState::changed);
        ContentModule module = sectionPageModules().first();
        module.carouselLimit = 4;
        state.setModule(QVariant::fromValue(module));
        state.setHasViewAll(true);
        QCOMPARE(state.body(), ContentModuleSectionState::Body::CardRow);
        QCOMPARE(state.itemCount(), 4);
        QCOMPARE(state.items()->count(), 4);
        QVERIFY(state.headerShown());
        // The header keeps the module's total of 12 although the limit lets only 4 items show.
        QCOMPARE(state.headerCount(), u"12"_s);
        QVERIFY(state.countAsSuffix());
        QVERIFY(state.viewAllOffered());
        QCOMPARE(state.rowHeight(), 302.0);
        QCOMPARE(state.bodyPadding(), 0.0);
        QCOMPARE(state.sideInset(), 16.0);
        QCOMPARE(state.titleText(u"ignored"_s), u"New albums"_s);

        // Only the carousel limit changes: equal modules, other items shown.
        module.carouselLimit = 6;
        state.setModule(module);
        // Skipping the update because the two modules compare equal would leave 4 here.
        QCOMPARE(state.itemCount(), 6);

        state.setGutter(90);
        QCOMPARE(state.headerLeft(), 90.0);
        // The right padding is the gutter plus 16: 90 + 16 = 106.
        QCOMPARE(state.headerRight(), 106.0);
        QCOMPARE(state.sideInset(), 90.0);
        state.setHasViewAll(false);
        QVERIFY(!state.viewAllOffered());

        // Anything but a module is an empty carousel with its message.
        state.setModule(QVariant(42));
        QCOMPARE(state.itemCount(), 0);
        QVERIFY(state.isEmptyMessageShown());
        QVERIFY(!state.headerShown());
        // The spy has watched since before the first of the six setter calls, and at least five of
        // them must have signalled. The check is a lower bound, so extra signals pass.
        QVERIFY(changes.count() >= 5);
    }

    void theStateHandsOnItems()
    {
        ContentModuleSectionState state;
        ContentModule module = sectionPageModules().at(24); // free listening
        module.headerItem = cardItem(ContentItemKind::artist, "{}", u"ar"_s);
        state.setModule(module);
        QCOMPARE(state.body(), ContentModuleSectionState::Body::KugouFreeListen);
        QCOMPARE(state.itemAt(0).value<ContentItem>().title, u"Free songs"_s);
        // The module has one item, so 1 is the first index past the end; it and -1 give an invalid
        // QVariant.
        QVERIFY(!state.itemAt(1).isValid());
        QVERIFY(!state.itemAt(-1).isValid());
        // The fallback is false, so an item without the mark fails this check.
        QCOMPARE(state.freeListenPlayItem().value<ContentItem>().raw.value(
                     "kugou_freesongs_play", false),
            true);
        QCOMPARE(state.headerItem().value<ContentItem>().id, u"ar"_s);
        QCOMPARE(state.viewAllModule().value<ContentModule>(), module);
        QCOMPARE(contentSectionShownItems(module).size(), 1);
        // A face from the list model leads back to the full item it was made from.
        QCOMPARE(state.itemOf(state.items()->faceAt(0)).value<ContentItem>(), module.items.first());

        // The credits carry the page's service, "TIDAL" without one.
        state.setModule(sectionPageModules().at(12));
        QCOMPARE(state.body(), ContentModuleSectionState::Body::Credits);
        // Credits have a model of their own, so two of them stand beside an item count of 0.
        QCOMPARE(state.credits()->count(), 2);
        QCOMPARE(state.itemCount(), 0);
    }

    void theModuleListKeepsItsRows()
    {
        ContentModuleListModel model;
        // Attached while the model is still empty, the tester follows every later insert, change
        // and removal and fails the test on inconsistent signals.
        QAbstractItemModelTester tester(&model);
        QList<ContentModule> modules = sectionPageModules();
        model.setModules(modules);
        QCOMPARE(model.count(), 26);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // A module with new items changes in place; the rows above a change stay.
        modules[3].items.removeLast();
        model.setModules(modules);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(3), ContentModuleListModel::ModuleRole)
                     .value<ContentModule>()
                     .items.size(),
            2);
        // Another module in place of the fifth: it and the rows after it go and come again.
        modules.removeAt(4);
        model.setModules(modules);
        // Rows 4 to 25 leave as one range, hence one signal for 22 rows; 21 come back after the 4
        // that stayed, which makes 25.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.count(), 25);
        QCOMPARE(model.data(model.index(4), ContentModuleListModel::TitleRole).toString(),
            u"Collection"_s);
        model.setModules({});
        QCOMPARE(model.count(), 0);
    }

    // Only an https banner link leaves the app; a link the system cannot open is logged.
    void theServicesOpenOnlyHttpsBannerLinks()
    {
        QStringList opened;
        bool succeeds = true;
        // The lambda holds `opened` and `succeeds` by reference, so changing `succeeds` later
        // alters what the same services object gets back.
        ContentSectionServices services({.openExternally = [&](const QUrl &url) {
            opened.append(url.toString());
            return succeeds;
        }});
        services.openBannerLink(QVariant::fromValue(
            cardItem(ContentItemKind::unknown, "{'linkUrl':'https://a.example/x'}")));
        services.openBannerLink(QVariant::fromValue(
            cardItem(ContentItemKind::unknown, "{'linkUrl':'javascript:alert(1)'}")));
        services.openBannerLink(QVariant::fromValue(cardItem(ContentItemKind::unknown, "{}")));
        // A bare string is not a content item, so even an https address in it opens nothing.
        services.openBannerLink(QVariant(u"https://b.example"_s));
        QCOMPARE(opened, QStringList{u"https://a.example/x"_s});
        succeeds = false;
        CapturedLog log;
        services.openBannerLink(QVariant::fromValue(
            cardItem(ContentItemKind::unknown, "{'linkUrl':'https://c.example/'}")));
        // The opener records the link before it returns false, so the failed attempt counts too.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(log.count(u"the banner link could not be opened: c.example"_s), 1);
        // Without a way to open links nothing opens, and without a store nothing is kept.
        ContentSectionServices bare({});
        bare.openBannerLink(QVariant::fromValue(
            cardItem(ContentItemKind::unknown, "{'linkUrl':'https://a.example/x'}")));
        bare.rememberRecentToggleSelection(u"t"_s, u"l"_s);
        QVERIFY(!bare.recentToggleSelection(u"t"_s));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class,
// as the last line does.
ORVIA_TEST(SectionStateTest)

} // namespace orvia::test
#include "section_state_test.moc"
