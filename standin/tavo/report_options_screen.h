#pragma once

#include "company_core.h"

#include "platform/xml/dom.h"
#include "runtime/collection.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// The report engine's options screen: the options a report's launcher asks for, by host option id, in the
// launcher's order, each with the prompt and the default the launcher wrote into the "RepOptions" XML. The
// screen reads and writes that XML itself (element by element), so what the add-on wrote is what it shows,
// and what the user confirms is what the add-on reads back.
namespace vendora::standin {

struct ReportOption
{
    enum class Kind {
        Date,        // "dd-mm-yyyy"
        List,        // one of the choices
        Letter,      // one of the letters of the choices' single text, either case
        Flag,        // "Yes" / "No"
        Number,      // a whole number
        Text,
        Month,       // a month of the financial year, "April" to "March"
        Unknown,     // an id the screen does not offer: shown, not changed
    };

    qint16 id = 0;
    Kind kind = Kind::Unknown;
    QString prompt;
    QString value;       // as the screen shows it
    QStringList choices; // List, Month; Letter: the letters
};

class ReportOptionsEditor
{
public:
    // Raises 5 for options text that is not "RepOptions" XML.
    ReportOptionsEditor(CorePtr core, const Collection<qint16> &optionIds, const QString &optionsXml);

    const QList<ReportOption> &options() const { return m_options; }
    // The option of the id; null when the screen does not offer it.
    const ReportOption *option(qint16 id) const;

    // Takes the user's text for the option at index (from 0); false with the reason when the option does
    // not take it (the value stays).
    bool setValue(int index, const QString &text, QString &err);
    bool setValueOf(qint16 id, const QString &text, QString &err);

    // The options XML with every option's value written in, and the report id in RepID.
    QString xml(qint16 repId);

    // The financial months, "April" first.
    static const QStringList &monthNames();

private:
    struct Choice
    {
        QString text;
        qint32 code = 0;
    };
    void addOption(qint16 id);
    QString field(const char *name) const;
    void setField(const char *name, const QString &value);
    QStringList listItems(const char *container, const char *item) const;
    QList<Choice> masters(qint16 masterType) const;

    CorePtr m_core;
    xml::Document m_doc;
    QList<ReportOption> m_options;
    QMap<qint16, QList<Choice>> m_codes; // the codes behind the texts of the branch, group and cost choices
};

// The screen drawn: one row per option, OK and Cancel. Enter on the last box, or OK, confirms.
class ReportOptionsDialog : public QDialog
{
public:
    ReportOptionsDialog(ReportOptionsEditor &editor, const QString &title, QWidget *parent = nullptr);

    void accept() override;

private:
    ReportOptionsEditor &m_editor;
    QList<QWidget *> m_editors;
    QLabel *m_error = nullptr;
};

} // namespace vendora::standin
