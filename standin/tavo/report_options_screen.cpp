/*
 * Turns the "RepOptions" XML of a report into a list of editable options and writes the user's
 * choices back into the same document. The editor holds the document and the options; it reads
 * each option's start value from the element kFields names, checks every change in setValue, and
 * produces the result in xml(). The dialog is a layer over it: it builds one widget per option in
 * the same order and, on OK, passes each widget's text through setValue, the same check that
 * scripted answers meet. Values are kept as shown on screen, and names, months and flags become
 * codes only when the XML is written.
 */
#include "report_options_screen.h"

#include "runtime/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vendora::standin {

namespace {

using Kind = ReportOption::Kind;

// The entry with code 0 at the head of the master lists. On writing, it is recognised by that code
// and its label is not put into the name field.
const QString kAll = QStringLiteral("<<-ALL->>");

// The option ids the screen offers, with the fields they fill and the field of their prompt.
struct OptionField
{
    qint16 id;
    Kind kind;
    const char *field;
    const char *prompt;
};

const OptionField kFields[] = {
    {1, Kind::Date, "StartDate", "strStartDate"},
    {2, Kind::Date, "EndDate", "strEndDate"},
    {4, Kind::Date, "AnyStartDate", "strAnyStartDate"},
    {5, Kind::Date, "AnyEndDate", "strAnyEndDate"},
    {57, Kind::Number, "Int1", "strInt1"},
    {262, Kind::Month, "StartMonth", "strStartMonthName"},
    {266, Kind::Month, "EndMonth", "strEndMonthName"},
    {277, Kind::List, "tmpGeneralList", "strGenralList"},
    {302, Kind::Text, "VchNo", "strVchNo"},
    {336, Kind::List, "tmpGeneralList1", "strGeneralList1"},
    {351, Kind::Letter, "Chs1", "strChs1"},
    {352, Kind::Letter, "Chs2", "strChs2"},
    {400, Kind::Flag, "Bool1", "strBool1"},
    {401, Kind::Flag, "Bool2", "strBool2"},
    {659, Kind::Number, "RoundOffUptoAmt", "strRoundOffUptoAmt"},
    // The host's own options: branch, voucher-series group and cost basis, chosen by name, kept by code.
    {294, Kind::List, "tmpBranchCode", "strBranchName"},
    {275, Kind::List, "tmpVchSeriesGrpCode", "strVchSeriesGrp"},
    {295, Kind::List, "SVMType", "strSVM"},
};

// Null is how addOption and xml() tell an option the screen does not know: it is shown but never
// written back.
const OptionField *fieldOf(qint16 id)
{
    for (const OptionField &f : kFields)
        if (f.id == id)
            return &f;
    return nullptr;
}

// The host's cost methods of option 295.
const QList<std::pair<qint32, QString>> &costMethods()
{
    // The codes have gaps, so a position in the list is not a code: the third entry, "Weighted
    // Average", is 5.
    static const QList<std::pair<qint32, QString>> m = {
        {1, QStringLiteral("Last Purchase Price")}, {3, QStringLiteral("Last Inward Price")},
        {5, QStringLiteral("Weighted Average")},    {8, QStringLiteral("Standard Price")},
        {9, QStringLiteral("Average Price")},       {10, QStringLiteral("Average Price (Invoice)")},
    };
    return m;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Anything else, an empty or missing element included, counts as off. The "-1" that xml() writes
// for a set flag is read back here as on.
bool xmlFlag(const QString &text)
{
    const QString t = text.trimmed();
    return t == u"-1" || t == u"1" || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A day-month-year date typed or written ("5-3-2024", "05-03-2024", "/" or "." between); invalid otherwise.
QDate readDate(const QString &text)
{
    // The captures are day, month, year and QDate takes them reversed: "5-3-2024" gives
    // QDate(2024, 3, 5). "31-2-2024" fits the pattern, yet QDate makes it invalid. A two-digit
    // year does not match at all.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})\\s*$"));
    const auto m = pattern.match(text);
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
}

} // namespace

// Month numbers in the XML count from April: April is 1, January 10, March 12. Reading and writing
// both rely on this order.
const QStringList &ReportOptionsEditor::monthNames()
{
    static const QStringList names = {
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),     QStringLiteral("July"),
        QStringLiteral("August"),  QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"),
        QStringLiteral("December"), QStringLiteral("January"),  QStringLiteral("February"), QStringLiteral("March"),
    };
    return names;
}

// Options are added in the order of the ids, and that order fixes the index setValue takes and the
// order of the dialog's rows.
ReportOptionsEditor::ReportOptionsEditor(CorePtr core, const Collection<qint16> &optionIds, const QString &optionsXml)
    : m_core(std::move(core))
{
    if (!m_doc.loadXML(optionsXml) || m_doc.documentElement().name() != u"RepOptions")
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("The report options are not \"RepOptions\" XML."));
    for (qint16 id : optionIds)
        addOption(id);
}

