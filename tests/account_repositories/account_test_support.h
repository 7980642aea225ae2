#pragma once

#include "cloud/cloud_test_support.h"
#include "core/error_value.h"
#include "dio_services_rig.h"
#include "repositories/auth_repository.h"
#include "repositories/member_repository.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace orvia::test::account_test_support {

using namespace Qt::Literals::StringLiterals;

// The cloud rig with the two account repositories on the app's own client.
struct AccountRig : cloud_test_support::CloudRig
{
    // A cloud base that the client refuses before anything is sent: a failure without an
    // answer, which is not retried (a refused connection would be, in real time).
    [[nodiscard]] QString unsendableBase() const
    {
        return u"ftp://"_s + cloud.address().toString() + u"/v1"_s;
    }
    [[nodiscard]] QString lastBody() const { return QString::fromUtf8(lastCloudRequest().body); }

    AuthRepository auth{services.orviaAuth};
    MemberRepository members{services.orviaMember};
};

// What the tables expect of an error value: its message (a prefix when `prefix`), status and
// code.
struct ExpectedError
{
    QString message;
    int status = 0;
    std::optional<QString> code = {};
    bool prefix = false;

    [[nodiscard]] bool matches(const ErrorValue &error) const
    {
        const bool sameMessage
            = prefix ? error.message.startsWith(message) : error.message == message;
        return sameMessage && error.statusCode == status && error.code == code;
    }
};

[[nodiscard]] inline QString describe(const std::optional<ErrorValue> &error)
{
    if (!error)
        return u"no error"_s;
    return u"message="_s + error->message + u" status="_s + QString::number(error->statusCode)
        + u" code="_s + error->code.value_or(u"(absent)"_s);
}

// A query value read as the cloud reads it: "+" is a space, as in a form.
[[nodiscard]] inline QString formValue(const TestHttpRequest &request, const QString &key)
{
    QString encoded = request.query.queryItemValue(key, QUrl::FullyEncoded);
    encoded.replace(u'+', u"%20"_s);
    return QUrl::fromPercentEncoding(encoded.toLatin1());
}

// A request body as JSON text, for comparing (and showing) bodies.
[[nodiscard]] inline QString bodyText(const TestHttpRequest &request)
{
    const std::optional<Json> body = request.json();
    return body ? toJsonText(*body) : u"(no JSON)"_s;
}

} // namespace orvia::test::account_test_support

Q_DECLARE_METATYPE(orvia::test::account_test_support::ExpectedError)
Q_DECLARE_METATYPE(std::optional<orvia::test::account_test_support::ExpectedError>)
Q_DECLARE_METATYPE(orvia::CloudCodeMessage)
Q_DECLARE_METATYPE(std::optional<orvia::OrviaUserInfoResponse>)
