/*
 * Runs the services hub page and its manage page as real QML over one ServicesBloc filled from a
 * device menu. HubScreenRig owns the bloc, the screens and the window, and records which services
 * were opened. A test calls show first, since the lookups and clicks work on the window it
 * creates. Texts are checked in English by installing a translator for a while and removing it
 * again.
 */
#include "core/json.h"
#include "fake_clock.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/services/bloc/service_row_model.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Static QML plugins have to be imported by name; otherwise the linker may drop them and the
// pages' imports fail.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ServicesPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// All entries are shown ones here; there is no notation for a hidden menu.
QList<DeviceMenuItem> menuOf(const QStringList &codes)
{
    QList<DeviceMenuItem> items;
    for (const QString &code : codes)
        items.append(DeviceMenuItem::fromJson(Json{{"menu", code.toStdString()}, {"status", 1}}));
    return items;
}

// Member order matters: the preferences come before the bloc that points to them, the bloc before
// the screens, and the window last, so it is destroyed before the models its page shows.
struct HubScreenRig
{
    HubScreenRig()
        : bloc(ServicesBloc::Inputs{.preferences = &*prefs})
        , screens(ServicesScreens::Inputs{.services = bloc,
              .openService = [this](MusicService service) { opened.append(service); }})
    {
        // ORVIA_HOME and MUSIC are in the menu but are no services, so the hub is left with tidal,
        // qobuz and radio, in that order.
        QVERIFY(QCoro::waitFor(bloc.blocToSyncFromDevice(menuOf({u"ORVIA_HOME"_s, u"TIDAL"_s,
                                   u"MUSIC"_s, u"QOBUZ"_s, u"RADIO"_s})))
                    .data);
    }

    QQuickItem *show(const QString &page, QSize size = {900, 700})
    {
        // Each call replaces the window, so items found in an earlier page must not be used
        // afterwards.
        screen = std::make_unique<QmlScreenFixture>(u"services_"_s, clock);
        return screen->loadScreenPage(screens.screenPages(), page, {}, size);
    }

    // The shown rows' names, top to bottom.
    QStringList shownLabels(const QString &list) const
    {
        QStringList labels;
        QQuickItem *view = screen->find(list);
        for (int row = 0; view && row < view->property("count").toInt(); ++row) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(
                view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
            // A row without a delegate is skipped, so the result can be shorter than the list's
            // count, which makes a full comparison fail.
            if (item)
                labels.append(item->property("name").toString());
        }
        return labels;
    }

