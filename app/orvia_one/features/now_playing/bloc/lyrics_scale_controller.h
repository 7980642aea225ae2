#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class OrviaPreferences;

// The text size of the lyrics: three steps (1X, 1.4 times, 1.8 times), cycled by the scale
// button and kept in the preferences ("lyricsEnlargement", stored as 1..3). One per player
// screen; every lyrics view of the screen reads it.
class LyricsScaleController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayerPanels for its screen")

    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString label READ label NOTIFY stepChanged)
    Q_PROPERTY(double factor READ factor NOTIFY stepChanged)

public:
    // `preferences` must outlive the controller; its stored step is read once, here.
    explicit LyricsScaleController(OrviaPreferences &preferences, QObject *parent = nullptr);
    ~LyricsScaleController() override;

    // 0, 1 or 2.
    [[nodiscard]] int step() const { return m_step; }
    // "1X", "2X" or "3X".
    [[nodiscard]] QString label() const;
    [[nodiscard]] double factor() const;

    // 1X → 2X → 3X → 1X; the new step is saved (a failed save is ignored).
    Q_INVOKABLE void cycle();

Q_SIGNALS:
    void stepChanged();

private:
    Q_DISABLE_COPY_MOVE(LyricsScaleController)

    OrviaPreferences &m_preferences;
    int m_step = 0;
};

} // namespace orvia
