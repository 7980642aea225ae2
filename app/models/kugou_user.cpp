#include "models/kugou_user.h"

namespace orvia {

Json KugouUser::toSessionItem() const
{
    Json login = Json::object();
    login["userId"] = userId;
    login["token"] = token;
    login["expire"] = expire;
    Json item = Json::object();
    item["KUGOU_LoginUserItem"] = std::move(login);
    return item;
}

Json KugouUser::emptySessionItem()
{
    Json item = Json::object();
    item["KUGOU_LoginUserItem"] = "";
    return item;
}

} // namespace orvia
