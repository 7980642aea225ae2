#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the account pages, as the QML singleton AuthStyle.
class AuthStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The pill button: its least height and its label's size.
    Q_PROPERTY(int pillHeight READ pillHeight CONSTANT)
    Q_PROPERTY(int pillTextSize READ pillTextSize CONSTANT)
    // A form: the share of the room it takes at most, the gaps between its rows and sections,
    // the room at its top and bottom.
    Q_PROPERTY(qreal formWidthShare READ formWidthShare CONSTANT)
    Q_PROPERTY(int rowGap READ rowGap CONSTANT)
    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT)
    Q_PROPERTY(int formPadding READ formPadding CONSTANT)
    Q_PROPERTY(int headingSize READ headingSize CONSTANT)
    Q_PROPERTY(int fieldTextSize READ fieldTextSize CONSTANT)
    Q_PROPERTY(int noteSize READ noteSize CONSTANT)
    Q_PROPERTY(int listTextSize READ listTextSize CONSTANT)
    // The privacy dialog: the policy page's share of the window height, its corner, the
    // checkbox.
    Q_PROPERTY(qreal policyHeightShare READ policyHeightShare CONSTANT)
    Q_PROPERTY(int policyRadius READ policyRadius CONSTANT)
    Q_PROPERTY(int checkboxSize READ checkboxSize CONSTANT)
    Q_PROPERTY(QColor policySurface READ policySurface CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int pillHeight() { return 48; }
    [[nodiscard]] static int pillTextSize() { return 15; }
    [[nodiscard]] static qreal formWidthShare() { return 0.5; }
    [[nodiscard]] static int rowGap() { return 12; }
    [[nodiscard]] static int sectionGap() { return 28; }
    [[nodiscard]] static int formPadding() { return 40; }
    [[nodiscard]] static int headingSize() { return 22; }
    [[nodiscard]] static int fieldTextSize() { return 13; }
    [[nodiscard]] static int noteSize() { return 12; }
    [[nodiscard]] static int listTextSize() { return 13; }
    [[nodiscard]] static qreal policyHeightShare() { return 0.42; }
    [[nodiscard]] static int policyRadius() { return 8; }
    [[nodiscard]] static int checkboxSize() { return 22; }
    [[nodiscard]] static QColor policySurface() { return QColor(0xFF212121); }
};

} // namespace orvia
