#pragma once

#include "core/busy_controller.h"
#include "orvia_one/features/radio/bloc/radio_screens.h"
#include "orvia_one/features/radio/bloc/radio_view_controller.h"
#include "qml_screen_fixture.h"
#include "radio_rig.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

namespace orvia::test::radio_rig {

using namespace Qt::Literals::StringLiterals;

// The radio page as the router opens it, over the rig's holder, with the app's toasts,
// dialogs and busy overlay.
struct ScreenRig
{
    ScreenRig()
    {
        screens.setInputs({.makeBloc =
                               [this] {
                                   return std::make_unique<RadioBloc>(RadioBloc::Inputs{
                                       .radio = *r.radio, .events = r.events, .clock = r.clock});
                               },
            .dialogs = &dialogs,
            .toasts = &toasts,
            .busy = &busy,
            .gridColumns = &columns});
    }

    bool open()
    {
        if (!screen.loadScreenPage(screens.screenPages(), u"RadioScreen"_s, {}, {1200, 800}))
            return false;
        return waitForFake([this] {
            return controller() && !controller()->initialLoading()
                && controller()->state().status == RadioStatus::Loaded;
        });
    }
    RadioViewController *controller() const
    {
        return screen.root ? screen.root->property("controller").value<RadioViewController *>()
                           : nullptr;
    }
    // The page's own holder's state.
    [[nodiscard]] const RadioState &state() const { return controller()->state(); }
    // Every drawn item named `name`, in tree order, visible ones only.
    QList<QQuickItem *> all(const QString &name) const
    {
        QList<QQuickItem *> found;
        screen.findWhere([&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            return false;
        });
        return found;
    }
    QQuickItem *shown(const QString &name) const { return all(name).value(0); }
    void click(QQuickItem *item)
    {
        if (!item)
            return;
        // Where it stands once the layouts have taken the last change (an action just shown
        // moves the row it is in): a frame drawn lays them out, until two frames agree.
        const auto centreOf
            = [item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
        QPointF centre = centreOf();
        for (int frame = 0; frame < 10; ++frame) {
            QmlScreenFixture::settle();
            (void)screen.window.grabWindow();
            const QPointF now = centreOf();
            if (now == centre)
                break;
            centre = now;
        }
        // A click outside the window reaches nothing a user could press.
        QVERIFY2(QRectF(QPointF(), QSizeF(screen.window.size())).contains(centre),
            qPrintable(item->objectName() + u" is drawn outside the window"_s));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    }
    [[nodiscard]] QString toast() const { return toasts.state().message; }

    RadioRig r;
    ToastBloc toasts{r.clock};
    DialogService dialogs;
    BusyController busy{r.clock};
    GridColumns columns{CoverGridStore(r.preferences.prefs())};
    RadioScreens screens;
    QmlScreenFixture screen{u"radio_"_s, r.clock};
};

} // namespace orvia::test::radio_rig
