/*
 * Runs SQL against the company database and turns the rows into plain values, code collections and
 * name mappings. The small helpers in the unnamed namespace build the statement text, read fields
 * and test for rows; the public functions are mostly one statement on top of them. Mapping work
 * takes two collections that the caller owns: names are taken out of the first as they are
 * recognised, and the master names found for them go into the second. RemoveMastersPresentInTAVO
 * runs before the user maps names, UpdateMasterMappingColAfterMapping afterwards.
 */
#include "vouchers/voucher_lookups.h"

#include "vouchers/order_lookups.h"

#include "state/working_state.h"
#include "store/host_sql.h"
#include "store/query_executor.h"

namespace vendora::CCommonFunctions {

namespace {

constexpr qint16 MappingRecType = 29;

// Takes the widest integer so that qint16 and qint32 values both fit, and writes plain digits
// without group separators, as SQL text needs.
QString num(qint64 n)
{
    return QString::number(n);
}

dao::RecordsetPtr query(const QString &sql)
{
    return ws().otherServices().GetRecordset(sql);
}

// The name must be a column of the statement that opened the recordset, so a change to a select
// list has to be matched where its fields are read.
QVariant field(const dao::RecordsetPtr &rs, const char *name)
{
    return ws().otherServices().GetFldVal(rs->Fields(QString::fromLatin1(name)));
}

// The statement must return a column called code. Codes keep the order of the rows, and no rows
// give an empty collection.
Collection<qint32> codesOf(const QString &sql)
{
    Collection<qint32> codes;
    const dao::RecordsetPtr rs = query(sql);
    for (; hasRow(rs); rs->MoveNext())
        codes.Add(qint32(field(rs, "code").toLongLong()));
    return codes;
}

// Reads the first row only, and no row counts as False. The column must be the one the statement
// selects.
bool flagOf(const QString &sql, const char *column)
{
    const dao::RecordsetPtr rs = query(sql);
    return hasRow(rs) && field(rs, column).toBool();
}

// This overload and the next let the templates below handle item records and bare names alike.
// Both return a reference into the element, which is valid only while that element stays in its
// collection.
const QString &outsideName(const udtEEItemData &item)
{
    return item.Name;
}

const QString &outsideName(const QString &name)
{
    return name;
}

// Names are upper-cased here because the statements compare them with an upper-cased column: ab1
// and Xy go in as AB1 and XY. An empty collection gives an empty text, which would leave "in ()"
// in a statement, so the callers in this unit test for that first.
template<typename T>
QString inList(const Collection<T> &col)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    QStringList values;
    for (const T &element : col)
        values << lib.MakeQueryStr(outsideName(element).toUpper());
    return values.join(QLatin1Char(','));
}

// The host's name-list record types of the masters of a type, as its HELP1 table keeps them; an empty
// text for a type this add-on does not map.
QString helpRecTypes(qint16 masterType)
{
    switch (masterType) {
    case MasterType::Account:
        return QStringLiteral("1,104,107");
    case MasterType::AccountGroup:
        return QStringLiteral("202");
    case MasterType::Item:
        return QStringLiteral("3");
    case MasterType::ItemGroup:
        return QStringLiteral("4");
    case MasterType::BillSundry:
        return QStringLiteral("9");
    case MasterType::MaterialCentre:
        return QStringLiteral("10");
    case MasterType::State:
        return QStringLiteral("56");
    default:
        // removeKnown then leaves out its rectype condition, so names of every record type count.
        return QString();
    }
}

// A mapping goes in only once: a repeated outside name keeps its first master and the rest still go in.
void addMapping(Collection<QString> &mapping, const QString &key, const QString &masterName)
{
    if (!mapping.Exists(key))
        mapping.Add(masterName, key);
}

// Removes, scanning from the end, the first element whose outside name matches the key.
template<typename T>
void removeLastMatch(Collection<T> &col, const QString &key)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    // Remove shifts the later elements down, but the method returns straight after it, so no stale
    // position is used. One call takes out one element even when the name occurs twice.
    for (int i = col.Count(); i >= 1; --i) {
        if (lib.comparestr(outsideName(col.Item(i)).toUpper(), key.toUpper()) == 0) {
            col.Remove(i);
            return;
        }
    }
}

// The stored mappings (tran10, rectype 29) of the names, each added under its outside name; with remove
// set, each also takes its name out of the collection.
template<typename T>
void addStoredMappings(qint16 masterType, Collection<T> &dataCol, Collection<QString> &mapping, bool remove)
{
    if (dataCol.isEmpty())
        return;
    // The name list is written into the statement here, so taking names out of the collection
    // while the rows are read does not disturb the query. Rows with master code 0 are excluded
    // because they lead to no master.
    const dao::RecordsetPtr rs = query(QStringLiteral("select c1, mastercode1 from tran10 where rectype=") + num(MappingRecType)
                                       + QStringLiteral(" and i1=") + num(masterType)
                                       + QStringLiteral(" and mastercode1<>0 and ") + store::upperQry(QStringLiteral("c1"))
                                       + QStringLiteral(" in (") + inList(dataCol) + QLatin1Char(')'));
    for (; hasRow(rs); rs->MoveNext()) {
        const QString key = field(rs, "c1").toString();
        addMapping(mapping, key, vouchers::masters().mastercode2name(field(rs, "mastercode1")));
        if (remove)
            removeLastMatch(dataCol, key);
    }
}

