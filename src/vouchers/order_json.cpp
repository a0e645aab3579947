/*
 * Finds facts in a downloaded order or return by walking from the parsed document to its lines,
 * the first line and that line's extra fields, with the keys chosen by the voucher kind. A null
 * document or member passes down the helpers as null or empty text, so callers need no checks in
 * between. The text-taking functions at the end parse their argument and hand it to the same
 * readers the builders use on a parsed document.
 */
#include "vouchers/order_json.h"

#include "vouchers/order_lookups.h"

#include "records/voucher_records.h"
#include "state/working_state.h"

namespace vendora::vouchers {

namespace {

bool isOrderKind(qint16 kind)
{
    return kind == VchType::Sale || kind == VchType::DebitNote;
}

bool isReturnKind(qint16 kind)
{
    return kind == VchType::SaleReturn || kind == VchType::CreditNote;
}

} // namespace

CJsonPtr parseJson(const QString &text)
{
    // Created outside the try block so that the document survives a fault in setJSON and can still
    // be returned.
    CJsonPtr doc = CJson::create();
    try {
        doc->setJSON(text);
    } catch (const RuntimeError &) {
        // The members read before the fault stay; the readers find the rest missing.
    }
    return doc;
}

QString textOf(const CJsonPtr &doc, const QString &key)
{
    return doc ? doc->GetNodeValue(key).toText() : QString();
}

CJsonPtr childOf(const CJsonPtr &doc, const QString &key)
{
    return doc ? doc->Item(key).toObject() : CJsonPtr();
}

CJsonPtr linesOf(const CJsonPtr &doc, qint16 kind)
{
    CJsonPtr lines;
    if (isOrderKind(kind))
        lines = childOf(doc, QStringLiteral("suborders"));
    else if (isReturnKind(kind))
        lines = childOf(doc, QStringLiteral("items"));
    // A member of that name that is an object instead of a list counts as no lines, so callers can
    // index the result by number.
    return lines && lines->IsArray() ? lines : CJsonPtr();
}

CJsonPtr firstLineOf(const CJsonPtr &doc, qint16 kind)
{
    const CJsonPtr lines = linesOf(doc, kind);
    // List items count from 1 here, so this is the first line, not the second.
    return lines ? lines->Item(1).toObject() : CJsonPtr();
}

CJsonPtr lineFieldsOf(const CJsonPtr &line, qint16 kind)
{
    if (isOrderKind(kind))
        return childOf(line, QStringLiteral("custom_fields"));
    if (isReturnKind(kind))
        return childOf(line, QStringLiteral("meta"));
    return {};
}

QString customField(const CJsonPtr &fields, const QString &name, qint16 kind)
{
    if (!fields)
        return QString();
    if (kind == VchType::Sale) {
        if (!fields->IsArray())
            return QString();
        // A name given twice counts with its later value.
        for (qint32 i = fields->Count(); i >= 1; --i) {
            const CJsonPtr entry = fields->Item(i).toObject();
            if (entry && textOf(entry, QStringLiteral("field_name")) == name)
                return textOf(entry, QStringLiteral("field_value"));
        }
        return QString();
    }
    // A return's meta is one object with the names as its keys, so a list in its place gives no
    // answer.
    if (kind == VchType::SaleReturn)
        return fields->IsArray() ? QString() : textOf(fields, name);
    return QString();
}

QString sellerGstin(const CJsonPtr &doc, qint16 kind)
{
    const CJsonPtr first = firstLineOf(doc, kind);
    // customField answers to kinds 9 and 3 alone, so 17 is read as 9 here and 18 as 3; passing the
    // kind on unchanged would give empty text for both notes.
    if (isOrderKind(kind))
        return customField(lineFieldsOf(first, kind), QStringLiteral("seller_gstin"), VchType::Sale);
    if (isReturnKind(kind))
        return customField(lineFieldsOf(first, kind), QStringLiteral("seller_gstin"), VchType::SaleReturn);
    return QString();
}

QString warehouseName(const CJsonPtr &doc, qint16 kind, const udtMPConfig &config)
{
    QString warehouse;
    // Other kinds leave the warehouse blank and so get the name of the configured material centre.
    if (kind == VchType::Sale || kind == VchType::SaleReturn)
        warehouse = customField(lineFieldsOf(firstLineOf(doc, kind), kind), QStringLiteral("warehouse_id"), kind);
    WorkingState &s = ws();
    if (s.commonLibrary().blankstr(warehouse)
        || (config.Marketplace == MarketplaceCode::Flipkart && warehouse.compare(u"NA", Qt::CaseInsensitive) == 0))
        return codeName(config.MCCode, false);
    return warehouse;
}

bool cashback(const CJsonPtr &doc, qint16 kind)
{
    const CJsonPtr fields = lineFieldsOf(firstLineOf(doc, kind), kind);
    if (!fields)
        return false;
    if (kind == VchType::Sale) {
        if (!fields->IsArray())
            return false;
        // One matching entry that says 1 is enough, unlike customField, where the last entry
        // decides: for 1 followed by 0 this gives true, while customField gives 0.
        for (qint32 i = 1; i <= fields->Count(); ++i) {
            const CJsonPtr entry = fields->Item(i).toObject();
            if (entry && textOf(entry, QStringLiteral("field_name")) == u"cashback"
                && textOf(entry, QStringLiteral("field_value")).trimmed() == u"1")
                return true;
        }
        return false;
    }
    if (kind == VchType::SaleReturn)
        return !fields->IsArray() && textOf(fields, QStringLiteral("cashback")).trimmed() == u"1";
    return false;
}

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

QString GetCustomFieldsData(const QString &p_jsonStr, const QString &p_FldName, qint16 p_Vchtype)
{
    // The text is the bare field list or meta object, not the whole order; other kinds leave
    // before it is parsed.
    if (p_Vchtype != VchType::Sale && p_Vchtype != VchType::SaleReturn)
        return QString();
    return vouchers::customField(vouchers::parseJson(p_jsonStr), p_FldName, p_Vchtype);
}

QString GetSellerGSTINFromVchJSON(const QString &p_VchJSON, qint16 p_Vchtype)
{
    return vouchers::sellerGstin(vouchers::parseJson(p_VchJSON), p_Vchtype);
}

QString GetWarehouseNameFromVchJSON(const QString &p_VchJSON, qint16 p_Vchtype, const udtMPConfig &p_udtConfig)
{
    return vouchers::warehouseName(vouchers::parseJson(p_VchJSON), p_Vchtype, p_udtConfig);
}

bool GetCashbackFromVchJSON(const QString &p_VchJSON, qint16 p_Vchtype)
{
    return vouchers::cashback(vouchers::parseJson(p_VchJSON), p_Vchtype);
}

} // namespace vendora::CCommonFunctions