    // Whether the app bar's title starts where the list's first row shows its badge, not
    // further in: the shell's content area keeps the side gap, the bar adds none of its own.
    bool titleMeetsTheRows(const QString &list) const
    {
        QQuickItem *title = screen->find(u"appBarTitle"_s);
        QQuickItem *view = screen->find(list);
        QQuickItem *row = nullptr;
        if (view)
            QMetaObject::invokeMethod(
                view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        QQuickItem *badge = row
            ? QmlScreenFixture::findIn(row,
                [](QQuickItem *item) {
                    // QML-defined types carry a generated suffix in their class name, so only the
                    // start is compared.
                    return QByteArray(item->metaObject()->className()).startsWith("ServiceBadge");
                })
            : nullptr;
        // A missing list leaves the badge null too, so this return also protects the use of view
        // below.
        if (!title || !badge)
            return false;
        // Scene coordinates make the three comparable although their parents differ. With the list
        // at 16 and the badge at 28, a title at 16 or 28 passes and one at 40 fails.
        const qreal titleX = title->mapToScene(QPointF(0, 0)).x();
        const qreal badgeX = badge->mapToScene(QPointF(0, 0)).x();
        const qreal listX = view->mapToScene(QPointF(0, 0)).x();
        if (titleX < listX || titleX > badgeX)
            qWarning("title at %g, list at %g, first badge at %g", titleX, listX, badgeX);
        return titleX >= listX && titleX <= badgeX;
    }

    void click(QQuickItem *item)
    {
        QTest::mouseClick(&screen->window, Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        // Lets the click's effects run, so a caller can compare right after it.
        QmlScreenFixture::settle();
    }

    FakeClock clock;
    TempPreferences prefs;
    ServicesBloc bloc;
    QList<MusicService> opened;
    ServicesScreens screens;
    std::unique_ptr<QmlScreenFixture> screen;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The services hub's list and its manage screen over the hub's one state holder.
class ServicesScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHubListsTheStreamersServicesAndOpensThem()
    {
        HubScreenRig rig;
        QVERIFY2(rig.show(u"ServicesScreen"_s), qPrintable(rig.screen->errors));
        QCOMPARE(
            rig.shownLabels(u"servicesList"_s), (QStringList{u"tidal"_s, u"qobuz"_s, u"radio"_s}));
        QVERIFY(rig.screen->visibleTexts().contains(qtTrId("orvia_store_qobuz")));
        // In English, as a user reads it: the page is named once, by its app bar.
        AppTranslator *english
            = installAppTranslations(&rig.screen->engine, AppLocale(u"en"_s, u"US"_s));
        // The bindings need a turn of the event loop to take up the English texts before they are
        // counted.
        QmlScreenFixture::settle();
        QCOMPARE(rig.screen->visibleTexts().count(u"Services"_s), 1);
        QVERIFY(rig.titleMeetsTheRows(u"servicesList"_s));
        // A translator is installed for the whole application, so it is taken out again before the
        // picture and before later tests.
        QCoreApplication::removeTranslator(english);
        rig.screen->engine.retranslate();
        rig.screen->grab(u"hub"_s);

        QQuickItem *list = rig.screen->find(u"servicesList"_s);
        QQuickItem *qobuz = nullptr;
        QMetaObject::invokeMethod(
            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, qobuz), Q_ARG(int, 1));
        QVERIFY(qobuz);
        rig.click(qobuz);
        // The whole list is compared, so a click that opened the service twice would fail as well.
        QCOMPARE(rig.opened, QList<MusicService>{MusicService::qobuz});
    }

    // Every service is listed whatever the streamer offers; a switch hides one from the hub,
    // and the hub's rows follow without being rebuilt.
    void theManageScreenShowsAndHidesServices()
    {
        HubScreenRig rig;
        // Ten rows, although the synced menu offers just three services.
        QCOMPARE(rig.screens.manageRows()->count(), 10);
        // As narrow as the shell's content area gets.
        QVERIFY2(rig.show(u"ServiceManageScreen"_s, {600, 700}), qPrintable(rig.screen->errors));
        QTRY_VERIFY(rig.screen->visibleTexts().contains(qtTrId("service_manage_desc")));
        // In English the notice takes more than a line, and is read whole.
        AppTranslator *english
            = installAppTranslations(&rig.screen->engine, AppLocale(u"en"_s, u"US"_s));
        QmlScreenFixture::settle();
        QQuickItem *note = rig.screen->find(u"serviceManageNote"_s);
        QVERIFY(note);
        // More than one line proves that the text wraps at this width; the truncated check that
        // follows proves that no part of it is cut off.
        QTRY_VERIFY2(note->property("lineCount").toInt() > 1,
            qPrintable(note->property("text").toString() + u" in "_s
                + QString::number(note->width()) + u" on "_s
                + note->property("lineCount").toString()));
        QVERIFY(!note->property("truncated").toBool());
        QVERIFY(rig.titleMeetsTheRows(u"serviceManageList"_s));
        rig.screen->grab(u"manage_note"_s);
        QCoreApplication::removeTranslator(english);
        rig.screen->engine.retranslate();
        QmlScreenFixture::settle();
        // The spies are set up only after the language changes, so they count what the switch does
        // and nothing earlier. The hub's model is watched although only the manage page is on
        // screen.
        QSignalSpy removed(rig.screens.hubRows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(rig.screens.hubRows(), &QAbstractItemModel::modelReset);

        QQuickItem *list = rig.screen->find(u"serviceManageList"_s);
        QQuickItem *qobuz = nullptr;
        QMetaObject::invokeMethod(
            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, qobuz), Q_ARG(int, 3));
        QVERIFY(qobuz);
        // Confirms that row 3 is qobuz before the click depends on it.
        QCOMPARE(qobuz->property("name").toString(), u"qobuz"_s);
        rig.click(qobuz);
        // The manage row stays in its list and only its switch changes, which is why the same item
        // can be clicked again below.
        QTRY_VERIFY(!qobuz->property("shown").toBool());
        QCOMPARE(rig.bloc.visibleServiceNames(), (QStringList{u"tidal"_s, u"radio"_s}));
        // Hiding must reach the hub as one removal. A reset would give the same names but make the
        // view rebuild its rows.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
        rig.screen->grab(u"manage"_s);

        rig.click(qobuz);
        QTRY_VERIFY(qobuz->property("shown").toBool());
        // Shown again, qobuz returns to its place between tidal and radio and is not appended.
        QCOMPARE(rig.bloc.visibleServiceNames(), (QStringList{u"tidal"_s, u"qobuz"_s, u"radio"_s}));
    }
};

} // namespace orvia::test

using orvia::test::ServicesScreensTest;
ORVIA_TEST(ServicesScreensTest)
#include "services_screens_test.moc"
