#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "playlist_rig.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using playlist_rig::PlaylistRig;
using playlist_rig::trackOf;

// `count` playlists of Mina's on the cloud, listed in this order: "List 1" is the first of the
// first page.
void seedPlaylists(PlaylistRig &rig, int count)
{
    for (int i = 1; i <= count; ++i)
        rig.seeded(1000 + i, u"List %1"_s.arg(i));
}

QStringList pagesAsked(PlaylistRig &rig)
{
    QStringList pages;
    for (const TestHttpRequest &request :
        rig.cloud().requestsTo(u"/v1/member/playlist/member/"_s + rig.user->orviaId))
        pages.append(request.query.queryItemValue(u"page"_s) + u'/'
            + request.query.queryItemValue(u"size"_s));
    return pages;
}

QStringList titlesShown(PlaylistPickerListModel &model)
{
    QStringList titles;
    for (int row = 0; row < model.count(); ++row) {
        const QModelIndex at = model.index(row);
        titles.append(model.data(at, PlaylistPickerListModel::IsCreateRole).toBool()
                ? u"+"_s
                : model.data(at, PlaylistPickerListModel::TitleRole).toString());
    }
    return titles;
}

// The picker page's controller over the rig; the edit screens it opens are recorded and
// answer `editAnswer`.
struct PickerRig
{
    explicit PickerRig(PlaylistRig &rig, std::optional<ContentItem> source = std::nullopt)
        : rig(rig)
    {
        view = std::make_unique<PlaylistPickerViewController>(PlaylistPickerViewController::Inputs{
            .interceptor = *rig.playlists,
            .busy = &rig.busy,
            .clock = rig.clock(),
            .sourceType = u"TIDAL"_s,
            .tracksToAdd = {trackOf(u"t1"_s, u"One"_s)},
            .sourceItem = std::move(source),
            .openEdit = [this](PlaylistEditRequest request) { return edit(std::move(request)); },
            .close = [this](bool result) { closed.append(result); }});
        tester = std::make_unique<QAbstractItemModelTester>(
            view->bloc()->playlistsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // A page still loading would answer into a use case gone with the test.
    ~PickerRig() { idle(); }

    PickerRig(const PickerRig &) = delete;
    PickerRig &operator=(const PickerRig &) = delete;

    QCoro::Task<bool> edit(PlaylistEditRequest request)
    {
        edits.append(request);
        co_return editAnswer;
    }

    [[nodiscard]] const PlaylistPickerState &state() const { return view->bloc()->state(); }
    bool idle()
    {
        return rig.waitFor([this] { return !state().loadingInitial && !state().loadingMore; });
    }

    PlaylistRig &rig;
    std::unique_ptr<PlaylistPickerViewController> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<PlaylistEditRequest> edits;
    QList<bool> closed;
    bool editAnswer = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlaylistPickerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without playlists only the create tile shows, and nothing more is asked for.
    void noPlaylistsLeaveTheCreateTile()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        PickerRig picker(rig);
        QVERIFY(picker.state().loadingInitial);
        QVERIFY(picker.idle());
        QVERIFY(!picker.state().hasMore);
        QCOMPARE(titlesShown(*picker.view->bloc()->playlistsModel()), QStringList{u"+"_s});
        picker.view->scrolled(1000, 1000);
        rig.clock().settle();
        QCOMPARE(pagesAsked(rig), QStringList{u"0/30"_s});
    }

    // Exactly 30 playlists: one more page is asked for as the grid nears its end, whose empty
    // answer ends the paging. Far from the end nothing is asked.
    void pagesLoadAsTheGridNearsItsEnd()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        seedPlaylists(rig, 30);
        PickerRig picker(rig);
        QVERIFY(picker.idle());
        QCOMPARE(picker.state().playlists.size(), 30);
        QVERIFY(picker.state().hasMore);

        picker.view->scrolled(100, 1000);
        rig.clock().settle();
        QCOMPARE(pagesAsked(rig), QStringList{u"0/30"_s});
        picker.view->scrolled(600, 1000);
        QVERIFY(picker.state().loadingMore);
        // A second scroll while the page loads asks for nothing more.
        picker.view->scrolled(700, 1000);
        QVERIFY(picker.idle());
        QCOMPARE(pagesAsked(rig), (QStringList{u"0/30"_s, u"1/30"_s}));
        QVERIFY(!picker.state().hasMore);
        QCOMPARE(picker.state().page, 2);
        picker.view->scrolled(1000, 1000);
        rig.clock().settle();
        QCOMPARE(pagesAsked(rig).size(), 2);
        QCOMPARE(picker.view->bloc()->playlistsModel()->count(), 31);
    }

