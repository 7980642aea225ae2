#pragma once

#include "orvia_one/features/search/bloc/global_search_services.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("orvia_one/features/search/bloc/global_search_view.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class ContentSectionServices;
class GlobalSearchView;

// The search pages, made once by the composition root: "/global_search" (screen
// "GlobalSearchScreen", required property "globalSearchScreens") asks for its page's view once,
// and the Qobuz filter page ("QobuzSearchFilterScreen") is pushed over the shown branch.
class GlobalSearchScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    explicit GlobalSearchScreens(GlobalSearchServices services, QObject *parent = nullptr);
    ~GlobalSearchScreens() override;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_services.sections; }
    [[nodiscard]] const GlobalSearchServices &services() const { return m_services; }

    // The page's view, a child of `page`, for the route's `query` and `service` (either may be
    // null or empty).
    Q_INVOKABLE orvia::GlobalSearchView *createView(
        QObject *page, const QVariant &query, const QVariant &service, int pageKey);

private:
    Q_DISABLE_COPY_MOVE(GlobalSearchScreens)

    GlobalSearchServices m_services;
};

} // namespace orvia
