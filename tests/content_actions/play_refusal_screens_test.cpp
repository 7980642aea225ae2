/*
 * Picks "queue last" in the item sheet's popup menu and follows the result to the toast bubble
 * drawn in a QML window. A rig wires the sheet, a fake music source, the play commands and the
 * toast overlay to one fake clock. The test loads the scene, opens the sheet, picks the row, then
 * settles the clock and the screen before it looks at the outcome. A refusal set on the fake
 * source must come out as an English sentence in the bubble, and an accepted command must leave
 * the bubble hidden.
 */
#include "fake_clock.h"
#include "fake_more_sheet_support.h"
#include "fakes/fake_content_source.h"
#include "no_cd_playing.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The item sheet's menu as the app hangs it, under the app's toast overlay.
const QByteArray SheetScene = R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentMorePopup sheet
    required property ToastOverlayController toasts
    color: "black"
    ContentMorePopupMenu { sheet: scene.sheet }
    ToastOverlay { anchors.fill: parent; controller: scene.toasts }
}
)";

// The id also goes into the title, so t7 becomes "Song t7", and it is the id that the fake
// source's call record shows.
ContentItem trackOf(const QString &id)
{
    ContentItem item;
    item.kind = ContentItemKind::track;
    item.id = id;
    item.title = u"Song "_s + id;
    item.subtitle = u"The Band"_s;
    item.raw = Json{{"source", "MUSIC"}};
    return item;
}

// The sheet over the streamer's library, played through the app's play commands, whose
// refusals go to the toast the overlay draws.
struct RefusalRig
{
    // Members are built in the order they are declared, not in the order written here, so the
    // clock has to stay above the router, the toasts and the overlay that take it. The sheet is
    // made in the body, once everything it is given exists, and as the last member it is destroyed
    // first, before the objects its inputs point to.
    RefusalRig() : router(createAppRouter(u"/home"_s, {}, clock))
    {
        sources.music = &music;
        readings.signedIn = MoreSheetAccounts{.isSignedIn = true, .deviceApiVersion = 3};
        sheet = std::make_unique<ContentMoreSheet>(ContentMoreSheet::Inputs{.popup = popup,
            .clock = clock,
            .sources = sources,
            .actionServices = &commands,
            .toasts = &toasts,
            .readings = &readings});
    }

    // Gives the index of the first entry whose label equals the text exactly, or -1 when there is
    // none. The index is what the popup's pick() takes, so a caller checks for -1 first.
    [[nodiscard]] int row(const QString &label) const
    {
        const QList<MoreSheetEntry> &entries = popup.entryList();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).label == label)
                return i;
        }
        return -1;
    }

    FakeClock clock;
    std::unique_ptr<PlayerAwareGoRouter> router;
    ToastBloc toasts{clock};
    DialogService dialogs;
    NoCdPlaying cd;
    ToastOverlayController overlay{&toasts, &dialogs, cd, clock};
    ContentMorePopup popup;
    FakeQueueingContentSource music{u"MUSIC"_s};
    ContentSources sources;
    PlayCommands commands{{.toasts = &toasts}};
    FakeMoreSheetReadings readings;
    std::unique_ptr<ContentMoreSheet> sheet;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What the user sees when a play command is refused.
class PlayRefusalScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A queue action of the item sheet that the source refuses says why in a toast over the
    // window; one that goes through shows none.
    void aRefusedQueueActionOfTheSheetSaysSo_data()
    {
        // The first column is the code the fake source refuses with, the second the sentence the
        // user must read. Both are empty in the "sent" row, which stands for a command that goes
        // through.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("toast");
        QTest::addRow("no streamer") << u"no_connected_device"_s << u"No streamer is connected."_s;
        QTest::addRow("nothing playable")
            << u"no_playable_tracks"_s << u"There are no playable tracks."_s;
        QTest::addRow("sent") << QString() << QString();
    }
    void aRefusedQueueActionOfTheSheetSaysSo()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, toast);
        RefusalRig rig;
        // An empty code means no refusal, so the "sent" row leaves the source working.
        rig.music.fail = !refusal.isEmpty();
        rig.music.refusal = refusal;
        // Declared after the rig so that it is destroyed before it: the scene's required
        // properties point at the rig's popup and overlay.
        QmlScreenFixture screen{u"play_refusal_"_s, rig.clock};
        QQuickItem *root = screen.loadText(SheetScene, QUrl(u"qrc:/refusal_test/Sheet.qml"_s),
            {{u"sheet"_s, QVariant::fromValue<QObject *>(&rig.popup)},
                {u"toasts"_s, QVariant::fromValue<QObject *>(&rig.overlay)}},
            QSize(900, 640));
        QVERIFY2(root, qPrintable(screen.errors));
        // The expected toasts are English sentences, not codes, so the translations must be in
        // place before the pick triggers the refusal.
        AppTranslator *translator
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));

        // The task is held, not awaited, because the test itself has to make the pick while the
        // sheet is open. Its isReady() further down shows that the pick let the coroutine run to
        // its end.
        QCoro::Task<> showing = rig.sheet->showContentMoreSheet(rig.router->contextOf(-1),
            trackOf(u"t7"_s), MoreSheetRequest{.anchor = QPointF(120, 80)});
        screen.settle();
        QVERIFY(rig.popup.isOpen());
        const int queueLast = rig.row(u"more_queue_last"_s);
        QVERIFY(queueLast >= 0);
        rig.popup.pick(queueLast);
        // The clock goes first so that the command and its refusal are worked off, then the screen
        // so that the scene shows the result.
        rig.clock.settle();
        screen.settle();
        QVERIFY(showing.isReady());
        // The source is asked exactly once in all three cases: a refusal is its answer to the
        // call, not a check that stops the call from being made.
        QCOMPARE(rig.music.calls, QStringList{u"play t7 lastAdd"_s});
        QCOMPARE(rig.toasts.message(), toast);
        QQuickItem *bubble = screen.find(u"toastBubble"_s);
        QVERIFY(bubble);
        // The bubble item is found even when there is no toast, so its visibility is what tells
        // the cases apart.
        QCOMPARE(bubble->isVisible(), !toast.isEmpty());
        if (!toast.isEmpty()) {
            // A visible bubble could still hold the wrong text, so the sentence is also looked for
            // among the texts on screen.
            QVERIFY(screen.visibleTexts().contains(toast));
            screen.grab(u"sheet_queue_"_s + refusal);
        }
        // A translator is installed for the whole application, so it is taken out before the next
        // data row installs its own.
        QCoreApplication::removeTranslator(translator);
    }
};

ORVIA_TEST(PlayRefusalScreensTest)

} // namespace orvia::test

#include "play_refusal_screens_test.moc"
