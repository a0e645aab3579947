// A report's columns, display effects, labels and totals, drill-down keys and rows, to and from record XML.
#include "recordxml/report_xml.h"

#include "recordxml/udt2xml.h"

namespace vendora {

using namespace recordxml;

namespace {

const QString kFieldInfoRoot = QStringLiteral("SRFieldInfo");
const QString kFieldInfoItem = QStringLiteral("SRFld");
const QString kEffectsRoot = QStringLiteral("SpecialEffectsCol");
const QString kEffectsItem = QStringLiteral("SpecialEffect");
const QString kLabelsRoot = QStringLiteral("RepLabelsInfo");
const QString kOnEnterRoot = QStringLiteral("OnEnterInfo");
const QString kRowRoot = QStringLiteral("SRRepData");

// The totals the labels carry; the rest of the host's 255 stay with the report.
constexpr int kTotalsCarried = 150;

const FieldTable<udtSRFieldInfo> &fieldInfoFields()
{
    using F = udtSRFieldInfo;
    static const FieldTable<F> t = {
        field("Name", &F::Name),
        field("Heading", &F::Heading),
        field("MaxChar", &F::MaxChar),
        field("MaxDecimal", &F::MaxDecimal),
        field("Width", &F::Width),
        field("Type", &F::Type),
        field("Alignment", &F::Alignment),
        field("ShowTotal", &F::ShowTotal),
        field("DataType", &F::DataType),
        field("ColumnID", &F::ColumnID),
        field("DontPrint", &F::DontPrint),
        field("DontShowRunningBalInTotal", &F::DontShowRunningBalInTotal),
        field("DontRecalculateTotal", &F::DontRecalculateTotal),
    };
    return t;
}

const FieldTable<udtSpecialEffects> &effectFields()
{
    using E = udtSpecialEffects;
    static const FieldTable<E> t = {
        field("SpecialEffects", &E::SpecialEffects),
        field("SpecialEffectConst", &E::SpecialEffectConst),
        field("FontName", &E::FontName),
        field("FontSize", &E::FontSize),
        field("FontColor", &E::FontColor),
        field("Italics", &E::Italics),
        field("Underline", &E::Underline),
        field("StrikeThrough", &E::StrikeThrough),
        field("Bold", &E::Bold),
    };
    return t;
}

// An entry of one of the labels' arrays, under its name followed by the index.
template<typename V, int Lo, int Hi>
Field<udtRepLabelsInfo> entry(const QString &name, FixedArray<V, Lo, Hi> udtRepLabelsInfo::*array, int i)
{
    return field<udtRepLabelsInfo>(name + QString::number(i),
                                   [array, i](udtRepLabelsInfo &l) -> V & { return (l.*array)[i]; });
}

const FieldTable<udtRepLabelsInfo> &labelFields()
{
    using L = udtRepLabelsInfo;
    static const FieldTable<L> t = [] {
        FieldTable<L> f = {
            field("NoTopLabels", &L::NoTopLabels), field("TopLabel1", &L::TopLabel1), field("TopLabel2", &L::TopLabel2),
            field("RepTitle", &L::RepTitle),       field("FormCaption", &L::FormCaption),
        };
        for (int i = 1; i <= 5; ++i) {
            f.push_back(entry(QStringLiteral("AddInfo"), &L::AddInfo, i));
            f.push_back(entry(QStringLiteral("AddInfoReq"), &L::AddInfoReq, i));
            f.push_back(entry(QStringLiteral("AddInfoTag"), &L::AddInfoTag, i));
            f.push_back(entry(QStringLiteral("PicID"), &L::PicID, i));
            f.push_back(entry(QStringLiteral("AddInfoDisableOnFilter"), &L::AddInfoDisableOnFilter, i));
        }
        for (int i = 1; i <= kTotalsCarried; ++i) {
            f.push_back(entry(QStringLiteral("Totals-"), &L::Totals, i));
            f.push_back(entry(QStringLiteral("Totals1-"), &L::Totals1, i));
        }
        return f;
    }();
    return t;
}

// A Variant as text (code 1): what it holds, as the host would show it.
Field<udtSROnEnterInfo> variantText(const char *name, QVariant udtSROnEnterInfo::*member)
{
    const QString n = QString::fromLatin1(name);
    return {n, [n, member](Writer &w, const udtSROnEnterInfo &r) { w.field(n, toText(r.*member)); },
            [n, member](const Reader &rd, const xml::Element &e, udtSROnEnterInfo &r) {
                r.*member = QVariant(rd.field<QString>(e, n));
            }};
}

// The drill-down keys in the order they are written. The flag MasterSrNoFlag is handed over with the
// Integer code and read back as a Boolean, which the host's library reads from the Integer's text.
const FieldTable<udtSROnEnterInfo> &onEnterFields()
{
    using O = udtSROnEnterInfo;
    static const FieldTable<O> t = [] {
        FieldTable<O> f = {
            field("ApplySE", &O::ApplySE),
            field("ApplySEToRow", &O::ApplySEToRow),
            field("Bool1", &O::Bool1),
            field("ControlCode", &O::ControlCode),
            field("ColorCode", &O::ColorCode),
            variantText("CustomRepOnEnter", &O::CustomRepOnEnter),
            field("D1", &O::D1),
            field("D2", &O::D2),
            field("D3", &O::D3),
            field("Date1", &O::Date1),
            field("Date2", &O::Date2),
            field("EntryDate", &O::EntryDate),
            field("Int1", &O::Int1),
            field("Int2", &O::Int2),
            field("Int3", &O::Int3),
            field("RecordNo", &O::RecordNo),
            field("IsParent", &O::IsParent),
            field("Long1", &O::Long1),
            field("Long2", &O::Long2),
            field("Long3", &O::Long3),
            field("Long4", &O::Long4),
            field("Long5", &O::Long5),
            field("MaintainDoubleDeckerTotals", &O::MaintainDoubleDeckerTotals),
            field("MasterCode", &O::MasterCode),
            field("MasterSrNo", &O::MasterSrNo),
            {QStringLiteral("MasterSrNoFlag"),
             [](Writer &w, const O &r) {
                 w.value(QStringLiteral("MasterSrNoFlag"), QVariant(r.MasterSrNoFlag), TypeCode::Integer);
             },
             [](const Reader &rd, const xml::Element &e, O &r) {
                 r.MasterSrNoFlag = rd.field<bool>(e, QStringLiteral("MasterSrNoFlag"));
             }},
            field("PicID", &O::PicID),
            field("ShowTotalWhileRowHide", &O::ShowTotalWhileRowHide),
            values("RetCol", "RetItem", &O::RetCol),
            values("RetCol1", "RetItem1", &O::RetCol1),
            field("SEConst", &O::SEConst),
            field("RowPrintStyle", &O::RowPrintStyle),
        };
        for (int i = 1; i <= 128; ++i)
            f.push_back(field<O>(QStringLiteral("SEConstArr") + QString::number(i),
                                 [i](O &o) -> qint16 & { return o.SEConstArr[i]; }));
        // The element names of the texts are all in lower case, whatever the fields are called.
        f.push_back(field("SeekKey", &O::SeekKey));
        f.push_back(field("str1", &O::str1));
        f.push_back(field("str2", &O::Str2));
        f.push_back(field("str3", &O::str3));
        f.push_back(field("str4", &O::str4));
        f.push_back(field("str5", &O::Str5));
        f.push_back(field("VchCode", &O::VchCode));
        return f;
    }();
    return t;
}

udtSROnEnterInfo readOnEnterInfo(const Reader &rd, const xml::Element &element)
{
    udtSROnEnterInfo info;
    readFields(rd, element, info, onEnterFields());
    return info;
}

} // namespace

namespace recordxml {

void writeVariant(Writer &w, const QString &name, const QVariant &value, qint16 code)
{
    if (code == TypeCode::String)
        w.field(name, toText(value));
    else
        w.value(name, value, code);
}

} // namespace recordxml

QString CUdt2Xml::SRFieldInfoCol2XML(const Collection<udtSRFieldInfo> &p_FieldsInfoCol)
{
    Writer w(library(), kFieldInfoRoot);
    writeCollection(w, kFieldInfoItem, p_FieldsInfoCol, fieldInfoFields());
    return w.text();
}

Collection<udtSRFieldInfo> CUdt2Xml::SRFieldInfoXML2Col(const QString &p_XMLStr)
{
    return trapped(
        [&] {
            Reader rd(library(), p_XMLStr);
            rd.requireWellFormed();
            return readCollection(rd, kFieldInfoRoot, kFieldInfoItem, fieldInfoFields());
        },
        Collection<udtSRFieldInfo>());
}

QString CUdt2Xml::SRSpecialEffectsCol2XML(const Collection<udtSpecialEffects> &p_SpecialEffectsCol)
{
    return trapped(
        [&] {
            Writer w(library(), kEffectsRoot);
            writeCollection(w, kEffectsItem, p_SpecialEffectsCol, effectFields());
            return w.text();
        },
        QString());
}

Collection<udtSpecialEffects> CUdt2Xml::SRSpecialEffectsXML2Col(const QString &p_XMLStr)
{
    return trapped(
        [&] {
            Reader rd(library(), p_XMLStr);
            rd.requireWellFormed();
            return readCollection(rd, kEffectsRoot, kEffectsItem, effectFields());
        },
        Collection<udtSpecialEffects>());
}

QString CUdt2Xml::RepLabelsInfoUdt2XML(const udtRepLabelsInfo &p_LabelsInfo)
{
    Writer w(library(), kLabelsRoot);
    writeFields(w, p_LabelsInfo, labelFields());
    return w.text();
}

udtRepLabelsInfo CUdt2Xml::RepLabelsInfoXML2Udt(const QString &p_XMLStr)
{
    return trapped(
        [&] {
            Reader rd(library(), p_XMLStr);
            rd.requireWellFormed();
            udtRepLabelsInfo labels;
            readFields(rd, rd.root(kLabelsRoot), labels, labelFields());
            return labels;
        },
        udtRepLabelsInfo());
}

QString CUdt2Xml::SROnEnterInfoUdt2XML(const udtSROnEnterInfo &p_SRInfo)
{
    return writeRecord(kOnEnterRoot, p_SRInfo, onEnterFields());
}

udtSROnEnterInfo CUdt2Xml::SROnEnterInfoXML2Udt(const QString &p_XMLStr)
{
    return readRecord(kOnEnterRoot, p_XMLStr, onEnterFields());
}

QString CUdt2Xml::SRRepDataUdt2XML(const udtSRRepData &p_SRRepData)
{
    const udtSRRepData &r = p_SRRepData;
    Writer w(library(), kRowRoot);
    w.beginContainer(QStringLiteral("RepFields"));
    for (const QVariant &cell : r.RepFields) {
        w.beginContainer(QStringLiteral("RepField"));
        writeVariant(w, QStringLiteral("Value"), cell, TypeCode::String);
        w.endContainer();
    }
    w.endContainer();
    w.value(QStringLiteral("ControlCode"), r.ControlCode, TypeCode::Long);
    w.field(QStringLiteral("ApplySEToRow"), r.ApplySEToRow);
    w.field(QStringLiteral("ApplySpecialEffects"), r.ApplySpecialEffects);
    w.field(QStringLiteral("tmpRecFound"), r.tmpRecFound);
    writeVariant(w, QStringLiteral("RowIDStr"), r.RowIDStr, TypeCode::String);
    // The effects go inside a container of their own; when their writer fails the container stays empty.
    // The effects and the drill-down keys are written as their own writers write them (and trap as those
    // do), into this document directly, rather than as texts parsed again: a report writes a row per line.
    w.beginContainer(QStringLiteral("SpecialEffects"));
    writeRecordInto(w, kEffectsRoot,
                                       [&](Writer &n) { writeCollection(n, kEffectsItem, r.SpecialEffects, effectFields()); });
    w.endContainer();
    writeVariant(w, QStringLiteral("tmpBookMark"), r.tmpBookMark, TypeCode::String);
    w.beginContainer(QStringLiteral("ToolTipCol"));
    for (const QString &tip : r.ToolTipCol)
        w.field(QStringLiteral("Value"), tip);
    w.endContainer();
    writeRecordInto(w, kOnEnterRoot, [&](Writer &n) { writeFields(n, r.OnEnterInfo, onEnterFields()); });
    return w.text();
}

udtSRRepData CUdt2Xml::SRRepDataXML2Udt(const QString &p_XMLStr)
{
    return trapped(
        [&] {
            Reader rd(library(), p_XMLStr);
            rd.requireWellFormed();
            udtSRRepData row;
            const xml::Element root = rd.root(kRowRoot);
            if (root.isNull())
                return row;
            for (const xml::Element &cell : root.selectNodes(QStringLiteral("RepFields/RepField")))
                row.RepFields.Add(QVariant(rd.field<QString>(cell, QStringLiteral("Value"))));
            row.ControlCode = QVariant(rd.field<qint32>(root, QStringLiteral("ControlCode")));
            row.ApplySEToRow = rd.field<bool>(root, QStringLiteral("ApplySEToRow"));
            row.ApplySpecialEffects = rd.field<bool>(root, QStringLiteral("ApplySpecialEffects"));
            row.tmpRecFound = rd.field<bool>(root, QStringLiteral("tmpRecFound"));
            row.RowIDStr = QVariant(rd.field<QString>(root, QStringLiteral("RowIDStr")));
            row.SpecialEffects = readItems(rd, root, QStringLiteral("SpecialEffects/") + kEffectsRoot + u'/' + kEffectsItem,
                                           effectFields());
            row.tmpBookMark = QVariant(rd.field<QString>(root, QStringLiteral("tmpBookMark")));
            rd.values(root, QStringLiteral("ToolTipCol"), QStringLiteral("Value"), row.ToolTipCol);
            const xml::Element onEnter = root.selectSingleNode(kOnEnterRoot);
            if (!onEnter.isNull())
                row.OnEnterInfo = readOnEnterInfo(rd, onEnter);
            return row;
        },
        udtSRRepData());
}

} // namespace vendora
