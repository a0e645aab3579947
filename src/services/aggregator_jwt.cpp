#include "services/aggregator_jwt.h"

#include "services/cjson.h"
#include "services/mws_client.h"

namespace vendora::CCommonFunctions {

bool GenerateJWT(const QString &EmailID, const QString &Password, const QString &LocationID, QString &JWT,
                 QString &ErrStr)
{
    CJson body;
    body.setItem("email", EmailID);
    body.setItem("password", Password);
    body.setItem("location_key", LocationID);
    const QString text = body.JSON();
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (GenerateJWTFromMWS(text, JWT, ErrStr))
            return true;
    }
    if (ErrStr.isEmpty())
        ErrStr = QStringLiteral("JWT generation service not available.");
    return false;
}

} // namespace vendora::CCommonFunctions
