# The QML files of the module Orvia.Features.Auth, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/FindAccountScreen.qml
    screens/LoginScreen.qml
    screens/SignUpScreen.qml
    widgets/AuthForm.qml
    widgets/AuthPillButton.qml
    widgets/FindIdEmailList.qml
    widgets/FindInputForm.qml
    widgets/PrivacyAgreementContent.qml)
