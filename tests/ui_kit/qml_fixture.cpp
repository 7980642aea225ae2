/*
 * Shows a piece of inline QML in a window and lets a test search its items and take pictures of
 * it. The constructor prepares an engine and an empty black window; load() builds the root item,
 * puts it into the window and settles the scene, and the lookups then walk from that root. Each
 * successful load replaces the root, while the engine and the window stay for the fixture's life.
 */
#include "qml_fixture.h"

#include "pending_polish.h"
#include "screenshot.h"
#include "ui_kit/app_clock.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

QmlFixture::QmlFixture(Clock &clock)
    : m_engine(std::make_unique<QQmlEngine>()), m_window(std::make_unique<QQuickWindow>())
{
    // Done before load() can create anything that asks the engine for its clock.
    AppClock::install(*m_engine, clock);
    // The kit's module sits at qrc:/Ui/Kit, which is not on the default import path.
    m_engine->addImportPath(u"qrc:/"_s);
    m_window->setColor(Qt::black);
}

QmlFixture::~QmlFixture()
{
    // The order counts: the items go while their window still exists, and the engine goes last
    // because the objects it made still use it.
    m_root.reset();
    m_window.reset();
    m_engine.reset();
}

QQuickItem *QmlFixture::load(const QByteArray &qml, QSize size, const QVariantMap &properties)
{
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(u"qrc:/ui_kit_test/Test.qml"_s));
    QObject *object = component.createWithInitialProperties(properties);
    if (!object) {
        m_errors = component.errorString();
        qWarning().noquote() << m_errors;
        return nullptr;
    }
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        m_errors = u"root is not an item"_s;
        return nullptr;
    }
    // The previous root is destroyed only here, so a load that failed above leaves it in the
    // window.
    m_root.reset(item);
    m_window->resize(size);
    // Only a root with neither size takes the window's: one with width 100 and no height keeps its
    // 100 and 0.
    if (item->width() <= 0 && item->height() <= 0)
        item->setSize(size);
    // Sets the visual parent only; m_root still owns the item.
    item->setParentItem(m_window->contentItem());
    m_window->show();
    settle();
    return item;
}

namespace {
namespace ORVIA_UNIT {
// Repeater and Loader items are visual children only, so the search walks the item tree.
QQuickItem *findItem(QQuickItem *item, const std::function<bool(QQuickItem *)> &match)
{
    // Depth first, the item before its children, so of several matches the one earliest in the
    // tree wins.
    if (match(item))
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, match))
            return found;
    }
    return nullptr;
}
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QQuickItem *QmlFixture::findWhere(const std::function<bool(QQuickItem *)> &match) const
{
    return m_root ? findItem(m_root.get(), match) : nullptr;
}

QQuickItem *QmlFixture::find(const QString &name) const
{
    return findWhere([&name](QQuickItem *item) { return item->objectName() == name; });
}

QImage QmlFixture::grab(const QString &name)
{
    settle();
    QImage image = m_window->grabWindow();
    saveScreenshot(image, u"uikit_"_s + name);
    return image;
}

void QmlFixture::settle()
{
    settleScene();
}

} // namespace orvia::test
