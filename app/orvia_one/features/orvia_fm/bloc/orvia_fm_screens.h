#pragma once

#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace orvia {

class OrviaFmScreen;

// Makes the FM tuner screen's controller for its page (route "/orviafm", screen
// "OrviaFmScreen", required property "fmScreens"), from what the app object gave it once. The
// controller, with its own tuner state holder, is a child of the page and goes with it.
class OrviaFmScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    // A new screen controller with the given parent; empty until the root sets it.
    using Maker = std::function<OrviaFmScreen *(QObject *parent)>;

    explicit OrviaFmScreens(QObject *parent = nullptr);
    ~OrviaFmScreens() override;

    void setMaker(Maker maker) { m_maker = std::move(maker); }
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The page's controller; null until the maker is set.
    Q_INVOKABLE orvia::OrviaFmScreen *createScreen(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(OrviaFmScreens)

    Maker m_maker;
};

} // namespace orvia
