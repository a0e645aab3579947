#pragma once

#include "records/store_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"

#include <QString>
#include <QStringList>

// Look-ups in the host's company database (the open financial year) for voucher building, the order
// configuration and the order download: voucher-series numbering and settings, sale types, shipping bill
// sundries, tax categories, a voucher's number and date, and the mapping of outside names (SKUs, warehouse
// ids) to host masters.
//
// A mapping collection holds the host master's name under the outside name. A master-data collection holds
// the outside names still to be mapped: item records whose Name is the outside name (the SKU cut to 40) for
// items, the names themselves for other master types.
namespace vendora::CCommonFunctions {

// Numbering types of a voucher series.
inline constexpr qint16 ManualNumbering = 2;

// The numbering type of a series; 0 when the series has no numbering row.
qint16 GetVchSeriesNumberingType(qint32 p_VSCode);
// Sets the series to manual numbering and reads it back: False with the reason when the series did not
// become manual (it has no numbering row, or the write failed).
bool SetVchNumberingAsManual(qint32 p_VSCode, QString &p_ErrStr);
// Whether the series has billing and shipping details on and the GST report basis 2.
bool ValidateBillingShippingDetInVS(qint32 p_VSCode);
// The sale types of a location type (1 central, 0 local) of the company's sales-tax type, in code order.
Collection<qint32> GetSaleTypeCol(qint16 p_Loctype);
// The tax-inclusive and e-commerce flags of a sale type; False when there is none.
bool IsSTInclusive(qint32 p_STPTCode);
bool ValidateEcomApplicabilityOnST(qint32 p_Code);
// The bill sundries a shipping charge may use: additive, on an absolute amount.
Collection<qint32> GetBSCol4Shipping();
// The first tax category of that integrated rate; empty when none.
QString SenseItemTaxCategoryFromRate(double p_TaxRate);
// The voucher's code, number (trimmed) and date; only the code when there is no such voucher.
udtEEVchDet GetVchDet(qint32 p_VchCode);

// The outside names of a master-data collection, upper-cased and quoted, joined by "," for an IN list.
QString GetQueryValuesFromItemCol(qint16 p_MasterType, const Collection<udtEEItemData> &p_Col);
QString GetQueryValuesFromItemCol(qint16 p_MasterType, const Collection<QString> &p_Col);

// Drops from the master-data collection the names the host already knows: a master of the type named so
// (an alias gets a mapping to the master's actual name) or a mapping stored earlier on the host's mapping
// screen (which gets a mapping to its master). What remains is what the host's mapping screen is to show.
// A mapping whose outside name is already in the mapping collection is skipped; the first one is kept.
void RemoveMastersPresentInTAVO(qint16 p_MasterType, Collection<udtEEItemData> &p_MasterDataCol,
                                Collection<QString> &p_MasterMappingCol);
void RemoveMastersPresentInTAVO(qint16 p_MasterType, Collection<QString> &p_MasterDataCol,
                                Collection<QString> &p_MasterMappingCol);
// After the host's mapping screen: adds the stored mappings of the names to the mapping collection
// (a name already there keeps its first mapping).
void UpdateMasterMappingColAfterMapping(qint16 p_MasterType, const Collection<udtEEItemData> &p_MasterDataCol,
                                        Collection<QString> &p_MasterMappingCol);
void UpdateMasterMappingColAfterMapping(qint16 p_MasterType, const Collection<QString> &p_MasterDataCol,
                                        Collection<QString> &p_MasterMappingCol);

// Whether the text is among the elements from start to end, letters compared without regard to case.
// Positions are 0-based and an end past the last element stops at it (the download screen passes 0 and
// the number of keys gathered so far); an end of 0 means there is nothing to search.
bool StringExistsInArray(const QString &p_searchStr, const QStringList &p_arr, qint32 p_startIndex,
                         qint32 p_endIndex);
// True when the text is not empty and every character is a letter A to Z (or a to z, unless lower case is
// excluded).
bool IsAlphabetic(const QString &p_str, bool p_ExcludeLowerCase);

} // namespace vendora::CCommonFunctions
