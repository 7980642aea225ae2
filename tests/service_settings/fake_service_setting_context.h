#pragma once

// The app around the settings panes in the tests: the streamer, its API version and the
// member's login as the test sets them, and the download list's openings counted.

#include "orvia_one/features/service_settings/bloc/service_setting_pane.h"

namespace orvia::test {

class FakeServiceSettingContext final : public ServiceSettingContext
{
public:
    [[nodiscard]] std::optional<QString> controlApiBase() const override { return base; }
    [[nodiscard]] std::optional<int> apiVersion() const override { return version; }
    [[nodiscard]] bool hasMemberLogin() const override { return memberSignedIn; }
    void openDownloads() override { ++downloadOpens; }

    std::optional<QString> base = QStringLiteral("https://127.0.0.2:9283");
    std::optional<int> version = 3;
    bool memberSignedIn = true;
    int downloadOpens = 0;
};

} // namespace orvia::test
