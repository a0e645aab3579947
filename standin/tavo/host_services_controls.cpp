// The host members the screens and controls call: notices, masters, series and settings dialogs, keys,
// temp tables and rights (README.md, "Screens and controls"). The library's and the message object's
// members of the same family are with their objects (common_library.cpp, standin_host_ui.cpp).

#include "host_objects.h"
#include "host_schema.h"
#include "sql_translator.h"

#include "runtime/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <cmath>

namespace vendora::standin {

namespace {

QWidget *dialogParent()
{
    // Asked for at the moment a dialog opens. It is null when no window of the application is
    // active, and the dialog then simply has no parent.
    return QApplication::activeWindow();
}

QString firstValue(dao::Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql);
    // An empty string stands for "no row", so callers also use this as an existence test on
    // columns that are never blank.
    return rs->EOF_() ? QString() : rs->Fields(0).toText();
}

// The help1 record type the master lists read for a master type.
qint16 helpRecTypeOf(qint16 masterType)
{
    // addMasterRow writes this number into help1, so it has to agree with what the lists look for:
    // an Account (type 2) is filed under 1 and an Item (type 6) under 3. Types without their own
    // case keep their number.
    switch (masterType) {
    case 1: return 202;
    case 2: return 1;
    case 5: return 4;
    case 6: return 3;
    case 11: return 10;
    default: return masterType;
    }
}

// The masters the add-master choice offers, with their types.
const QList<std::pair<QString, qint16>> &masterTypeChoices()
{
    // AddMaster shows these names and finds the type by the position of the chosen one, so the
    // names must differ.
    static const QList<std::pair<QString, qint16>> choices = {
        {QStringLiteral("Account"), 2},     {QStringLiteral("Account Group"), 1}, {QStringLiteral("Item"), 6},
        {QStringLiteral("Item Group"), 5},  {QStringLiteral("Material Centre"), 11},
    };
    return choices;
}

// Adds a master (the next free code) with its list entry, in one transaction; "" and the reason when the
// name is blank or taken.
qint32 addMasterRow(dao::Database &db, qint16 masterType, const QString &name, QString &err)
{
    const QString n = text::trim(name);
    // A type of zero or less is refused as well, with the same message as a blank name.
    if (n.isEmpty() || masterType <= 0) {
        err = QStringLiteral("Master name cannot be blank.");
        return 0;
    }
    const QString literal = hostTextLiteral(n);
    // Any code coming back means the name is in use within this type, whatever its case. The same
    // name under another type is allowed.
    if (!firstValue(db, QStringLiteral("SELECT code FROM master1 WHERE mastertype = %1 AND LOWER(name) = LOWER(%2)")
                            .arg(QString::number(masterType), literal))
             .isEmpty()) {
        err = QStringLiteral("Master '%1' already exists.").arg(n);
        return 0;
    }
    // The highest code is read inside the transaction that also writes both rows, so the master
    // and its list entry are committed together.
    dao::Transaction<dao::Database> tx(db);
    // Codes run through all master types, hence no type filter: with 1001 as the highest code of
    // any type, the new master gets 1002.
    const qint32 code = qint32(db.OpenRecordset(QStringLiteral("SELECT MAX(code) FROM master1"))->Fields(0).toLong()) + 1;
    db.Execute(QStringLiteral("INSERT INTO master1 (code, name, mastertype) VALUES (%1, %2, %3)")
                   .arg(QString::number(code), literal, QString::number(masterType)));
    // Without this row the master would exist in master1 but be missing from lists that read
    // help1.
    db.Execute(QStringLiteral("INSERT INTO help1 (rectype, code, namealias, nameoralias) VALUES (%1, %2, %3, 1)")
                   .arg(QString::number(helpRecTypeOf(masterType)), QString::number(code), literal));
    tx.commit();
    return code;
}

// The code of the voucher type's series the text names, 0 when none.
qint32 seriesCodeOf(dao::Database &db, qint16 vchType, const QString &series)
{
    // Compares the user's text with the displayed text, which is c1 or, where that is blank, the
    // name. The voucher type must match too, because types may share a text. All placeholders are
    // filled in one call, so a "%3" typed in the series text stays as it is. No row gives "",
    // which toInt turns into 0.
    const QString code = firstValue(
        db, QStringLiteral("SELECT code FROM master1 WHERE mastertype = 21 AND i1 = %1 AND LOWER(%3) = LOWER(%2) ORDER BY code")
                .arg(QString::number(vchType), hostTextLiteral(text::trim(series)), kSeriesText));
    return code.toInt();
}

SeriesSettings readSeriesSettings(dao::Database &db, qint32 seriesCode)
{
    // The settings come from two config rows with the series code in l1. A missing numbering row
    // (type 6) reads as 0, and a missing details row (type 1) leaves the defaults of
    // SeriesSettings in place.
    SeriesSettings s;
    auto numbering = db.OpenRecordset(QStringLiteral("SELECT i1 FROM config WHERE rectype = 6 AND l1 = %1").arg(seriesCode));
    s.numberingType = numbering->EOF_() ? 0 : qint16(numbering->Fields(0).toLong());
    auto details = db.OpenRecordset(QStringLiteral("SELECT b4, b8, i23 FROM config WHERE rectype = 1 AND l1 = %1").arg(seriesCode));
    if (!details->EOF_()) {
        s.billingDetails = details->Fields(0).toBool();
        s.transportDetails = details->Fields(1).toBool();
        s.gstReportBasis = qint16(details->Fields(2).toLong());
    }
    return s;
}

// Writes the series' numbering row (record type 6) and details row (record type 1), adding a missing one.
void writeSeriesSettings(dao::Database &db, qint32 seriesCode, const SeriesSettings &s)
{
    // One transaction spans both rows, so numbering and details do not end up from different
    // saves.
    dao::Transaction<dao::Database> tx(db);
    // The update list and the column and value lists describe the same fields and must be changed
    // together, or a series without a row would be saved differently from one that has it.
    auto upsert = [&](qint16 recType, const QString &sets, const QString &cols, const QString &values) {
        const QString where = QStringLiteral("rectype = %1 AND l1 = %2").arg(recType).arg(seriesCode);
        // Reading l1 works as the existence test because it holds the series code, which is not
        // blank in a row that matches.
        if (firstValue(db, QStringLiteral("SELECT l1 FROM config WHERE ") + where).isEmpty())
            db.Execute(QStringLiteral("INSERT INTO config (rectype, l1, %1) VALUES (%2, %3, %4)")
                           .arg(cols, QString::number(recType), QString::number(seriesCode), values));
        else
            db.Execute(QStringLiteral("UPDATE config SET %1 WHERE %2").arg(sets, where));
    };
    upsert(6, QStringLiteral("i1 = %1").arg(s.numberingType), QStringLiteral("i1"), QString::number(s.numberingType));
    const QString b4 = hostBoolLiteral(s.billingDetails);
    const QString b8 = hostBoolLiteral(s.transportDetails);
    // The values follow the order of the column list: b4, b8, i23.
    upsert(1, QStringLiteral("b4 = %1, b8 = %2, i23 = %3").arg(b4, b8, QString::number(s.gstReportBasis)),
           QStringLiteral("b4, b8, i23"), QStringLiteral("%1, %2, %3").arg(b4, b8, QString::number(s.gstReportBasis)));
    tx.commit();
}

// The host's series dialog: numbering type, billing and transport details, GST report basis.
std::optional<SeriesSettings> askSeriesSettings(const QString &series, SeriesSettings s)
{
    // Shows the settings for editing and returns the edited copy, or nothing on Cancel so that the
    // caller writes nothing. The dialog lives on the stack and owns its widgets, which go with it
    // on return.
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(QStringLiteral("Voucher Series - %1").arg(series));
    auto *form = new QFormLayout(&dialog);
    auto *numbering = new QComboBox(&dialog);
    numbering->addItems({QStringLiteral("Automatic"), QStringLiteral("Manual"), QStringLiteral("Manual (Unique)")});
    // Types 1 to 3 sit at positions 0 to 2. Type 0, from a series without a numbering row, is
    // clamped to "Automatic", and pressing OK then stores it as 1.
    numbering->setCurrentIndex(std::clamp(s.numberingType - 1, 0, 2));
    auto *billing = new QCheckBox(QStringLiteral("Billing and shipping details"), &dialog);
    billing->setChecked(s.billingDetails);
    auto *transport = new QCheckBox(QStringLiteral("Transport details"), &dialog);
    transport->setChecked(s.transportDetails);
    auto *basis = new QSpinBox(&dialog);
    // The range has to be set before the value, because a QSpinBox pulls a value into the range in
    // force; its default range starts at 0 and ends at 99.
    basis->setRange(0, 9);
    basis->setValue(s.gstReportBasis);
    form->addRow(QStringLiteral("Numbering"), numbering);
    form->addRow(billing);
    form->addRow(transport);
    form->addRow(QStringLiteral("GST report basis"), basis);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Adds back the 1 taken off for the position, so "Manual (Unique)" at position 2 is stored as
    // 3.
    s.numberingType = qint16(numbering->currentIndex() + 1);
    s.billingDetails = billing->isChecked();
    s.transportDetails = transport->isChecked();
    s.gstReportBasis = qint16(basis->value());
    return s;
}

} // namespace

