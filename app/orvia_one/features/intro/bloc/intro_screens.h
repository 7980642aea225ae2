#pragma once

#include "orvia_one/features/intro/bloc/intro_screen_controller.h"

#include <QObject>

namespace orvia {

// Makes the intro screen's controller for its route page, from what the app object gave it
// once. QML reaches it as the singleton IntroScreens of the module "Orvia.Intro"
// (registerIntroScreens); the page asks for its controller once and the controller is a child
// of the page, so it goes with it.
class IntroScreens : public QObject
{
    Q_OBJECT

public:
    explicit IntroScreens(QObject *parent = nullptr);
    ~IntroScreens() override;

    void setInputs(IntroScreenInputs inputs) { m_inputs = inputs; }

    // A new controller owned by `page` (the page item that shows the screen).
    Q_INVOKABLE orvia::IntroScreenController *createIntroScreen(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(IntroScreens)

    IntroScreenInputs m_inputs;
};

// Registers the module "Orvia.Intro" 1.0 (the controller and page model types, read only)
// once, and `screens` as its IntroScreens singleton. Call before loading QML that imports the
// module; the caller keeps `screens` alive for as long as the engine runs.
void registerIntroScreens(IntroScreens *screens);
// Only the types: for screens loaded with their controller given (tests).
void registerIntroQmlTypes();

} // namespace orvia
