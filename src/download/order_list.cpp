// The order and return list: paging the downloads into the list, the row filters, the row texts and the
// items and warehouses a download meets.

#include "download/frm_download_tran_logic.h"

#include "runtime/runtime_error.h"
#include "runtime/text.h"
#include "services/aggregator_requests.h"
#include "services/cjson.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/voucher_lookups.h"

#include <cmath>

namespace vendora::download {

namespace CF = CCommonFunctions;
using vouchers::textOf;

namespace {

// Thrown out of a page's rows when the user aborted, so that the pager stops at once.
struct Aborted
{
};

// One cut serves the list text, the item keys and the warehouse names, so a long SKU appears in
// the list under the same name it has in st.ItemDataCol.
QString cut40(const QString &s)
{
    return text::cut(s, 40);
}

double num(const CJsonPtr &doc, const char *key)
{
    return vouchers::numberOf(textOf(doc, QLatin1String(key)));
}

QString dateText(const QString &serviceDate)
{
    // A missing date leaves its cell empty instead of going through the date conversion.
    if (ws().commonLibrary().blankstr(serviceDate))
        return QString();
    return ws().commonLibrary().formatDate(vouchers::calendarDate(serviceDate), true);
}

QString amountText(double v)
{
    return ws().commonLibrary().FormatNum(v, 16, ws().company().CurDecimal(), true);
}

QString qtyText(double v)
{
    return ws().commonLibrary().FormatNum(v, 16, ws().company().QtyDecimal(), true);
}

// A tax rate as the tax categories hold it: two decimals, so that 0.18 x 100 finds the 18 % category.
double rate2(double r)
{
    // 100 * 0.07 arrives as 7.000000000000001 in a double; times 100 it rounds to 700, and
    // dividing gives back 7, which a look-up by rate can match.
    return std::round(r * 100.0) / 100.0;
}

} // namespace

// Remembers each answer in m_gstinIds, so a page of rows from one seller asks for the ID once. An
// ID of 0 is remembered too; SaveVouchers4VchType clears the memo at the start of a pass so that
// stale answers do not reach the posting.
qint16 frmDownloadTranLogic::gstinId(const QString &gstin) const
{
    auto it = m_gstinIds.constFind(gstin);
    if (it == m_gstinIds.constEnd())
        it = m_gstinIds.insert(gstin, CF::GetGSTINIDFromName(gstin));
    return it.value();
}

// State of one run of fetch(), handed to acceptRow for each row. Orders and returns get separate
// instances, so an order and a return with the same key do not shut each other out.
struct frmDownloadTranLogic::Fetch
{
    bool order = true;
    QString itemGroup;
    // The case-folded duplicate keys of the rows this fetch accepted.
    QSet<QString> keys;
};

// Joins the order ID and the document number: order A1 with invoice INV-5 gives "A1;INV-5", and
// with no number at all "A1;". One order may therefore appear several times under different
// invoices. The marketplace's own number wins and the other is the fallback, except for Shopify
// orders. Case is left as it came; acceptRow folds it.
QString duplicateKeyOf(const CJsonPtr &doc, bool order, bool shopify)
{
    QString doc2;
    if (order) {
        doc2 = shopify ? textOf(doc, QStringLiteral("invoice_number")) : textOf(doc, QStringLiteral("marketplace_invoice_num"));
        if (!shopify && ws().commonLibrary().blankstr(doc2))
            doc2 = textOf(doc, QStringLiteral("invoice_number"));
    } else {
        doc2 = textOf(doc, QStringLiteral("marketplace_credit_note_num"));
        if (ws().commonLibrary().blankstr(doc2))
            doc2 = textOf(doc, QStringLiteral("credit_note_number"));
    }
    return textOf(doc, QStringLiteral("reference_code")) + u';' + doc2;
}

// Gives the number that the list shows and that the posting uses to look for an existing voucher.
// It falls back in the same way as duplicateKeyOf, so for invoices and credit notes both speak of
// the same document.
QString documentNumberOf(const CJsonPtr &doc, qint16 vchType)
{
    const bool ret = vchType == VchType::SaleReturn || vchType == VchType::CreditNote;
    if (vchType == VchType::SaleOrder)
        return textOf(doc, QStringLiteral("invoice_number"));
    const QString mp = textOf(doc, ret ? QStringLiteral("marketplace_credit_note_num") : QStringLiteral("marketplace_invoice_num"));
    if (!ws().commonLibrary().blankstr(mp))
        return mp;
    return textOf(doc, ret ? QStringLiteral("credit_note_number") : QStringLiteral("invoice_number"));
}

QString duplicateKey(const QString &json, bool order, bool shopify)
{
    return duplicateKeyOf(vouchers::parseJson(json), order, shopify);
}

QString documentNumber(const QString &json, qint16 vchType)
{
    return documentNumberOf(vouchers::parseJson(json), vchType);
}

QString frmDownloadTranLogic::sellerGstinOf(const CJsonPtr &doc, qint16 kind) const
{
    return ws().gEEAccDet.EEUser ? textOf(doc, QStringLiteral("seller_gst")) : vouchers::sellerGstin(doc, kind);
}

bool frmDownloadTranLogic::rowConfig(const QString &json, qint16 kind, udtMPConfig &config) const
{
    return rowConfigOf(vouchers::parseJson(json), kind, config);
}

// Finds the configuration by account, and by seller GSTIN as well where the account keeps several.
// Account 7 with GSTIN ID 3 looks up "7", the character 253 and "3"; the configurations must have
// been added under the same form of key. On false, config is left untouched, and acceptRow relies
// on that.
bool frmDownloadTranLogic::rowConfigOf(const CJsonPtr &doc, qint16 kind, udtMPConfig &config) const
{
    const MPConfigCol &configs = *ws().gMPConfigs;
    QString key = QString::number(st.MPDet.EEMarketplaceID);
    if (keepsSeveralGstins()) {
        const qint16 id = gstinId(sellerGstinOf(doc, kind));
        // ID 0 means the GSTIN is not known, so no configuration can belong to the row.
        if (id == 0)
            return false;
        key += QChar(253) + QString::number(id);
    }
    const udtMPConfig *found = configs.Find(key);
    if (!found)
        return false;
    config = *found;
    return true;
}

QString frmDownloadTranLogic::GetItemDetailsText(const QString &json, qint16 vchType) const
{
    return itemDetailsOf(vouchers::parseJson(json), vchType);
}

// Builds one part per line, joined with " | ". The text depends on the voucher type and not just
// on the JSON: the note types show no quantity, and a type outside the five handled here gives an
// empty text.
QString frmDownloadTranLogic::itemDetailsOf(const CJsonPtr &doc, qint16 vchType) const
{
    const bool order = vchType == VchType::Sale || vchType == VchType::SaleOrder || vchType == VchType::DebitNote;
    if (!order && vchType != VchType::SaleReturn && vchType != VchType::CreditNote)
        return QString();
    const CJsonPtr lines = vouchers::linesOf(doc, order ? VchType::Sale : VchType::SaleReturn);
    QStringList parts;
    for (qint32 i = 1; lines && i <= lines->Count(); ++i) {
        const CJsonPtr l = lines->Item(i).toObject();
        QString part = cut40(textOf(l, order ? QStringLiteral("marketplace_sku") : QStringLiteral("sku")));
        if (vchType == VchType::Sale || vchType == VchType::SaleOrder)
            part += QStringLiteral(" ; Qty : ") + qtyText(num(l, "suborder_quantity"));
        else if (vchType == VchType::SaleReturn)
            part += QStringLiteral(" ; Qty : ") + qtyText(num(l, "returned_item_quantity"));
        // A sale order's amount leaves shipping out: a selling price of 550 with 50 shipping shows
        // 500, while a sale or debit note with the same figures shows 550. Returns have no such
        // price and add the credit note's net amount and its tax.
        double amount = 0;
        if (order)
            amount = num(l, "selling_price") - (vchType == VchType::SaleOrder ? num(l, "total_shipping_charge") : 0);
        else
            amount = num(l, "credit_note_total_item_excluding_tax") + num(l, "credit_note_total_item_tax");
        part += QStringLiteral(" ; Amount : ") + amountText(vouchers::rounded(amount));
        parts << part;
    }
    return parts.join(QStringLiteral(" | "));
}

// Collects the item names and the warehouse of an accepted row into st.ItemDataCol and
// st.MCDataCol. Both are keyed by name, so a name met again adds nothing. Tax rate and HSN code
// are read from different places depending on the user and the marketplace.
void frmDownloadTranLogic::gatherMasters(const CJsonPtr &doc, bool order, const QString &itemGroup)
{
    const qint16 kind = order ? VchType::Sale : VchType::SaleReturn;
    const bool own = ws().gEEAccDet.EEUser;
    const qint16 mp = st.MPDet.Marketplace;
    const CJsonPtr lines = vouchers::linesOf(doc, kind);
    for (qint32 i = 1; lines && i <= lines->Count(); ++i) {
        const CJsonPtr l = lines->Item(i).toObject();
        udtEEItemData item;
        item.Name = cut40(textOf(l, order ? QStringLiteral("marketplace_sku") : QStringLiteral("sku")));
        // The first line that brings a name decides its rate, HSN code and category; later lines
        // with that name are passed over.
        if (item.Name.isEmpty() || st.ItemDataCol.Exists(item.Name))
            continue;
        item.Group = itemGroup;
        const CJsonPtr fields = vouchers::lineFieldsOf(l, kind);
        auto field = [&](const char *name) { return vouchers::customField(fields, QLatin1String(name), kind); };
        auto fieldNum = [&](const char *name) { return vouchers::numberOf(field(name)); };
        bool taxed = true;
        if (own) {
            item.TaxRate = num(l, order ? "tax_rate" : "item_tax_rate");
        } else if (mp == MarketplaceCode::Amazon) {
            // Amazon gives the rate as a fraction, so 0.18 becomes 18. For its returns the rate
            // stays 0, the HSN code stays empty and no tax category is looked up.
            item.TaxRate = order ? 100 * fieldNum("tax_rate") : 0;
            item.HSNCode = order ? field("hsn_code") : QString();
            taxed = order;
        } else if (mp == MarketplaceCode::Flipkart) {
            // The three parts add up to one rate whichever way the tax was split: 0 + 9 + 9 and 18
            // + 0 + 0 both give 18.
            item.TaxRate = fieldNum("Igst Rate") + fieldNum("Cgst Rate") + fieldNum("Sgst Rate");
            item.HSNCode = field(order ? "hsn_code" : "HSN Code");
        } else {
            taxed = false;
        }
        if (taxed) {
            item.TaxRate = rate2(item.TaxRate);
            item.TaxCategory = CF::SenseItemTaxCategoryFromRate(item.TaxRate);
        }
        st.ItemDataCol.Add(item, item.Name);
    }

    if (mp == MarketplaceCode::Shopify || !ws().company().MultiGodown())
        return;
    udtMPConfig config;
    // The look-up has to stand first, because it fills the config whose MCType is tested after it.
    // Rows without a configuration contribute their items but no warehouse.
    if (!rowConfigOf(doc, kind, config) || config.MCType != 1)
        return;
    const QString warehouse = cut40(own ? textOf(doc, QStringLiteral("warehouseId")) : vouchers::warehouseName(doc, kind, config));
    if (!warehouse.isEmpty() && !st.MCDataCol.Exists(warehouse))
        st.MCDataCol.Add(warehouse, warehouse);
}

// Decides whether a downloaded document enters the list and, if so, updates everything that
// depends on it: counters, totals, the row, its JSON and the masters. The refusals come before the
// first change to st, so a refused document leaves no trace in the counts. Returns true for an
// accepted row.
bool frmDownloadTranLogic::acceptRow(Fetch &f, const CJsonPtr &doc)
{
    WorkingState &w = ws();
    host::COtherServices &other = w.otherServices();
    const qint16 kind = f.order ? VchType::Sale : VchType::SaleReturn;
    const qint16 mp = st.MPDet.Marketplace;
    const bool shopify = mp == MarketplaceCode::Shopify;

    udtMPConfig config;
    // A missing configuration refuses the row only where the account keeps several GSTINs.
    // Otherwise the row goes on with a default config, and the Save command logs it as a failure
    // if there is still none by then.
    if (!rowConfigOf(doc, kind, config) && keepsSeveralGstins())
        return false;
    const bool cashback = mp == MarketplaceCode::Flipkart && vouchers::cashback(doc, kind);
    if (cashback && !config.CashbackRequired)
        return false;
    // Folded so that "inv-5" and "INV-5" count as one document.
    const QString key = duplicateKeyOf(doc, f.order, shopify).toCaseFolded();
    if (f.keys.contains(key))
        return false;
    bool red = false;
    if (f.order && shopify) {
        red = textOf(doc, QStringLiteral("order_status_id")) == u"9";
        if (skipSavedTicked) {
            udtEEVchDet found;
            // With skipSavedTicked set, an order already posted is left out unless it is red and
            // its voucher is not cancelled; that combination stays visible because the order and
            // its voucher disagree.
            if (FindPostedVoucher(textOf(doc, QStringLiteral("reference_code")), textOf(doc, QStringLiteral("invoice_number")),
                                  VchType::SaleOrder, st.MPDet, found)
                && (found.Cancelled || !red))
                return false;
        }
    }
    // Entered once the other tests have passed, so f.keys holds accepted rows alone.
    f.keys.insert(key);

    ListRow row;
    row.red = red;
    const QString gstin = sellerGstinOf(doc, kind);
    if (f.order) {
        // OrderRowCount counts list rows, cashback included, and marks where the orders end in the
        // list. OrderCount and DebitNoteCount split the same rows by voucher type.
        ++st.OrderRowCount;
        (cashback ? st.DebitNoteCount : st.OrderCount) += 1;
        // Rounded before it is added. removePostedRows subtracts the amount rounded in the same
        // way, so the total comes back to where it was; a change here must be made there too.
        const double amount = vouchers::rounded(num(doc, "total_amount"));
        if (!cashback)
            st.OrderAmt = vouchers::rounded(st.OrderAmt + amount);
        row.values << dateText(textOf(doc, QStringLiteral("order_date"))) << textOf(doc, QStringLiteral("reference_code"));
        if (shopify) {
            row.values << itemDetailsOf(doc, VchType::SaleOrder) << amountText(amount)
                       << textOf(doc, QStringLiteral("invoice_number"));
        } else {
            const qint16 type = cashback ? VchType::DebitNote : VchType::Sale;
            row.values << dateText(textOf(doc, QStringLiteral("invoice_date"))) << documentNumberOf(doc, VchType::Sale)
                       << other.VchType2ShortName(type) << itemDetailsOf(doc, type) << amountText(amount) << gstin;
        }
    } else {
        ++st.ReturnRowCount;
        (cashback ? st.CreditNoteCount : st.ReturnCount) += 1;
        const double amount = vouchers::rounded(num(doc, "credit_note_amount") + num(doc, "credit_note_tax_amount"));
        if (!cashback)
            st.ReturnAmt = vouchers::rounded(st.ReturnAmt + amount);
        const qint16 type = cashback ? VchType::CreditNote : VchType::SaleReturn;
        row.values << dateText(textOf(doc, QStringLiteral("order_date"))) << textOf(doc, QStringLiteral("reference_code"))
                   << dateText(textOf(doc, QStringLiteral("credit_note_date"))) << documentNumberOf(doc, VchType::SaleReturn)
                   << other.VchType2ShortName(type) << itemDetailsOf(doc, type) << amountText(amount) << gstin;
    }
    // The JSON and the row are appended together because row n is read back as VchJSONArr.at(n -
    // 1). Anything that adds or removes one must do the same to the other.
    st.VchJSONArr.append(doc->JSON());
    st.rows.append(row);
    // The view counts rows from 1, so the size after the append is the new row's number.
    m_view.rowAdded(st.rows.size());
    gatherMasters(doc, f.order, f.itemGroup);
    return true;
}

// Pages through the orders or the returns and passes the rows to acceptRow as each page arrives.
// Rows taken in before an abort or an error stay in the list, since nothing is rolled back here.
// Returns true when the pager ran to its end; an abort gives false without an error message.
bool frmDownloadTranLogic::fetch(bool orders)
{
    try {
        Fetch f;
        f.order = orders;
        f.itemGroup = vouchers::codeName(401);
        const QDateTime from(startDate, QTime(0, 0));
        const QDateTime to(endDate, QTime(0, 0));
        bool aborted = false;
        services::AggregatorPager pager(orders ? services::PageKind::Orders : services::PageKind::Returns);
        // While a page is awaited the window keeps painting and Esc reaches the abort question; a Yes
        // stops the request, and the fetch ends as an abort.
        pager.setProgress([this] {
            m_view.pumpEvents();
            return running();
        });
        QString err;
        const bool ok = pager.run(
            [&](const QString &next, QString &json, QString &e) {
                // An abort asked while the previous page was read starts no further request.
                if (!running()) {
                    aborted = true;
                    return false;
                }
                return orders ? CF::GetAllOrders(from, to, st.MPDet, json, e, next)
                              : CF::GetAllReturns(from, to, st.MPDet, json, e, next);
            },
            [&](const CJson &reply) {
                m_view.setProgress(0);
                // The rows are the first member of "data", whatever the service calls it.
                const CJsonPtr data = reply.Item("data").toObject();
                // Each step is tested before the next is used: with no "data", an array in its
                // place or an empty object, list stays null, n becomes 0 and the page simply
                // brings no rows.
                const CJsonPtr list = data && !data->IsArray() && data->Count() > 0 ? data->Item(1).toObject() : CJsonPtr();
                const qint32 n = list && list->IsArray() ? list->Count() : 0;
                for (qint32 i = 1; i <= n; ++i) {
                    // Checked before each row, since the pumpEvents call at the end of the
                    // previous round may have delivered an abort.
                    if (!running())
                        throw Aborted{};
                    if (const CJsonPtr row = list->Item(i).toObject())
                        acceptRow(f, row);
                    m_view.setProgress(i * 100.0 / n);
                    ShowSummary();
                    m_view.pumpEvents();
                }
            },
            err);
        // The stop can come from the request callback or from the progress callback. Either way
        // the pager's error text is suppressed, as the user asked for the end himself.
        aborted = aborted || pager.stopped();
        if (!ok && !aborted && !err.trimmed().isEmpty())
            showError(err);
        return ok;
    } catch (const Aborted &) {
        return false;
    } catch (const RuntimeError &e) {
        if (!e.description().trimmed().isEmpty())
            showError(e.description());
        return false;
    }
}

// Orders have to be fetched before returns: rows are appended as they come, and rowVchType and
// removePostedRows take the first OrderRowCount rows for orders.
bool frmDownloadTranLogic::FetchOrders()
{
    return fetch(true);
}

bool frmDownloadTranLogic::FetchReturns()
{
    return fetch(false);
}

} // namespace vendora::download
