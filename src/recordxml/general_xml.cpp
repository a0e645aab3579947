/*
 * Turns a record of numbered fields and two collections into XML text, driven by a table instead
 * of a statement for each field. The table pairs element names with pointers to members; it is
 * built on first use and shared by later calls. Each conversion has its own writer and document,
 * filled from the table and then read out as text.
 */
#include "recordxml/udt2xml.h"

#include "recordxml/record_xml.h"

namespace vendora {

using namespace recordxml;

namespace {

const FieldTable<udtgeneral> &generalFields()
{
    using G = udtgeneral;
    // The compiler checks the member pointer but not the text beside it, so a mistyped name, or
    // one paired with another member, would still build and put the value under the wrong element.
    static const FieldTable<G> t = {
        field("B1", &G::B1),       field("B2", &G::B2),       field("B3", &G::B3),       field("B4", &G::B4),
        field("B5", &G::B5),       field("B6", &G::B6),       field("B7", &G::B7),       field("B8", &G::B8),
        field("B9", &G::B9),       field("B10", &G::B10),     field("D1", &G::D1),       field("D2", &G::D2),
        field("D3", &G::D3),       field("D4", &G::D4),       field("D5", &G::D5),       field("D6", &G::D6),
        field("D7", &G::D7),       field("D8", &G::D8),       field("D9", &G::D9),       field("D10", &G::D10),
        field("D11", &G::D11),     field("D12", &G::D12),     field("D13", &G::D13),     field("D14", &G::D14),
        field("D15", &G::D15),     field("Date1", &G::Date1), field("Date2", &G::Date2), field("Date3", &G::Date3),
        field("Date4", &G::Date4), field("Date5", &G::Date5), field("I1", &G::I1),       field("I2", &G::I2),
        field("I3", &G::I3),       field("I4", &G::I4),       field("I5", &G::I5),       field("I6", &G::I6),
        field("I7", &G::I7),       field("L1", &G::L1),       field("L2", &G::L2),       field("L3", &G::L3),
        field("L4", &G::L4),       field("L5", &G::L5),       field("L6", &G::L6),       field("L7", &G::L7),
        field("L8", &G::L8),       field("L9", &G::L9),       field("S1", &G::S1),       field("S2", &G::S2),
        field("S3", &G::S3),       field("S4", &G::S4),       field("S5", &G::S5),       field("S6", &G::S6),
        field("S7", &G::S7),       field("S8", &G::S8),       field("S9", &G::S9),       field("S10", &G::S10),
        field("S11", &G::S11),     field("S12", &G::S12),     field("S13", &G::S13),     field("S14", &G::S14),
        field("S15", &G::S15),     field("S16", &G::S16),
        values("UdtGen1", "Col1", &G::col1),
        values("UdtGen2", "Col2", &G::col2),
    };
    return t;
}

} // namespace

QString CUdt2Xml::UdtGeneralUdt2XML(const udtgeneral &p_udtGen)
{
    Writer w(library(), QStringLiteral("UdtGeneral"));
    // Nothing is caught here, so an error raised while writing reaches the caller and no partial
    // text is returned.
    writeFields(w, p_udtGen, generalFields());
    return w.text();
}

} // namespace vendora
