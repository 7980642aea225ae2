/*
 * Reads and changes the member's own data: profile, images, account and home banners. The methods
 * start from memberRequest, add a body or query where needed, and finish in sendForMap for JSON or
 * sendForFlag for a yes or no. Apart from banner, which uses the service's own cloud base, they
 * work on the base given by the caller.
 */
#include "services/cloud/orvia_member_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Goes with the two GETs, fetchProfile and banner; the requests that carry a body do not use it.
const QString FormContentType = u"application/x-www-form-urlencoded"_s;

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<Json> OrviaMemberDioService::fetchProfile(QString base, qint64 memberId, QString token)
{
    RequestOptions options
        = memberRequest(u"GET"_s, base + u"/member/member/"_s + QString::number(memberId), token,
            true, ORVIA_UNIT::FormContentType);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<bool> OrviaMemberDioService::updateProfile(QString base, QString comment, QString email,
    qint64 memberId, QString name, std::optional<QString> password, QString shareType,
    QString token)
{
    Json member = Json::object();
    member["id"] = memberId;
    member["name"] = toStd(name);
    member["email"] = toStd(email);
    member["comment"] = toStd(comment);
    member["shareType"] = toStd(shareType);
    if (password && !password->isEmpty())
        member["password"] = toStd(*password);
    Json body = Json::object();
    // The fields sit one level down, as in {"member": {"id": 7, "name": "A"}}.
    body["member"] = std::move(member);
    RequestOptions options = memberRequest(u"PUT"_s, base + u"/member/member"_s, token);
    options.data = std::move(body);
    // The body holds the e-mail and perhaps the password hash, so this mark must be on the request
    // before it is handed over for sending.
    options.extra.set(u"networkLogExclude"_s, true);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<Json> OrviaMemberDioService::uploadMemberImage(
    QString base, QByteArray image, QString fileName, QString kind, QString token)
{
    MultipartForm form;
    // The image bytes are moved into the form, so `image` must not be read after this line.
    form.files.append({.field = u"file"_s, .fileName = fileName, .content = std::move(image)});
    RequestOptions options
        = memberRequest(u"POST"_s, base + u"/member/member/file/"_s + kind, token);
    options.data = std::move(form);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<bool> OrviaMemberDioService::deleteMemberImage(
    QString base, QString imageName, QString token)
{
    RequestOptions options = memberRequest(u"DELETE"_s,
        base + u"/member/member/file/MEMBER_IMAGE?image="_s + queryComponent(imageName), token);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaMemberDioService::deleteAccount(QString base, QString token)
{
    // Same path as updateProfile, told apart by the method. No member id is sent: the token is all
    // this call passes to say whose account goes.
    RequestOptions options = memberRequest(u"DELETE"_s, base + u"/member/member"_s, token);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<Json> OrviaMemberDioService::banner(QString resolutionType, QString token)
{
    RequestOptions options = memberRequest(
        u"GET"_s, bases().cloud + u"/member/banner"_s, token, false, ORVIA_UNIT::FormContentType);
    options.queryParameters["resolutionType"] = toStd(resolutionType);
    co_return co_await sendForMap(std::move(options));
}

} // namespace orvia
