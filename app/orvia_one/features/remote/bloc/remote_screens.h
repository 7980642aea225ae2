#pragma once

#include "orvia_one/features/remote/bloc/amp_current_status_view.h"
#include "orvia_one/features/remote/bloc/amp_setting_view.h"
#include "orvia_one/features/remote/bloc/remote_control_screen.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Makes the remote-control screens' controllers for their route pages, from what the
// composition root gave it once: "RemoteControlScreen", each page with this object as its
// "remoteScreens", and the amplifier's "AmpSettingScreen" and "AmpCurrentStatusScreen". A
// controller is a child of its page and goes with it.
class RemoteScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit RemoteScreens(QObject *parent = nullptr);
    ~RemoteScreens() override;

    void setInputs(RemoteControlScreenInputs inputs) { m_inputs = std::move(inputs); }
    void setAmpSettingInputs(AmpSettingScreenInputs inputs) { m_ampInputs = std::move(inputs); }
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // Null until the inputs are set.
    Q_INVOKABLE orvia::RemoteControlScreen *createRemoteControlScreen(QObject *page);
    // Null until the amplifier inputs are set.
    Q_INVOKABLE orvia::AmpSettingView *createAmpSettingView(QObject *page);
    // `ampAll` an AmpAllData, or anything else for none.
    Q_INVOKABLE orvia::AmpCurrentStatusView *createAmpCurrentStatusView(
        QObject *page, const QString &model, const QString &ip, const QVariant &ampAll);

private:
    Q_DISABLE_COPY_MOVE(RemoteScreens)

    RemoteControlScreenInputs m_inputs;
    AmpSettingScreenInputs m_ampInputs;
};

} // namespace orvia
