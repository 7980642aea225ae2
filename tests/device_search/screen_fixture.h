#pragma once

#include "qml_screen_fixture.h"

namespace orvia::test {

// The device screens' QML in an offscreen window (screenshots "device_<name>").
class DeviceScreenFixture : public QmlScreenFixture
{
public:
    DeviceScreenFixture() : QmlScreenFixture(QStringLiteral("device_")) { }
};

} // namespace orvia::test
