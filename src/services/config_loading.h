#pragma once

#include <QString>

// Loading the add-on's configuration rows together with the maker service's word on them: the account's token
// and registration, and for every link whether the service still knows it, its current credentials and token.
// The rows themselves are read and written by store/config_rows.h.
namespace vendora::CCommonFunctions {

// Each returns false with the error text on failure; a run-time error is trapped and gives its description.
// The account and link loaders return false with an empty text when their rows are missing.
bool LoadAccDetFromLocalDB(QString &ErrStr);
bool LoadMPDetFromLocalDB(QString &ErrStr);
// All five loaders in order, stopping at the first that fails.
bool LoadAllDetsFromDB(QString &ErrStr);

// Offers the setup of another financial year when none is stored in this one. The other year is only read;
// this year's rows are written together or not at all, under the company-wide lock. When another user has
// copied a setup into this year meanwhile, nothing is copied and this year's rows are loaded instead. True
// when no other year has a setup or the copy was made (or loaded); false when the user declined, a load
// failed or the rows could not be written (error text).
bool CheckIfConfigExistInOtherYr(QString &ErrStr);

} // namespace vendora::CCommonFunctions
