#pragma once

#include "host/master_services.h"

#include <QString>

// Host look-ups the voucher builders make for the lines and the party of a voucher: an item's unit,
// quantities in its main and alternate units and tax rates, the host's state master of a buyer's state,
// a customer's stored party mapping and a new billing party, and the layout of an address in four lines.
// Names are compared without regard to letter case, as the host compares master names.
namespace vendora::CCommonFunctions {

// The rates of the item's tax category: inter-state (1) the integrated rate; local (0) the central half and
// the rest. Both stay 0 for an item or category the host does not have.
void GetItemTaxRatesFromName(const QString &p_ItemName, qint16 p_Loctype, double &p_TaxRate, double &p_TaxRate1);
// The quantity in the item's main and alternate units, by the unit the item's quantities are given in;
// both outputs are left as they were for an item the host does not have.
void GetItemQty(const QString &p_ItemName, double p_Qty, double &p_MainUnitQty, double &p_AltUnitQty);
// The name of the unit the item's quantities are given in, looked up in the open year and then in every
// financial year; empty when no year has the item.
QString GetItemUnitFromName(const QString &p_ItemName);

// The host's name of a state: the state master of that GST state code, else the one of that name; a state
// the company does not have yet is created (its name cut to 40 characters). Empty when the creation fails.
QString GetStateNameFromStateCode(const QString &p_stateCode, const QString &p_jsonStateName);
// The account an outside customer name was mapped to on the host's mapping screen; empty when none.
QString GetPartyNameFromMappingIfExist(const QString &p_MappingName);
// Creates the billing party of a Shopify order through the host ("Account" XML under the group); a blank
// name creates nothing. The host's answer is not examined.
void CreateBillingPartyFromXML(const QString &p_PartyName, const QString &p_jsonStr, qint32 p_AccGrpCode);

// Lays the words of two address texts, then the city and the PIN code, into four lines of at most 40
// characters each; when words are left over, line 4 becomes the city, ", " and the PIN code.
void SetJSONAddInto4Lines(const QString &p_JSONAdd1, const QString &p_JSONAdd2, const QString &p_JSONCity,
                          const QString &p_JSONPincode, QString &p_Add1, QString &p_Add2, QString &p_Add3,
                          QString &p_Add4);

} // namespace vendora::CCommonFunctions

namespace vendora::vouchers {

// The host's master services; raises 91 when the host gave none.
host::CMasterServices &masters();

// A posting pass's memory of the host answers that do not change while it runs: the names of master codes
// (series, sale types, the party, the material centre of a configuration), the host state named by a GST
// state code, and the GST digits of the company's state. While one is alive, the builders ask the host for
// each once; without one they ask every time. Only answers that found something are kept, so a master the
// pass itself creates is found by the next order. One at a time; the posting loop holds it for one pass.
class LookupMemo
{
public:
    LookupMemo();
    ~LookupMemo();
    LookupMemo(const LookupMemo &) = delete;
    LookupMemo &operator=(const LookupMemo &) = delete;

private:
    bool m_owner = false; // a memory opened inside another leaves the outer one to it
};

// mastercode2nameifexist (or mastercode2name) of a code, through the pass's memory when there is one.
QString codeName(qint32 code, bool ifExist = true);
// The GST digits of the company's state (the host raises when the state has none).
QString companyStateDigits();
// An amount rounded with the host's rounding to the company's amount decimals.
double rounded(double value);
// Outside text as a number by the host's rules (empty or not a number: 0).
double numberOf(const QString &text);

// What the builders need of one item, read in one look-up of the open year.
struct ItemFacts
{
    bool found = false;
    qint16 quantityUnit = 0; // 0 or 1 main unit, 2 alternate, 3 the third unit
    double altPerMain = 0;   // alternate units per main unit
    double mainPerThird = 0; // main units per unit of the third kind
    QString unitName;
    double centralRate = 0;    // of the item's tax category: the central half of a local rate
    double integratedRate = 0; // and the integrated rate
};

// The rates of a tax category for a location type, as GetItemTaxRatesFromName gives them.
void taxRates(double centralRate, double integratedRate, qint16 locType, double &rate, double &rate1);

// The facts of an item; for one the open year does not have, only its unit name, from the first year that
// has the item.
ItemFacts itemFacts(const QString &itemName);
// GetItemQty with the facts at hand.
void itemQuantities(const ItemFacts &facts, double qty, double &mainQty, double &altQty);

} // namespace vendora::vouchers
