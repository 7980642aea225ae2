#pragma once

#include "core/completer.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"
#include "usecases/hw_eq_chain.h"

#include <optional>
#include <variant>

namespace orvia {

// The events of HwEqualizerBloc (HwEqualizerEvent below names them all). A reply is completed
// once by the state holder, with false (or no value) when it ignores the request.

struct HwEqLoadEvent
{
    HwEqLoadScope scope = HwEqLoadScope::eq;
};

struct HwEqSetModeEvent
{
    HwEqMode mode = HwEqMode::custom;
};

struct HwEqSelectBandEvent
{
    int bandId = 1;
};

// A drag on the graph moved the band; `gain` is absent for a shape that bears no gain.
struct HwEqDragBandEvent
{
    int bandId = 1;
    double freq = 1000;
    std::optional<double> gain = {};
};

struct HwEqDragEndEvent
{
};

struct HwEqToggleBandEnabledEvent
{
};

struct HwEqSetFilterTypeEvent
{
    HwEqFilterType type = HwEqFilterType::peakingEQ;
};

struct HwEqNudgeQEvent
{
    double delta = 0;

    friend bool operator==(const HwEqNudgeQEvent &, const HwEqNudgeQEvent &) = default;
};

// `commit` false: a preview while a control moves; nothing is sent.
struct HwEqSetQEvent
{
    double q = 1;
    bool commit = true;

    friend bool operator==(const HwEqSetQEvent &, const HwEqSetQEvent &) = default;
};

struct HwEqSetBandValueEvent
{
    int bandId = 1;
    std::optional<double> freq = {};
    std::optional<double> gain = {};
};

struct HwEqToggleEnableEvent
{
    Completer<bool> completer = {};
};

struct HwEqSelectPresetEvent
{
    int presetIndex = 1;
    Completer<bool> completer = {};
};

// `targetIndex`: the user slot to store into when the current preset is a fixed one.
struct HwEqSaveEvent
{
    std::optional<int> targetIndex = {};
    Completer<bool> completer = {};
};

struct HwEqResetEvent
{
    Completer<bool> completer = {};
};

struct HwEqRestoreUnsavedEvent
{
    Completer<> completer = {};
};

struct HwEqCloseAdvancedEvent
{
    Completer<> completer = {};
};

struct HwEqPatchAdvancedEvent
{
    HwEqAdvancedPatch patch = {};
    bool commit = true;
};

struct HwEqToggleDspEvent
{
    Completer<bool> completer = {};
};

struct HwEqApplyAdvancedEvent
{
    Completer<bool> completer = {};
};

struct HwEqResetDspEvent
{
    Completer<bool> completer = {};
};

// Every event of HwEqualizerBloc.
// The live-apply queue ran dry after the streamer refused or failed to take one of its steps.
struct HwEqLiveApplyRefusedEvent
{
};

using HwEqualizerEvent = std::variant<HwEqLoadEvent, HwEqSetModeEvent, HwEqSelectBandEvent,
    HwEqDragBandEvent, HwEqDragEndEvent, HwEqToggleBandEnabledEvent, HwEqSetFilterTypeEvent,
    HwEqNudgeQEvent, HwEqSetQEvent, HwEqSetBandValueEvent, HwEqToggleEnableEvent,
    HwEqSelectPresetEvent, HwEqSaveEvent, HwEqResetEvent, HwEqRestoreUnsavedEvent,
    HwEqCloseAdvancedEvent, HwEqPatchAdvancedEvent, HwEqToggleDspEvent, HwEqApplyAdvancedEvent,
    HwEqResetDspEvent, HwEqLiveApplyRefusedEvent>;

} // namespace orvia
