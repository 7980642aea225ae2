#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The extra of "/setting/inout/input": the streamer's model code in upper case ("TK720").
struct InputSubSettingArgs
{
    Q_GADGET
    QML_VALUE_TYPE(inputSubSettingArgs)

    Q_PROPERTY(QString modelCode MEMBER modelCode CONSTANT)

public:
    QString modelCode = {};

    friend bool operator==(const InputSubSettingArgs &, const InputSubSettingArgs &) = default;
};

// The extra of "/setting/inout/output": the model code and the output's setting key ("usb",
// "hdmi", "tk720_3", …).
struct OutputSubSettingArgs
{
    Q_GADGET
    QML_VALUE_TYPE(outputSubSettingArgs)

    Q_PROPERTY(QString modelCode MEMBER modelCode CONSTANT)
    Q_PROPERTY(QString subType MEMBER subType CONSTANT)

public:
    QString modelCode = {};
    QString subType = {};

    friend bool operator==(const OutputSubSettingArgs &, const OutputSubSettingArgs &) = default;
};

} // namespace orvia

Q_DECLARE_METATYPE(orvia::InputSubSettingArgs)
Q_DECLARE_METATYPE(orvia::OutputSubSettingArgs)
