#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace orvia {

class OrviaPreferences;

// The content zoom of the whole window, in the manner of a web browser: fixed steps from a
// quarter to five times, remembered across starts in "desktop.contentZoom". The keyboard and
// the window channel step it; the zoomed root lays the content out at size ÷ level and paints
// it scaled by the level.
class DesktopZoom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app")

    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    // What an embedded web view's slot is scaled back by, so the view keeps its own scale.
    Q_PROPERTY(double unzoom READ unzoom NOTIFY levelChanged)

public:
    static constexpr std::array<double, 17> Steps{0.25, 0.3333333333333333, 0.5, 0.6666666666666666,
        0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0};

    // Without preferences the level is only kept in memory.
    explicit DesktopZoom(OrviaPreferences *preferences, QObject *parent = nullptr);
    ~DesktopZoom() override;

    [[nodiscard]] double level() const { return m_level; }
    [[nodiscard]] double unzoom() const { return unzoomFactor(m_level); }

    void zoomIn();
    void zoomOut();
    Q_INVOKABLE void reset();
    // The saved level snapped to the nearest step; an absent or unreadable one changes nothing.
    // Never writes.
    void loadPersisted();

    // The level, or 1 when the level is within 0.001 of 1 (the web view is shown as it is).
    [[nodiscard]] static double unzoomFactor(double level);
    // The step nearest to `value`; on a tie the smaller one.
    [[nodiscard]] static double nearest(double value);
    // The level as saved: the shortest text that reads back the same, always with a fraction.
    [[nodiscard]] static QString levelText(double value);

Q_SIGNALS:
    void levelChanged();

private:
    Q_DISABLE_COPY_MOVE(DesktopZoom)

    void set(double value);
    static QCoro::Task<> persist(OrviaPreferences *preferences, double value);

    OrviaPreferences *m_preferences = nullptr;
    double m_level = 1.0;
};

} // namespace orvia
