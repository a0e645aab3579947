// The mapping of the items and warehouses a download met onto the company's masters, on the host's mapping
// screen.

#include "download/frm_download_tran_logic.h"

#include "recordxml/udt2xml.h"
#include "runtime/runtime_error.h"
#include "state/working_state.h"
#include "vouchers/order_builder.h"
#include "vouchers/voucher_lookups.h"

namespace vendora::download {

namespace CF = CCommonFunctions;

namespace {

udtgeneral mappingRow(const udtEEItemData &item)
{
    udtgeneral g;
    g.S1 = item.Name;
    g.S3 = item.Group;
    g.S7 = item.TaxCategory;
    g.S8 = item.HSNCode;
    return g;
}

udtgeneral mappingRow(const QString &warehouse)
{
    udtgeneral g;
    g.S1 = warehouse;
    g.S4 = vouchers::codeName(3);
    return g;
}

QString nameOf(const udtEEItemData &item)
{
    return item.Name;
}

QString nameOf(const QString &name)
{
    return name;
}

// A fault of one step is left behind and the next step runs.
template<typename F>
void tolerant(F &&body)
{
    try {
        body();
    } catch (const RuntimeError &) {
    }
}

template<typename T>
bool mapNames(qint16 masterType, Collection<T> &data, Collection<QString> &mapping, bool skipCashback)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    tolerant([&] { lib.flushcol(mapping); });
    Collection<QString> rows;
    tolerant([&] { CF::RemoveMastersPresentInTAVO(masterType, data, mapping); });
    bool result = true;
    if (data.Count() > 0) {
        tolerant([&] {
            for (const T &entry : data) {
                // The cashback line of a note is no item of the company.
                if (skipCashback && lib.comparestr(nameOf(entry), QStringLiteral("Cashback")) == 0)
                    continue;
                rows.Add(udt2Xml().UdtGeneralUdt2XML(mappingRow(entry)));
            }
        });
        if (rows.Count() > 0) {
            try {
                result = requireHost(ws().gHostApp, "gHostApp").ShowForMappingFromXML(masterType, rows, nullptr);
            } catch (const RuntimeError &) {
                // A fault of the host's screen counts as confirmed: what it stored is read back below.
                result = true;
            }
            if (!result)
                return false;
        }
    }
    tolerant([&] { CF::UpdateMasterMappingColAfterMapping(masterType, data, mapping); });
    return result;
}

} // namespace

bool frmDownloadTranLogic::MapItems()
{
    return mapNames(MasterType::Item, st.ItemDataCol, st.ItemMappingCol, true);
}

bool frmDownloadTranLogic::MapMaterialCentres()
{
    return mapNames(MasterType::MaterialCentre, st.MCDataCol, st.MCMappingCol, false);
}

} // namespace vendora::download
