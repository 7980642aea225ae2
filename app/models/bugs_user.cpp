/*
 * Turns a Bugs login into JSON by plain assignment, without asking isAuthenticated(), so a login
 * with no access token still yields all eleven keys.
 */
#include "models/bugs_user.h"

namespace orvia {

Json BugsUser::toSessionItem() const
{
    Json item = Json::object();
    item["BUGS_StreamingYn"] = streamingYn;
    item["BUGS_ProductName"] = productName;
    item["BUGS_AccessToken"] = accessToken;
    item["BUGS_RefreshToken"] = refreshToken;
    item["BUGS_ProductDisplayEndDt"] = productDisplayEndDt;
    item["BUGS_AdultYn"] = adultYn;
    item["BUGS_Scope"] = scope;
    item["BUGS_Nickname"] = nickname;
    item["BUGS_FlacPremiumYn"] = flacPremiumYn;
    item["BUGS_TokenType"] = tokenType;
    item["BUGS_ExpiresIn"] = expiresIn;
    return item;
}

} // namespace orvia
