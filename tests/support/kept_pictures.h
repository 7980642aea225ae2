#pragma once

#include "child_items.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QUrl>

#include <functional>

namespace orvia::test {

// The pictures of the resources that the scenes of this program have shown, each held by an
// image of its own until the application goes. A window that goes empties Qt's picture cache
// of every picture no item holds, so each scene of a test decoded every icon again (looking up
// the image plugins for each); held, a later scene takes them from the cache, as the running
// app does in its one window. Only pictures of the resources are kept: a picture from a
// fake's address is fetched as the app fetches it.
class KeptPictures
{
public:
    // Keeps the resource pictures shown under `root` that are not kept yet.
    static void keepShownUnder(QQuickItem *root)
    {
        if (!root)
            return;
        KeptPictures &kept = instance();
        walk(root, [&kept](QQuickItem *item) { kept.keep(item); });
    }

private:
    static KeptPictures &instance()
    {
        static KeptPictures kept;
        return kept;
    }

    static void walk(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
    {
        visit(item);
        for (QQuickItem *child : childItemsOf(item))
            walk(child, visit);
    }

    void keep(QQuickItem *item)
    {
        // A plain Image (an animated one loads its frames apart, a border image its own way),
        // loaded and cached.
        if (!item->inherits("QQuickImage") || item->inherits("QQuickAnimatedImage"))
            return;
        const QUrl source = item->property("source").toUrl();
        if (source.scheme() != u"qrc" || !item->property("cache").toBool()
            || item->property("status").toInt() != 1 /* Image.Ready */)
            return;
        // Qt's cache tells pictures apart by their fill too (and by a size asked for, which
        // the app's pictures of the resources do not ask). The holder leaves the image's other
        // options at their defaults, as the app's images do: one set, even to its default
        // value, makes another entry.
        const QVariant fillMode = item->property("fillMode");
        const QString key = source.toString() + u'|' + fillMode.toString();
        if (m_keys.contains(key) || !holder())
            return;
        m_keys.insert(key);
        QObject *image = m_component->createWithInitialProperties(
            {{QStringLiteral("source"), source}, {QStringLiteral("fillMode"), fillMode}});
        if (image)
            image->setParent(m_images);
    }

    // The engine the holding images are made in and their parent, children of the application,
    // so that they go with it, before the program's static objects: the images first (their
    // parent was made first, so goes first), then their engine.
    bool holder()
    {
        if (m_engine)
            return m_component->isReady();
        m_keys.clear();
        if (!QCoreApplication::instance())
            return false;
        m_images = new QObject(QCoreApplication::instance());
        m_engine = new QQmlEngine(QCoreApplication::instance());
        m_component = new QQmlComponent(m_engine, m_engine);
        m_component->setData("import QtQuick\nImage {}", QUrl(QStringLiteral("kept_picture.qml")));
        return m_component->isReady();
    }

    QPointer<QQmlEngine> m_engine;
    QQmlComponent *m_component = nullptr;
    QObject *m_images = nullptr;
    QSet<QString> m_keys;
};

} // namespace orvia::test
