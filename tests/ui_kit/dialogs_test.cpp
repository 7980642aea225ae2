/*
 * Exercises the dialog service from both sides: as a caller that awaits an answer, and as a user
 * who clicks and types in a rendered host scene. Small coroutines open a dialog and write its
 * result into a struct on the test's stack, while the test acts on the open request or on the
 * window. An answer is read after clock.settle(), which lets the waiting coroutine resume, and the
 * items are read after fixture.settle(), which lets the scene catch up. Dialogs without a waiter,
 * such as the busy and progress ones, are driven through their request pointer.
 */
#include "accessibility_walk.h"
#include "fake_clock.h"
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_layout.h"
#include "ui_kit/theme.h"

#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace dialogs_test_detail {

// The answer of an awaited dialog, or "still waiting".
struct Answer
{
    // Kept apart from the value because an empty optional is itself an answer, the one a dismissed
    // dialog gives. Without the flag, dismissed and still waiting would look the same.
    bool arrived = false;
    std::optional<bool> value;
};

// Runs at once up to the await, so the dialog is open when the call returns, and callers drop the
// task. The options are taken by value to live in the coroutine. The answer is written through a
// pointer and must outlive the wait, which is why tests declare it before the service.
QCoro::Task<> awaitDialog(DialogService *service, OrviaDialogOptions options, Answer *answer)
{
    answer->value = co_await service->showOrviaDialog(std::move(options));
    // Set last, so a true flag means the value is already in place.
    answer->arrived = true;
}

// The same pair for a picker, whose answer is the chosen option's value and not its row number.
struct PickAnswer
{
    bool arrived = false;
    std::optional<QString> value;
};

// Values differ from labels, so a test can tell that "c" came back and not "Gamma". Rows count
// from zero: a is 0, b is 1, c is 2.
QList<VuruzIridoPickerOption<QString>> sortOptions()
{
    return {{u"a"_s, u"Alpha"_s}, {u"b"_s, u"Beta"_s}, {u"c"_s, u"Gamma"_s}};
}

// The initial value is a value like "b", not an index; the service finds the row that belongs to
// it.
QCoro::Task<> awaitPicker(DialogService *service, QString initial, PickAnswer *answer)
{
    answer->value = co_await service->showVuruzIridoPickerDialog<QString>(
        u"Cancel"_s, u"OK"_s, std::move(initial), sortOptions(), u"Sort"_s);
    answer->arrived = true;
}

// Here the answer is the row's index, counted from zero.
struct ChoiceAnswer
{
    bool arrived = false;
    std::optional<int> value;
};

// Passes no reminder callback, so the dialog opens with its first row selected and can be
// confirmed straight away.
QCoro::Task<> awaitChoice(DialogService *service, ChoiceAnswer *answer)
{
    const QStringList options{u"TIDAL(3) -> Orvia(2)"_s, u"Orvia(2) -> TIDAL(3)"_s};
    QCoro::Task<std::optional<int>> asking = service->showChoiceDialog(u"Library sync"_s,
        u"This playlist and its TIDAL playlist differ. Which one should replace the other?"_s,
        options, u"OK"_s, u"Cancel"_s);
    answer->value = co_await std::move(asking);
    answer->arrived = true;
}

// A choice the user must make: nothing is selected until a row is tapped.
QCoro::Task<> awaitRequiredChoice(DialogService *service, int *reminders, ChoiceAnswer *answer)
{
    // The callback makes the choice a required one: no row starts selected, and confirming without
    // one calls it instead of closing. The counter it raises belongs to the test and must live as
    // long as the dialog can be confirmed.
    QCoro::Task<std::optional<int>> asking = service->showChoiceDialog(u"Download folder"_s,
        QString(), {u"USB 1"_s, u"USB 2"_s}, u"OK"_s, u"Cancel"_s, [reminders] { ++*reminders; });
    answer->value = co_await std::move(asking);
    answer->arrived = true;
}

