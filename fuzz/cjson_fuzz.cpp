// Feeds arbitrary text to CJson. Besides not crashing, it holds CJson to what callers rely on: a bad text
// raises only a parse error whose position lies in the text (or just past it), the readers never raise, and
// whatever parses writes out as compact text that reads back to the same text, also once it has been
// changed.
#include "services/cjson.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vendora;

namespace {

[[noreturn]] void fault(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "cjson_fuzz: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// Reads every member the ways callers do, down the whole tree.
void readAll(const CJson &doc, int depth)
{
    const qint32 count = doc.Count();
    for (const int at : {0, -1, count + 1})
        if (!doc.Item(at).toText().isEmpty())
            fault("position out of range gave a value");
    for (qint32 i = 1; i <= count; ++i) {
        const CJsonValue v = doc.Item(i);
        v.toText();
        v.toDouble();
        if (!doc.IsArray()) {
            const QString key = doc.Name(i);
            if (!doc.Exists(key))
                fault("a key read back by position is missing");
            doc.GetNodeValue(key);
        }
        if (const CJsonPtr child = v.toObject()) {
            if (depth >= CJson::MaxDepth)
                fault("a document deeper than the limit was accepted");
            if (child->DecimalMode() != doc.DecimalMode())
                fault("a child lost the decimal mode");
            readAll(*child, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The last bit of the length picks the number mode, so both are tried without spending input bytes.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    CJson doc;
    doc.setDecimalMode(size & 1);
    try {
        doc.setJSON(text);
    } catch (const CJsonParseError &e) {
        if (e.number() != 13 && e.number() != 6)
            fault("unexpected error number", e.description());
        if (e.position() < 1 || e.position() > text.size() + 1)
            fault("error position outside the text", e.description());
        if (e.source() != u"CJson")
            fault("wrong error source", e.source());
        // Members read before the fault stay and can be read and written.
        readAll(doc, 1);
        doc.JSON();
        return 0;
    } catch (...) {
        fault("setJSON raised something other than a parse error");
    }

    readAll(doc, 1);
    QString written;
    try {
        written = doc.JSON();
    } catch (const RuntimeError &e) {
        fault("a parsed document could not be written", e.description());
    }
    CJson again;
    again.setDecimalMode(doc.DecimalMode());
    try {
        again.setJSON(written);
    } catch (const RuntimeError &e) {
        fault("written text does not parse", e.description() + u' ' + written.left(200));
    }
    if (again.Count() != doc.Count() || again.IsArray() != doc.IsArray())
        fault("written text reads back as another document", written.left(200));
    if (again.JSON() != written)
        fault("writing is not stable", written.left(200));

    // Storing the last member again where it stands turns the parsed document into one that holds its own
    // members; it must write as before.
    const qint32 last = again.Count();
    if (last > 0 && !again.Item(last).isNull() && !(again.Item(last).isString() && again.Item(last).toText().isEmpty())) {
        if (again.IsArray())
            again.setItem(last, again.Item(last));
        else
            again.setItem(again.Name(last), again.Item(last));
        if (again.JSON() != written)
            fault("storing a member where it stands changed the document", written.left(200));
    }
    return 0;
}
