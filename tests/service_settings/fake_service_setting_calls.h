#pragma once

// The streamer and service calls of a settings pane in the tests: answers scripted, calls
// counted.

#include "core/app_error.h"
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace orvia::test {

// What the streamer and the service answer, scripted; every call is counted.
struct SettingScript
{
    std::optional<bool> mode = false; // none: the read fails
    bool modeWriteFails = false;
    bool startFails = false;
    // The answers of the sync-state reads in order; the last one repeats. Absent: the read fails.
    QList<std::optional<TidalSyncState>> states = {ServiceSettingState::idleSync()};
    std::optional<int> quality = 0; // none: the read fails
    bool qualityWriteFails = false;
    std::optional<TidalSubscription> subscription = TidalSubscription{}; // none: the read fails

    int stateReads = 0;
    int starts = 0;
    QList<bool> modesSent;
    QList<int> qualitiesSent;
};

// Answers a pane's holder from `script`, which must outlive it, with the extras the test names.
class FakeServiceSettingCalls final : public ServiceSettingCalls
{
public:
    FakeServiceSettingCalls(SettingScript *script, Extras extras)
        : m_script(script), m_extras(extras)
    { }

    QCoro::Task<bool> fetchSyncMode() override { return readMode(m_script); }
    QCoro::Task<> setSyncMode(bool on) override { return writeMode(m_script, on); }
    QCoro::Task<TidalSyncState> fetchState(QString) override { return readState(m_script); }
    QCoro::Task<> startSync(QString) override { return start(m_script); }
    [[nodiscard]] Extras extras() const override { return m_extras; }
    QCoro::Task<TidalSubscription> subscription() override { return readSubscription(m_script); }
    QCoro::Task<int> soundQuality() override { return readQuality(m_script); }
    QCoro::Task<> setSoundQuality(int quality) override { return writeQuality(m_script, quality); }

private:
    static QCoro::Task<bool> readMode(SettingScript *s)
    {
        if (!s->mode)
            throw AppError(QStringLiteral("no_connected_device"));
        const bool mode = *s->mode;
        co_return mode;
    }

    static QCoro::Task<> writeMode(SettingScript *s, bool on)
    {
        s->modesSent.append(on);
        if (s->modeWriteFails)
            throw AppError(QStringLiteral("no_connected_device"));
        co_return;
    }

    static QCoro::Task<TidalSyncState> readState(SettingScript *s)
    {
        const auto answer
            = s->states.value(std::min<qsizetype>(s->stateReads, s->states.size() - 1));
        ++s->stateReads;
        if (!answer)
            throw AppError(QStringLiteral("network_error"));
        co_return *answer;
    }

    static QCoro::Task<> start(SettingScript *s)
    {
        ++s->starts;
        if (s->startFails)
            throw AppError(QStringLiteral("network_error"));
        co_return;
    }

    static QCoro::Task<int> readQuality(SettingScript *s)
    {
        if (!s->quality)
            throw AppError(QStringLiteral("no_connected_device"));
        const int quality = *s->quality;
        co_return quality;
    }

    static QCoro::Task<> writeQuality(SettingScript *s, int quality)
    {
        s->qualitiesSent.append(quality);
        if (s->qualityWriteFails)
            throw AppError(QStringLiteral("no_connected_device"));
        co_return;
    }

    static QCoro::Task<TidalSubscription> readSubscription(SettingScript *s)
    {
        if (!s->subscription)
            throw AppError(QStringLiteral("network_error"));
        const TidalSubscription subscription = *s->subscription;
        co_return subscription;
    }

    SettingScript *m_script;
    Extras m_extras;
};

} // namespace orvia::test
