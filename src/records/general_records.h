#pragma once

#include "runtime/collection.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QString>

namespace vendora {

// The host's all-purpose record: numbered slots of each plain type and two text collections, whose meaning
// the user of the record decides (master-mapping entries, courier geography rows, excepted items).
struct udtgeneral
{
    double D1 = 0, D2 = 0, D3 = 0, D4 = 0, D5 = 0, D6 = 0, D7 = 0, D8 = 0, D9 = 0, D10 = 0,
           D11 = 0, D12 = 0, D13 = 0, D14 = 0, D15 = 0;
    qint32 L1 = 0, L2 = 0, L3 = 0, L4 = 0, L5 = 0, L6 = 0, L7 = 0, L8 = 0, L9 = 0, L10 = 0;
    qint16 I1 = 0, I2 = 0, I3 = 0, I4 = 0, I5 = 0, I6 = 0, I7 = 0, I8 = 0, I9 = 0, I10 = 0;
    QString S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, S12, S13, S14, S15, S16, S17, S18, S19, S20;
    bool B1 = false, B2 = false, B3 = false, B4 = false, B5 = false, B6 = false, B7 = false, B8 = false,
         B9 = false, B10 = false;
    QDateTime Date1 = zeroDate(), Date2 = zeroDate(), Date3 = zeroDate(), Date4 = zeroDate(), Date5 = zeroDate();
    Collection<QString> col1;
    Collection<QString> col2;
};

} // namespace vendora
