#include "services/kugou/kugou_signed_post.h"

#include <QCryptographicHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The body's "token" as text: a text as it is, a number or flag as written in JSON, and the
// empty text when there is none.
QString tokenOf(const Json &body)
{
    const auto found = body.find("token");
    if (found == body.end() || found->is_null())
        return {};
    if (found->is_string())
        return fromStd(found->get_ref<const std::string &>());
    return fromStd(found->dump());
}

} // namespace ORVIA_UNIT
} // namespace

QByteArray KugouSignedPost::bodyText(const Json &body)
{
    // No indent, no ASCII escapes; a text that is not UTF-8 is written with replacement
    // characters rather than failing the request.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString KugouSignedPost::signature(const QByteArray &bodyText, const QString &salt)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(bodyText);
    md5.addData(salt.toUtf8());
    return QString::fromLatin1(md5.result().toHex());
}

QCoro::Task<Json> KugouSignedPost::kugouPost(QString path, Json body)
{
    const QString url = m_config.apiBase() + path;
    const QByteArray text = bodyText(body);
    const QString token = ORVIA_UNIT::tokenOf(body);
    // The Authorization header goes even when empty, so that no other bearer takes its place.
    HttpHeaders headers{{u"Content-Type"_s, u"application/json; charset=utf-8"_s},
        {u"signature"_s, signature(text, m_config.salt())},
        {u"Authorization"_s, token.isEmpty() ? u""_s : u"Bearer "_s + token}};
    // Finished bytes, so that the client's clean-up of map bodies cannot change what was signed.
    RequestOptions options = outsideRequest(u"POST"_s, url, std::move(headers), text);
    options.extra.set(u"networkLogExclude"_s, true);
    co_return co_await sendForMap(std::move(options));
}

} // namespace orvia
