// Report rows through record XML: every row a report generates is written with SRRepDataUdt2XML (which
// writes its effects and drill-down keys with their own writers and grafts them, five documents in all) and
// read back by the host's report engine (SRRepDataXML2Udt here). Beside each, the same row written with Qt's
// stream writer and read with its stream reader, element for element: what the text alone costs, with no
// document, no host library and no grafting. After the runs, one line gives rows per second each way and the
// ratio to the stream baseline.
#include "recordxml/udt2xml.h"
#include "state/working_state.h"
#include "tavo/host_objects.h"
#include "tavo/standin_host_ui.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace vendora;

namespace {

void installHost()
{
    // A function-local static is initialised once, so later calls cost only a check and the
    // objects stay the same across benchmarks and their repeated calls.
    static const bool done = [] {
        ws().gCommonLibrary = std::make_shared<standin::StandinCommonLibrary>(nullptr);
        ws().gHostUI = std::make_shared<standin::StandinHostUI>(nullptr, standin::StandinHostUI::Mode::Scripted);
        return true;
    }();
    (void)done;
}

// A row as the order listing fills it: twelve cells, one effect, the drill-down keys of the order.
udtSRRepData orderRow(int n)
{
    // Everything follows from n, so a row can be recomputed by hand: n = 5 gives order id
    // 402-1000005-7654321, SKU-5-BLU-XL and voucher code 5005. Fields not set here keep the
    // defaults of their types.
    udtSRRepData r;
    r.ControlCode = n;
    for (const QString &cell : {QStringLiteral("402-%1-7654321").arg(1000000 + n), QStringLiteral("15-03-2024"),
                                QStringLiteral("Amazon"), QStringLiteral("AMZ-IN"), QStringLiteral("SKU-%1-BLU-XL").arg(n),
                                QStringLiteral("Ren\u00e9e D'Souza"), QStringLiteral("2"), QStringLiteral("1,178.82"),
                                QStringLiteral("179.82"), QStringLiteral("Shipped"), QStringLiteral("SMP/2024/%1").arg(n),
                                QStringLiteral("Noida")})
        r.RepFields.Add(cell);
    udtSpecialEffects e;
    e.SpecialEffects = true;
    e.Bold = true;
    e.FontColor = 255;
    r.SpecialEffects.Add(e);
    r.RowIDStr = QString::number(n);
    r.OnEnterInfo.VchCode = 5000 + n;
    r.OnEnterInfo.RecordNo = n;
    r.OnEnterInfo.IsParent = true;
    r.OnEnterInfo.str1 = QStringLiteral("402-%1-7654321").arg(1000000 + n);
    r.OnEnterInfo.Date1 = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    return r;
}

// ---- The baseline: the same elements through Qt's XML streams.

void el(QXmlStreamWriter &w, const QString &name, const QString &value)
{
    // An empty value still produces the element, only without text, so the element count does not
    // depend on the row's contents. Qt escapes markup characters in the value.
    w.writeTextElement(name, value);
}

// True is written as -1 and false as 0. streamRead relies on this by taking any text other than
// "0" as true.
QString flag(bool b)
{
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Writes one row as a single SRRepData element with no XML declaration. Order and nesting are
// fixed here by hand: each writeStartElement needs its own writeEndElement, or the elements after
// it would land one level too deep.
QString streamWrite(const udtSRRepData &r)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("SRRepData"));
    w.writeStartElement(QStringLiteral("RepFields"));
    // Each cell gets a RepField wrapper around its Value, which puts the text at the fourth level:
    // SRRepData, RepFields, RepField, Value.
    for (const QVariant &c : r.RepFields) {
        w.writeStartElement(QStringLiteral("RepField"));
        el(w, QStringLiteral("Value"), c.toString());
        w.writeEndElement();
    }
    w.writeEndElement();
    el(w, QStringLiteral("ControlCode"), r.ControlCode.toString());
    el(w, QStringLiteral("ApplySEToRow"), flag(r.ApplySEToRow));
    el(w, QStringLiteral("ApplySpecialEffects"), flag(r.ApplySpecialEffects));
    el(w, QStringLiteral("tmpRecFound"), flag(r.tmpRecFound));
    el(w, QStringLiteral("RowIDStr"), r.RowIDStr.toString());
    w.writeStartElement(QStringLiteral("SpecialEffects"));
    // The name SpecialEffects occurs twice, as this outer group and as a flag inside each effect.
    // Between them lie SpecialEffectsCol and SpecialEffect, so the fields of an effect sit at the
    // fifth level.
    w.writeStartElement(QStringLiteral("SpecialEffectsCol"));
    for (const udtSpecialEffects &e : r.SpecialEffects) {
        w.writeStartElement(QStringLiteral("SpecialEffect"));
        el(w, QStringLiteral("SpecialEffects"), flag(e.SpecialEffects));
        el(w, QStringLiteral("SpecialEffectConst"), QString::number(e.SpecialEffectConst));
        el(w, QStringLiteral("FontName"), e.FontName);
        el(w, QStringLiteral("FontSize"), QString::number(e.FontSize));
        el(w, QStringLiteral("FontColor"), QString::number(e.FontColor));
        el(w, QStringLiteral("Italics"), flag(e.Italics));
        el(w, QStringLiteral("Underline"), flag(e.Underline));
        el(w, QStringLiteral("StrikeThrough"), flag(e.StrikeThrough));
        el(w, QStringLiteral("Bold"), flag(e.Bold));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    el(w, QStringLiteral("tmpBookMark"), r.tmpBookMark.toString());
    // Tooltips use the element name Value as cells do, but at the third level, so a reader must
    // look at depth as well as name.
    w.writeStartElement(QStringLiteral("ToolTipCol"));
    for (const QString &t : r.ToolTipCol)
        el(w, QStringLiteral("Value"), t);
    w.writeEndElement();
    const udtSROnEnterInfo &o = r.OnEnterInfo;
    w.writeStartElement(QStringLiteral("OnEnterInfo"));
    // One text, 15-03-2024 for the rows of orderRow, fills Date1, Date2 and EntryDate alike.
    const QString date = o.Date1.date().toString(QStringLiteral("dd-MM-yyyy"));
    for (const auto &[n, v] : std::initializer_list<std::pair<const char *, QString>>{
             {"ApplySE", flag(o.ApplySE)}, {"ApplySEToRow", flag(o.ApplySEToRow)}, {"Bool1", flag(o.Bool1)},
             {"ControlCode", QString::number(o.ControlCode)}, {"ColorCode", QString::number(o.ColorCode)},
             {"CustomRepOnEnter", o.CustomRepOnEnter.toString()}, {"D1", QString::number(o.D1)},
             {"D2", QString::number(o.D2)}, {"D3", QString::number(o.D3)}, {"Date1", date}, {"Date2", date},
             {"EntryDate", date}, {"Int1", QString::number(o.Int1)}, {"Int2", QString::number(o.Int2)},
             {"Int3", QString::number(o.Int3)}, {"RecordNo", QString::number(o.RecordNo)}, {"IsParent", flag(o.IsParent)},
             {"Long1", QString::number(o.Long1)}, {"Long2", QString::number(o.Long2)}, {"Long3", QString::number(o.Long3)},
             {"Long4", QString::number(o.Long4)}, {"Long5", QString::number(o.Long5)},
             {"MaintainDoubleDeckerTotals", flag(o.MaintainDoubleDeckerTotals)}, {"MasterCode", QString::number(o.MasterCode)},
             {"MasterSrNo", QString::number(o.MasterSrNo)}, {"MasterSrNoFlag", flag(o.MasterSrNoFlag)}, {"PicID", o.PicID},
             {"ShowTotalWhileRowHide", flag(o.ShowTotalWhileRowHide)}})
        el(w, QString::fromLatin1(n), v);
    w.writeEmptyElement(QStringLiteral("RetCol"));
    w.writeEmptyElement(QStringLiteral("RetCol1"));
    el(w, QStringLiteral("SEConst"), QString::number(o.SEConst));
    el(w, QStringLiteral("RowPrintStyle"), QString::number(o.RowPrintStyle));
    // The array is addressed from 1 to 128 and the index becomes part of the name, SEConstArr1 to
    // SEConstArr128. These 128 elements are the larger part of a row's elements when it has a
    // dozen cells and one effect.
    for (int i = 1; i <= 128; ++i)
        el(w, QStringLiteral("SEConstArr") + QString::number(i), QString::number(o.SEConstArr[i]));
    el(w, QStringLiteral("SeekKey"), o.SeekKey);
    el(w, QStringLiteral("str1"), o.str1);
    el(w, QStringLiteral("str2"), o.Str2);
    el(w, QStringLiteral("str3"), o.str3);
    el(w, QStringLiteral("str4"), o.str4);
    el(w, QStringLiteral("str5"), o.Str5);
    el(w, QStringLiteral("VchCode"), QString::number(o.VchCode));
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

// Reads the cells, the effects' flags and the drill-down keys a report's drill-down uses.
udtSRRepData streamRead(const QString &text)
{
    // Pulls tokens one at a time and keeps the names of the open elements in path, so path.size()
    // is the depth with the root counted as 1. Fields that are not picked out keep their defaults,
    // yet their tokens are still read and so count in the time.
    udtSRRepData r;
    QXmlStreamReader rd(text);
    QStringList path;
    udtSpecialEffects effect;
    // atEnd() also turns true on a parse error, so malformed text ends the loop and returns what
    // was read up to that point.
    while (!rd.atEnd()) {
        switch (rd.readNext()) {
        case QXmlStreamReader::StartElement:
            path << rd.name().toString();
            break;
        // The closing element is still last in path, so its name has to be tested before it is
        // removed. By then the effect's children have been read, and the exact comparison keeps
        // SpecialEffects and SpecialEffectsCol from adding an effect.
        case QXmlStreamReader::EndElement:
            if (path.last() == u"SpecialEffect")
                r.SpecialEffects.Add(effect);
            path.removeLast();
            break;
        // An element without text gives no Characters token, so its field is left as it was.
        case QXmlStreamReader::Characters: {
            const QString &leaf = path.last();
            const QString v = rd.text().toString();
            // Depth separates equal names: a Value at level 4 is a cell while one at level 3 is a
            // tooltip, and ControlCode at level 2 belongs to the row while the one in OnEnterInfo
            // is at level 3.
            if (path.size() == 4 && leaf == u"Value")
                r.RepFields.Add(v);
            else if (path.size() == 2 && leaf == u"ControlCode")
                r.ControlCode = v.toInt();
            else if (path.size() == 2 && leaf == u"RowIDStr")
                r.RowIDStr = v;
            else if (path.size() == 5 && leaf == u"Bold")
                effect.Bold = v != u"0";
            else if (path.size() == 3 && path[1] == u"OnEnterInfo") {
                // The prefix SEConstArr has ten letters, so mid(10) leaves the index: SEConstArr17
                // sets element 17. The plain SEConst element does not match the prefix.
                if (leaf == u"VchCode")
                    r.OnEnterInfo.VchCode = v.toInt();
                else if (leaf == u"RecordNo")
                    r.OnEnterInfo.RecordNo = v.toInt();
                else if (leaf == u"str1")
                    r.OnEnterInfo.str1 = v;
                else if (leaf.startsWith(u"SEConstArr"))
                    r.OnEnterInfo.SEConstArr[leaf.mid(10).toInt()] = qint16(v.toInt());
            }
            break;
        }
        default:
            break;
        }
    }
    return r;
}

// ---- Benchmarks: the row number varies so that nothing is the same from one row to the next.

constexpr int kRows = 64;

// The rows are built on the first call and then shared by the writing benchmarks and texts(), so
// both writers work on identical data.
const std::vector<udtSRRepData> &rows()
{
    static const std::vector<udtSRRepData> r = [] {
        std::vector<udtSRRepData> v;
        for (int i = 0; i < kRows; ++i)
            v.push_back(orderRow(i));
        return v;
    }();
    return r;
}

// Both readers parse these same texts, which come from SRRepDataUdt2XML and not from streamWrite.
// installHost is called here as well, so a run filtered to BM_ReadStream alone still has the host
// objects in place before the first text is written.
const std::vector<QString> &texts()
{
    static const std::vector<QString> t = [] {
        installHost();
        std::vector<QString> v;
        for (const udtSRRepData &r : rows())
            v.push_back(udt2Xml().SRRepDataUdt2XML(r));
        return v;
    }();
    return t;
}

void BM_WriteRecordXml(benchmark::State &state)
{
    installHost();
    size_t i = 0;
    // i++ % kRows walks the rows in a circle: iteration 63 takes the last row and iteration 64
    // starts again at row 0. DoNotOptimize keeps the compiler from dropping a result nobody uses.
    for (auto _ : state)
        benchmark::DoNotOptimize(udt2Xml().SRRepDataUdt2XML(rows()[i++ % kRows]));
    // One iteration handles one row, so the items per second reported are rows per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_WriteStream(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(streamWrite(rows()[i++ % kRows]));
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadRecordXml(benchmark::State &state)
{
    installHost();
    size_t i = 0;
    // Only the cell count is passed on, which is enough to keep the result in use. The record
    // itself is a temporary, so destroying it falls within the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(udt2Xml().SRRepDataXML2Udt(texts()[i++ % kRows]).RepFields.Count());
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadStream(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(streamRead(texts()[i++ % kRows]).RepFields.Count());
    state.SetItemsProcessed(state.iterations());
}

// main looks the results up by these function names, so renaming a benchmark means changing the
// strings built there too.
BENCHMARK(BM_WriteRecordXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteStream)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRecordXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadStream)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return vendora::bench::runWithTimes(argc, argv, [](const vendora::bench::TimesReporter &t) {
        // way is a std::string so that "BM_" + way joins text, giving BM_WriteRecordXml and
        // BM_WriteStream, then the two Read names.
        for (const std::string way : {"Write", "Read"}) {
            const double ours = t.seconds("BM_" + way + "RecordXml"), base = t.seconds("BM_" + way + "Stream");
            // Both times are divisors below, so a pair prints its line only when each is above
            // zero. With 40 µs for record XML and 10 µs for the stream, the line shows 25000 and
            // 100000 rows/s and a ratio of 4.00, where a higher ratio means slower record XML.
            if (ours > 0 && base > 0)
                std::printf("rows %-5s record XML %9.0f rows/s  stream %9.0f rows/s  record XML time / stream time %.2f\n",
                            way.c_str(), 1 / ours, 1 / base, ours / base);
        }
    });
}
