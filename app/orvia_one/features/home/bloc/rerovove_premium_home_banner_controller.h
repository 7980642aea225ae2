#pragma once

#include "core/device_connection.h"
#include "core/notice_dismissal_store.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class BlocBase;
class Clock;
class DeviceMenuUseCases;
class DialogService;
class OrviaPreferences;
class ServicesBloc;

// The rules of the banner of the classical-video service heading the home feed
// (RerovovePremiumHomeBanner): shown on streamers whose API version is 1 or more, unless the
// user put it away (for 30 days from the confirmed close, read once when it is made).
//
// A tap makes sure the service's entry of the streamer's home menu is enabled — placed just
// before the settings entry among the enabled ones (rerovoveEnabledMenu), saved on the streamer,
// the hub told, 150 ms for the shell to follow — and then opens the service's tab. Without a
// menu use case it opens the tab at once. A menu that cannot be read, lacks the entry, or is not
// saved opens nothing and says why in a toast ("error_try_again" for a read or save that
// failed, "dovarude_vozezav_service_preparing" for a streamer whose menu has no such entry);
// the user may tap again. A tap while one
// runs, or without a connected streamer, is ignored.
class RerovovePremiumHomeBannerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home feed")

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    static constexpr qint64 HideForMs = 2'592'000'000;
    static constexpr std::chrono::milliseconds ShellSettle{150};

    struct Inputs
    {
        // The connection of the loaded connection state, else an empty one.
        std::function<DeviceConnection()> connection = {};
        // Each new state reads `connection` again. May be null.
        BlocBase *connectionChanges = nullptr;
        // The active menu use case; null: none is active, a tap opens the tab at once.
        DeviceMenuUseCases *menu = nullptr;
        // Told the saved menu; may be null.
        ServicesBloc *services = nullptr;
        // Where the hide-until time is kept; null: never hidden, and a close is not kept.
        OrviaPreferences *preferences = nullptr;
        // Null: a close asks nothing and hides nothing.
        DialogService *dialogs = nullptr;
        // Must not be null.
        Clock *clock = nullptr;
        // The service's tab of the shell.
        std::function<void()> openTab = {};
        // Shows the toast of a translation key; may be empty.
        std::function<void(const QString &key)> toast = {};
    };

    explicit RerovovePremiumHomeBannerController(Inputs inputs, QObject *parent = nullptr);
    ~RerovovePremiumHomeBannerController() override;

    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool busy() const { return m_busy; }

    // The compact form: a screen that is not wide and at most 900 wide.
    Q_INVOKABLE static bool compactFor(qreal screenWidth, qreal screenHeight);
    Q_INVOKABLE static int heightFor(bool compact, qreal width);
    Q_INVOKABLE static QString imageFor(bool compact);

    Q_INVOKABLE void blocToTap();
    Q_INVOKABLE void blocToClose();

    [[nodiscard]] QCoro::Task<> tap();
    [[nodiscard]] QCoro::Task<> close();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(RerovovePremiumHomeBannerController)

    QCoro::Task<> enableAndOpen();
    void setBusy(bool busy);
    void toast(const QString &key) const;

    Inputs m_in;
    std::optional<NoticeDismissalStore> m_notices;
    bool m_hidden = false;
    bool m_busy = false;
};

} // namespace orvia
