#include "folder_tab_rig.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/folder/favorite_folder_pager.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace folder_tab_rig;

namespace {
namespace ORVIA_UNIT {

Json pagerFavorite(const QString &name, const QString &path)
{
    return Json{{"albumFavName", name.toStdString()}, {"albumFavPath", path.toStdString()}};
}

// A host's pages: the fingerprint of its filter and the paths whose pages were asked for.
class RecordingPages final : public FavoriteFolderPages
{
public:
    [[nodiscard]] QUrl pageFile() const override { return QUrl(u"qrc:/page.qml"_s); }
    [[nodiscard]] QVariantMap pageProperties(const QString &path) override
    {
        asked.append(m_fingerprint + u'|' + path);
        return {{u"path"_s, path}};
    }
    [[nodiscard]] QString fingerprint() const override { return m_fingerprint; }

    void changeFilter(const QString &fingerprint)
    {
        m_fingerprint = fingerprint;
        Q_EMIT fingerprintChanged();
    }

    QStringList asked;

private:
    QString m_fingerprint = u"title|asc"_s;
};

QStringList keysOf(const FavoriteFolderPager &pager)
{
    QStringList keys;
    for (const FavoriteFolderPageRow &row : pager.pages()->rows())
        keys.append(row.key + (row.live ? u" live"_s : QString()));
    return keys;
}

const QString Blue = u"/storage/usb1/Blue"_s;
const QString Red = u"/storage/usb1/Red"_s;
const QString Green = u"/storage/usb1/Green"_s;

// The folder tab's view as the app makes it, over the fake's favourites Blue and Red.
struct PagerRig
{
    PagerRig()
    {
        s.rig.fake.state().folderFavorites
            = {pagerFavorite(u"Blue"_s, Blue), pagerFavorite(u"Red"_s, Red)};
        view = s.screens.createView(&page, u"MUSIC"_s, false, {}, {}, &pages);
        view->setShown(true);
    }

    [[nodiscard]] FavoriteFolderPager &pager() const { return *view->pager(); }

    TabRig s;
    RecordingPages pages;
    QObject page;
    FolderView *view = nullptr;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The favourite pager of the folder tab: its pages keyed by the host's fingerprint and the
// favourite's path, and the page it shows.
class FavoriteFolderPagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewFingerprintMakesEveryPageAnewAndKeepsTheSelectedOneShown()
    {
        PagerRig r;
        QVERIFY(r.s.rig.started);
        QVERIFY(waitForFake([&] { return r.pager().pages()->count() == 2; }));
        QCOMPARE(keysOf(r.pager()), (QStringList{u"title|asc|"_s + Blue, u"title|asc|"_s + Red}));

        // A chip turns to its page at once and makes it live; the other waits until shown.
        r.view->favorites()->select(Red);
        QCOMPARE(r.pager().currentIndex(), 2);
        QCOMPARE(keysOf(r.pager()),
            (QStringList{u"title|asc|"_s + Blue, u"title|asc|"_s + Red + u" live"_s}));

        QSignalSpy removed(r.pager().pages(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(r.pager().pages(), &QAbstractItemModel::rowsInserted);
        QSignalSpy turned(&r.pager(), &FavoriteFolderPager::currentIndexChanged);
        r.pages.changeFilter(u"title|desc"_s);
        QCOMPARE(removed.size(), 2);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(keysOf(r.pager()),
            (QStringList{u"title|desc|"_s + Blue, u"title|desc|"_s + Red + u" live"_s}));
        r.s.clock.settle();
        QCOMPARE(r.pager().currentIndex(), 2);
        QCOMPARE(turned.size(), 0);
        QCOMPARE(r.pager().pageProperties(Red).value(u"path"_s).toString(), Red);
        QCOMPARE(r.pages.asked.last(), u"title|desc|"_s + Red);
        // The all page is the host's own content: no page is asked for it.
        QVERIFY(r.pager().pageProperties(QString()).isEmpty());
    }

    void aNewFavouriteIsOneMorePageAndTheShownOneFollowsAfterTheNextFrame()
    {
        PagerRig r;
        QVERIFY(r.s.rig.started);
        QVERIFY(waitForFake([&] { return r.pager().pages()->count() == 2; }));
        r.view->favorites()->select(Red);
        QCOMPARE(r.pager().currentIndex(), 2);

        QSignalSpy removed(r.pager().pages(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(r.pager().pages(), &QAbstractItemModel::rowsInserted);
        // Green comes first on the streamer: Red's page moves to index 3.
        r.s.rig.fake.state().folderFavorites.prepend(pagerFavorite(u"Green"_s, Green));
        notifyFavoriteFoldersChanged(r.s.events);
        QVERIFY(waitForFake([&] { return r.pager().pages()->count() == 3; }));
        QCOMPARE(removed.size(), 0);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(keysOf(r.pager()),
            (QStringList{u"title|asc|"_s + Green, u"title|asc|"_s + Blue,
                u"title|asc|"_s + Red + u" live"_s}));
        // The jump waits for the frame that draws the new page.
        QCOMPARE(r.pager().currentIndex(), 2);
        r.s.clock.settle();
        QCOMPARE(r.pager().currentIndex(), 3);
    }

    void aStreamerSwitchReloadsThePagesAndAStaleSelectionFallsBackToAll()
    {
        PagerRig r;
        QVERIFY(r.s.rig.started);
        QVERIFY(waitForFake([&] { return r.pager().pages()->count() == 2; }));
        r.view->favorites()->select(Blue);
        QCOMPARE(r.pager().currentIndex(), 1);

        r.s.rig.fake.state().folderFavorites = {pagerFavorite(u"Other"_s, u"/storage/usb9/X"_s)};
        r.s.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(waitForFake(
            [&] { return keysOf(r.pager()) == QStringList{u"title|asc|/storage/usb9/X"_s}; }));
        QCOMPARE(r.view->selectedPath(), QString());
        QCOMPARE(r.pager().currentIndex(), 0);
        r.s.clock.settle();
        QCOMPARE(r.pager().currentIndex(), 0);
    }

    void withoutAHostAFavouriteHasNoPage()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QObject page;
        FolderView *view = s.makeView(&page);
        QVERIFY(view->pager());
        QVERIFY(view->pager()->pageFile().isEmpty());
        QVERIFY(view->pager()->pageProperties(u"/storage/usb1/Blue"_s).isEmpty());
        // The network-source page has neither bar nor pager.
        QVERIFY(!s.makeView(&page, true)->pager());
    }
};

} // namespace orvia::test

using orvia::test::FavoriteFolderPagerTest;
ORVIA_TEST(FavoriteFolderPagerTest)
#include "favorite_folder_pager_test.moc"
