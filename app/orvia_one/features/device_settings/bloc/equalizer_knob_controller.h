#pragma once

#include "orvia_one/features/device_settings/bloc/equalizer_row_model.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The mode knob: the angle it is drawn at, the preset shown as selected, and what a click on a
// name or a drag on the knob selects. A turn runs from the current angle to the target the
// short way round: the controller raises turnStarted() and the QML animation feeds the eased
// progress back through setTurnProgress(). presetChosen(type) is the knob's onChanged: on a
// click on another name, when a drag begins (the preset nearest to the pointer) and when it
// ends (the preset under the knob).
class EqualizerKnobController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int eqMode READ eqMode WRITE setEqMode NOTIFY eqModeChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(double outerWidth READ outerWidth NOTIFY sizeChanged)
    Q_PROPERTY(double outerHeight READ outerHeight NOTIFY sizeChanged)
    Q_PROPERTY(double currentAngle READ currentAngle NOTIFY currentAngleChanged)
    Q_PROPERTY(int selectedType READ selectedType NOTIFY selectedTypeChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)
    Q_PROPERTY(orvia::EqualizerRowModel *labels READ labels CONSTANT)

public:
    explicit EqualizerKnobController(QObject *parent = nullptr);

    [[nodiscard]] int eqMode() const { return m_eqMode; }
    // The owner's mode: ignored during a drag, else selected and turned to.
    void setEqMode(int eqMode);
    [[nodiscard]] double size() const { return m_size; }
    void setSize(double size);
    [[nodiscard]] double outerWidth() const;
    [[nodiscard]] double outerHeight() const;
    [[nodiscard]] double currentAngle() const { return m_currentAngle; }
    [[nodiscard]] int selectedType() const { return m_selectedType; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] EqualizerRowModel *labels() { return &m_labels; }
    [[nodiscard]] double turnFrom() const { return m_animFrom; }
    [[nodiscard]] double turnTo() const { return m_animTo; }

    // After the first frame: the knob turns in from 0 to its mode's preset.
    Q_INVOKABLE void start();
    Q_INVOKABLE void clickPreset(int typeCode);
    // A drag on the knob picture, at points of the knob's whole box.
    Q_INVOKABLE void beginDrag(double x, double y);
    Q_INVOKABLE void updateDrag(double x, double y);
    Q_INVOKABLE void endDrag();
    // The running turn's eased progress (0 at its start, 1 at its end; above 1 overshoots).
    Q_INVOKABLE void setTurnProgress(double eased);

Q_SIGNALS:
    void eqModeChanged();
    void sizeChanged();
    void currentAngleChanged();
    void selectedTypeChanged();
    void draggingChanged();
    void turnStarted();
    void presetChosen(int typeCode);

private:
    Q_DISABLE_COPY_MOVE(EqualizerKnobController)

    void animateTo(double target);
    void setCurrentAngle(double angle);
    void setSelectedType(int type);
    void refreshLabels();

    int m_eqMode = 0;
    double m_size = 0;
    double m_animFrom = 0;
    double m_animTo = 0;
    double m_currentAngle = 0;
    int m_selectedType = 0;
    bool m_dragging = false;
    double m_dragStartAngle = 0;
    double m_dragBaseAngle = 0;
    EqualizerRowModel m_labels;
};

} // namespace orvia