// ---- COtherServices

QString StandinOtherServices::Series2MasterName(qint16 vchType, const QString &series)
{
    // Goes from the text the user sees to the master's own name; the voucher type is needed
    // because the text alone may fit several series. Gives "" when nothing matches.
    return firstValue(current(),
                      QStringLiteral("SELECT name FROM master1 WHERE mastertype = 21 AND i1 = %1 AND LOWER(%3) = LOWER(%2) ORDER BY code")
                          .arg(QString::number(vchType), hostTextLiteral(text::trim(series)), kSeriesText));
}

QString StandinOtherServices::MasterName2Series(const QString &seriesMasterName)
{
    // The reverse of Series2MasterName. It needs no voucher type, since the master names differ
    // between series.
    const QString series = firstValue(current(), QStringLiteral("SELECT %2 FROM master1 WHERE mastertype = 21 AND LOWER(name) = LOWER(%1) "
                                                                "ORDER BY code")
                                                     .arg(hostTextLiteral(text::trim(seriesMasterName)), kSeriesText));
    // An unknown name comes back unchanged, so the caller has something to show.
    return series.isEmpty() ? seriesMasterName : series;
}

// Builds a condition on voucher codes that limits a query to certain series groups. It starts with
// " and ", so it has to follow an existing WHERE condition. A group code other than 0 is used as
// given; 0 stands for the current user's own groups.
QString StandinOtherServices::GetVSGrpQryStr(qint32 groupCode, const QString &field)
{
    // The field is the caller's column name, written into the statement as it is.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    // One table prefix is allowed: "t.vchcode" passes, while "a.b.c" or anything with blanks or
    // quotes inside raises.
    if (!column.match(field.trimmed()).hasMatch())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("COtherServices"),
                           QStringLiteral("Not a column name: \"%1\"").arg(field));
    QList<qint32> groups;
    if (groupCode != 0) {
        groups = {groupCode};
    } else {
        const HostUser &user = m_core->user();
        // An empty result means no restriction, both for a super user and for a user with no
        // groups. Going on with an empty list would produce "in ()", which is not valid SQL.
        if (user.superUser || user.voucherSeriesGroups.isEmpty())
            return QString();
        groups = user.voucherSeriesGroups;
    }
    QStringList codes;
    for (qint32 g : groups)
        codes << QString::number(g);
    // For field "t.vchcode" and groups 1001 and 1002 the text begins " and t.vchcode in (" and
    // ends "groupcode in (1001,1002)))". The groups lead to series codes, and those to the
    // vouchers in tran1.
    return QStringLiteral(" and %1 in (select vchcode from tran1 where vchseriescode in "
                          "(select seriescode from vsgroupseries where groupcode in (%2)))")
        .arg(field.trimmed(), codes.join(QLatin1Char(',')));
}

