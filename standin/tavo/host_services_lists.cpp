// The host members the master lists call: aliases, units and balances of masters, record types of the
// master index (help1) and the master-series groups (README.md, "Master lists").

#include "host_objects.h"

#include "sql_translator.h"

#include "records/mast_config.h"

namespace vendora::standin {

namespace {

QString firstValue(dao::Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql);
    return rs->EOF_() ? QString() : rs->Fields(0).toText();
}

qint32 codeOf(const QVariant &code)
{
    bool ok = false;
    const qint32 c = code.toString().trimmed().toInt(&ok);
    return ok ? c : 0;
}

} // namespace

QString StandinMasterServices::MasterCode2Alias(const QVariant &code, qint16 masterType)
{
    Q_UNUSED(masterType);
    const qint32 c = codeOf(code);
    dao::Database &db = *m_core->current().database;
    const QString alias = firstValue(
        db, QStringLiteral("SELECT namealias FROM help1 WHERE code = %1 AND nameoralias = 2 ORDER BY namealias").arg(c));
    return alias.isEmpty() ? mastercode2nameifexist(c) : alias;
}

QString StandinMasterServices::GetItemMainUnitName(const QString &itemName)
{
    return firstValue(*m_core->current().database,
                      QStringLiteral("SELECT u.name FROM master1 i, master1 u WHERE i.mastertype = 6 AND LOWER(i.name) = "
                                     "LOWER(%1) AND u.code = i.cm1 ORDER BY i.code")
                          .arg(hostTextLiteral(itemName.trimmed())));
}

double StandinMasterServices::GetAccClosingBals(qint32 code, const QDateTime &date, double &second, qint32 vchCode)
{
    Q_UNUSED(code);
    Q_UNUSED(date);
    Q_UNUSED(vchCode);
    second = 0;
    return 0;
}

double StandinMasterServices::GetItemMCClosingBals(qint32 itemCode, qint32 mcCode, const QDateTime &date, double &second,
                                                   qint32 vchCode)
{
    second = 0;
    dao::Database &db = *m_core->current().database;
    const QString mc = mcCode == 0 ? QString() : QStringLiteral(" AND mastercode2 = %1").arg(mcCode);
    const double opening =
        firstValue(db, QStringLiteral("SELECT SUM(d1) FROM tran4 WHERE mastercode1 = %1%2").arg(itemCode).arg(mc)).toDouble();
    const double moved =
        firstValue(db, QStringLiteral("SELECT SUM(value1) FROM tran2 WHERE rectype = 2 AND mastercode1 = %1%2 AND date <= %3 "
                                      "AND vchcode <> %4")
                           .arg(itemCode)
                           .arg(mc, hostDateTimeLiteral(date.isValid() ? date : QDateTime(QDate(9999, 12, 31), QTime(0, 0))))
                           .arg(vchCode))
            .toDouble();
    return opening + moved;
}

Collection<qint32> StandinMasterServices::GetMCCodesForBranch(qint32 branchCode)
{
    Q_UNUSED(branchCode);
    return {};
}

qint16 StandinOtherServices::GetMasterTypeFromRecType(qint16 recType)
{
    switch (recType) {
    case 1:
    case 104:
    case 107: return 2;
    case 202: return 1;
    case 3: return 6;
    case 4: return 5;
    case 10: return 11;
    default: return recType; // bill sundries (9), states (56) and the rest are filed under their own type
    }
}

bool StandinOtherServices::IfMasterSeriesTaggingEnableInMasterType(qint16 masterType)
{
    Q_UNUSED(masterType);
    return false;
}

qint16 StandinOtherServices::GetAddnInfoLength(const udtMastConfig &mastConfig, qint16 columnCode, qint16 &position)
{
    Q_UNUSED(mastConfig);
    Q_UNUSED(columnCode);
    position = 0;
    return 0;
}

} // namespace vendora::standin