// The service is a required property, so each load has to pass it in its initial properties or the
// scene cannot be created. The host fills the whole window, which lets clicks beside a dialog
// reach it.
QByteArray hostScene()
{
    return R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property DialogService service
    Rectangle { anchors.fill: parent; color: Theme.divider }
    DialogHost { anchors.fill: parent; service: scene.service }
}
)";
}

// Maps to the scene because an item's own x and y are relative to its parent, while the simulated
// mouse takes window positions.
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace dialogs_test_detail

using namespace dialogs_test_detail;

// Each test builds its own service and clock. Where there is a fixture it is declared after the
// service, so the scene is destroyed first and its bindings do not outlive the object they read.
class DialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The three ways out must stay distinct: true for confirm, false for cancel, and an empty
    // optional for a tap on the barrier.
    void answersByButtonAndDismissal_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::addRow("confirm") << u"confirm"_s << std::optional<bool>(true);
        QTest::addRow("cancel") << u"cancel"_s << std::optional<bool>(false);
        QTest::addRow("barrier") << u"dismiss"_s << std::optional<bool>();
    }

    void answersByButtonAndDismissal()
    {
        QFETCH(QString, action);
        QFETCH(std::optional<bool>, expected);
        Answer answer;
        FakeClock clock;
        DialogService service;
        awaitDialog(
            &service, {.title = u"T"_s, .confirmText = u"OK"_s, .cancelText = u"No"_s}, &answer);
        // Checked without settling, since opening is synchronous.
        QCOMPARE(service.openCount(), 1);
        // The action is called by its name, so the table's words must match invokable methods of
        // the request. The temporary byte array lives until the call ends, which keeps the pointer
        // valid.
        QMetaObject::invokeMethod(service.topDialog(), action.toLatin1().constData());
        QVERIFY(!answer.arrived); // resumed from the event loop, not inside the click
        clock.settle();
        QVERIFY(answer.arrived);
        QCOMPARE(answer.value, expected);
        QCOMPARE(service.openCount(), 0);
    }

    // A confirm callback that returns false keeps the dialog open, and so does a dismissal when
    // the barrier is not dismissible. The same request can be confirmed again later.
    void validationAndBarrierRules()
    {
        Answer answer;
        FakeClock clock;
        DialogService service;
        bool valid = false;
        // Counts callback runs. It must be 1 after a refused confirm and a refused dismissal,
        // which shows that dismissing does not run the validation.
        int checks = 0;
        awaitDialog(&service,
            {.confirmText = u"OK"_s,
                .onConfirm =
                    [&] {
                        ++checks;
                        return valid;
                    },
                .barrierDismissible = false},
            &answer);
        OrviaDialogRequest *request = service.topDialog();
        request->confirm();
        request->dismiss();
        clock.settle();
        QVERIFY(!answer.arrived);
        QCOMPARE(checks, 1);
        // The callback captured this by reference, so the second confirm sees the new value and
        // goes through.
        valid = true;
        request->confirm();
        clock.settle();
        QCOMPARE(answer.value, std::optional<bool>(true));
    }

    void closingTheServiceAnswersEveryWaiter()
    {
        Answer answer;
        FakeClock clock;
        {
            // The inner scope destroys the service while its dialog is still open. The answer and
            // the clock live outside it, so the waiter can still be resumed and must get an empty
            // optional, as after a dismissal.
            DialogService service;
            awaitDialog(&service, {.message = u"m"_s}, &answer);
        }
        clock.settle();
        QVERIFY(answer.arrived);
        QCOMPARE(answer.value, std::optional<bool>());
    }

    // A tap of -1 means no row is tapped, and a selectedAtStart of -1 means no row is selected on
    // opening.
    void pickerReturnsTheSelection_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("tap");
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("selectedAtStart");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::addRow("confirm without a tap")
            << u"b"_s << -1 << u"confirm"_s << 1 << std::optional<QString>(u"b"_s);
        QTest::addRow("confirm after a tap")
            << u"b"_s << 2 << u"confirm"_s << 1 << std::optional<QString>(u"c"_s);
        // No option has the value "z", so nothing is selected, yet confirming untouched hands "z"
        // back unchanged rather than an empty answer or the first row.
        QTest::addRow("initial value not among the options")
            << u"z"_s << -1 << u"confirm"_s << -1 << std::optional<QString>(u"z"_s);
        // A tapped row counts only once confirmed; the barrier and the cancel button both drop it.
        QTest::addRow("barrier after a tap")
            << u"a"_s << 1 << u"dismiss"_s << 0 << std::optional<QString>();
        QTest::addRow("cancel after a tap")
            << u"a"_s << 1 << u"cancel"_s << 0 << std::optional<QString>();
    }

    void pickerReturnsTheSelection()
    {
        QFETCH(QString, initial);
        QFETCH(int, tap);
        QFETCH(QString, close);
        QFETCH(int, selectedAtStart);
        QFETCH(std::optional<QString>, expected);
        PickAnswer answer;
        FakeClock clock;
        DialogService service;
        awaitPicker(&service, initial, &answer);
        OrviaDialogRequest *picker = service.topDialog();
        // Read before the tap, as the tap changes it.
        QCOMPARE(picker->selectedIndex(), selectedAtStart);
        if (tap >= 0) {
            // Selecting a row must not close the picker; that takes one of the closing actions
            // below.
            picker->select(tap);
            QVERIFY(picker->isOpen());
        }
        QMetaObject::invokeMethod(picker, close.toLatin1().constData());
        clock.settle();
        QVERIFY(answer.arrived);
        QCOMPARE(answer.value, expected);
    }

    // The results fit the available height less the second argument and less 48, held between 0
    // and 600. So 500 with 100 gives 352, 1000 stops at 600, and 30 gives 0 rather than -18.
    void heightLimitNeverGoesBelowZero()
    {
        QCOMPARE(OrviaDialogLayout::heightLimit(1000), 600.0);
        QCOMPARE(OrviaDialogLayout::heightLimit(500, 100), 352.0);
        QCOMPARE(OrviaDialogLayout::heightLimit(30), 0.0);
        // Nothing to do counts as complete, so a total of zero gives a full bar and no division by
        // zero. The total comes first here, 10 then 3 for 0.3, while countsText takes the count
        // first and the total second.
        QCOMPARE(OrviaDialogLayout::getTrackFraction(0, 0), 1.0);
        QCOMPARE(OrviaDialogLayout::getTrackFraction(10, 3), 0.3);
        QCOMPARE(OrviaDialogLayout::getTrackFraction(-5, -7), 0.0);
        // A negative fraction stands for an unknown total; the sync dialog then shows its runner
        // instead of a fill.
        QCOMPARE(OrviaDialogLayout::syncFraction(0, 0), -1.0);
        QCOMPARE(OrviaDialogLayout::countsText(3, 10), u"3/10"_s);
    }

    // Covers a dialog with every text set: its width, the order and spacing of the buttons, their
    // accessible names, and a real click on confirm.
    void dialogLayoutAndButtons()
    {
        Answer answer;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY2(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}),
            qPrintable(fixture.errors()));
        awaitDialog(&service,
            {.title = u"Remove from the queue?"_s,
                .subtitle = u"3 tracks"_s,
                .message = u"The tracks leave the play queue. <b>not bold</b>"_s,
                .confirmText = u"Remove"_s,
                .cancelText = u"Cancel"_s},
            &answer);
        fixture.settle();
        QQuickItem *surface = fixture.find(u"dialogSurface"_s);
        QVERIFY(surface);
        QCOMPARE(surface->width(), 400.0);
        QQuickItem *confirm = fixture.find(u"confirmButton"_s);
        QQuickItem *cancel = fixture.find(u"cancelButton"_s);
        QVERIFY(confirm && cancel);
        QCOMPARE(confirm->width(), cancel->width());
        // The gap is the cancel button's left edge less the confirm button's right edge. It comes
        // out positive only with confirm on the left, and relies on both buttons having the same
        // parent.
        QCOMPARE(cancel->x() - confirm->x() - confirm->width(), 12.0);
        QVERIFY(confirm->x() < cancel->x());
        // A screen reader names each button by its words.
        QCOMPARE(unnamedInteractiveItems(surface), QStringList());
        QAccessible::setActive(true);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(confirm)->text(QAccessible::Name), u"Remove"_s);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name), u"Cancel"_s);
        // The design's 18 at the app's text scale of 1.2.
        QCOMPARE(fixture.find(u"dialogTitle"_s)->property("font").value<QFont>().pixelSize(), 22);
        fixture.grab(u"dialog"_s);

        // A click through the window also proves that nothing lies over the button, which calling
        // confirm() on the request would not.
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centreOf(confirm));
        clock.settle();
        QCOMPARE(answer.value, std::optional<bool>(true));
        // The answer arrives through the clock, but the surface leaves the scene only once the
        // fixture has settled as well.
        fixture.settle();
        QVERIFY(!fixture.find(u"dialogSurface"_s));
    }

    void singleButtonSpansTheWidthAndBarrierDismisses()
    {
        Answer answer;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitDialog(&service, {.message = u"Only cancel"_s, .cancelText = u"Close"_s}, &answer);
        fixture.settle();
        QQuickItem *cancel = fixture.find(u"cancelButton"_s);
        // The unused button stays in the scene and is merely hidden, so it is found and then asked
        // for its visibility.
        QVERIFY(!fixture.find(u"confirmButton"_s)->isVisible());
        // The one button takes the full 400 of the surface less 32 of padding.
        QCOMPARE(cancel->width(), 400.0 - 32);
        fixture.grab(u"dialog_single"_s);
        // This point is near the window's corner, beside the dialog, so the click hits the
        // barrier. The answer must be empty and not false, which would mean the cancel button.
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, {20, 20});
        clock.settle();
        QVERIFY(answer.arrived);
        QCOMPARE(answer.value, std::optional<bool>());
    }

    // A dialog under another stays as it is drawn while the other opens and closes (made anew,
    // it lost what was typed or ticked in it), and takes the keys back.
    void aDialogUnderAnotherKeepsItsView()
    {
        Answer under;
        Answer over;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitDialog(&service, {.message = u"Under"_s, .cancelText = u"Close"_s}, &under);
        fixture.settle();
        // The guarded pointer turns null if the item is destroyed, so the later check fails when
        // the lower dialog's view was thrown away and rebuilt.
        const QPointer<QQuickItem> surface = fixture.find(u"dialogSurface"_s);
        QVERIFY(surface);
        awaitDialog(&service, {.message = u"Over"_s, .cancelText = u"Close"_s}, &over);
        fixture.settle();
        // One Escape may close only the upper dialog; the waiter below must still be waiting.
        QTest::keyClick(&fixture.window(), Qt::Key_Escape);
        clock.settle();
        fixture.settle();
        QVERIFY(over.arrived);
        QVERIFY(!under.arrived);
        QVERIFY(surface);
        // Comparing the pointers shows it is the same item as before, not a new one with the same
        // name.
        QCOMPARE(fixture.find(u"dialogSurface"_s), surface.data());
        // Sent without clicking first, so it works only if the lower dialog got the keyboard focus
        // back by itself.
        QTest::keyClick(&fixture.window(), Qt::Key_Escape);
        clock.settle();
        QVERIFY(under.arrived);
    }

    // The message has 8400 characters, far more than fits. The surface must stop at the window's
    // 500 less 48, which is 452, and the body has to scroll.
    void longBodyScrollsInsideTheLimit()
    {
        Answer answer;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 500}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitDialog(&service,
            {.title = u"Licence"_s,
                .message = u"Line of text. "_s.repeated(600),
                .confirmText = u"OK"_s},
            &answer);
        fixture.settle();
        QQuickItem *surface = fixture.find(u"dialogSurface"_s);
        QCOMPARE(surface->height(), 500.0 - 48);
        QVERIFY(fixture.find(u"confirmButton"_s)->isVisible());
        const QQuickItem *confirm = fixture.find(u"confirmButton"_s);
        // The button's bottom edge is mapped into the surface, to show that the long text has not
        // pushed it out below.
        QVERIFY(
            confirm->mapToItem(surface, QPointF(0, confirm->height())).y() <= surface->height());
        fixture.grab(u"dialog_long"_s);
        // Ends the wait while the answer struct still exists.
        service.topDialog()->close(std::nullopt);
        clock.settle();
        QVERIFY(answer.arrived);
    }

    void pickerRowsSelectOnTap()
    {
        PickAnswer answer;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitPicker(&service, u"a"_s, &answer);
        fixture.settle();
        fixture.grab(u"picker"_s);
        // Rows are found by their label property. Items without one give an empty string and so
        // never match.
        QQuickItem *gamma = fixture.findWhere(
            [](QQuickItem *item) { return item->property("label").toString() == u"Gamma"_s; });
        QVERIFY(gamma);
        QCOMPARE(gamma->property("selected").toBool(), false);
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centreOf(gamma));
        fixture.settle();
        QCOMPARE(gamma->property("selected").toBool(), true);
        QTest::mouseClick(
            &fixture.window(), Qt::LeftButton, {}, centreOf(fixture.find(u"confirmButton"_s)));
        clock.settle();
        // The label Gamma was clicked, and its value "c" is what comes back.
        QCOMPARE(answer.value, std::optional<QString>(u"c"_s));
    }

    // A picker whose rows come in pages: its shorter list asks for more once scrolled close to
    // its end, takes the new rows where it stands, and asks no more after the last page.
    void aPagedPickerAsksForMoreNearItsEnd()
    {
        FakeClock clock;
        DialogService service;
        // Takes the test's clock, because this test moves time on in steps.
        QmlFixture fixture(clock);
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        QStringList rows;
        for (int i = 0; i < 30; ++i)
            rows.append(u"Row %1"_s.arg(i));
        // Opened directly and not awaited, so the test holds the request and plays the part of the
        // caller who supplies the rows.
        OrviaDialogRequest *picker = service.openPicker(u"Cancel"_s, u"OK"_s, u"Genre"_s, rows, 0);
        picker->setListHeightShare(Theme::pagedPickerListHeightShare());
        // In the order used here the flags are (true, false) while more rows can be asked for,
        // (true, true) after a request until the rows arrive, and (false, false) after the last
        // page.
        picker->setOptionPaging(true, false);
        QSignalSpy asked(picker, &OrviaDialogRequest::endReached);
        fixture.settle();
        auto *list
            = fixture.findWhere([](QQuickItem *item) { return item->inherits("QQuickListView"); });
        QVERIFY(list);
        // The shorter list may take 0.28 of the window's 600, which is 168, with one more allowed
        // for rounding.
        QVERIFY2(list->height() > 0 && list->height() <= 600 * 0.28 + 1,
            qPrintable(QString::number(list->height())));
        fixture.grab(u"paged_picker"_s);
        clock.advance(100);
        fixture.settle();
        // At the top of thirty rows the end is still far off, so opening the picker must not ask
        // for the next page.
        QCOMPARE(asked.size(), 0);

        // The content's height less the visible height is the furthest the list can scroll.
        const qreal end = list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", end);
        clock.advance(100);
        fixture.settle();
        QCOMPARE(asked.size(), 1);
        picker->setOptionPaging(true, true);
        for (int i = 30; i < 45; ++i)
            rows.append(u"Row %1"_s.arg(i));
        // Takes the complete list of 45 rows, not just the 15 new ones.
        picker->setOptionLabels(rows);
        picker->setOptionPaging(false, false);
        clock.advance(100);
        fixture.settle();
        // The position must equal the old end: new rows are added below, and the list does not
        // jump back to the top.
        QCOMPARE(list->property("contentY").toReal(), end);
        QCOMPARE(list->property("count").toInt(), 45);
        // Worked out again because the content has grown. Reaching the new end must not raise the
        // count, as no page is left.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        clock.advance(100);
        fixture.settle();
        QCOMPARE(asked.size(), 1);
        picker->cancel();
        clock.settle();
    }

    // An expected answer of -1 stands for the empty optional, since the column holds plain
    // integers. The cancelled row taps first, to show that a selection is lost on cancel.
    void aChoiceShowsItsMessageAboveTheRows_data()
    {
        QTest::addColumn<int>("tapped");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("answer");
        QTest::addRow("confirmed untouched: the first row") << -1 << true << 0;
        QTest::addRow("the second row confirmed") << 1 << true << 1;
        QTest::addRow("cancelled") << 1 << false << -1;
    }
    void aChoiceShowsItsMessageAboveTheRows()
    {
        QFETCH(int, tapped);
        QFETCH(bool, confirmed);
        QFETCH(int, answer);
        ChoiceAnswer choice;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitChoice(&service, &choice);
        fixture.settle();
        QQuickItem *message = fixture.find(u"pickerMessage"_s);
        QVERIFY(message && message->isVisible());
        QQuickItem *first = fixture.findWhere([](QQuickItem *item) {
            return item->property("label").toString() == u"TIDAL(3) -> Orvia(2)"_s;
        });
        QVERIFY(first);
        QVERIFY(first->property("selected").toBool());
        // Both edges are mapped to the scene, because the message and the row may have different
        // parents.
        QVERIFY(message->mapToScene({0, message->height()}).y() <= first->mapToScene({0, 0}).y());
        // The picture is taken only in the run without a tap, where the first row is still
        // selected.
        if (tapped < 0)
            fixture.grab(u"choice"_s);
        if (tapped >= 0) {
            QQuickItem *row = fixture.findWhere([](QQuickItem *item) {
                return item->property("label").toString() == u"Orvia(2) -> TIDAL(3)"_s;
            });
            QVERIFY(row);
            QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centreOf(row));
            fixture.settle();
            QVERIFY(row->property("selected").toBool());
        }
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {},
            centreOf(fixture.find(confirmed ? u"confirmButton"_s : u"cancelButton"_s)));
        clock.settle();
        QVERIFY(choice.arrived);
        QCOMPARE(choice.value, answer < 0 ? std::optional<int>() : std::optional<int>(answer));
    }

    // A choice that must be made opens with no row selected; confirming before a tap says so
    // and keeps the dialog open, and the tapped row is the answer.
    void aRequiredChoiceWaitsForARow()
    {
        ChoiceAnswer choice;
        int reminders = 0;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitRequiredChoice(&service, &reminders, &choice);
        fixture.settle();
        // Looks the row up afresh on each call, so no item pointer is kept across the settling in
        // between.
        const auto row = [&](const QString &label) {
            return fixture.findWhere(
                [&](QQuickItem *item) { return item->property("label").toString() == label; });
        };
        QVERIFY(row(u"USB 1"_s) && row(u"USB 2"_s));
        QVERIFY(!row(u"USB 1"_s)->property("selected").toBool());
        QVERIFY(!row(u"USB 2"_s)->property("selected").toBool());

        QTest::mouseClick(
            &fixture.window(), Qt::LeftButton, {}, centreOf(fixture.find(u"confirmButton"_s)));
        clock.settle();
        // The click called the reminder once and did nothing else: no answer came and the dialog
        // is still open.
        QCOMPARE(reminders, 1);
        QVERIFY(!choice.arrived);
        QCOMPARE(service.openCount(), 1);

        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centreOf(row(u"USB 2"_s)));
        fixture.settle();
        QTest::mouseClick(
            &fixture.window(), Qt::LeftButton, {}, centreOf(fixture.find(u"confirmButton"_s)));
        clock.settle();
        QVERIFY(choice.arrived);
        // Index 1 is the second row, "USB 2".
        QCOMPARE(choice.value, std::optional<int>(1));
        // Still one, since confirming with a row selected does not call the reminder.
        QCOMPARE(reminders, 1);
    }

    // The message item exists in every picker and is hidden when there is no text, so it takes up
    // a name but must not be visible.
    void aPickerWithoutAMessageShowsNone()
    {
        PickAnswer answer;
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        awaitPicker(&service, u"a"_s, &answer);
        fixture.settle();
        QVERIFY(!fixture.find(u"pickerMessage"_s)->isVisible());
        service.topDialog()->close(std::nullopt);
        clock.settle();
        QVERIFY(answer.arrived);
    }

    // No button is shown and dismissal is refused, which leaves close() on the request as the way
    // out. Whoever opens a busy dialog must therefore keep the pointer and close it on every path.
    void aBusyDialogClosesOnlyWhenItsOwnerSaysSo()
    {
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        OrviaDialogRequest *busy = service.openBusyDialog(
            u"Syncing"_s, u"Syncing your library. This may take a while."_s);
        fixture.settle();
        QVERIFY(fixture.find(u"busyIndicator"_s));
        QCOMPARE(fixture.find(u"busyMessage"_s)->property("text").toString(),
            u"Syncing your library. This may take a while."_s);
        QVERIFY(!fixture.find(u"confirmButton"_s)->isVisible());
        QVERIFY(!fixture.find(u"cancelButton"_s)->isVisible());
        fixture.grab(u"busy"_s);
        // Neither a click beside it nor back closes it.
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(10, 10));
        busy->dismiss();
        fixture.settle();
        QCOMPARE(service.openCount(), 1);
        busy->close(std::nullopt);
        clock.settle();
        fixture.settle();
        QCOMPARE(service.openCount(), 0);
    }

    void progressDialogs()
    {
        FakeClock clock;
        DialogService service;
        QmlFixture fixture;
        QVERIFY(
            fixture.load(hostScene(), {800, 600}, {{u"service"_s, QVariant::fromValue(&service)}}));
        OrviaDialogRequest *tracks = service.openGetTrackDialog(0, 0);
        fixture.settle();
        // A total of zero gives fraction 1.0, so the bar is full at 250. At 3 of 10 it shrinks to
        // 75.
        QCOMPARE(fixture.find(u"trackFill"_s)->width(), 250.0);
        QCOMPARE(fixture.find(u"trackCounts"_s)->property("text").toString(), u"0/0"_s);
        tracks->setProgress(3, 10);
        fixture.settle();
        QCOMPARE(fixture.find(u"trackFill"_s)->width(), 75.0);
        QVERIFY(!fixture.find(u"confirmButton"_s)->isVisible());
        fixture.grab(u"get_track"_s);
        tracks->close(std::nullopt);
        clock.settle();
        fixture.settle();
        QCOMPARE(service.openCount(), 0);

        OrviaDialogRequest *sync = service.openSyncProgressDialog(
            u"Syncing Tidal"_s, u"Close"_s, u"Reading playlists"_s, u"My collection"_s, 0, 0);
        // Set up before the click so that the signal is not missed.
        QSignalSpy finished(sync, &OrviaDialogRequest::finished);
        fixture.settle();
        // With 0 of 0 the total is unknown, so the runner shows and the fill is hidden. At 40 of
        // 160 they swap, and the fill takes a quarter of the bar.
        QVERIFY(fixture.find(u"syncRunner"_s)->isVisible());
        QVERIFY(!fixture.find(u"syncFill"_s)->isVisible());
        sync->setProgress(40, 160, u"Reading playlists"_s, u"My collection"_s);
        fixture.settle();
        QVERIFY(!fixture.find(u"syncRunner"_s)->isVisible());
        QCOMPARE(fixture.find(u"syncFill"_s)->width(), fixture.find(u"syncBar"_s)->width() / 4);
        QCOMPARE(fixture.find(u"syncCounts"_s)->property("text").toString(), u"40/160"_s);
        fixture.grab(u"sync_progress"_s);
        // The dialog's Close button carries the confirm button's name.
        QTest::mouseClick(
            &fixture.window(), Qt::LeftButton, {}, centreOf(fixture.find(u"confirmButton"_s)));
        // No settling is needed, because the signal is emitted during the click itself, unlike an
        // awaited answer, which arrives later from the event loop.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
    }
};

// Stands inside the namespace, so the class name needs no using-declaration.
ORVIA_TEST(DialogsTest)

} // namespace orvia::test

#include "dialogs_test.moc"
