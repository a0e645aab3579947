#pragma once

#include "platform/xml/dom.h"
#include "records/general_records.h"
#include "records/report_options.h"
#include "records/report_records.h"
#include "records/user_records.h"

#include <QString>

namespace vendora {

// Conversions of the host's shared records to and from record XML. Keeps no state: every call makes its own
// document. The add-on calls it through the shared instance udt2Xml(); a conversion that embeds another
// record calls that one's conversion on the same instance. Values go through the host library that start-up
// created (the working state's gCommonLibrary), run-time error boxes through its message object (gHostUI).
class CUdt2Xml
{
public:
    // The user's printer configuration, root "tmpPriterConfig" (PageType is not carried). Both trap
    // run-time errors: the box is shown, and the writer gives "", the reader the empty record.
    QString PrinterConfigUdt2XML(const udtPrinterConfig &p_PrinterConfig);
    udtPrinterConfig PrinterConfigXML2Udt(const QString &p_XMLStr);

    // The sub-records of the report options, each as the root element of its own text: "EmailConfigDet",
    // "ContactDet", "VATAdjDetails", "VATOnEnter", "PrintFromGridDet". All trap run-time errors (the writer
    // then gives "", the reader the zero record); a reader given a text that is not blank and does not load
    // shows the box too. The e-mail password travels encrypted (see EmailConfigUDT2XML).
    QString EmailConfigUDT2XML(const udtEmailConfig &p_EmailConfig);
    udtEmailConfig EmailConfigXML2Udt(const QString &p_XMLStr);
    QString ContactDetUdt2XML(const udtContactDet &p_ContactDet);
    udtContactDet ContactDetXML2Udt(const QString &p_XMLStr);
    QString VATAdjDetUDT2XML(const udtVATAdjDet &p_VATAdjDet);
    udtVATAdjDet VATAdjDetXML2Udt(const QString &p_XMLStr);
    QString VATOnEnterUDT2XML(const udtVATOnEnter &p_VATOnEnter);
    udtVATOnEnter VATOnEnterXML2Udt(const QString &p_XMLStr);
    QString PrintFromGridUdt2XML(const udtPrintFromGrid &p_PrintFromGridDet);
    udtPrintFromGrid PrintFromGridXML2UDT(const QString &p_XMLStr);

    // A report's columns (root "SRFieldInfo", one "SRFld" per column), display effects ("SpecialEffectsCol",
    // one "SpecialEffect" each), labels and totals ("RepLabelsInfo"), a row's drill-down keys
    // ("OnEnterInfo") and one report row ("SRRepData"). The column, labels and row writers trap nothing: an
    // error reaches the caller. Every other conversion traps run-time errors; the readers show the box for a
    // text that is not blank and does not load, and give the empty collection or the zero record.
    QString SRFieldInfoCol2XML(const Collection<udtSRFieldInfo> &p_FieldsInfoCol);
    Collection<udtSRFieldInfo> SRFieldInfoXML2Col(const QString &p_XMLStr);
    QString SRSpecialEffectsCol2XML(const Collection<udtSpecialEffects> &p_SpecialEffectsCol);
    Collection<udtSpecialEffects> SRSpecialEffectsXML2Col(const QString &p_XMLStr);
    QString RepLabelsInfoUdt2XML(const udtRepLabelsInfo &p_LabelsInfo);
    udtRepLabelsInfo RepLabelsInfoXML2Udt(const QString &p_XMLStr);
    QString SROnEnterInfoUdt2XML(const udtSROnEnterInfo &p_SRInfo);
    udtSROnEnterInfo SROnEnterInfoXML2Udt(const QString &p_XMLStr);
    QString SRRepDataUdt2XML(const udtSRRepData &p_SRRepData);
    // The row back from its text, for the host's report engine: cells, tool tips and texts come back as
    // texts, the row key as a Long.
    udtSRRepData SRRepDataXML2Udt(const QString &p_XMLStr);

    // The report options, root "RepOptions". The writer's two halves trap run-time errors (RepOptUdt2XML1
    // is the second half, which the first calls with the document it began); the writer gives a blank
    // VchPurcBillDateChs the value "V" in the caller's record. The reader starts from InitRepOptFields
    // (p_PrnRep chooses the wording of the captions); blank text gives those defaults. It traps run-time
    // errors and shows the box for a text that is not blank and does not load or holds no report options,
    // and then gives the zero record.
    QString RepOptUdt2XML(udtRepOptions &p_RepOpt);
    QString RepOptUdt2XML1(xml::Element &Node, xml::Document &Doc, udtRepOptions &p_RepOpt);
    udtRepOptions RepOptXML2Udt(const QString &p_XMLStr, bool p_PrnRep);

    // The signed-in user's profile (root "UserProfile") into the two user records. Every field starts from
    // the host's initial values of a user; a step that fails is skipped and the rest still run, without a
    // message, so a profile that cannot be read gives a user without rights who is not a super user. The
    // user's passwords are not read.
    udtUserProfile UserProfileXML2UDT(const QString &p_XMLStr, udtUserProfile1 &p_UserProfile1);

    // The all-purpose record (root "UdtGeneral") as the host's mapping screen takes it: the Booleans, numbers,
    // dates, integers, longs and texts it carries, then its two text collections. I8 to I10, L10 and S17 to
    // S20 are not written. Nothing is trapped: an error reaches the caller.
    QString UdtGeneralUdt2XML(const udtgeneral &p_udtGen);
};

// The shared default instance.
CUdt2Xml &udt2Xml();

} // namespace vendora
