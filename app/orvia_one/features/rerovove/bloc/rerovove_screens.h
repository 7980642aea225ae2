#pragma once

#include "orvia_one/features/rerovove/bloc/rerovove_install_gate.h"
#include "orvia_one/features/rerovove/bloc/rerovove_screen.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/shell/desktop_zoom.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The classical-music web app's screens: "RerovoveScreen" for the routes "/rerovove" (free)
// and "/dovarude_vozezav" (premium) and their hub copies. Each page makes its screen and its
// install gate here; they are children of the page and go with it.
class RerovoveScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(orvia::DesktopZoom *zoom READ zoom CONSTANT)

public:
    struct Inputs
    {
        RerovoveScreen::Inputs screen;
        RerovoveInstallGate::Inputs gate;
        DesktopZoom *zoom = nullptr;
    };

    explicit RerovoveScreens(Inputs inputs, QObject *parent = nullptr);
    ~RerovoveScreens() override;

    [[nodiscard]] DesktopZoom *zoom() const { return m_inputs.zoom; }
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // `entity`: "rerovove" or "rerovovePremium"; `route`: the page's route, which tells the
    // web app's own branch from the services hub's copies.
    Q_INVOKABLE orvia::RerovoveScreen *createScreen(
        QObject *page, const QString &entity, const QString &route);
    Q_INVOKABLE orvia::RerovoveInstallGate *createGate(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(RerovoveScreens)

    Inputs m_inputs;
};

} // namespace orvia
