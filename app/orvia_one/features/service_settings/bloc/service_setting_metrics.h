#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the service settings panes and the Qobuz download screen, as the QML singleton
// ServiceSettingMetrics.
class ServiceSettingMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int rowTextSize MEMBER m_rowTextSize CONSTANT)
    Q_PROPERTY(int valueTextSize MEMBER m_valueTextSize CONSTANT)
    Q_PROPERTY(int arrowSize MEMBER m_arrowSize CONSTANT)
    // The download screen: its rows, their side inset, the gap between their lines, the texts.
    Q_PROPERTY(int downloadRowHeight MEMBER m_downloadRowHeight CONSTANT)
    Q_PROPERTY(int downloadInset MEMBER m_downloadInset CONSTANT)
    Q_PROPERTY(int downloadLineGap MEMBER m_downloadLineGap CONSTANT)
    Q_PROPERTY(int downloadTitleSize MEMBER m_downloadTitleSize CONSTANT)
    Q_PROPERTY(int downloadMetaSize MEMBER m_downloadMetaSize CONSTANT)
    Q_PROPERTY(int downloadActionSize MEMBER m_downloadActionSize CONSTANT)
    Q_PROPERTY(int downloadLoadingSize MEMBER m_downloadLoadingSize CONSTANT)
    Q_PROPERTY(int downloadSideWidth MEMBER m_downloadSideWidth CONSTANT)

public:
    using QObject::QObject;

private:
    int m_rowTextSize = 14;
    int m_valueTextSize = 13;
    int m_arrowSize = 20;
    int m_downloadRowHeight = 72;
    int m_downloadInset = 16;
    int m_downloadLineGap = 2;
    int m_downloadTitleSize = 14;
    int m_downloadMetaSize = 12;
    int m_downloadActionSize = 24;
    int m_downloadLoadingSize = 50;
    int m_downloadSideWidth = 120;
};

} // namespace orvia