// A missing element and an empty one look the same to the caller: both give an empty string.
QString ReportOptionsEditor::field(const char *name) const
{
    const xml::Element e = m_doc.documentElement().selectSingleNode(QLatin1String(name));
    return e ? e.text() : QString();
}

// An existing element is overwritten and a missing one added at the end of the root, so writing a
// field twice leaves one element.
void ReportOptionsEditor::setField(const char *name, const QString &value)
{
    xml::Element root = m_doc.documentElement();
    xml::Element e = root.selectSingleNode(QLatin1String(name));
    if (!e)
        e = root.appendChild(m_doc.createElement(QLatin1String(name)));
    e.setText(value);
}

QStringList ReportOptionsEditor::listItems(const char *container, const char *item) const
{
    QStringList items;
    for (const xml::Element &e : m_doc.documentElement().selectNodes(QLatin1String(container) + u'/' + QLatin1String(item)))
        items << e.text();
    return items;
}

// The <<-ALL->> entry comes first whatever the database holds; without a core it is the only one.
QList<ReportOptionsEditor::Choice> ReportOptionsEditor::masters(qint16 masterType) const
{
    QList<Choice> list{{kAll, 0}};
    if (!m_core)
        return list;
    auto rs = m_core->current().database->OpenRecordset(
        QStringLiteral("SELECT code, name FROM master1 WHERE mastertype = %1 ORDER BY name, code").arg(masterType));
    for (; !rs->EOF_(); rs->MoveNext())
        list.append({rs->Fields(1).toText(), qint32(rs->Fields(0).toLong())});
    return list;
}

// Each option gets its prompt, start value and choices here, once. The start value is taken from
// the XML without going through setValue, so a date or number that is malformed in the XML is kept
// until it is changed or checked on OK.
void ReportOptionsEditor::addOption(qint16 id)
{
    ReportOption o;
    o.id = id;
    const OptionField *f = fieldOf(id);
    if (!f) {
        o.prompt = QStringLiteral("Option %1").arg(id);
        m_options.append(o);
        return;
    }
    o.kind = f->kind;
    o.prompt = field(f->prompt);
    const QString current = field(f->field);
    // Ids whose choices come from somewhere particular are handled first; the rest go by kind
    // alone.
    switch (id) {
    case 277:
        o.choices = listItems("GeneralListCol", "GenItem");
        o.value = current;
        break;
    case 336:
        o.choices = listItems("GeneralList1Col", "GenItem1");
        o.value = current;
        break;
    case 294:
    case 275:
    case 295: {
        QList<Choice> codes;
        if (id == 295) {
            for (const auto &[code, name] : costMethods())
                codes.append({name, code});
        } else {
            codes = masters(id == 294 ? 24 : 51);
        }
        // Empty or non-numeric text becomes 0. For a branch or series group that picks <<-ALL->>.
        // The cost methods have no code 0, so nothing matches and the fallback below takes "Last
        // Purchase Price"; a stored 5 picks "Weighted Average".
        const qint32 chosen = current.trimmed().toInt();
        for (const Choice &c : std::as_const(codes)) {
            o.choices << c.text;
            if (c.code == chosen)
                o.value = c.text;
        }
        // Also covers a stored code whose master is no longer in the list: the first entry is
        // shown instead.
        if (o.value.isEmpty() && !o.choices.isEmpty())
            o.value = o.choices.first();
        // Kept for xml(), which needs the same list to turn the chosen name back into its code.
        m_codes.insert(id, codes);
        break;
    }
    case 351:
    case 352: {
        // The permitted letters stand in one string: "ABC" gives the choices A, B and C.
        const QString letters = field(id == 351 ? "tmpChsList" : "tmpChs2List");
        for (const QChar c : letters)
            o.choices << QString(c);
        o.value = current;
        break;
    }
    default:
        switch (o.kind) {
        case Kind::Flag: o.value = flagText(xmlFlag(current)); break;
        case Kind::Month: {
            o.choices = monthNames();
            const int n = current.trimmed().toInt();
            // 10 gives index 9, January. An empty field, 0 or 13 falls back to April.
            o.value = n >= 1 && n <= 12 ? monthNames().at(n - 1) : monthNames().first();
            break;
        }
        default: o.value = current; break;
        }
    }
    m_options.append(o);
}

