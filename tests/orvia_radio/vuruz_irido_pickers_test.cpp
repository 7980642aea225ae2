/*
 * Plays the user against the category picker, with the rig's fake radio cloud supplying the
 * genres. Each test seeds the genres, starts the picker through a coroutine, then acts on the
 * dialog request that the dialog service has on top. The outcome lands in an `Answer` that the
 * test polls while the event loop runs. Seeding comes before opening, because the opened picker
 * pages its rows out of that seeded list.
 */
#include "orvia_one/shared/radio/vuruz_irido_pickers.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "vuruz_irido_rig.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using vuruz_irido_rig::Rig;

namespace {
namespace ORVIA_UNIT {

// `count` genres with ids 100 … and names "Genre 100" …
void seedGenres(Rig &r, int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(100 + i);
        list.push_back(Json{{"id", id}, {"name", "Genre " + id}, {"parentId", ""}});
    }
    // Replaces the whole genre list, so a second call does not add to the first. A count of 45
    // ends at id 144.
    r.cloud.radioCategories()["genre"] = std::move(list);
}

// `arrived` is kept apart from `pick` because a cancelled picker also leaves `pick` empty; without
// the flag, a cancel would look the same as no answer yet.
struct Answer
{
    bool arrived = false;
    std::optional<VuruzIridoCategoryPick> pick;
};

// The coroutine starts at once and keeps running after its caller drops the task. It holds the
// dialogs, the cloud and the answer by reference, so all three must outlive it.
QCoro::Task<> pickGenre(DialogService &dialogs, VuruzIridoCloud &cloud,
    std::optional<RadioCategory> current, std::optional<QString> allLabel, Answer &answer)
{
    QCoro::Task<std::optional<VuruzIridoCategoryPick>> picking = showVuruzIridoCategoryPicker(
        dialogs, cloud, std::move(current), u"Genre"_s, u"genre"_s, std::move(allLabel));
    answer.pick = co_await std::move(picking);
    answer.arrived = true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The category picker over the radio cloud on the fake cloud: an all row, the categories paged
// in as the list nears its end, and what confirming, tapping and cancelling give.
class VuruzIridoPickersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // `tap` counts rows as shown, the all row included, with -1 for no tap; `close` is the name of
    // the method invoked on the dialog.
    void theCategoryPickerAnswers_data()
    {
        QTest::addColumn<QString>("currentId");
        QTest::addColumn<bool>("withAll");
        QTest::addColumn<int>("tap");
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("selectedAtStart");
        // Absent: cancelled; "" a result without a category (all); else the category's id.
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::addRow("untouched, no current: all")
            << QString() << true << -1 << u"confirm"_s << 0 << std::optional<QString>(QString());
        // Id 103 is the genre at index 3, and the all row pushes it down to row 4.
        QTest::addRow("untouched: the current one")
            << u"103"_s << true << -1 << u"confirm"_s << 4 << std::optional<QString>(u"103"_s);
        // The seeded ids run from 100 to 109, so no row is selected, yet confirming still gives
        // back the current category.
        QTest::addRow("untouched, current not listed")
            << u"999"_s << true << -1 << u"confirm"_s << -1 << std::optional<QString>(u"999"_s);
        QTest::addRow("the all row tapped")
            << u"103"_s << true << 0 << u"confirm"_s << 4 << std::optional<QString>(QString());
        QTest::addRow("a row tapped")
            << QString() << true << 2 << u"confirm"_s << 0 << std::optional<QString>(u"101"_s);
        // Without the all row, row 2 is the genre at index 2, hence 102; with it, the same tap
        // gives 101.
        QTest::addRow("no all row: a row tapped")
            << QString() << false << 2 << u"confirm"_s << -1 << std::optional<QString>(u"102"_s);
        QTest::addRow("cancelled after a tap")
            << u"103"_s << true << 2 << u"cancel"_s << 4 << std::optional<QString>();
    }
    void theCategoryPickerAnswers()
    {
        QFETCH(QString, currentId);
        QFETCH(bool, withAll);
        QFETCH(int, tap);
        QFETCH(QString, close);
        QFETCH(int, selectedAtStart);
        QFETCH(std::optional<QString>, expected);
        Rig r;
        QVERIFY(r.started);
        // Ten genres fit in one page of 30, so a single answer brings every row.
        seedGenres(r, 10);
        DialogService dialogs;
        Answer answer;
        std::optional<RadioCategory> current;
        if (!currentId.isEmpty())
            current = RadioCategory{.id = currentId, .name = u"Genre "_s + currentId};
        pickGenre(dialogs, *r.cloudSide, current,
            withAll ? std::optional<QString>(u"All genres"_s) : std::nullopt, answer);
        OrviaDialogRequest *picker = dialogs.topDialog();
        QVERIFY(picker);
        QVERIFY(waitForFake([&] { return picker->optionLabels().size() == 10 + int(withAll); }));
        QCOMPARE(picker->optionLabels().first(), withAll ? u"All genres"_s : u"Genre 100"_s);
        // Checked before the tap, which moves the selection.
        QCOMPARE(picker->selectedIndex(), selectedAtStart);
        if (tap >= 0)
            picker->select(tap);
        QMetaObject::invokeMethod(picker, close.toLatin1().constData());
        QVERIFY(waitForFake([&] { return answer.arrived; }));
        if (!expected) {
            QVERIFY(!answer.pick);
            return;
        }
        QVERIFY(answer.pick);
        // A pick without a category becomes an empty string here, to match the rows that expect
        // "all".
        QCOMPARE(answer.pick->category ? answer.pick->category->id : QString(), *expected);
    }

    // Pages of 30 come in as the list asks at its end, as row insertions, never a reset; past
    // the last page nothing more is asked.
    void theCategoriesPageInAsTheListAsks()
    {
        Rig r;
        QVERIFY(r.started);
        seedGenres(r, 45);
        DialogService dialogs;
        Answer answer;
        pickGenre(dialogs, *r.cloudSide, std::nullopt, u"All genres"_s, answer);
        OrviaDialogRequest *picker = dialogs.topDialog();
        QVERIFY(picker);
        // Attached before the first wait runs the event loop, so the arrival of the first page is
        // watched as well as the second.
        QSignalSpy resets(picker->options(), &QAbstractItemModel::modelReset);
        QVERIFY(waitForFake([&] { return picker->optionLabels().size() == 31; }));
        QVERIFY(picker->hasMoreOptions());
        const auto pages = [&] { return r.radio(u"/genre"_s).size(); };
        QCOMPARE(pages(), 1);
        picker->reachEnd();
        // The second page holds the remaining 15 genres: 1 all row + 30 + 15 = 46.
        QVERIFY(waitForFake([&] { return picker->optionLabels().size() == 46; }));
        QCOMPARE(pages(), 2);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(picker->optionLabels().last(), u"Genre 144"_s);
        QVERIFY(!picker->hasMoreOptions());
        picker->reachEnd();
        // Gives a wrongly started request the chance to go out before the count is compared again.
        QCoreApplication::processEvents();
        QCOMPARE(pages(), 2);

        // A row of the second page is picked like any other.
        picker->select(40);
        picker->confirm();
        QVERIFY(waitForFake([&] { return answer.arrived; }));
        QVERIFY(answer.pick && answer.pick->category);
        // Row 40 less the all row is genre index 39, and the ids start at 100, so 139.
        QCOMPARE(answer.pick->category->id, u"139"_s);
    }
};

ORVIA_TEST(VuruzIridoPickersTest)

} // namespace orvia::test
#include "vuruz_irido_pickers_test.moc"
