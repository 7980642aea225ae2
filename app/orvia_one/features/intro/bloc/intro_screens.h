#pragma once

#include "orvia_one/features/intro/bloc/intro_screen_controller.h"
#include "orvia_one/router/url_router.h"

#include <QHash>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Makes the intro screen's controller for its route page, from what the app object gave it
// once. The router creates the page with it (the page's required property "introScreens", see
// screenPages); the page asks for its controller once and the controller is a child of the
// page, so it goes with it.
class IntroScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit IntroScreens(QObject *parent = nullptr);
    ~IntroScreens() override;

    void setInputs(IntroScreenInputs inputs) { m_inputs = inputs; }
    // The intro page, by its route's screen name, made with this object as its "introScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // A new controller owned by `page` (the page item that shows the screen).
    Q_INVOKABLE orvia::IntroScreenController *createIntroScreen(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(IntroScreens)

    IntroScreenInputs m_inputs;
};

} // namespace orvia
