/*
 * Gives QML static entry points to the functions of amp_setting, with no maths or state of its own
 * apart from the numbered cells. The max-output calls build a scale from the bounds passed each
 * time, so one slider must pass the same pair to all of them for its value, ticks and pointer to
 * agree. The speed calls need no bounds, as their range is fixed.
 */
#pragma once

#include "orvia_one/features/remote/bloc/amp_setting_maths.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The amplifier controls' value maths for QML, which only draws.
class AmpSettingMaths : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static int clampDb(int value, int minDb, int maxDb)
    {
        return amp_setting::MaxOutputScale{minDb, maxDb}.clamp(value);
    }
    Q_INVOKABLE static double dbFraction(int value, int minDb, int maxDb)
    {
        return amp_setting::MaxOutputScale{minDb, maxDb}.fraction(value);
    }
    Q_INVOKABLE static int tickCount(int minDb, int maxDb)
    {
        return amp_setting::MaxOutputScale{minDb, maxDb}.tickCount();
    }
    Q_INVOKABLE static double tickLeft(int index, int minDb, int maxDb, double barWidth)
    {
        return amp_setting::MaxOutputScale{minDb, maxDb}.tickLeft(index, barWidth);
    }
    // The bar width comes before the bounds here but after them in tickLeft(); numbers convert
    // silently in QML, so a swapped order raises no error.
    Q_INVOKABLE static int dbAt(double x, double barWidth, int minDb, int maxDb)
    {
        return amp_setting::MaxOutputScale{minDb, maxDb}.valueAt(x, barWidth);
    }
    Q_INVOKABLE static int clampSpeed(int value) { return amp_setting::vol_speed::clamp(value); }
    Q_INVOKABLE static int speedMax() { return amp_setting::vol_speed::Max; }
    Q_INVOKABLE static double speedFraction(int value)
    {
        return amp_setting::vol_speed::fraction(value);
    }
    Q_INVOKABLE static int speedShown(int value) { return amp_setting::vol_speed::shown(value); }
    Q_INVOKABLE static int speedStored(int shown) { return amp_setting::vol_speed::stored(shown); }
    Q_INVOKABLE static int speedAt(double x, double trackWidth)
    {
        return amp_setting::vol_speed::valueAt(x, trackWidth);
    }
    Q_INVOKABLE static double thumbLeft(int value, double trackWidth)
    {
        return amp_setting::vol_speed::thumbLeft(value, trackWidth);
    }
    // The speed number row: the cells 0, 3, 7, 11 and 15 show the cell plus 1.
    Q_INVOKABLE static bool speedNumbered(int cell)
    {
        // Cells are stored speeds, so the numbers in the row are 1, 4, 8, 12 and 16.
        return cell == 0 || cell == 3 || cell == 7 || cell == 11 || cell == 15;
    }
    Q_INVOKABLE static QSizeF popupSize(double windowWidth, double windowHeight)
    {
        // Takes two plain numbers, so QML need not build a size.
        return amp_setting::popupSize({windowWidth, windowHeight});
    }
    Q_INVOKABLE static double artScale(double available, double designWidth)
    {
        return amp_setting::artScale(available, designWidth);
    }
};

} // namespace orvia
