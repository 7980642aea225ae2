#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The my tab of the Tidal, Qobuz, Bugs and Apple Music screens (QML: ServiceMyView): which of
// the member's collection and the service's settings shows, the collection first each time
// the tab is made, and the two choices' labels (Bugs has its own).
class ServiceMyViewChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // "tidal", "qobuz", "bugs" or "appleMusic".
    Q_PROPERTY(QString service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(QString firstLabelKey READ firstLabelKey NOTIFY serviceChanged)
    Q_PROPERTY(QString secondLabelKey READ secondLabelKey NOTIFY serviceChanged)
    Q_PROPERTY(bool collectionShown READ isCollectionShown NOTIFY collectionShownChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString service() const { return m_service; }
    void setService(const QString &service);
    [[nodiscard]] QString firstLabelKey() const;
    [[nodiscard]] QString secondLabelKey() const;
    [[nodiscard]] bool isCollectionShown() const { return m_collectionShown; }

    Q_INVOKABLE void chooseCollection();
    Q_INVOKABLE void chooseSettings();

Q_SIGNALS:
    void serviceChanged();
    void collectionShownChanged();

private:
    Q_DISABLE_COPY_MOVE(ServiceMyViewChoice)

    void setCollectionShown(bool shown);

    QString m_service;
    bool m_collectionShown = true;
};

} // namespace orvia
