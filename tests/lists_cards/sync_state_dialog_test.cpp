#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/sync_state_dialog.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A setting screen's state holder as far as the dialog sees it.
class SyncHolder : public QObject
{
    Q_OBJECT

public:
    SyncProgress progress;

    void emitProgress(SyncProgress next)
    {
        progress = next;
        Q_EMIT stateChanged();
    }

Q_SIGNALS:
    void stateChanged();
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class SyncStateDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new state with a higher count moves the open dialog's counts; it is never reopened.
    void followsTheHolderWithoutReopening()
    {
        DialogService dialogs;
        SyncHolder holder;
        holder.progress = {.syncType = u"PLAYLIST"_s, .done = 0, .total = 40};
        SyncStateDialog dialog(
            dialogs, &holder, &SyncHolder::stateChanged, [&holder] { return holder.progress; });
        QVERIFY(dialog.request());
        QCOMPARE(dialogs.openCount(), 1);
        QCOMPARE(dialog.request()->done(), 0);
        QCOMPARE(dialog.request()->total(), 40);
        QCOMPARE(dialog.request()->title(), qtTrId("tidal_sync_dialog_title"));

        holder.emitProgress({.syncType = u"PLAYLIST"_s, .done = 12, .total = 40});
        QCOMPARE(dialogs.openCount(), 1);
        QCOMPARE(dialog.request()->done(), 12);
        QCOMPARE(dialog.request()->statusText(), qtTrId("tidal_sync_dialog_wait"));
    }
};

ORVIA_TEST(SyncStateDialogTest)

} // namespace orvia::test

#include "sync_state_dialog_test.moc"
