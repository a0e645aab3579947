#pragma once

#include "records/report_options.h"
#include "records/report_records.h"

// The starting values of the report records: what the host's options screen shows and what a report finds
// in the fields it does not set itself. Every member reads the host objects of the working state and raises
// 91 when one it needs was never set; none traps an error.
namespace vendora::CCommonFunctions {

// Every field at its zero value, the two collections new and empty.
void InitSROnEnterInfo(udtSROnEnterInfo &OnEnterInfo);

// A report row before a report fills it: no flags, no cells, effects or tool tips, the drill-down keys
// reset. The row key and the other Variant fields keep what they held.
void InitSRRepData(udtSRRepData &SRRepData);

// Every field at its zero value, no columns, and each of the three arrays with the bounds 1 to 1 (the one
// drill-down entry reset).
void InitPrintFromGridDet(udtPrintFromGrid &PrintFromGridDet);

// The whole record reset, then the report defaults: the period from the company's beginning to its last
// voucher, the host's captions (p_PrnRep True words them for printing, "Print "/"printed ", False for the
// screen, "Show "/"shown "), the default counts and flags, and the print-from-grid details reset.
void InitRepOptFields(udtRepOptions &RepOpt, bool p_PrnRep);

// InitRepOptFields, then the signed-in user's printer drivers.
void InitUdtRepOpt(udtRepOptions &RepOpt, bool PrnRep);

// Rebuilds the collection with the new item at the 1-based position and the former items in their order
// around it; a position past the end (or below 1) appends it. The keys are not kept.
template<typename T>
void InsertItemAtIndex(Collection<T> &Col, const T &NewItem, qint16 InsertIndex)
{
    Collection<T> rebuilt;
    bool inserted = false;
    int i = 0;
    for (const T &item : Col) {
        if (++i == InsertIndex) {
            rebuilt.Add(NewItem);
            inserted = true;
        }
        rebuilt.Add(item);
    }
    if (!inserted)
        rebuilt.Add(NewItem);
    Col = std::move(rebuilt);
}

} // namespace vendora::CCommonFunctions
