# The QML files of the module Orvia.App.Router, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    qml/BranchStacks.qml
    qml/EmptyBoxPage.qml
    qml/NotFoundPage.qml
    qml/PageStackView.qml
    qml/PlaceholderPage.qml
    qml/RemoteControlOverlayPage.qml
    qml/ShellContentPage.qml
    qml/ShellView.qml)
