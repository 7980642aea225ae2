#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

namespace orvia {

class OverlaySuppressionRegistry;

} // namespace orvia

Q_MOC_INCLUDE("orvia_one/app_state/overlay/overlay_suppression_registry.h")

namespace orvia {

// Registers a page's suppression key for exactly as long as the page exists. In QML (module
// "Orvia.App"), as a child of the page's root:
//
//     import Orvia.App
//     OverlaySuppressor { key: "search"; registry: <the registry the page was handed> }
//
// The key is added once the page is complete and removed when the suppressor is destroyed with
// the page. Changing the key or the registry moves the registration. With no registry the
// suppressor does nothing.
class OverlaySuppressor : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(orvia::OverlaySuppressionRegistry *registry READ registry WRITE setRegistry NOTIFY
            registryChanged)

public:
    explicit OverlaySuppressor(QObject *parent = nullptr);
    // For a page built in C++: registers `key` at once.
    OverlaySuppressor(
        OverlaySuppressionRegistry *registry, const QString &key, QObject *parent = nullptr);
    ~OverlaySuppressor() override;

    [[nodiscard]] QString key() const { return m_key; }
    void setKey(const QString &key);
    [[nodiscard]] OverlaySuppressionRegistry *registry() const;
    void setRegistry(OverlaySuppressionRegistry *registry);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void keyChanged();
    void registryChanged();

private:
    Q_DISABLE_COPY_MOVE(OverlaySuppressor)

    void apply();
    void release();

    QString m_key;
    QPointer<OverlaySuppressionRegistry> m_registry;
    bool m_complete = true;
    // What is registered now, to remove exactly that.
    QPointer<OverlaySuppressionRegistry> m_registeredIn;
    QString m_registeredKey;
};

} // namespace orvia
