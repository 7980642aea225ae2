#pragma once

#include "orvia_one/features/remote/bloc/remote_control_screen.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Makes the remote-control screens' controllers for their route pages, from what the
// composition root gave it once: "RemoteControlScreen", each page with this object as its
// "remoteScreens". A controller is a child of its page and goes with it.
class RemoteScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit RemoteScreens(QObject *parent = nullptr);
    ~RemoteScreens() override;

    void setInputs(RemoteControlScreenInputs inputs) { m_inputs = std::move(inputs); }
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // Null until the inputs are set.
    Q_INVOKABLE orvia::RemoteControlScreen *createRemoteControlScreen(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(RemoteScreens)

    RemoteControlScreenInputs m_inputs;
};

} // namespace orvia
