#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the Kugou SMS sign-in page, as the QML singleton SmsLoginMetrics.
class SmsLoginMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int logoHeight MEMBER m_logoHeight CONSTANT)
    // The gap above the number row.
    Q_PROPERTY(int formGap MEMBER m_formGap CONSTANT)
    // The form is at most half the page wide, less this.
    Q_PROPERTY(int formWidthInset MEMBER m_formWidthInset CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER m_rowHeight CONSTANT)
    Q_PROPERTY(int rowGap MEMBER m_rowGap CONSTANT)
    Q_PROPERTY(int itemGap MEMBER m_itemGap CONSTANT)

public:
    using QObject::QObject;

private:
    int m_logoHeight = 72;
    int m_formGap = 64;
    int m_formWidthInset = 40;
    int m_rowHeight = 48;
    int m_rowGap = 12;
    int m_itemGap = 8;
};

} // namespace orvia
