#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

// The per-source volume trims ("/remote_get_source_volume_setting"). The two lists run in
// parallel: sourceVolumeItem[i] is the volume step of the source named mSrcVolArr[i]. Compared
// over all fields, in order.
struct SourceVolumeSettingData
{
    QStringList mSrcVolArr = {};
    QList<int> sourceVolumeItem = {};
    bool mSrcVolSetting = false;

    // Never fails: a value that is not an object gives the default record.
    [[nodiscard]] static SourceVolumeSettingData fromJson(const Json &value);

    friend bool operator==(const SourceVolumeSettingData &, const SourceVolumeSettingData &)
        = default;
};

// The trim of a volume step in half decibels, step 20 being 0 dB and step 0 -10 dB; steps
// outside 0..20 are clamped. Whole values without decimals ("-10  dB", "0  dB"), others with one
// ("-9.5  dB"); the unit follows two blanks.
[[nodiscard]] QString sourceVolumeDbLabel(int step);

} // namespace orvia
