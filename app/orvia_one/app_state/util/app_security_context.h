#pragma once

#include "services/http/device_security_context.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// Where the streamer root CA lies on disk for the app's asset folder `assetsPath` (what
// engine::EngineContext::assetsPath() gives, "<app folder>/assets"): the asset
// "assets/certs/rootCA.crt" read as "<assetsPath>/certs/rootCA.crt".
[[nodiscard]] QString streamerRootCaPath(const QString &assetsPath);

// The TLS context of the start-up: the system's roots plus the streamer root CA of the asset
// folder and the one a user put in the app's configuration folder `configFolder`
// (userStreamerRootCaPath; none looked for when `configFolder` is empty), loaded by the HTTP
// client's own loader (services/http/device_security_context.h). Never fails: with neither
// file (the repository ships none) it logs one "rootCA 로드 실패: …" line naming both paths and
// the context trusts the system's roots only.
//
// Start-up: AppDependencies::loadDeviceSecurityContext forwards here with the engine's
// assetsPath() and the app's configuration folder, and hands the result to OrviaHttpDio::init
// before any service is used.
QCoro::Task<DeviceSecurityContext> loadAppDeviceSecurityContext(
    QString assetsPath, QString configFolder = {});

} // namespace orvia
