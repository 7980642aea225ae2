#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class SettingsEmbedScopeAttached;

// Marks what lies under it as a pane of the settings tab: a pane's frame (SettingsScaffold)
// inside it draws a section title instead of a page's app bar. Items read
// `SettingsEmbedScope.inside`, which is settled when the item gets its parent; the scope never
// asks its dependants to rebuild.
class SettingsEmbedScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(orvia::SettingsEmbedScopeAttached)

public:
    explicit SettingsEmbedScope(QQuickItem *parent = nullptr);
    ~SettingsEmbedScope() override;

    // True when `item` lies inside a scope (the item itself counts).
    [[nodiscard]] static bool of(const QQuickItem *item);

    static SettingsEmbedScopeAttached *qmlAttachedProperties(QObject *object);

private:
    Q_DISABLE_COPY_MOVE(SettingsEmbedScope)
};

class SettingsEmbedScopeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool inside READ isInside NOTIFY insideChanged)

public:
    explicit SettingsEmbedScopeAttached(QObject *attachee);

    [[nodiscard]] bool isInside() const { return m_inside; }

Q_SIGNALS:
    void insideChanged();

private:
    void settle();

    QPointer<QQuickItem> m_item;
    bool m_inside = false;
};

} // namespace orvia
