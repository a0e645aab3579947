#pragma once

#include <QString>

namespace vendora::CCommonFunctions {

// A token of the order-aggregation service for one login (e-mail, password, location key), asked of the
// maker service (code 5000) up to three times in a row. When every try failed without a text:
// "JWT generation service not available.".
bool GenerateJWT(const QString &EmailID, const QString &Password, const QString &LocationID, QString &JWT,
                 QString &ErrStr);

} // namespace vendora::CCommonFunctions
