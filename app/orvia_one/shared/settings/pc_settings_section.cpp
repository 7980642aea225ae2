/*
 * Holds the fixed table that describes each settings section and the lookups between enum value,
 * index and row. All of them rest on one rule: a section's enum value is its position in the
 * table.
 */
#include "orvia_one/shared/settings/pc_settings_section.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const QList<PcSettingsSectionInfo> &pcSettingsSections()
{
    using S = PcSettingsSection;
    // Rows must stand in the enum's order, since lookups go by position: Audio has the value 3 and
    // must be the fourth row. A section added or moved in one place needs the same change in the
    // other. Names, label keys and routes are written out because they do not follow from each
    // other: searchHistory has the route "/setting/search_history", and dudovorade's has no
    // "/setting" part.
    static const QList<PcSettingsSectionInfo> sections = {
        {S::Mydevice, u"mydevice"_s, u"orvia_user_devices_setting"_s, u"MyDeviceScreen"_s,
            u"/setting/mydevice"_s},
        {S::Medialibrary, u"medialibrary"_s, u"medialibrary"_s, u"SettingsMediaLibraryScreen"_s,
            u"/setting/medialibrary"_s},
        {S::Display, u"display"_s, u"setting_display"_s, u"DisplaySettingScreen"_s,
            u"/setting/display"_s},
        {S::Audio, u"audio"_s, u"setting_audio_info"_s, u"AudioSettingScreen"_s,
            u"/setting/audio"_s},
        {S::Dudovorade, u"dudovorade"_s, u"orvia_store"_s, u"DudovOradeScreen"_s, u"/dudovorade"_s},
        {S::Streaming, u"streaming"_s, u"streaming"_s, u"StreamingSettingScreen"_s,
            u"/setting/streaming"_s},
        {S::SearchHistory, u"searchHistory"_s, u"setting_tube_option"_s,
            u"SearchHistoryOptionScreen"_s, u"/setting/search_history"_s},
        {S::Video, u"video"_s, u"setting_video_option"_s, u"VideoSettingScreen"_s,
            u"/setting/video"_s},
        {S::Inout, u"inout"_s, u"remote_io_setting"_s, u"InOutCommonScreen"_s, u"/setting/inout"_s},
        {S::AppSetting, u"appSetting"_s, u"app_setting"_s, u"AppSettingScreen"_s,
            u"/setting/app_setting"_s},
        {S::AppInfo, u"appInfo"_s, u"setting_app_info"_s, u"AppInfoScreen"_s,
            u"/setting/app_info"_s},
        {S::Community, u"community"_s, u"community"_s, u"CommunityScreen"_s,
            u"/setting/community"_s},
        {S::Event, u"event"_s, u"promotion_event"_s, u"EventListScreen"_s, u"/setting/event"_s},
        {S::CustomerSupport, u"customerSupport"_s, u"customer_support"_s,
            u"CustomerSupportScreen"_s, u"/setting/customer_support"_s},
    };
    return sections;
}

const PcSettingsSectionInfo &pcSettingsSectionInfo(PcSettingsSection section)
{
    // at() needs a valid index, so `section` must be one of the enumerators. The reference points
    // into the static table and does not dangle after the call.
    return pcSettingsSections().at(indexOf(section));
}

std::optional<PcSettingsSection> pcSettingsSectionAt(int index)
{
    // With fourteen rows, 0 and 13 pass while -1 and 14 give nothing. The cast below relies on the
    // enumerators running from 0 without gaps.
    if (index < 0 || index >= pcSettingsSections().size())
        return std::nullopt;
    return PcSettingsSection(index);
}

} // namespace orvia
