/*
 * Checks the new-storage and forced-update notices against a fake media library, a fake clock and
 * a real event bus. Fixture::open() gives the controller a JSON list of storages; the overlay
 * state then reads the library's sources and offers those that match as rows. Confirming or
 * cancelling closes the notice and publishes a refresh request, which the fixture records. Time
 * moves only through the fixture's clock, so a step must be settled or advanced before its result
 * is checked. The last test loads the real QML on top of the same states.
 */
#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/force_update_overlay_state.h"
#include "orvia_one/app_state/overlay/new_storage_overlay_state.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "screenshot.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <stdexcept>

// Pulls the statically linked QML plugin into the test binary; the overlay files loaded below
// could not resolve its module otherwise.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace notice_test_detail {

// The streamer's media library as the notice sees it, recording what it is asked.
struct FakeMediaLibrary final : NewStorageMediaLibrary
{
    QCoro::Task<QList<MediaLibrarySource>> listSources() override;
    QCoro::Task<> addSourceRaw(Json entry) override;
    QCoro::Task<> storageCheckFinish() override;

    // Tests change these fields while the notice is open, so the next read or addition sees the
    // new values.
    QList<MediaLibrarySource> sources;
    bool listFails = false;
    bool addFails = false;
    int addDelayMs = 0;
    int reads = 0;
    // Holds only additions that went through; a failed one throws before it gets here.
    QList<Json> added;
    int finishes = 0;
};

QCoro::Task<QList<MediaLibrarySource>> FakeMediaLibrary::listSources()
{
    // Counted before the failure check, so a failed read counts as a read too.
    ++reads;
    if (listFails)
        throw std::runtime_error("streamer offline");
    // A copy: co_return moves from what it is given.
    QList<MediaLibrarySource> listed = sources;
    co_return listed;
}

QCoro::Task<> FakeMediaLibrary::addSourceRaw(Json entry)
{
    // The wait goes through Clock::instance(), which the fixture's clock drives, so a delayed
    // addition stays pending until a test advances that clock. With 0 the addition finishes
    // without waiting.
    if (addDelayMs > 0)
        co_await Clock::instance().delay(std::chrono::milliseconds(addDelayMs));
    if (addFails)
        throw std::runtime_error("no_connected_device");
    added.append(std::move(entry));
}

QCoro::Task<> FakeMediaLibrary::storageCheckFinish()
{
    ++finishes;
    co_return;
}

// The name is the last path segment, so "/mnt/usb1" gives "usb1". `raw` must be valid JSON,
// because the parse result is dereferenced unchecked.
MediaLibrarySource source(const QString &path, const char *raw = "{}")
{
    return MediaLibrarySource{
        .path = path, .name = path.section(u'/', -1), .raw = *parseJson(QByteArray(raw))};
}

// Flattens rows to text such as "/mnt/usb1 [x]" for ticked and "/mnt/usb1 [ ]" for unticked, so
// one comparison covers order, path and tick.
QStringList paths(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(u"path"_s).toString()
                + (row.toMap().value(u"selected"_s).toBool() ? u" [x]"_s : u" [ ]"_s);
    return out;
}

// The notice over a fake library, with the app-wide objects it reads.
struct Fixture
{
    // Members are built in this order and destroyed in reverse. The state comes last because it is
    // handed the controller, registry, library, bus and clock, and must be gone before they are.
    FakeClock clock;
    FakeMediaLibrary library;
    DeviceUiNotiController controller;
    OverlaySuppressionRegistry registry{clock};
    EventController events;
    // Declared before the subscription, whose listener appends to it.
    QList<MediaTabRefreshRequestedEvent> refreshes;
    EventSubscription refreshSubscription = events.subscribe<MediaTabRefreshRequestedEvent>(
        [this](const MediaTabRefreshRequestedEvent &e) { refreshes << e; });
    NewStorageOverlayState state{&controller, &registry, library, &events, clock};

