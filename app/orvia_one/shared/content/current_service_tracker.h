#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// The streaming-service screen alive now, app-wide, by its service id ("TIDAL", "QOBUZ",
// "BUGS", "APPLE_MUSIC", "KUGOU", or "ZIRUZIRUZ" for the video service); none at first. A
// service screen marks itself active when it starts and inactive when it goes, so a screen
// that goes after the next one started leaves the newer one in place.
class CurrentServiceTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app")

    // The empty text while no service screen is alive.
    Q_PROPERTY(QString currentService READ currentServiceText NOTIFY currentChanged)

public:
    explicit CurrentServiceTracker(QObject *parent = nullptr);
    ~CurrentServiceTracker() override;

    [[nodiscard]] const std::optional<QString> &current() const { return m_current; }
    [[nodiscard]] QString currentServiceText() const { return m_current.value_or(QString()); }

    // The screen of `serviceId` started: it is the current one.
    void markActive(const QString &serviceId);
    // The screen of `serviceId` went: forgets the current service when it is that one, else
    // leaves it.
    void markInactive(const QString &serviceId);

Q_SIGNALS:
    void currentChanged();

private:
    Q_DISABLE_COPY_MOVE(CurrentServiceTracker)

    void setCurrent(std::optional<QString> current);

    std::optional<QString> m_current;
};

} // namespace orvia