QString outsideYearText(const QString &caption)
{
    // A blank caption is replaced by "Date" so that the sentence still has a subject.
    return (text::trim(caption).isEmpty() ? QStringLiteral("Date") : caption)
        + QStringLiteral(" should lie within the current financial year.");
}

bool StandinOtherServices::ValidDateInCurFY(const QDateTime &date, const QString &caption, QString &err)
{
    // The limits come from the core's open year, not from the database that happens to be current.
    // Open year 2024 allows 2024-04-01 to 2025-03-31, both included.
    const QDate first(m_core->openYear(), 4, 1);
    const QDate last = first.addYears(1).addDays(-1);
    // Only the date part counts, so a time late on 31 March still passes.
    const QDate d = date.date();
    if (d.isValid() && d >= first && d <= last)
        return true;
    // Written only on refusal, which includes an invalid date.
    err = outsideYearText(caption);
    return false;
}

QString StandinOtherServices::GetToolTipText(qint32 helpId)
{
    Q_UNUSED(helpId);
    return QString();
}

// ---- COtherServices1

qint32 StandinOtherServices1::WildSearch(const QString &pattern, const QString &text, bool ignoreCase, bool allWords)
{
    const QStringList words = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A blank pattern must leave here, because all_of over no words is true and would match any
    // text.
    if (words.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const auto found = [&](const QString &w) { return text.contains(w, cs); };
    const bool match = allWords ? std::all_of(words.cbegin(), words.cend(), found) : std::any_of(words.cbegin(), words.cend(), found);
    return match ? 1 : 0;
}

// ---- gHostApp

void StandinHostApp::ShowCantChangeMsg(const QString &text)
{
    // The call is noted before the box opens. A scripted run stops there, as a modal box would
    // wait for a user.
    m_core->calls().append(QStringLiteral("ShowCantChangeMsg(%1)").arg(text));
    if (!m_core->scripted)
        QMessageBox::warning(dialogParent(), QStringLiteral("Alert !"), text);
}

int StandinHostApp::ShowYouTubeMsgWithMultipleOptions(const QString &text, const Collection<QString> &options, bool flag1,
                                                      bool flag2, const QString &title, bool flag3, bool flag4, bool flag5)
{
    (void)flag1, (void)flag2, (void)flag3, (void)flag4, (void)flag5;
    // Returns the number of the chosen option counted from 1, or 0 for none. A scripted run takes
    // the next prepared answer, and 0 when there is none.
    m_core->calls().append(QStringLiteral("ShowYouTubeMsgWithMultipleOptions(%1 | %2)").arg(text, title));
    if (m_core->scripted)
        return m_script.takeOption().value_or(0);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, dialogParent());
    QList<QAbstractButton *> buttons;
    for (const QString &o : options)
        buttons << box.addButton(o, QMessageBox::AcceptRole);
    // Not added to the button list, so Cancel is looked up as -1 and comes out as 0, while the
    // second option gives 1 + 1 = 2.
    box.addButton(QMessageBox::Cancel);
    box.exec();
    return int(buttons.indexOf(box.clickedButton()) + 1);
}

