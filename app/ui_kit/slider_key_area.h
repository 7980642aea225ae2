#pragma once

#include <QQmlEngine>
#include <QQuickItem>

namespace orvia {

class FocusRing;

// The keyboard and screen-reader side of a slider drawn by hand: laid over the drawing, it
// takes Tab, draws the focus ring while it holds the focus, and moves the value by keys as the
// kit's slider does:
// - Left or Down one step down, Right or Up one step up;
// - Page Down and Page Up a page (pageStep; 0: a tenth of the range, at least one step);
// - Home to minimumValue, End to maximumValue.
// A key that moves the value raises moved() with the new value, clamped to the bounds; the
// owner shows it (and sets `value` back). Letting go of the key raises committed() with it,
// as a pointer's release does; a held key moves on each repeat and commits once.
// A slider whose value runs down the screen (`downward`, a column of entries from the top)
// takes Up and Down, Page Up and Page Down the other way round, so each key moves the way it
// points; Left and Right, Home and End stay as they are.
//
// A screen reader reads it as a slider when its Accessible.role is Slider: it asks the item
// for `value`, `minimumValue`, `maximumValue` and `stepSize` by those names.
class SliderKeyArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimumValue READ minimumValue WRITE setMinimumValue NOTIFY boundsChanged)
    Q_PROPERTY(int maximumValue READ maximumValue WRITE setMaximumValue NOTIFY boundsChanged)
    Q_PROPERTY(int stepSize READ stepSize WRITE setStepSize NOTIFY stepsChanged)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep NOTIFY stepsChanged)
    Q_PROPERTY(bool downward READ isDownward WRITE setDownward NOTIFY stepsChanged)

public:
    explicit SliderKeyArea(QQuickItem *parent = nullptr);
    ~SliderKeyArea() override;

    int value() const { return m_value; }
    void setValue(int value);
    int minimumValue() const { return m_minimum; }
    void setMinimumValue(int minimum);
    int maximumValue() const { return m_maximum; }
    void setMaximumValue(int maximum);
    int stepSize() const { return m_step; }
    void setStepSize(int step);
    int pageStep() const { return m_page; }
    void setPageStep(int page);
    bool isDownward() const { return m_downward; }
    void setDownward(bool downward);

    // Where `key` takes `from` within the bounds; `from` itself for a key that is not one of
    // the slider's.
    [[nodiscard]] int valueAfterKey(int key, int from) const;

Q_SIGNALS:
    void moved(int value);
    void committed(int value);
    void valueChanged();
    void boundsChanged();
    void stepsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    Q_DISABLE_COPY_MOVE(SliderKeyArea)

    [[nodiscard]] static bool isSliderKey(int key);

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_step = 1;
    int m_page = 0;
    bool m_downward = false;
    // A key moved the value and its release has not come yet.
    bool m_moving = false;
    FocusRing *m_focusRing = nullptr;
};

} // namespace orvia
