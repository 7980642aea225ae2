/*
 * Checks which toggle a recent section shows, what its view-all list receives and how a choice
 * outlives the state that made it. The first tests call plain rule functions on the module that
 * recentSection builds. The later ones drive a RecentToggleSectionState, which takes a module and,
 * where choices are stored, the services, in either order. A choice goes from select through the
 * ListViewStore into temporary preferences, keyed by the section's title, and a new state reads it
 * back from there.
 */
#include "card_items.h"
#include "models/list_view_store.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/sections/recent_toggle_rules.h"
#include "orvia_one/shared/content/sections/recent_toggle_section_state.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A choice is stored as one of these labels, so it is found again by label and not by position.
// The tests count on Albums being at index 0 and Playlists at index 1.
const QString Albums = u"apple_music_sec_albums"_s;
const QString Playlists = u"tidal_toggle_playlist"_s;

QList<ContentItem> titled(ContentItemKind kind, const QStringList &titles)
{
    QList<ContentItem> list;
    for (const QString &title : titles)
        list.append(cardItem(kind, "{}", title, title));
    return list;
}

// The cloud's recent section: albums, then playlists, and the recent-albums list as its link.
ContentModule recentSection(const QString &title = u"sec_recent_album"_s)
{
    ContentModule module;
    module.title = title;
    // This item stands outside the toggles and must not turn up in any result. A view-all list for
    // the albums holds their 2 items, not this 1.
    module.items = titled(ContentItemKind::album, {u"ignored"_s});
    module.viewAll = ContentViewAll{u"orvia|recent|album|TIDAL|album|x"_s, u"ALBUM"_s};
    module.toggles = QList<ContentModuleToggle>{
        {Albums, titled(ContentItemKind::album, {u"Kind of Blue"_s, u"Blue Train"_s})},
        {Playlists, titled(ContentItemKind::playlist, {u"Evening"_s})}};
    // The circle and the count are set so that the view-all test can see them dropped; left unset,
    // its checks on them would prove nothing.
    module.headerCircle = true;
    module.totalCount = 7;
    return module;
}