QString StandinHostApp::AddMaster(qint16 masterType, qint16 mode, bool &added, bool fromF3)
{
    Q_UNUSED(mode);
    m_core->calls().append(QStringLiteral("AddMaster(%1,%2)").arg(masterType).arg(fromF3 ? QStringLiteral("F3") : QStringLiteral("Alt+N")));
    // Cleared first, so each early return below reports that nothing was added. It becomes true
    // only after addMasterRow has returned a code.
    added = false;
    QString name;
    qint16 type = masterType;
    if (m_core->scripted) {
        const auto answer = m_script.takeNewMaster();
        if (!answer)
            return QString();
        name = answer->name;
        // The type asked for by the caller comes first; the script's type is used only when the
        // caller left it open with 0.
        if (type == 0)
            type = answer->masterType;
    } else {
        bool ok = true;
        if (type == 0) {
            QStringList names;
            for (const auto &[n, t] : masterTypeChoices())
                names << n;
            // The list is not editable, so the chosen text is one of the names. They were added in
            // the order of the choices, which makes its position valid for looking up the type.
            const QString chosen = QInputDialog::getItem(dialogParent(), QStringLiteral("Add Master"), QStringLiteral("Master"), names, 0,
                                                         false, &ok);
            if (!ok)
                return QString();
            type = masterTypeChoices().at(names.indexOf(chosen)).second;
        }
        name = QInputDialog::getText(dialogParent(), QStringLiteral("Add Master"), QStringLiteral("Name"), QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return QString();
    }
    QString err;
    // Zero means refused, with the reason in the error text. The refusal gets its own entry in the
    // call list, after the one for the call itself.
    if (addMasterRow(*m_core->current().database, type, name, err) == 0) {
        if (!m_core->scripted)
            QMessageBox::warning(dialogParent(), QStringLiteral("Error !"), err);
        m_core->calls().append(QStringLiteral("AddMaster refused: %1").arg(err));
        return QString();
    }
    added = true;
    // Trimmed like the name that addMasterRow stored, so the caller can look the master up by the
    // returned text.
    return text::trim(name);
}

void StandinHostApp::ModifyMasterByNameDuringDataEntry(qint16 masterType, const QString &name, bool &flag, QString &newName)
{
    Q_UNUSED(flag);
    m_core->calls().append(QStringLiteral("ModifyMasterByNameDuringDataEntry(%1,%2)").arg(masterType).arg(name));
    // Set before the scripted return, so the caller gets a usable name in both modes; nothing is
    // renamed here.
    newName = name;
    if (m_core->scripted)
        return;
    QMessageBox::information(dialogParent(), QStringLiteral("Modify Master"),
                             QStringLiteral("The master \"%1\" is changed in the host's own master screen.").arg(name));
}

QString StandinHostApp::GetDropDownFilterText(const QString &currentFilter, bool &ok)
{
    m_core->calls().append(QStringLiteral("GetDropDownFilterText(%1)").arg(currentFilter));
    if (m_core->scripted) {
        const auto answer = m_script.takeFilterText();
        // Having no prepared answer counts as Cancel.
        ok = answer.has_value();
        return answer.value_or(currentFilter);
    }
    const QString text = QInputDialog::getText(dialogParent(), QStringLiteral("Filter"), QStringLiteral("Filter text"), QLineEdit::Normal,
                                               currentFilter, &ok);
    // Cancel returns the old filter, so the caller can assign the result without looking at the
    // flag.
    return ok ? text : currentFilter;
}

void StandinHostApp::GlobalKeyDownHandler(qint16 &keyCode, qint16 &shift, QWidget *form, Collection<QVariant> *extra)
{
    Q_UNUSED(extra);
    // The stand-in has no global shortcuts of its own: it takes no key, so Ctrl+C, Ctrl+V and the boxes' own
    // Ctrl keys reach the controls.
    m_core->calls().append(QStringLiteral("GlobalKeyDownHandler(%1,%2,%3)").arg(keyCode).arg(shift).arg(form ? form->objectName() : QString()));
}

// Every voucher type is open to every user here, and so is every action in the method below; the
// user's rights are not consulted.
bool StandinHostApp::UserHaveAccess2Voucher(qint16 vchType)
{
    Q_UNUSED(vchType);
    return true;
}

bool StandinHostApp::UserHaveAccess2VoucherAction(qint16 vchType, qint16 action)
{
    (void)vchType, (void)action;
    return true;
}

void StandinHostApp::UpdateVchSeriesListBox(QListWidget *list, qint16 vchType)
{
    if (!list)
        return;
    // Emptied before the query, so repeated calls do not pile up entries.
    list->clear();
    // Series that share a text appear once. The sort names the output column by number because
    // PostgreSQL, with DISTINCT, accepts only selected expressions in ORDER BY.
    auto rs = m_core->current().database->OpenRecordset(
        QStringLiteral("SELECT DISTINCT %2 FROM master1 WHERE mastertype = 21 AND i1 = %1 ORDER BY 1").arg(vchType).arg(kSeriesText));
    for (; !rs->EOF_(); rs->MoveNext())
        list->addItem(rs->Fields(0).toText());
}

void StandinHostApp::ShowVchNumParentInVch(qint16 vchType, const QString &series)
{
    m_core->calls().append(QStringLiteral("ShowVchNumParentInVch(%1,%2)").arg(vchType).arg(series));
    dao::Database &db = *m_core->current().database;
    const qint32 code = seriesCodeOf(db, vchType, series);
    // An unknown series ends here, with the call noted but no dialog and no script answer taken.
    if (code == 0)
        return;
    // Only one side of the choice is evaluated, so a scripted run opens no dialog. A scripted
    // answer is written as a whole, so it must carry all the settings and not just the changed
    // one.
    const std::optional<SeriesSettings> changed =
        m_core->scripted ? m_script.takeSeriesSettings() : askSeriesSettings(series, readSeriesSettings(db, code));
    if (changed)
        writeSeriesSettings(db, code, *changed);
}

namespace {

// Sets a company setting in every year's database; the add-on sees it after CCompany.Load.
void setCompanySetting(CompanyCore &core, const char *column, bool on)
{
    // The column name goes into the statement as it is, so it must be a fixed name from the code.
    // There is no WHERE, so the setting applies to all rows of compinfo in each year.
    for (qint16 year : core.years())
        core.yearPair(year).database->Execute(
            QStringLiteral("UPDATE compinfo SET %1 = %2").arg(QLatin1String(column), hostBoolLiteral(on)));
}

void toggleCompanySetting(CompanyCore &core, HostAppScript &script, const char *column, bool current, const QString &question)
{
    // The current value matters only for a scripted run without an answer, which flips it. In the
    // dialog the user states the new value: Yes turns the setting on and No turns it off, whatever
    // it was before.
    bool on = !current;
    if (core.scripted) {
        on = script.takeCompanySetting().value_or(!current);
    } else {
        const auto answer = QMessageBox::question(dialogParent(), QStringLiteral("Configuration"), question,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Leaves before the write, so Cancel keeps the setting in every year.
        if (answer == QMessageBox::Cancel)
            return;
        on = answer == QMessageBox::Yes;
    }
    setCompanySetting(core, column, on);
}

} // namespace

void StandinHostApp::ShowCompConfigVAT()
{
    m_core->calls().append(QStringLiteral("ShowCompConfigVAT"));
    toggleCompanySetting(*m_core, m_script, "einvoicereq", m_core->info().eInvoiceReq, QStringLiteral("Is e-invoicing required ?"));
}

void StandinHostApp::ShowCompConfigInventory(const QString &prompt)
{
    m_core->calls().append(QStringLiteral("ShowCompConfigInventory(%1)").arg(prompt));
    // A blank prompt is replaced by a default question; a given one is shown unchanged.
    toggleCompanySetting(*m_core, m_script, "orderprocessing", m_core->info().orderProcessing,
                         prompt.trimmed().isEmpty() ? QStringLiteral("Turn order processing on ?") : prompt);
}

bool StandinHostApp::ChkUserRightsForGSTConfiguration()
{
    // Unlike the voucher rights above, this one depends on the user: only a super user gets it.
    return m_core->user().superUser;
}

} // namespace vendora::standin
