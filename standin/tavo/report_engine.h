#pragma once

#include "report_options_screen.h"
#include "report_screen.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The stand-in host's report engine as tests and benchmarks run it without windows (the company opened
// scripted): what the user answers on the options screen and does on the report screen is queued
// beforehand, and what each screen showed is recorded.
namespace vendora::standin {

// The answers to one options screen: the text typed or chosen per option id (as the screen shows it:
// dates "dd-mm-yyyy", "Yes"/"No", list entries, letters, month names), then OK or Cancel.
struct ReportOptionsAnswer
{
    QMap<qint16, QString> values;
    bool confirm = true;
};

// What the user does on one report screen once it has generated, in order; the screen then closes.
struct ReportScreenAction
{
    enum class Kind { Enter, Regenerate, QuitAfterRows };
    Kind kind = Kind::Enter;
    int n = 0; // Enter: the row (from 1); QuitAfterRows: Esc once the nth row of the next generation is in
};

// What one options screen showed.
struct ReportOptionsShown
{
    qint16 repId = 0;
    QList<qint16> ids;
    QList<ReportOption> options;
    QString xmlIn;
    QString xmlOut; // "" when cancelled
};

// What one report screen showed, after its last generation.
struct ReportScreenShown
{
    qint16 repId = 0;
    QString csrName;
    QList<ReportColumn> columns;
    ReportLabels labels;
    QList<QStringList> rows;
    QStringList rowKeys; // when keepDrillKeys is set
    QStringList events;
    QString error;
    int generations = 0;
    QList<int> rowsPerGeneration;
    bool aborted = false; // the last generation was aborted
};

class ReportEngineScript
{
public:
    void answerOptions(ReportOptionsAnswer answer) { m_options.append(std::move(answer)); }
    // The actions on the next report screen (none queued: it closes after generating).
    void actOnReport(QList<ReportScreenAction> actions) { m_actions.append(std::move(actions)); }
    int pendingAnswers() const { return int(m_options.size() + m_actions.size()); }

    std::optional<ReportOptionsAnswer> takeOptions();
    QList<ReportScreenAction> takeActions();

    // The report screens keep each row's drill-down keys as well (rowKeys).
    bool keepDrillKeys = false;

    QList<ReportOptionsShown> optionScreens;
    QList<ReportScreenShown> reportScreens;
    void clearRecords()
    {
        optionScreens.clear();
        reportScreens.clear();
    }

private:
    QList<ReportOptionsAnswer> m_options;
    QList<QList<ReportScreenAction>> m_actions;
};

} // namespace vendora::standin
