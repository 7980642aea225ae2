/*
 * Signs a member in over a fake cloud holding two favourite tracks, opens the library, clicks the
 * favourites tile and checks that the list page holds both. The cloud is started and filled before
 * the app, and the login is finished before the route changes, so the library opens for a
 * signed-in member.
 */
#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// One track as the fake cloud lists it. The clientKey is derived from the id, so 301 gives "k301"
// and different ids never share a key.
Json favouriteTrack(qint64 id, const char *title)
{
    return Json{{"id", id}, {"clientKey", "k" + std::to_string(id)}, {"title", title},
        {"type", "TIDAL"}, {"artistsString", "John Coltrane"}, {"duration", 245}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The library's tiles in the running app, signed in: each opens the member's list on the
// library's branch.
class LibrarySectionsWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFavouriteTracksTileShowsItsList()
    {
        // Declared before the cloud, which is given its address, so that it is destroyed after it.
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        cloud.favorites(u"track"_s).push_back(favouriteTrack(301, "Blue Train"));
        cloud.favorites(u"track"_s).push_back(favouriteTrack(303, "Naima"));
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(u"library_sections_wiring_"_s, {}, member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown.started);
        QVERIFY(
            QCoro::waitFor(shown.root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data);
        const auto settled = [&](const std::function<bool()> &done) {
            return shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return done();
            });
        };
        shown.router().go(u"/library"_s);
        // Looked up by id instead of written out, so the match follows whatever language is
        // installed.
        const QString title = qtTrId("str_favorite_tracks");
        const auto tile = [&]() -> QQuickItem * {
            for (QQuickItem *item : shown.visibleNamed(u"libraryTile"_s)) {
                if (item->property("title").toString() == title)
                    return item;
            }
            return nullptr;
        };
        // Takes the lookup itself and not a found item, so a tile that is not there yet can be
        // searched for again.
        QVERIFY(clickFoundWhenStill(shown.screen->window, tile, settled));
        QVERIFY2(settled([&] { return shown.router().location() == u"/library/all"_s; }),
            qPrintable(shown.router().location()));
        QQuickItem *page = nullptr;
        ContentAllScreenHost *list = shown.shownList(&page);
        QVERIFY(list);
        // The count matches the two seeded tracks, and the request checked next shows that the
        // cloud was asked for favourites.
        QCOMPARE(list->bloc()->count(), 2);
        QVERIFY(!cloud.requestsTo(u"/v1/member/track/favorite"_s).isEmpty());
        shown.screen->grab(u"favourite_tracks"_s);
    }
};

} // namespace orvia::test

using orvia::test::LibrarySectionsWiringTest;
ORVIA_TEST(LibrarySectionsWiringTest)
#include "library_sections_wiring_test.moc"