// Works in two stages: names found in help1 leave the collection first, then the names still left
// are looked up among the stored mappings. A name that is both a master and a stored mapping is
// therefore settled by the master.
template<typename T>
void removeKnown(qint16 masterType, Collection<T> &dataCol, Collection<QString> &mapping)
{
    if (dataCol.isEmpty())
        return;
    WorkingState &s = ws();
    QString sql = QStringLiteral("select namealias, nameoralias from help1 where ") + store::upperQry(QStringLiteral("namealias"))
                  + QStringLiteral(" in (") + inList(dataCol) + QLatin1Char(')');
    // Only names of masters of this type count as known: an SKU that happens to be an account's name is
    // still an unknown item.
    const QString recTypes = helpRecTypes(masterType);
    if (!recTypes.isEmpty())
        sql += QStringLiteral(" and rectype in (") + recTypes + QLatin1Char(')');
    const dao::RecordsetPtr rs = query(sql);
    for (; hasRow(rs); rs->MoveNext()) {
        const QString key = field(rs, "namealias").toString().toUpper();
        const qint16 kind = qint16(field(rs, "nameoralias").toInt());
        // Each row takes out at most one element. The break after Remove matters, since the count
        // and positions have changed by then.
        for (int i = dataCol.Count(); i >= 1; --i) {
            if (s.gCommonLibrary->comparestr(outsideName(dataCol.Item(i)).toUpper(), key) != 0)
                continue;
            // Only these two kinds gain a mapping, because the outside name differs from the
            // master's actual name. For other kinds the name just leaves the list and no mapping
            // is added.
            if (kind == 2 || kind == 4)
                addMapping(mapping, key, vouchers::masters().GetActualMasterName(key, masterType));
            dataCol.Remove(i);
            break;
        }
    }
    // Returns at once when the first stage has emptied the collection.
    addStoredMappings(masterType, dataCol, mapping, true);
}

} // namespace

qint16 GetVchSeriesNumberingType(qint32 p_VSCode)
{
    const dao::RecordsetPtr rs = query(QStringLiteral("select I1 from config where RECTYPE = 6 and L1 = ") + num(p_VSCode));
    return hasRow(rs) ? qint16(field(rs, "I1").toInt()) : qint16(0);
}

bool SetVchNumberingAsManual(qint32 p_VSCode, QString &p_ErrStr)
{
    // Cleared first so that a message from an earlier call cannot survive a success.
    p_ErrStr.clear();
    ws().otherServices().ExecuteQuery(QStringLiteral("update config set I1 = ") + num(ManualNumbering)
                                      + QStringLiteral(" where RECTYPE = 6 and L1 = ") + num(p_VSCode));
    // The outcome is judged by reading the row again, not by anything the update reports.
    if (GetVchSeriesNumberingType(p_VSCode) == ManualNumbering)
        return true;
    // A series without a numbering row changes nothing: say so instead of letting the caller believe it.
    QString name = vouchers::masters().mastercode2nameifexist(p_VSCode);
    // Without a name the message shows the code, so series 512 appears as '512'.
    if (name.isEmpty())
        name = num(p_VSCode);
    p_ErrStr = QStringLiteral("The numbering type of voucher series '") + name
               + QStringLiteral("' could not be set to 'Manual'.");
    return false;
}

bool ValidateBillingShippingDetInVS(qint32 p_VSCode)
{
    // All conditions sit in the statement, so the mere presence of a row is the answer and no
    // field is read.
    return hasRow(query(QStringLiteral("select L1 from config where RECTYPE = 1 and L1 = ") + num(p_VSCode)
                        + QStringLiteral(" and B4 = ") + ws().commonLibrary().Bool2IntQry(true)
                        + QStringLiteral(" and I23 = 2")));
}

Collection<qint32> GetSaleTypeCol(qint16 p_Loctype)
{
    WorkingState &s = ws();
    // The sales-tax type comes from the open company at each call, so the same location type can
    // give other codes in another company.
    return codesOf(QStringLiteral("select code from master1 where mastertype = ") + num(MasterType::SaleType)
                   + QStringLiteral(" and i1 = ") + num(p_Loctype) + QStringLiteral(" and b3 = ")
                   + s.commonLibrary().Bool2IntQry(true) + QStringLiteral(" and i6 = ") + num(s.company().SalesTaxType())
                   + QStringLiteral(" order by code"));
}

bool IsSTInclusive(qint32 p_STPTCode)
{
    return flagOf(QStringLiteral("select B13 from master1 where mastertype = ") + num(MasterType::SaleType)
                      + QStringLiteral(" and code = ") + num(p_STPTCode),
                  "B13");
}

