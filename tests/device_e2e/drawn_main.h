#pragma once

#include "core/clock.h"
#include "device_lab_rig.h"
#include "ui_kit/app_clock.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <memory>

namespace orvia::test {

// The app drawn whole (Main.qml) in a window of its own, as the runner shows it.
struct DrawnMain
{
    // True once the start-up splash has handed over to the first route; `errors` says why not.
    bool show(AppRig &rig, QSize size = {1200, 800})
    {
        using namespace Qt::Literals::StringLiterals;
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        window.resize(size);
        QQmlComponent component(&engine, QUrl(u"qrc:/Orvia/App/Main.qml"_s));
        root.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties(rig.app->rootProperties())));
        if (!root) {
            errors = component.errorString();
            return false;
        }
        root->setParentItem(window.contentItem());
        window.show();
        QObject *splash
            = rig.app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        if (!splash
            || !rig.pump(
                [&] { return splash->property("finished").toBool(); }, std::chrono::seconds(15))) {
            errors = u"the start-up splash did not finish"_s;
            return false;
        }
        return true;
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QString errors;
};

} // namespace orvia::test
