/*
 * Gives the optional report members their default bodies. Each one raises error 438 with the class
 * and member names and never returns, so a class supporting the member overrides it.
 */
#include "reports/report_class.h"

#include "runtime/runtime_error.h"

namespace vendora {

void ReportClass::missing(const char *member) const
{
    throw RuntimeError(438, className(),
                       QStringLiteral("Object doesn't support this property or method (%1)").arg(QLatin1String(member)));
}

void ReportClass::CSR_UpdateInfoInDB(QVariant &Info)
{
    Q_UNUSED(Info);
    missing("CSR_UpdateInfoInDB");
}

void ReportClass::CSR_SavePos()
{
    missing("CSR_SavePos");
}

bool ReportClass::CSR_SeekPos()
{
    missing("CSR_SeekPos");
}

} // namespace vendora
