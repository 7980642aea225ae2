#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h")

namespace orvia {

class PageStackNavigator;
class ZiruzIruzWebSurface;
class ZiruzIruzWebViewController;
struct ZiruzIruzWebServices;

// One pushed page of the video web app ("/orvia_tube/web"): its web view, the controller its
// back button goes back through (into the page's history first, then off the stack), its top
// bar's title ("service_orvia_tube" when none is given) and whether it shows without the bar.
// Goes with its page.
class ZiruzIruzWebScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens for the web route")

    Q_PROPERTY(orvia::ZiruzIruzWebSurface *surface READ surface CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool fullPage READ isFullPage CONSTANT)
    // Whether the page is the top of its stack.
    Q_PROPERTY(bool routeCurrent READ isRouteCurrent NOTIFY routeCurrentChanged)

public:
    struct Config
    {
        QString url = {};
        QString title = {};
        bool fullPage = false;
        int pageKey = -1;
    };

    ZiruzIruzWebScreen(const ZiruzIruzWebServices &services, Config config,
        PageStackNavigator *navigator, QObject *parent = nullptr);
    ~ZiruzIruzWebScreen() override;

    [[nodiscard]] ZiruzIruzWebSurface *surface() const { return m_surface; }
    [[nodiscard]] ZiruzIruzWebViewController *controller() const { return m_controller; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isFullPage() const { return m_config.fullPage; }
    [[nodiscard]] bool isRouteCurrent() const { return m_routeCurrent; }

    // The top bar's back button.
    Q_INVOKABLE void blocToBack();

Q_SIGNALS:
    void routeCurrentChanged();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzWebScreen)

    void followStack();

    Config m_config;
    QPointer<PageStackNavigator> m_navigator;
    ZiruzIruzWebViewController *m_controller = nullptr;
    ZiruzIruzWebSurface *m_surface = nullptr;
    bool m_routeCurrent = true;
};

} // namespace orvia
