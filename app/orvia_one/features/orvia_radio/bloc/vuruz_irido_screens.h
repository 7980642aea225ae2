#pragma once

#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_view_controller.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

// Makes the VuruzIrido page's controller from what the composition root gave it once. The page
// of the route "/vuruzirido" (screen "VuruzIridoScreen", required property
// "vuruzIridoScreens") asks for its controller once; the controller and its own VuruzIridoBloc
// are children of the page and go with it, which closes the holder.
class ListViewStore;
class VuruzIridoAllViewController;
class VuruzIridoCategoryViewController;
class VuruzIridoCloud;
class VuruzIridoCountryViewController;

// The list pages "/vuruzirido/all", "/vuruzirido/category" and "/vuruzirido/country" (screens
// of the same names, required property "vuruzIridoScreens", the route's "extra") ask for their
// controllers the same way; each makes a state holder of its own and starts its fetch.
class VuruzIridoScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        // A new holder, not yet fetching.
        std::function<std::unique_ptr<VuruzIridoBloc>()> makeBloc = {};
        // What each page's controller is made with.
        VuruzIridoViewController::Services services = {};
        // What the list pages' holders are made with; null cloud: no list pages.
        VuruzIridoCloud *cloud = nullptr;
        std::function<std::optional<QString>()> controlBaseOf = {};
        const ListViewStore *sortStore = nullptr;
    };

    explicit VuruzIridoScreens(QObject *parent = nullptr);
    ~VuruzIridoScreens() override;

    void setInputs(Inputs inputs);
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The page's controller over a holder of its own, whose first fetch has started; null
    // until the inputs are set.
    Q_INVOKABLE orvia::VuruzIridoViewController *createView(QObject *page);
    // The list pages' controllers over `extra` (the route's); null without the inputs.
    Q_INVOKABLE orvia::VuruzIridoAllViewController *createAllView(
        QObject *page, const QVariant &extra);
    Q_INVOKABLE orvia::VuruzIridoCategoryViewController *createCategoryView(
        QObject *page, const QVariant &extra);
    Q_INVOKABLE orvia::VuruzIridoCountryViewController *createCountryView(
        QObject *page, const QVariant &extra);

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoScreens)

    Inputs m_inputs;
};

} // namespace orvia
