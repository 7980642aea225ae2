# The QML files of the module Orvia.Features.Intro, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/IntroPage.qml
    screens/IntroScreen.qml
    widgets/IntroPageDots.qml
    widgets/IntroSlide.qml)
