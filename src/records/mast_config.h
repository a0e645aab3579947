#pragma once

#include "runtime/arrays.h"

#include <QString>

namespace vendora {

// The host's configuration of one master type, as a master list hands it back to the host. The list reads
// only tmpMastType (which master type's balance columns to fill) and NAType (names, aliases or both); the
// rest is the host's and travels with the record.
struct udtMastConfig
{
    qint16 NoOfFld = 0;
    FixedArray<QString, 1, 10> OF;
    FixedArray<qint16, 1, 10> MastSubDetails;
    FixedArray<qint16, 1, 10> OFType;
    qint16 tmpMastType = 0;
    bool AutoGeneratePrintName = false;
    bool FreezePrintName = false;
    qint16 NoOfPNComp = 0;
    FixedArray<qint16, 1, 10> PNComp;
    FixedArray<qint16, 1, 10> PNCompWidth;
    FixedArray<bool, 1, 10> DelimeterReq;
    FixedArray<QString, 1, 10> DelimeterSign;
    FixedArray<qint16, 1, 3> AddnInfo;
    FixedArray<qint16, 1, 3> AddnInfoLen;
    bool ParentGrpAliasReqd = false;
    bool AddnInfoBtReq = false;
    FixedArray<qint16, 1, 4> AddnInfoBtLines;
    qint16 NAType = 0;
    QString tmpStamp;
};

} // namespace vendora