// Reads the titles row by row through the item model, so a comparison covers their order and
// number as well as their text.
QStringList shownTitles(RecentToggleSectionState &state)
{
    QStringList titles;
    for (int row = 0; row < state.items()->count(); ++row)
        titles.append(state.items()->faceAt(row).title);
    return titles;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. As the class is defined in a .cpp file, the .moc include at the end is needed for
// Q_OBJECT to link.
class RecentToggleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStoredLabelPicksTheToggle_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<int>("index");
        QTest::addRow("nothing stored") << std::optional<QString>() << 0;
        QTest::addRow("the playlists") << std::optional(Playlists) << 1;
        QTest::addRow("the albums") << std::optional(Albums) << 0;
        // A label that no toggle carries counts as nothing stored, so index 0 comes back rather
        // than an invalid index.
        QTest::addRow("a toggle that is gone") << std::optional(u"tidal_toggle_mix"_s) << 0;
        QTest::addRow("an empty label") << std::optional(QString()) << 0;
    }

    void theStoredLabelPicksTheToggle()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(int, index);
        QCOMPARE(recentToggleRestoredIndex(*recentSection().toggles, stored), index);
    }

    void theViewAllListFollowsTheToggle_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        // The number of items in the shown toggle, 2 albums or 1 playlist, and not the module's
        // totalCount of 7.
        QTest::addColumn<int>("count");
        QTest::addRow("albums keep the path")
            << 0 << u"orvia|recent|album|TIDAL|album|x"_s << u"ALBUM"_s << 2;
        // Only the first "|album|" becomes "|playlist|".
        QTest::addRow("playlists rewrite it")
            << 1 << u"orvia|recent|playlist|TIDAL|album|x"_s << u"PLAYLIST"_s << 1;
        // There are two toggles, so 5 is held to index 1 and the row expects the same values as
        // the one before it.
        QTest::addRow("an index past the end shows the last")
            << 5 << u"orvia|recent|playlist|TIDAL|album|x"_s << u"PLAYLIST"_s << 1;
    }

    void theViewAllListFollowsTheToggle()
    {
        QFETCH(int, shown);
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(int, count);
        const ContentModule next = recentToggleViewAllModule(recentSection(), shown);
        QCOMPARE(next.title, u"sec_recent_album"_s);
        QVERIFY(next.viewAll.has_value());
        QCOMPARE(next.viewAll->path, path);
        QCOMPARE(next.viewAll->type, type);
        QCOMPARE(next.items.size(), count);
        QCOMPARE(next.chipRows, 1);
        // Everything else is left out.
        QVERIFY(!next.toggles && !next.totalCount && !next.headerCircle && !next.rawTitle
            && !next.orviaRecentTrack && !next.layout);
    }

    // Without a link the owner lists the shown toggle's items, so no link goes on.
    void withoutLinkTheItemsGoOn()
    {
        ContentModule module = recentSection();
        module.viewAll.reset();
        const ContentModule next = recentToggleViewAllModule(module, 1);
        QVERIFY(!next.viewAll);
        QCOMPARE(next.items.size(), 1);
        // The second argument has to be true in any case. With it, either a link in the module or
        // a true third argument is enough; here both are absent, so nothing is offered.
        QVERIFY(!recentToggleOffersViewAll(module, true, false));
        QVERIFY(recentToggleOffersViewAll(module, true, true));
        QVERIFY(!recentToggleOffersViewAll(module, false, true));
        QVERIFY(recentToggleOffersViewAll(recentSection(), true, false));
    }

    void theRowAndHeaderFollowTheirPlace()
    {
        // The expected heights are 230 plus 64 times the scale, with the scale held between 1.0
        // and 1.4. So 1.2 adds 76.8, 2.0 adds only 64 * 1.4 = 89.6, and 0.8 still adds the full
        // 64.
        QCOMPARE(recentToggleRowHeight(1.2), 230 + 76.8);
        QCOMPARE(recentToggleRowHeight(2.0), 230 + 89.6);
        QCOMPARE(recentToggleRowHeight(0.8), 230 + 64.0);
        QCOMPARE(recentToggleHeaderPadding(0), QMarginsF(16, 20, 16, 12));
        // With an inset of 90 the left side is the inset itself and the right side is 16 more,
        // 106. Without one, both sides are 16.
        QCOMPARE(recentToggleHeaderPadding(90), QMarginsF(90, 20, 106, 12));
    }

    // First visit: the albums show. Choosing the playlists remembers them under the module's
    // title, and the next visit opens on them; another section keeps its own choice.
    void theChoiceIsRememberedPerTitle()
    {
        TempPreferences prefs;
        ContentSectionServices services({.toggles = ListViewStore(*prefs)});
        {
            RecentToggleSectionState state;
            // The tester checks the model's signals and indexes through each reset or change below
            // and reports a breach as a test failure.
            QAbstractItemModelTester tester(state.items());
            state.setModule(recentSection());
            state.setServices(&services);
            QCOMPARE(state.shownIndex(), 0);
            QCOMPARE(shownTitles(state), (QStringList{u"Kind of Blue"_s, u"Blue Train"_s}));
            // The spy starts after the module and the services are set, so their own changes are
            // not counted and one select gives exactly 1.
            QSignalSpy changes(&state, &RecentToggleSectionState::changed);
            state.select(1);
            QCOMPARE(state.shownIndex(), 1);
            QCOMPARE(shownTitles(state), QStringList{u"Evening"_s});
            QCOMPARE(changes.count(), 1);
            // The same pill again does nothing.
            state.select(1);
            QCOMPARE(changes.count(), 1);
        }
        QVERIFY(prefs.flush());
        // Read through a separate store, which shows that the label reached the preferences and
        // was not just held by the state.
        QCOMPARE(ListViewStore(*prefs).recentToggleSelection(u"sec_recent_album"_s),
            std::optional(Playlists));
        prefs.restart();
        ContentSectionServices reopened({.toggles = ListViewStore(*prefs)});

        // Here the services come before the module, the reverse of the first visit, and the choice
        // has to be restored all the same.
        RecentToggleSectionState again;
        again.setServices(&reopened);
        again.setModule(recentSection());
        QCOMPARE(again.shownIndex(), 1);
        QCOMPARE(shownTitles(again), QStringList{u"Evening"_s});

        // It shares the reopened services with the state above, where the playlists are stored,
        // yet its title has no entry and it starts at 0.
        RecentToggleSectionState other;
        other.setModule(recentSection(u"sec_recent_other"_s));
        other.setServices(&reopened);
        QCOMPARE(other.shownIndex(), 0);
    }

    // A stored label that no toggle carries falls back to the first; a later module keeps the
    // index (within its toggles) and reads nothing again.
    void aLaterModuleKeepsTheChoice()
    {
        TempPreferences prefs;
        ListViewStore store(*prefs);
        // waitFor blocks until the write has finished, so the state below is sure to find the
        // label when it reads.
        QVERIFY(QCoro::waitFor(store.setRecentToggleSelection(u"sec_recent_album"_s, u"gone"_s)));
        ContentSectionServices services({.toggles = store});
        RecentToggleSectionState state;
        state.setServices(&services);
        state.setModule(recentSection());
        QCOMPARE(state.shownIndex(), 0);
        state.select(1);

        // Another choice stored meanwhile is not read again.
        QVERIFY(QCoro::waitFor(store.setRecentToggleSelection(u"sec_recent_album"_s, Albums)));
        // With one toggle left, the selected index 1 is shown as 0 but stays selected, which is
        // why the full module brings 1 back. Had the store been read again, Albums would have
        // given 0 at the end.
        ContentModule fewer = recentSection();
        fewer.toggles->removeLast();
        fewer.toggles->first().items = titled(ContentItemKind::album, {u"Giant Steps"_s});
        state.setModule(fewer);
        QCOMPARE(state.shownIndex(), 0);
        QCOMPARE(state.selectedIndex(), 1);
        QCOMPARE(shownTitles(state), QStringList{u"Giant Steps"_s});
        state.setModule(recentSection());
        QCOMPARE(state.shownIndex(), 1);
    }

    // QML may hand the state an empty value before the module: the choice is still restored
    // from the module's own title.
    void anEmptyFirstValueRestoresNothing()
    {
        TempPreferences prefs;
        ListViewStore store(*prefs);
        QVERIFY(QCoro::waitFor(store.setRecentToggleSelection(u"sec_recent_album"_s, Playlists)));
        ContentSectionServices services({.toggles = store});
        RecentToggleSectionState state;
        state.setServices(&services);
        state.setModule(QVariant());
        // If the empty value had used up the one restore, the stored playlists would be missed
        // here and the index would stay 0.
        state.setModule(QVariant::fromValue(recentSection()));
        QCOMPARE(state.shownIndex(), 1);
    }

    void emptyTogglesDrawNothing()
    {
        RecentToggleSectionState state;
        ContentModule module = recentSection();
        // The list is present but has no entries, unlike a module without toggles. There is no
        // valid index then, so select must leave the shown index at 0.
        module.toggles = QList<ContentModuleToggle>{};
        state.setModule(module);
        QVERIFY(!state.isShown());
        QVERIFY(state.isEmpty());
        state.select(0);
        QCOMPARE(state.shownIndex(), 0);

        // A toggle without items is empty while its pills stay.
        module.toggles = QList<ContentModuleToggle>{{Albums, {}}, {Playlists, {}}};
        state.setModule(module);
        QVERIFY(state.isShown());
        QVERIFY(state.isEmpty());
        QCOMPARE(state.labels(), (QStringList{Albums, Playlists}));
    }
};

ORVIA_TEST(RecentToggleTest)

} // namespace orvia::test
#include "recent_toggle_test.moc"
