/*
 * Prepares a fake amplifier and firmware server, then supplies what an AmpSettingView needs to run
 * on them. The constructor fills both before loading; tests then take inputs() for a page or
 * open() for a bare view, and use the dialog helpers on what it opens.
 */
#pragma once

#include "orvia_one/features/remote/bloc/amp_setting_view.h"
#include "remote_amp_rig.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

namespace orvia::test {

// The amplifier settings of a full fake amplifier of `model`, linked and loaded, with the
// firmware server offering `latest`, and the dialogs and toasts a test answers and reads.
struct AmpSettingViewRig : RemoteAmpRig
{
    explicit AmpSettingViewRig(const QString &model = QStringLiteral("TB190"),
        const QString &latest = QStringLiteral("0.1"))
        : RemoteAmpRig(model)
    {
        amplifier.state().allExtras = fullAmpExtras(model);
        amplifier.state().fwVersion = QStringLiteral("1.80");
        // `latest` is spliced into the JSON unescaped, so it must hold no quotes or backslashes.
        firmware.route("GET", QStringLiteral("/v1/firmware"),
            TestHttpServer::reply(200,
                QByteArray(R"({"version":")") + latest.toUtf8()
                    + R"(","url":"http://fw.invalid/amp.bin","checksum":"c0ffee"})",
                "application/json"));
        // Kept as a flag because a constructor cannot fail a test; check it first.
        loaded = load();
    }

    // The pointers and the captured `this` refer to the rig, which must outlive the views.
    [[nodiscard]] AmpSettingScreenInputs inputs()
    {
        return {.makeBloc =
                    [this] {
                        return std::make_unique<AmpSettingBloc>(AmpSettingBloc::Inputs{.amp = &amp,
                            .crypto = &crypto,
                            .ampIp = bloc->ampIp(),
                            .model = bloc->ampModel()});
                    },
            .remoteAmp = bloc.get(),
            .amp = &amp,
            .clock = &clock,
            .dialogs = &dialogs,
            .toasts = &toasts};
    }
    // A view, fetched.
    [[nodiscard]] std::unique_ptr<AmpSettingView> open()
    {
        auto view = std::make_unique<AmpSettingView>(inputs());
        // Any status but loading ends the wait, a failure included; null means it never came.
        if (!untilAdvancing(
                [&view] { return view->bloc()->state().status != AmpSettingStatus::loading; }))
            return nullptr;
        return view;
    }
    [[nodiscard]] OrviaDialogRequest *dialog() const { return dialogs.topDialog(); }
    [[nodiscard]] bool dialogOpens()
    {
        return until([this] { return dialogs.openCount() > 0; });
    }
    // Null without a dialog, without a `choice` property, or when it has another type.
    [[nodiscard]] AmpSettingChoice *choice() const
    {
        return dialog() ? qobject_cast<AmpSettingChoice *>(
                   dialog()->contentProperties().value(QStringLiteral("choice")).value<QObject *>())
                        : nullptr;
    }

    ToastBloc toasts{clock};
    DialogService dialogs;
    bool loaded = false;
};

} // namespace orvia::test
