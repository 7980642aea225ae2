/*
 * Holds which half of the tab shows and picks the label keys from the service word; each setter
 * signals only on a real change.
 */
#include "orvia_one/features/service_settings/bloc/service_my_view_choice.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Both label keys depend on the service, so this one signal makes QML read them again.
void ServiceMyViewChoice::setService(const QString &service)
{
    if (m_service == service)
        return;
    m_service = service;
    Q_EMIT serviceChanged();
}

QString ServiceMyViewChoice::firstLabelKey() const
{
    // Words other than "bugs", the initial empty one included, get the Tidal keys.
    return m_service == "bugs"_L1 ? u"bugs_my_music"_s : u"tidal_my_collection"_s;
}

QString ServiceMyViewChoice::secondLabelKey() const
{
    return m_service == "bugs"_L1 ? u"bugs_my_info"_s : u"tidal_my_setting"_s;
}

void ServiceMyViewChoice::setCollectionShown(bool shown)
{
    if (m_collectionShown == shown)
        return;
    m_collectionShown = shown;
    Q_EMIT collectionShownChanged();
}

void ServiceMyViewChoice::chooseCollection()
{
    setCollectionShown(true);
}

void ServiceMyViewChoice::chooseSettings()
{
    setCollectionShown(false);
}

} // namespace orvia

#include "moc_service_my_view_choice.cpp"