    // A failing page ends the paging and keeps what came.
    void aFailingPageEndsThePaging()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        rig.cloud().answerJson("GET", u"/v1/member/playlist/member/"_s + rig.user->orviaId, 500,
            cloud_test_support::js("{'code':'500'}"));
        PickerRig picker(rig);
        QVERIFY(picker.idle());
        QVERIFY(!picker.state().hasMore);
        QVERIFY(picker.state().playlists.isEmpty());
    }

    // The search waits 300 ms after the last change; clearing the field searches at once and
    // drops the pending one. It narrows the grid; the create tile stays.
    void theSearchFollowsAPause()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        seedPlaylists(rig, 3);
        PickerRig picker(rig);
        QVERIFY(picker.idle());
        QCOMPARE(titlesShown(*picker.view->bloc()->playlistsModel()),
            (QStringList{u"+"_s, u"List 1"_s, u"List 2"_s, u"List 3"_s}));

        picker.view->editQuery(u"list 2"_s);
        rig.clock().advance(299);
        QCOMPARE(picker.state().query, QString());
        rig.clock().advance(1);
        QCOMPARE(picker.state().query, u"list 2"_s);
        QCOMPARE(titlesShown(*picker.view->bloc()->playlistsModel()),
            (QStringList{u"+"_s, u"List 2"_s}));

        picker.view->editQuery(u"nothing"_s);
        rig.clock().advance(100);
        picker.view->clearQuery();
        QCOMPARE(picker.state().query, QString());
        rig.clock().advance(500);
        QCOMPARE(picker.state().query, QString());
        picker.view->editQuery(u"nothing"_s);
        rig.clock().advance(300);
        QCOMPARE(titlesShown(*picker.view->bloc()->playlistsModel()), QStringList{u"+"_s});
    }

    // While a search is set the following pages load by themselves, so a playlist on a later
    // page is found without scrolling.
    void aSearchLoadsTheFollowingPages()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        seedPlaylists(rig, 65);
        PickerRig picker(rig);
        QVERIFY(picker.idle());
        QCOMPARE(picker.state().playlists.size(), 30);

        QSignalSpy overlay(&rig.busy, &BusyController::changed);
        picker.view->editQuery(u"List 64"_s);
        rig.clock().advance(300);
        QVERIFY(rig.waitFor([&] { return !picker.state().hasMore; }));
        QVERIFY(picker.idle());
        QCOMPARE(pagesAsked(rig), (QStringList{u"0/30"_s, u"1/30"_s, u"2/30"_s, u"3/30"_s}));
        QCOMPARE(titlesShown(*picker.view->bloc()->playlistsModel()),
            (QStringList{u"+"_s, u"List 64"_s}));
        // The search loads went without the busy overlay.
        QCOMPARE(overlay.count(), 0);
    }

    // The create tile hands over the source item, a playlist card its playlist and not the
    // source; only a save closes the picker.
    void tilesOpenTheEditScreen()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        seedPlaylists(rig, 2);
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"a1"_s,
            .title = u"Album"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"source", "TIDAL"}}};
        PickerRig picker(rig, album);
        QVERIFY(picker.idle());

        picker.view->choose(0);
        rig.clock().settle();
        QCOMPARE(picker.edits.size(), 1);
        QVERIFY(!picker.edits.at(0).playlist);
        QCOMPARE(picker.edits.at(0).sourceItem, std::optional(album));
        QCOMPARE(picker.edits.at(0).type, u"TIDAL"_s);
        QCOMPARE(picker.edits.at(0).tracksToAdd.size(), 1);
        QVERIFY(picker.closed.isEmpty());

        picker.editAnswer = true;
        picker.view->choose(2);
        rig.clock().settle();
        QCOMPARE(picker.edits.size(), 2);
        QVERIFY(picker.edits.at(1).playlist);
        QCOMPARE(picker.edits.at(1).playlist->title, u"List 2"_s);
        QVERIFY(!picker.edits.at(1).sourceItem);
        QCOMPARE(picker.closed, QList<bool>{true});

        picker.view->choose(3);
        rig.clock().settle();
        QCOMPARE(picker.edits.size(), 2);
    }
};

ORVIA_TEST(PlaylistPickerTest)

} // namespace orvia::test

#include "playlist_picker_test.moc"
