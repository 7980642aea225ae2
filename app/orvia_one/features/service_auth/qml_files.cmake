# The QML files of the module Orvia.Features.ServiceAuth, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/KugouSmsLoginPage.qml
    widgets/AppleMusicSignedOut.qml
    widgets/KugouSignedOut.qml
    widgets/KugouSmsLoginView.qml
    widgets/OAuthSignedOut.qml)