bool ValidateEcomApplicabilityOnST(qint32 p_Code)
{
    return flagOf(QStringLiteral("select b25 from master1 where mastertype = ") + num(MasterType::SaleType)
                      + QStringLiteral(" and code = ") + num(p_Code),
                  "b25");
}

Collection<qint32> GetBSCol4Shipping()
{
    return codesOf(QStringLiteral("select code from master1 where mastertype = ") + num(MasterType::BillSundry)
                   + QStringLiteral(" and i1 = 1 and i2 = 0 order by code"));
}

// The rate must equal the stored one exactly. Fifteen significant digits drop binary noise: 0.1 +
// 0.2 is written as 0.3, and 18 as 18. With several matches the lowest code wins.
QString SenseItemTaxCategoryFromRate(double p_TaxRate)
{
    // The rate goes into the statement as a plain number with "." whatever the locale.
    const dao::RecordsetPtr rs = query(store::firstRowQry(
        QStringLiteral("m1.name"),
        QStringLiteral("from master1 as m1, mastersupport as ms where m1.mastertype = ") + num(MasterType::TaxCategory)
            + QStringLiteral(" and m1.i1 = 0 and ms.mastercode = m1.code and ms.d2 = ") + QString::number(p_TaxRate, 'g', 15)
            + QStringLiteral(" order by m1.code")));
    return hasRow(rs) ? field(rs, "name").toString() : QString();
}

udtEEVchDet GetVchDet(qint32 p_VchCode)
{
    udtEEVchDet det;
    // Set before the query so that the caller gets its code back even when no row is found.
    det.VchCode = p_VchCode;
    const dao::RecordsetPtr rs = query(QStringLiteral("select VchNo, Date from tran1 where vchcode = ") + num(p_VchCode));
    if (hasRow(rs)) {
        det.VchNo = field(rs, "VchNo").toString().trimmed();
        const QDateTime d = field(rs, "Date").toDateTime();
        // A missing or unreadable date becomes the common zero date instead of an invalid
        // QDateTime.
        det.VchDate = d.isValid() ? d : zeroDate();
    }
    return det;
}

QString GetQueryValuesFromItemCol(qint16 p_MasterType, const Collection<udtEEItemData> &p_Col)
{
    (void)p_MasterType;
    // The master type has no influence on the list. The text is empty for an empty collection, so
    // test for that before putting it between brackets.
    return inList(p_Col);
}

QString GetQueryValuesFromItemCol(qint16 p_MasterType, const Collection<QString> &p_Col)
{
    (void)p_MasterType;
    return inList(p_Col);
}

// This overload and the next only choose the element type; the shared template does the work and
// changes both collections in place.
void RemoveMastersPresentInTAVO(qint16 p_MasterType, Collection<udtEEItemData> &p_MasterDataCol,
                                Collection<QString> &p_MasterMappingCol)
{
    removeKnown(p_MasterType, p_MasterDataCol, p_MasterMappingCol);
}

void RemoveMastersPresentInTAVO(qint16 p_MasterType, Collection<QString> &p_MasterDataCol,
                                Collection<QString> &p_MasterMappingCol)
{
    removeKnown(p_MasterType, p_MasterDataCol, p_MasterMappingCol);
}

void UpdateMasterMappingColAfterMapping(qint16 p_MasterType, const Collection<udtEEItemData> &p_MasterDataCol,
                                        Collection<QString> &p_MasterMappingCol)
{
    // The shared helper takes a collection it may change, so it is given a copy. The caller's
    // names stay as they were, as remove is False here.
    Collection<udtEEItemData> names = p_MasterDataCol;
    addStoredMappings(p_MasterType, names, p_MasterMappingCol, false);
}

void UpdateMasterMappingColAfterMapping(qint16 p_MasterType, const Collection<QString> &p_MasterDataCol,
                                        Collection<QString> &p_MasterMappingCol)
{
    Collection<QString> names = p_MasterDataCol;
    addStoredMappings(p_MasterType, names, p_MasterMappingCol, false);
}

bool StringExistsInArray(const QString &p_searchStr, const QStringList &p_arr, qint32 p_startIndex,
                         qint32 p_endIndex)
{
    if (p_endIndex == 0)
        return false;
    // The end position is itself searched when it exists. With three elements and an end of 3 the
    // last position is 2; with an end of 1, positions 0 and 1 are read. An empty list gives -1 and
    // the loop never starts.
    const qint32 last = std::min<qint32>(p_endIndex, qint32(p_arr.size()) - 1);
    for (qint32 i = std::max<qint32>(p_startIndex, 0); i <= last; ++i)
        if (p_arr.at(i).compare(p_searchStr, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsAlphabetic(const QString &p_str, bool p_ExcludeLowerCase)
{
    if (p_str.isEmpty())
        return false;
    // Only the 26 unaccented letters pass, so a digit, a blank or an accented letter ends the test
    // with False. With lower case excluded, AB passes and Ab fails at its second character.
    for (const QChar c : p_str) {
        const bool upper = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        if (!upper && !(lower && !p_ExcludeLowerCase))
            return false;
    }
    return true;
}

} // namespace vendora::CCommonFunctions
