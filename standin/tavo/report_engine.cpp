// The report engine's entry points on the application object, and the query members only the reports
// call (README.md, "Report engine").

#include "report_engine.h"

#include "host_objects.h"
#include "standin_host_ui.h"

#include <QApplication>

namespace vendora::standin {

namespace {

// Null when no window of the application is active; the dialogs then open without a parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

// The options with the report id written into RepID, as the engine hands them to the wrapper.
QString withReportId(const QString &optionsXml, qint16 repId)
{
    xml::Document doc;
    if (!doc.loadXML(optionsXml) || doc.documentElement().name() != u"RepOptions")
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("The report options are not \"RepOptions\" XML."));
    xml::Element root = doc.documentElement();
    // An existing RepID is overwritten rather than joined by a second one, so the report id passed
    // by the caller wins over the one in the XML.
    xml::Element id = root.selectSingleNode(QStringLiteral("RepID"));
    if (!id)
        id = root.appendChild(doc.createElement(QStringLiteral("RepID")));
    id.setText(QString::number(repId));
    return doc.xml();
}

// Unreadable XML or a missing Caption gives an empty title instead of an error, as the text serves
// only the window title.
QString captionOf(const QString &optionsXml)
{
    xml::Document doc;
    if (!doc.loadXML(optionsXml))
        return QString();
    const xml::Element c = doc.documentElement().selectSingleNode(QStringLiteral("Caption"));
    return c ? c.text() : QString();
}

} // namespace

// Answers are used up in the order they were queued. No value means that none was queued, which
// differs from an answer whose confirm is false, though the caller ends up cancelling in both
// cases.
std::optional<ReportOptionsAnswer> ReportEngineScript::takeOptions()
{
    if (m_options.isEmpty())
        return std::nullopt;
    return m_options.takeFirst();
}

// Takes the whole list meant for one report screen, so actions left over there never reach the
// next screen.
QList<ReportScreenAction> ReportEngineScript::takeActions()
{
    return m_actions.isEmpty() ? QList<ReportScreenAction>() : m_actions.takeFirst();
}

// Made on first use and kept, so queued answers and recorded screens meet in one object across
// calls.
ReportEngineScript &StandinHostApp::reports()
{
    if (!m_reports)
        m_reports = std::make_shared<ReportEngineScript>();
    return *m_reports;
}

// Both ways, scripted and drawn, change the same editor and leave only the confirmation behind.
// The report runs only after a confirmation, on the XML the editor writes.
void StandinHostApp::ShowTavoRepWithRepOptionsFromXML(const Collection<qint16> &optionIds, const QString &optionsXml,
                                                      qint16 repId, const host::ObjectPtr &csr)
{
    ReportOptionsEditor editor(m_core, optionIds, optionsXml);
    ReportOptionsShown shown;
    shown.repId = repId;
    for (qint16 id : optionIds)
        shown.ids.append(id);
    // Copied before any answer is applied, so the record shows the values the screen opened with;
    // the changed ones are seen in xmlOut.
    shown.options = editor.options();
    shown.xmlIn = optionsXml;
    bool confirmed = false;
    if (m_core->scripted) {
        if (const auto answer = reports().takeOptions()) {
            // The map runs by ascending option id, not in the order the answers were added. The
            // first refused value throws, before this screen is recorded.
            for (auto it = answer->values.cbegin(); it != answer->values.cend(); ++it) {
                QString err;
                if (!editor.setValueOf(it.key(), it.value(), err))
                    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"), err);
            }
            confirmed = answer->confirm;
        }
    } else {
        ReportOptionsDialog dialog(editor, captionOf(optionsXml), dialogParent());
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed)
        shown.xmlOut = editor.xml(repId);
    // Recorded for a cancelled screen too, with xmlOut left empty, and before the report starts,
    // so the record stands even if the report throws.
    reports().optionScreens.append(shown);
    if (confirmed)
        showReportScreen(repId, shown.xmlOut, csr);
}

// Goes straight to the report without an options screen; the XML must still have RepOptions as its
// root, or withReportId throws.
void StandinHostApp::ShowOnEnterScrRepFromXML(qint16 repId, const QString &optionsXml, const host::ObjectPtr &csr)
{
    showReportScreen(repId, withReportId(optionsXml, repId), csr);
}

void StandinHostApp::ShowOnEnterScrRepDirectFromXML(qint16 repId, const QString &optionsXml)
{
    Q_UNUSED(optionsXml);
    // The host's own reports are not part of the stand-in.
    m_core->calls().append(QStringLiteral("ShowOnEnterScrRepDirectFromXML(%1)").arg(repId));
}

void StandinHostApp::showReportScreen(qint16 repId, const QString &optionsXml, const host::ObjectPtr &csr)
{
    ReportRun run(repId, optionsXml, csr, m_ui.lock());
    run.keepDrillKeys(reports().keepDrillKeys);
    if (m_core->scripted) {
        const QList<ReportScreenAction> actions = reports().takeActions();
        int next = 0;
        // Esc at a row applies to the generation that follows it.
        auto generate = [&] {
            while (next < actions.size() && actions.at(next).kind == ReportScreenAction::Kind::QuitAfterRows)
                run.quitAfterRows(actions.at(next++).n);
            const bool ok = run.generate();
            // Set back to 0 so that the row count given for this generation does not stay for a
            // later one.
            run.quitAfterRows(0);
            return ok;
        };
        bool open = generate();
        // A generation that returns false ends the screen, and the actions still waiting are
        // dropped.
        while (open && next < actions.size()) {
            const ReportScreenAction &a = actions.at(next++);
            if (a.kind == ReportScreenAction::Kind::Enter)
                run.enter(a.n);
            else if (a.kind == ReportScreenAction::Kind::Regenerate)
                open = generate();
        }
    } else {
        ReportScreenDialog screen(run, dialogParent());
        screen.exec();
    }
    ReportScreenShown shown;
    shown.repId = repId;
    // A missing wrapper, or one of another class, leaves the name empty. An error while asking for
    // the name is swallowed so that the screen is still recorded.
    if (auto *w = dynamic_cast<host::ReportWrapper *>(csr.get())) {
        try {
            shown.csrName = w->CSRName();
        } catch (const RuntimeError &) {
        }
    }
    // Read after the screen has closed, so rows, events and error are those left at the end of the
    // run.
    shown.columns = run.columns();
    shown.labels = run.labels();
    shown.rows = run.rows();
    shown.rowKeys = run.rowKeys();
    shown.events = run.events();
    shown.error = run.error();
    shown.generations = run.generations();
    shown.rowsPerGeneration = run.rowsPerGeneration();
    shown.aborted = run.quitRequested();
    reports().reportScreens.append(shown);
}

// ---- The query members of the reports

bool StandinOtherServices::CheckForCustomColRepOpt(qint16 repId, qint16 repSubId, Collection<QVariant> &col)
{
    (void)repId, (void)repSubId, (void)col;
    // The stand-in keeps no formats of user-defined columns: drill-downs open the report screen at once.
    return false;
}

} // namespace vendora::standin
