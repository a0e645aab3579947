#pragma once

#include "runtime/arrays.h"
#include "runtime/collection.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

// The records a report exchanges with the host's report engine: its columns, display effects, labels and
// totals, one row and the row's drill-down keys. Field names, types and order are the host's. Collections
// are values here and so are never "not set": a record always holds its collections, empty when nothing was
// put in them.
namespace vendora {

// A collection of values of any kind: report cells, list members of the report options.
using VariantCol = Collection<QVariant>;

// One report column.
struct udtSRFieldInfo
{
    QString Name;
    QString Heading;
    qint16 MaxChar = 0;
    qint16 MaxDecimal = 0;
    qint32 Width = 0;
    QString Type;
    qint16 Alignment = 0;
    bool ShowTotal = false;
    qint16 DataType = 0;
    qint16 ColumnID = 0;
    bool DontPrint = false;
    bool DontShowRunningBalInTotal = false;
    bool UsedForExportReport = false;
    bool DontRecalculateTotal = false;
};

// One display effect of a row or a cell.
struct udtSpecialEffects
{
    bool SpecialEffects = false;
    qint16 SpecialEffectConst = 0;
    QString FontName;
    qint16 FontSize = 0;
    qint32 FontColor = 0;
    bool Italics = false;
    bool Underline = false;
    bool StrikeThrough = false;
    bool Bold = false;
};

// The labels of a report screen and its totals. The arrays keep the host's bounds: the first entry of each
// is index 1.
struct udtRepLabelsInfo
{
    qint16 NoTopLabels = 0;
    QString TopLabel1;
    QString TopLabel2;
    FixedArray<QString, 1, 5> AddInfo;
    FixedArray<bool, 1, 5> AddInfoReq;
    FixedArray<QString, 1, 5> AddInfoTag;
    FixedArray<QString, 1, 5> PicID;
    FixedArray<bool, 1, 5> AddInfoDisableOnFilter;
    FixedArray<QString, 1, 255> Totals;
    FixedArray<QString, 1, 255> Totals1;
    QString RepTitle;
    QString FormCaption;
};

// The drill-down keys of a row.
struct udtSROnEnterInfo
{
    qint32 VchCode = 0;
    qint32 MasterCode = 0;
    qint32 RecordNo = 0;
    qint32 ControlCode = 0;
    bool MasterSrNoFlag = false;
    qint16 MasterSrNo = 0;
    qint32 Long1 = 0, Long2 = 0, Long3 = 0, Long4 = 0, Long5 = 0;
    qint16 Int1 = 0, Int2 = 0, Int3 = 0;
    double D1 = 0, D2 = 0, D3 = 0;
    QDateTime Date1 = zeroDate();
    QDateTime Date2 = zeroDate();
    QString str1, Str2, str3, str4, Str5, Str6;
    QVariant Var1, Var2;
    QString SeekKey;
    QString PicID;
    bool Bool1 = false;
    bool IsParent = false;
    bool ApplySE = false;
    bool ApplySEToRow = false;
    bool MaintainDoubleDeckerTotals = false;
    bool ShowTotalWhileRowHide = false;
    qint16 SEConst = 0;
    FixedArray<qint16, 1, 128> SEConstArr;
    qint16 RowPrintStyle = 0;
    Collection<QString> RetCol;
    Collection<QString> RetCol1;
    QVariant CustomRepOnEnter;
    QDateTime EntryDate = zeroDate();
    qint32 ColorCode = 0;
};

// One report row.
struct udtSRRepData
{
    QVariant ControlCode; // the row key
    QVariant OtherInfo;
    VariantCol RepFields; // the cells, in column order
    bool tmpRecFound = false;
    QVariant tmpBookMark;
    bool ApplySpecialEffects = false;
    bool ApplySEToRow = false;
    Collection<udtSpecialEffects> SpecialEffects;
    VariantCol OtherInfo1;
    QVariant OtherInfo2;
    QVariant OtherInfo3;
    QVariant RowIDStr;
    Collection<QString> ToolTipCol;
    bool JunkCharFound = false;
    udtSROnEnterInfo OnEnterInfo;
};

} // namespace vendora

// A list whose members are lists (the general list of the report options) holds them as variants.
Q_DECLARE_METATYPE(vendora::VariantCol)
