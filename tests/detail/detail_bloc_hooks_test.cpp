#include "test_registry.h"

#include "detail_rig.h"

#include "orvia_one/features/detail/bloc/detail_bloc_hooks.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace detail_rig;

// The key of the AppError `task` threw; empty when it ran through.
QCoro::Task<QString> playFailureOf(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const AppError &error) {
        co_return error.key();
    }
    co_return QString();
}

// A Bugs playlist of 250 rows (pages of 100) with its page for the play paths.
struct HooksRig
{
    HooksRig()
    {
        r.source.id = u"BUGS"_s;
        r.source.rows = tracksOf(u"t"_s, 250);
        r.open(playlistOf(u"p"_s));
        page = new DetailBlocPlayPage(*r.bloc);
        paths = std::make_unique<DetailPlayPaths>(*page,
            DetailPlayPaths::Inputs{
                .provider = ContentProvider::of(ContentProviderKind::Bugs, r.source),
                .actions = actions});
    }

    BlocRig r{ContentProviderKind::Bugs};
    PlayCommands actions;
    // A child of the holder.
    QPointer<DetailBlocPlayPage> page;
    std::unique_ptr<DetailPlayPaths> paths;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The detail page's state holder as the play paths and the playlist sync host reach it.
class DetailBlocHooksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePageShowsTheHoldersState()
    {
        HooksRig h;
        const DetailPageView view = h.page->pageView();
        QCOMPARE(view.header.id, u"p"_s);
        QCOMPARE(view.items.size(), 100);
        QCOMPARE(view.total, std::optional<qint64>(250));
        QVERIFY(!view.done);
        QCOMPARE(h.page->source(), &h.r.bloc->repository());
    }

    // Each page the whole-list load adds reaches the track-collecting progress, and the list
    // comes back complete.
    void thePlayPathsLoadTheRemainingPagesAndHearEachOne()
    {
        HooksRig h;
        QStringList heard;
        const PlayProgress progress = [&heard](int collected, std::optional<int> total) {
            heard.append(u"%1/%2"_s.arg(collected).arg(total.value_or(-1)));
        };
        const auto rows = BlocRig::answerOf(h.paths->loadRemainingTracks(progress));
        h.r.clock.settle();
        QVERIFY(*rows);
        QCOMPARE((*rows)->size(), 250);
        QCOMPARE(idsOf(**rows).last(), u"t250"_s);
        QCOMPARE(heard, (QStringList{u"200/250"_s, u"250/250"_s}));
        QVERIFY(h.page->pageView().done);
        QCOMPARE(h.r.source.asked.size(), 3);
    }

    void aPlayGoesThroughTheHoldersSourceAndAFailureIsThrown()
    {
        HooksRig h;
        const auto played = BlocRig::answerOf(
            h.paths->play(playlistOf(u"p"_s), QueuePlayMode::replace, false, false, {}, true));
        h.r.clock.settle();
        QCOMPARE(*played, std::optional<bool>(true));
        QCOMPARE(h.r.source.plays, QStringList{u"play p shuffle"_s});

        h.r.source.failPlays = true;
        const auto failure = BlocRig::answerOf(
            playFailureOf(h.page->playItem(playlistOf(u"p"_s), false, QueuePlayMode::replace, {})));
        const auto refused
            = BlocRig::answerOf(h.paths->play(playlistOf(u"p"_s), QueuePlayMode::replace, false));
        h.r.clock.settle();
        QCOMPARE(*failure, std::optional<QString>(u"no_connected_device"_s));
        QCOMPARE(*refused, std::optional<bool>(false));
    }

    void thePageGoesWithItsHolder()
    {
        HooksRig h;
        h.r.bloc->close();
        h.r.bloc.reset();
        QVERIFY(h.page.isNull());
    }

    // The sync host's corrections and reload reach the holder while it is there, and nothing
    // once it is gone.
    void theSyncHostsPatchAndReloadReachTheHolder()
    {
        HooksRig h;
        const PlaylistSyncHost::Page sync = playlistSyncPageOf(*h.r.bloc);
        sync.patchHeader(DetailHeaderPatched{.trackCount = 251, .title = u" Synced "_s});
        h.r.clock.settle();
        QCOMPARE(h.r.state().header.title, u"Synced"_s);
        QCOMPARE(h.r.state().total, std::optional<qint64>(251));

        const int asked = h.r.source.detailAsks;
        sync.reload();
        h.r.clock.settle();
        QCOMPARE(h.r.source.detailAsks, asked + 1);
        QCOMPARE(h.r.state().header.title, u"Card title"_s);
        QCOMPARE(h.r.state().items.size(), 100);

        h.r.bloc->close();
        h.r.bloc.reset();
        sync.patchHeader(DetailHeaderPatched{.trackCount = 3});
        sync.reload();
        h.r.clock.settle();
        QCOMPARE(h.r.source.detailAsks, asked + 1);
    }
};

} // namespace orvia::test

using orvia::test::DetailBlocHooksTest;
ORVIA_TEST(DetailBlocHooksTest)

#include "detail_bloc_hooks_test.moc"
