#pragma once

#include "orvia_one/features/service_feed/bloc/service_feed_view.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class ContentSectionServices;

// Makes the feed view of a service screen's tab; made once by the app object, which hands it
// to the service screens (`serviceFeedViews`).
class ServiceFeedViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app object")

    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    ServiceFeedViews(ServiceFeedViewServices services, ContentSectionServices *sectionServices,
        QObject *parent = nullptr);
    ~ServiceFeedViews() override;

    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_sectionServices; }

    // The view of the tab `kind` (the index in the service's feed-kind enum) at `tabIndex` of
    // the screen of `service` ("tidal", "qobuz", "apple_music", "bugs", "kugou"), owned by
    // `owner` (the tab's item); null for an unknown service.
    Q_INVOKABLE orvia::ServiceFeedView *create(
        const QString &service, int kind, int tabIndex, QObject *owner);

    // The shell branch of a service's main tab.
    [[nodiscard]] static int branchIndexOf(FeedService service);

private:
    Q_DISABLE_COPY_MOVE(ServiceFeedViews)

    ServiceFeedViewServices m_services;
    ContentSectionServices *m_sectionServices;
};

} // namespace orvia
