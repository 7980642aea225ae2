#pragma once

#include "core/clock.h"

#include <QByteArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace orvia::test {

// An offscreen window holding one QML item built from inline QML text, with Ui.Kit imported.
class QmlFixture
{
public:
    // `clock` becomes the engine's AppClock, the clock of the controllers QML makes; unless
    // given, the test's installed (fake) clock.
    explicit QmlFixture(Clock &clock = Clock::instance());
    ~QmlFixture();

    QQmlEngine &engine() { return *m_engine; }
    QQuickWindow &window() { return *m_window; }

    // Builds `qml` (a whole QML document) into the window at `size`; nullptr and a test
    // failure message on errors. Initial properties go to the root.
    QQuickItem *load(
        const QByteArray &qml, QSize size = {400, 300}, const QVariantMap &properties = {});
    // The first item below the root whose objectName is `name`.
    QQuickItem *find(const QString &name) const;
    // The first item of the tree (root included) for which `match` holds.
    QQuickItem *findWhere(const std::function<bool(QQuickItem *)> &match) const;
    // Renders the window and saves it as /tmp/uikit_<name>.png.
    QImage grab(const QString &name);
    // Runs what is posted, deferred deletes included, and the frame a polish waits for.
    void settle();

    QString errors() const { return m_errors; }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    QString m_errors;
};

} // namespace orvia::test
