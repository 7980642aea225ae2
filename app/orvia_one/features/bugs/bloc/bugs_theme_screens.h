#pragma once

#include "models/content_item.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_bloc.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// The state holder is included whole: QML takes what createBloc returns by its complete type.
//
// Makes the Bugs theme screen's state holder for the page of "/bugs/theme", from what the
// composition root gave it once. The page takes it as its required "bugsThemeScreens".
class BugsThemeScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    // Both pointers must outlive the screens' state holders.
    struct Inputs
    {
        BugsThemeServices *services = nullptr;
        BugsThemeRoutes *routes = nullptr;
    };

    explicit BugsThemeScreens(Inputs inputs, QObject *parent = nullptr);
    ~BugsThemeScreens() override;

    // The page by its route's screen name, made with this object.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The state holder of the page `pageKey` (its route's "themes" and "selectedId"), a child
    // of `page`; null when the route gave no themes. Handed to QML as a plain object: QML
    // cannot take a state holder's type from a method's return type.
    Q_INVOKABLE QObject *createBloc(QObject *page, int pageKey);
    // The same for themes given as they are; tags open over the page `pageKey`.
    BugsThemeBloc *createBlocFor(
        QObject *page, QList<ContentItem> themes, std::optional<QString> selectedId, int pageKey);

private:
    Q_DISABLE_COPY_MOVE(BugsThemeScreens)

    Inputs m_inputs;
};

} // namespace orvia
