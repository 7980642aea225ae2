#pragma once

#include "services/records/cloud_page_records.h"
#include "usecases/member_use_cases.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class MemberDeviceRepository;

// The streamers and remote-control apps registered to the signed-in member. Without a
// signed-in member nothing is sent: lists answer nothing, deletes false. Never throws.
class MemberDeviceUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        const MemberDeviceRepository &devices;
        MemberAccessToken accessToken;
        std::function<QString()> cloudBase;
    };

    explicit MemberDeviceUseCases(Inputs inputs);

    MemberDeviceUseCases(const MemberDeviceUseCases &) = delete;
    MemberDeviceUseCases &operator=(const MemberDeviceUseCases &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<MemberDeviceListData>> fetchMemberDevices();
    [[nodiscard]] QCoro::Task<std::optional<MemberRcListData>> fetchMemberRcDevices();
    // `orviaId` is the streamer's id.
    [[nodiscard]] QCoro::Task<bool> deleteDevice(QString orviaId);
    [[nodiscard]] QCoro::Task<bool> deleteRc(qint64 rcDeviceId);

private:
    [[nodiscard]] std::optional<QString> token() const;

    Inputs m_in;
};

} // namespace orvia
