#pragma once

#include "child_items.h"
#include "core/clock.h"
#include "kept_pictures.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/router/url_router.h"
#include "pending_polish.h"
#include "screenshot.h"
#include "ui_kit/app_clock.h"

#include <QCoreApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

namespace orvia::test {

// The app's QML screens in an offscreen window, loaded from the app's QML modules as the app
// loads them: `file` is a file of the root's module (qrc:/Orvia/App/<file>) or the full URL of
// another module's (qrc:/Orvia/Features/Queue/QueueTab.qml); screenshots are saved as
// "<prefix><name>". A test program that uses it imports the plugins of the modules it loads
// and of those their files import (Q_IMPORT_QML_PLUGIN), or all the app's (orvia_qml_plugins.h).
class QmlScreenFixture
{
public:
    // `clock` becomes the engine's AppClock, the clock of the controllers QML makes; unless
    // given, the test's installed (fake) clock.
    explicit QmlScreenFixture(QString screenshotPrefix, Clock &clock = Clock::instance())
        : m_screenshotPrefix(std::move(screenshotPrefix))
    {
        AppClock::install(engine, clock);
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.setColor(Qt::black);
    }

    ~QmlScreenFixture()
    {
        // The window's going empties Qt's picture cache: what the scene showed stays for the
        // next.
        KeptPictures::keepShownUnder(window.contentItem());
        // The scene graph frees the textures of what went at its next frame: draw one while
        // the window is still there.
        root.reset();
        settle();
        window.grabWindow();
    }

    QQuickItem *load(const QString &file, const QVariantMap &properties, QSize size = {900, 700})
    {
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/Orvia/App/")).resolved(QUrl(file)));
        return show(component, properties, size);
    }

    // A scene of the test's own, written as QML text and named `url`.
    QQuickItem *loadText(const QByteArray &qml, const QUrl &url, const QVariantMap &properties,
        QSize size = {900, 700})
    {
        QQmlComponent component(&engine);
        component.setData(qml, url);
        return show(component, properties, size);
    }

    // The page the router opens for `screen`, made as the router makes it: from the page table
    // `pages` (a feature's own, such as DeviceScreens::screenPages(), or the app's), with the
    // route's `properties`.
    QQuickItem *loadScreenPage(const QHash<QString, UrlRouter::ScreenPage> &pages,
        const QString &screen, QVariantMap properties, QSize size = {900, 700})
    {
        const UrlRouter::ScreenPage page = pages.value(screen);
        properties.insert(page.properties);
        // What the app's page stacks read and keep from the page (the route arguments it takes).
        properties.remove(QStringLiteral("routeArguments"));
        return load(page.file, properties, size);
    }

    // Makes `component` with `properties` and shows it filling the window at `size`.
    QQuickItem *show(QQmlComponent &component, const QVariantMap &properties, QSize size)
    {
        // Qt 6.4 crashes when a component that failed to compile is asked to create.
        QObject *created
            = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
        if (!created) {
            errors = component.errorString();
            qWarning().noquote() << errors;
            return nullptr;
        }
        root.reset(qobject_cast<QQuickItem *>(created));
        window.resize(size);
        root->setSize(size);
        root->setParentItem(window.contentItem());
        window.show();
        settle();
        return root.get();
    }

    // Runs what is posted, and the frame a polish waits for (settleScene).
    static void settle() { settleScene(); }

    // The window as a user sees it in `language` (English unless said), saved as the
    // screenshot "<prefix><name>". The texts go back to their keys afterwards, which is what
    // the assertions compare.
    QImage grab(const QString &name,
        const AppLocale &language = AppLocale(QStringLiteral("en"), QStringLiteral("US")))
    {
        AppTranslator *translator = installAppTranslations(&engine, language);
        settle();
        QImage image = window.grabWindow();
        saveScreenshot(image, m_screenshotPrefix + name);
        QCoreApplication::removeTranslator(translator);
        engine.retranslate();
        settle();
        return image;
    }

    // What `read` returns while the window shows its texts in English, as a reader names its
    // controls; the texts go back to their keys afterwards.
    template<typename Read>
    auto readInEnglish(Read read) -> decltype(read())
    {
        AppTranslator *translator = installAppTranslations(
            &engine, AppLocale(QStringLiteral("en"), QStringLiteral("US")));
        settle();
        auto result = read();
        QCoreApplication::removeTranslator(translator);
        engine.retranslate();
        settle();
        return result;
    }

    QQuickItem *find(const QString &name) const
    {
        return findWhere([&name](QQuickItem *item) { return item->objectName() == name; });
    }

    QQuickItem *findWhere(const std::function<bool(QQuickItem *)> &match) const
    {
        return root ? findIn(root.get(), match) : nullptr;
    }

    // Texts of every visible Text item, in tree order.
    QStringList visibleTexts() const { return visibleTextsIn(root.get()); }
    // Those under `item` only.
    static QStringList visibleTextsIn(QQuickItem *item)
    {
        QStringList out;
        collectTexts(item, out);
        return out;
    }

    // The asset paths of every visible app picture (AppImage), in tree order.
    QStringList visiblePicturePaths() const
    {
        QStringList out;
        collectPictures(root.get(), out);
        return out;
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QString errors;

    // The first item in the drawn tree under `item` that `match` accepts.
    static QQuickItem *findIn(QQuickItem *item, const std::function<bool(QQuickItem *)> &match)
    {
        if (match(item))
            return item;
        for (QQuickItem *child : childItemsOf(item)) {
            if (QQuickItem *found = findIn(child, match))
                return found;
        }
        return nullptr;
    }

    // The item named `name` under `root` drawn now, visible all the way up; null when none is
    // (or `root` is null).
    static QQuickItem *findShownIn(QQuickItem *root, const QString &name)
    {
        if (!root)
            return nullptr;
        return findIn(root, [&name](QQuickItem *item) {
            if (item->objectName() != name)
                return false;
            for (QQuickItem *up = item; up; up = up->parentItem()) {
                if (!up->isVisible() || up->opacity() <= 0.0)
                    return false;
            }
            return true;
        });
    }

private:
    static void collectPictures(QQuickItem *item, QStringList &out)
    {
        if (!item || !item->isVisible())
            return;
        const QVariant path = item->property("path");
        if (path.isValid() && path.typeId() == QMetaType::QString
            && path.toString().startsWith(QStringLiteral("assets/images/")))
            out.append(path.toString());
        for (QQuickItem *child : childItemsOf(item))
            collectPictures(child, out);
    }

    static void collectTexts(QQuickItem *item, QStringList &out)
    {
        if (!item || !item->isVisible())
            return;
        if (item->inherits("QQuickText")) {
            const QString text = item->property("text").toString();
            if (!text.isEmpty())
                out.append(text);
        }
        for (QQuickItem *child : childItemsOf(item))
            collectTexts(child, out);
    }

    QString m_screenshotPrefix;
};

} // namespace orvia::test