const ReportOption *ReportOptionsEditor::option(qint16 id) const
{
    for (const ReportOption &o : m_options)
        if (o.id == id)
            return &o;
    return nullptr;
}

// The way in by option id, for scripted answers; the dialog calls setValue by position instead.
bool ReportOptionsEditor::setValueOf(qint16 id, const QString &text, QString &err)
{
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i).id == id)
            return setValue(i, text, err);
    err = QStringLiteral("The options screen does not offer option %1.").arg(id);
    return false;
}

// Checks the text for the option's kind and stores it in one fixed form. A refusal fills err and
// leaves the old value in place. The index is not checked, so it must come from the options list.
bool ReportOptionsEditor::setValue(int index, const QString &text, QString &err)
{
    ReportOption &o = m_options[index];
    const QString t = text.trimmed();
    switch (o.kind) {
    case Kind::Date:
        if (!readDate(t).isValid()) {
            err = o.prompt + QStringLiteral(": \"%1\" is not a date (dd-mm-yyyy).").arg(text);
            return false;
        }
        // Stored with padded parts and dashes whatever was typed: "5/3/2024" becomes "05-03-2024".
        // An empty date has already been refused above.
        o.value = readDate(t).toString(QStringLiteral("dd-MM-yyyy"));
        return true;
    case Kind::List:
    case Kind::Month:
        // Compared with the text as given, not the trimmed copy, since a list entry may itself
        // begin or end with a blank. Letter case counts as well.
        for (const QString &c : std::as_const(o.choices)) {
            if (c == text) {
                o.value = c;
                return true;
            }
        }
        err = o.prompt + QStringLiteral(": \"%1\" is not in the list.").arg(text);
        return false;
    case Kind::Letter:
        // Letter case counts: "a" is refused when the list holds only "A".
        if (t.size() != 1 || !o.choices.contains(t)) {
            err = o.prompt + QStringLiteral(": type one of %1.").arg(o.choices.join(QStringLiteral(", ")));
            return false;
        }
        o.value = t;
        return true;
    case Kind::Flag:
        if (t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0) {
            // "yes" is stored as "Yes", because xml() and the dialog compare with exactly that
            // spelling.
            o.value = flagText(t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0);
            return true;
        }
        err = o.prompt + QStringLiteral(": Yes or No.");
        return false;
    case Kind::Number: {
        bool ok = false;
        const int n = t.toInt(&ok);
        // The limits are those of a 16-bit integer, the same as the spin box has: 32767 passes,
        // while 32768 is refused although toInt can read it.
        if (!ok || n < -32768 || n > 32767) {
            err = o.prompt + QStringLiteral(": \"%1\" is not a whole number.").arg(text);
            return false;
        }
        o.value = QString::number(n);
        return true;
    }
    case Kind::Text:
        o.value = text;
        return true;
    case Kind::Unknown:
        err = o.prompt + QStringLiteral(" cannot be changed here.");
        return false;
    }
    return false;
}

// Writes into the document the editor was built from, so elements that belong to no option go out
// as they came in. Calling it again overwrites the same fields.
QString ReportOptionsEditor::xml(qint16 repId)
{
    setField("RepID", QString::number(repId));
    for (const ReportOption &o : std::as_const(m_options)) {
        const OptionField *f = fieldOf(o.id);
        if (!f)
            continue;
        switch (o.id) {
        case 294:
        case 275:
        case 295: {
            // Stays 0 with an empty name when no entry matches the value.
            qint32 code = 0;
            QString name;
            for (const Choice &c : m_codes.value(o.id)) {
                if (c.text == o.value) {
                    code = c.code;
                    // For <<-ALL->> the name is written empty: tmpBranchCode becomes "0" and
                    // BranchName "", so the label never reaches the report's XML.
                    name = code == 0 && o.id != 295 ? QString() : c.text;
                }
            }
            // Option 295 stores its code alone; only the branch and the series group have a name
            // field beside it.
            setField(f->field, QString::number(code));
            if (o.id == 294)
                setField("BranchName", name);
            else if (o.id == 275)
                setField("VchSeriesGrpName", name);
            break;
        }
        default:
            switch (o.kind) {
            case Kind::Flag: setField(f->field, o.value == u"Yes" ? QStringLiteral("-1") : QStringLiteral("0")); break;
            case Kind::Month: {
                // The reverse of the reading in addOption: "April" gives index 0 and so 1,
                // "January" 10.
                const int n = int(monthNames().indexOf(o.value)) + 1;
                setField(f->field, QString::number(n));
                // 262 and 266 are the only month options in kFields, so whatever is not the start
                // month is the end month.
                setField(o.id == 262 ? "StartMonthName" : "EndMonthName", o.value);
                break;
            }
            // Dates, numbers, letters, texts and plain lists go out exactly as stored.
            default: setField(f->field, o.value); break;
            }
        }
    }
    return m_doc.xml();
}