    Fixture()
    {
        // One source for each way of matching: the first has no record and is matched by its own
        // path, the second by the path inside its record rather than its smb address, and the
        // third by no storage the tests name.
        library.sources = {source(u"/mnt/usb1"_s),
            source(u"smb://nas/share"_s, R"({"info":{"path":"/mnt/usb2"},"id":3})"),
            source(u"/mnt/other"_s, R"({"info":{"path":"/mnt/other"}})")};
    }

    // Returns once the first read has settled, so callers can look at the rows directly.
    // `storages` must be valid JSON.
    void open(const char *storages)
    {
        controller.openNewStorage(*parseJson(QByteArray(storages)));
        clock.settle();
    }
};

// With the fixture's sources this gives two rows, usb1 and usb2. usb3 has no source until a test
// adds one, and the plain string and the empty name give no row.
const char *const TwoStorages
    = R"([{"name":"/mnt/usb1"},{"name":"/mnt/usb2"},{"name":"/mnt/usb3"},"junk",{"name":""}])";

} // namespace notice_test_detail

using namespace notice_test_detail;

class NoticeOverlaysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstReadTicksAllAndLaterSourcesComeUnticked()
    {
        Fixture f;
        QVERIFY(!f.state.isShown());
        f.open(TwoStorages);

        QVERIFY(f.state.isShown());
        QCOMPARE(paths(f.state.rows()), (QStringList{u"/mnt/usb1 [x]"_s, u"/mnt/usb2 [x]"_s}));
        // A source without a record is offered by its own path and name.
        QCOMPARE(toJsonText(f.state.candidates().at(0)),
            uR"({"info":{"path":"/mnt/usb1","name":"usb1"}})"_s);

        // The library is read again 5,000 ms after the first read: at 4,999 ms there are still two
        // rows, and one millisecond later usb3 appears. It comes unticked, since only the first
        // read ticks what it finds.
        f.library.sources.append(source(u"/mnt/usb3"_s));
        f.clock.advance(4'999);
        QCOMPARE(f.state.rows().size(), 2);
        f.clock.advance(1);
        QCOMPARE(paths(f.state.rows()),
            (QStringList{u"/mnt/usb1 [x]"_s, u"/mnt/usb2 [x]"_s, u"/mnt/usb3 [ ]"_s}));

        // A failed re-read keeps the list.
        f.library.listFails = true;
        f.clock.advance(5'000);
        QCOMPARE(f.state.rows().size(), 3);
    }

    void confirmAddsOnlyTheTickedOnesOnce()
    {
        Fixture f;
        f.open(TwoStorages);
        // Keeps the addition pending for 100 ms, which gives the test a finishing phase in which
        // to press things again.
        f.library.addDelayMs = 100;
        f.state.toggle(0);
        QCOMPARE(paths(f.state.rows()), (QStringList{u"/mnt/usb1 [ ]"_s, u"/mnt/usb2 [x]"_s}));

        f.state.confirm();
        QVERIFY(f.state.isFinishing());
        // The repeated confirm, the cancel and the toggle must all be ignored by now. If one got
        // through, the counts of additions, finishes or refreshes below would exceed one, or the
        // wrong rows would be added.
        f.state.confirm();
        f.state.cancel();
        f.state.toggle(0); // rows do not react while finishing
        f.clock.advance(100);

        QCOMPARE(f.library.added.size(), 1);
        // The library receives the source's record as it was read, including fields the notice
        // does not use, such as the id.
        QCOMPARE(toJsonText(f.library.added.at(0)), uR"({"info":{"path":"/mnt/usb2"},"id":3})"_s);
        QCOMPARE(f.library.finishes, 1);
        QVERIFY(!f.controller.isNewStorageOpen());
        QVERIFY(!f.state.isShown());
        QVERIFY(!f.state.isFinishing());
        QVERIFY(f.state.candidates().isEmpty());
        QCOMPARE(f.refreshes.size(), 1);
        QVERIFY(f.refreshes.at(0).force);

        // The timer went with the pop-up.
        const int reads = f.library.reads;
        // Long enough for two more 5,000 ms reads if the timer were still running.
        f.clock.advance(10'000);
        QCOMPARE(f.library.reads, reads);
    }

    void finishingEndsTheCheckWhateverHappens_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QByteArray>("storages");
        QTest::addColumn<bool>("addFails");
        QTest::addColumn<int>("finishes");

        // Confirming with no rows still finishes the storage check once, though there is nothing
        // to add.
        QTest::addRow("no storage matches a source: an empty dialog")
            << true << R"([{"name":"/mnt/none"}])"_ba << false << 1;
        QTest::addRow("cancel adds nothing") << false << QByteArray(TwoStorages) << false << 1;
        // Both rows are ticked, but the first addition throws. The second is not added and
        // storageCheckFinish() is not reached, hence 0 finishes; the notice still closes and the
        // refresh still goes out.
        QTest::addRow("a failed addition skips the rest silently")
            << true << QByteArray(TwoStorages) << true << 0;
    }

    void finishingEndsTheCheckWhateverHappens()
    {
        QFETCH(bool, adding);
        QFETCH(QByteArray, storages);
        QFETCH(bool, addFails);
        QFETCH(int, finishes);
        Fixture f;
        f.library.addFails = addFails;
        f.open(storages.constData());
        QVERIFY(f.state.isShown());

        adding ? f.state.confirm() : f.state.cancel();
        f.clock.settle();

        // Empty in all three cases for different reasons: nothing to add, cancelled, or failed.
        QVERIFY(f.library.added.isEmpty());
        QCOMPARE(f.library.finishes, finishes);
        QVERIFY(!f.controller.isNewStorageOpen());
        QCOMPARE(f.refreshes.size(), 1);
    }

    void noticesWaitBehindTheDeviceErrorPage()
    {
        Fixture f;
        ForceUpdateOverlayState forceUpdate(&f.controller, &f.registry);
        // The key is in place before either notice opens, so they start hidden instead of being
        // hidden afterwards.
        f.registry.add(u"device_error"_s);
        f.clock.settle();

        f.controller.setForceUpdate(true);
        f.open(TwoStorages);
        QVERIFY(!forceUpdate.isShown());
        QVERIFY(!f.state.isShown());
        QCOMPARE(f.state.rows().size(), 2); // kept while hidden

        QSignalSpy changed(&forceUpdate, &ForceUpdateOverlayState::changed);
        // Removing the key is enough to bring both notices up: neither is opened again, as the
        // controller kept them open all along.
        f.registry.remove(u"device_error"_s);
        f.clock.settle();
        QVERIFY(forceUpdate.isShown());
        QVERIFY(f.state.isShown());
        QVERIFY(changed.count() >= 1);

        f.controller.setForceUpdate(false);
        QVERIFY(!forceUpdate.isShown());
    }

    void noticeControllerOpensOnlyForAList()
    {
        DeviceUiNotiController controller;
        QSignalSpy changed(&controller, &DeviceUiNotiController::changed);
        // With nothing open, an object, an empty array and a close all leave the state as it was,
        // so no signal is sent.
        controller.openNewStorage(Json::object());
        controller.openNewStorage(Json::array());
        controller.closeNewStorage();
        QCOMPARE(changed.count(), 0);

        controller.openNewStorage(*parseJson(QByteArray(R"([{"name":"/mnt/usb1"}])")));
        QVERIFY(controller.isNewStorageOpen());
        controller.openNewStorage(Json::array()); // an empty list closes
        QVERIFY(!controller.isNewStorageOpen());
        controller.setForceUpdate(true);
        controller.setForceUpdate(true);
        // The three signals are the opening, the closing by an empty list and the first
        // setForceUpdate(true); repeating the same value sends none.
        QCOMPARE(changed.count(), 3);
    }

    void overlaysDrawTheirNotices()
    {
        Fixture f;
        ForceUpdateOverlayState forceUpdate(&f.controller, &f.registry);
        // The record's path differs from the source's own /mnt/usb3, and the storage list below
        // names the record's path, so this row also depends on matching by record.
        f.library.sources.append(source(u"/mnt/usb3"_s,
            R"({"info":{"path":"/media/usb3/a folder with a very long name that needs two lines to show it all"}})"));
        f.library.sources.append(source(u"/mnt/usb4"_s));
        f.open(R"([{"name":"/mnt/usb1"},{"name":"/mnt/usb2"},{"name":"/mnt/usb4"},
                   {"name":"/media/usb3/a folder with a very long name that needs two lines to show it all"}])");
        // All four rows start ticked; this unticks usb2, which leaves the three additions counted
        // after the confirm.
        f.state.toggle(1);

        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        // Engine and window are declared before the loaded overlays, so they outlive them.
        QQuickWindow window;
        window.setColor(Qt::darkGray);
        window.resize(800, 600);

        // Returns null when the file does not load or its root is not a QQuickItem, after printing
        // the component's errors. `overlayState` is passed as an initial property, so it is set
        // before the component completes.
        const auto load = [&](const QString &file, QObject *state) -> std::unique_ptr<QQuickItem> {
            QQmlComponent component(&engine,
                QUrl::fromLocalFile(
                    QStringLiteral(QT_TESTCASE_SOURCEDIR "/../app/orvia_one/app_state/overlay/qml/")
                    + file));
            auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
                {{u"overlayState"_s, QVariant::fromValue(state)}}));
            if (!item)
                qWarning().noquote() << component.errorString();
            // setParentItem() sets only the visual parent, not the owner, so the unique_ptr
            // remains responsible for deleting the item.
            std::unique_ptr<QQuickItem> owned(item);
            if (owned)
                owned->setParentItem(window.contentItem());
            return owned;
        };

        auto storage = load(u"NewStorageOverlay.qml"_s, &f.state);
        QVERIFY(storage);
        window.show();
        QCoreApplication::processEvents();
        QVERIFY(storage->isVisible());
        auto *rows = storage->findChild<QQuickItem *>(u"storageRows"_s);
        QVERIFY(rows);
        QCOMPARE(rows->property("count").toInt(), 4);
        QCOMPARE(rows->height(), 150.0); // four rows scroll
        QVERIFY(rows->property("interactive").toBool());
        saveScreenshot(window.grabWindow(), u"notice_new_storage"_s);

        // Confirm from the dialog's own button.
        auto *confirm = storage->findChild<QQuickItem *>(u"confirmButton"_s);
        QVERIFY(confirm);
        // Calls the button's `tap` by name through the meta-object, so the QML wiring from button
        // to state is tested as well, not just confirm() itself.
        QMetaObject::invokeMethod(confirm, "tap");
        f.clock.settle();
        QCOMPARE(f.library.added.size(), 3);
        QCOMPARE(f.library.finishes, 1);
        // Takes the first overlay out of the window so that the next screenshot shows only the
        // forced-update one.
        storage.reset();

        f.controller.setForceUpdate(true);
        auto force = load(u"ForceUpdateOverlay.qml"_s, &forceUpdate);
        QVERIFY(force);
        QCoreApplication::processEvents();
        QVERIFY(force->isVisible());
        auto *text = force->findChild<QQuickItem *>(u"forceUpdateText"_s);
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), u"app_force_update"_s);
        // The button must exist but be hidden: the lookup result is dereferenced without a check.
        QVERIFY(!force->findChild<QQuickItem *>(u"confirmButton"_s)->isVisible());
        saveScreenshot(window.grabWindow(), u"notice_force_update"_s);

        // Hiding follows the registry's deferred notification, so the clock has to settle before
        // `shown` is read.
        f.registry.add(u"device_error"_s);
        f.clock.settle();
        QVERIFY(!force->property("shown").toBool());
    }
};

} // namespace orvia::test

using orvia::test::NoticeOverlaysTest;
ORVIA_TEST(NoticeOverlaysTest)
#include "notice_overlays_test.moc"
