#pragma once

#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class BusyController;
class DialogService;
class GridColumns;
class RadioBloc;
class RadioViewController;
class ToastBloc;

// Makes the radio pages' controllers from what the composition root gave it once. The page of
// the route "/radio" (screen "RadioScreen", required property "radioScreens") asks for its
// controller once; the controller and its own RadioBloc are children of the page and go with
// it, which closes the holder.
class RadioScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        // A new radio holder, not yet fetching.
        std::function<std::unique_ptr<RadioBloc>()> makeBloc = {};
        // Each may be null.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        BusyController *busy = nullptr;
        GridColumns *gridColumns = nullptr;
    };

    explicit RadioScreens(QObject *parent = nullptr);
    ~RadioScreens() override;

    void setInputs(Inputs inputs);
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The page's controller over a holder of its own, whose first fetch has started; null
    // until the inputs are set.
    Q_INVOKABLE orvia::RadioViewController *createRadioView(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(RadioScreens)

    Inputs m_inputs;
};

} // namespace orvia