// ---- The screen

ReportOptionsDialog::ReportOptionsDialog(ReportOptionsEditor &editor, const QString &title, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmRepOptions"));
    setWindowTitle(title + QStringLiteral(" - Options"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    layout->addLayout(form);
    const QList<ReportOption> &options = editor.options();
    // One widget per option, appended in step: accept() pairs m_editors with the options by index,
    // so no option may be skipped here.
    for (int i = 0; i < options.size(); ++i) {
        const ReportOption &o = options.at(i);
        QWidget *w = nullptr;
        switch (o.kind) {
        case Kind::List:
        case Kind::Month: {
            auto *box = new QComboBox(this);
            box->addItems(o.choices);
            // A value missing from the choices changes nothing in a box that cannot be edited, so
            // the first entry stays selected and is what OK stores.
            box->setCurrentText(o.value);
            w = box;
            break;
        }
        case Kind::Flag: {
            auto *box = new QCheckBox(this);
            box->setChecked(o.value == u"Yes");
            w = box;
            break;
        }
        case Kind::Letter: {
            auto *box = new QLineEdit(o.value, this);
            box->setMaxLength(1);
            box->setMaximumWidth(40);
            w = box;
            break;
        }
        case Kind::Number: {
            auto *box = new QSpinBox(this);
            box->setRange(-32768, 32767);
            // Text that is not a number shows as 0, and the box limits a value outside its range.
            box->setValue(o.value.toInt());
            w = box;
            break;
        }
        default: {
            auto *box = new QLineEdit(o.value, this);
            if (o.kind == Kind::Date)
                box->setMaximumWidth(110);
            // An unknown option is visible but locked, and accept() passes over it, because
            // setValue would refuse it and the dialog could never be confirmed.
            box->setEnabled(o.kind != Kind::Unknown);
            w = box;
        }
        }
        w->setObjectName(QStringLiteral("Option%1").arg(o.id));
        form->addRow(o.prompt.isEmpty() ? QStringLiteral("Option %1").arg(o.id) : o.prompt, w);
        m_editors.append(w);
    }
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("lblError"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    // QDialog::accept is virtual, so OK reaches the override below and its checks, even though the
    // base method is named here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(520);
    if (!m_editors.isEmpty())
        m_editors.first()->setFocus();
}

// Options are stored one after another, and the first refusal keeps the dialog open. Those before
// it are already changed in the editor, so after a later Cancel the editor may hold a mixture; the
// caller writes its XML only when the dialog was accepted.
void ReportOptionsDialog::accept()
{
    const QList<ReportOption> &options = m_editor.options();
    for (int i = 0; i < options.size(); ++i) {
        QWidget *w = m_editors.at(i);
        if (options.at(i).kind == Kind::Unknown)
            continue;
        QString text;
        // Each widget is turned into the text setValue expects, so a check box becomes "Yes" or
        // "No" and a combo box gives the exact list entry.
        if (auto *box = qobject_cast<QComboBox *>(w))
            text = box->currentText();
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            text = flagText(check->isChecked());
        else if (auto *spin = qobject_cast<QSpinBox *>(w))
            text = QString::number(spin->value());
        else if (auto *line = qobject_cast<QLineEdit *>(w))
            text = line->text();
        QString err;
        if (!m_editor.setValue(i, text, err)) {
            // Told on the screen itself, beside the boxes, and the box with the fault gets the focus.
            m_error->setText(err);
            w->setFocus();
            return;
        }
    }
    // Reached only when every known option was taken; the base call closes the dialog with the
    // result Accepted.
    QDialog::accept();
}

} // namespace vendora::standin
