#pragma once

#include "company_core.h"

#include "host/report_engine.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QTableView;

// The report engine's report screen: it drives the add-on's report wrapper in the engine's order, shows the
// columns, labels, rows and totals the wrapper hands back as record XML (read here, element by element),
// lets the user abort a generation, generate again and drill into a row.
namespace vendora::standin {

class StandinHostUI;

struct ReportColumn
{
    QString heading;
    int width = 0;     // the host's screen unit (1/1440 inch)
    int alignment = 0; // 1 left, 2 right, 3 centred; anything else left
    bool showTotal = false;
    int dataType = 0;
};

struct ReportLabels
{
    QString repTitle;
    QString formCaption;
    int noTopLabels = 0;
    QString topLabel1;
    QString topLabel2;
    QStringList addInfo; // the extra lines whose AddInfoReq is set, in order
    QStringList totals;  // Totals-1, Totals-2, ... up to the last one given
};

// One report on the screen, without drawing.
class ReportRun
{
public:
    // Rows are handed to the screen in batches of this many (and at the end of a generation).
    static constexpr int kRowBatch = 200;

    ReportRun(qint16 repId, QString optionsXml, host::ObjectPtr csr, std::shared_ptr<StandinHostUI> ui);
    ~ReportRun();

    // Called with the first new row (from 0) and their count, after each batch.
    std::function<void(int first, int count)> onRows;
    // Called with the progress text and percent at most every 50 ms of a generation, and where the screen
    // lets its window messages run (so a key reaches quit()).
    std::function<void(const QString &msg, double percent)> onProgress;

    // One generation: UpdateRepOpt (the options with the report id written in), GetReady, GetFieldsInfo,
    // UpdateFormLabelsInfo, GenerateRep, UpdateFormTotalsInfo. False when a member raised: the error is shown
    // through the message object (number, source, description) and kept in error().
    bool generate();
    bool generating() const { return m_generating; }
    int generations() const { return m_generations; }
    // The number of rows each generation ended with, the first first.
    const QList<int> &rowsPerGeneration() const { return m_rowsPerGeneration; }
    // Aborts the generation under way (the wrapper's QuitRep); nothing when none runs.
    void quit();
    // In headless runs: abort when the nth row of a generation arrives.
    void quitAfterRows(int n) { m_quitAfter = n; }
    // Keeps each row's drill-down keys too (rowKeys()); the screen itself does not need them.
    void keepDrillKeys(bool on) { m_keepKeys = on; }
    // Enter on row n (from 1): ActionOnEnter (report id, n, wrapper, False, False) on an object of the options'
    // DLLName, made once for the screen. False, the error shown, when a call failed.
    bool enter(int row);

    qint16 repId() const { return m_repId; }
    const QList<ReportColumn> &columns() const { return m_columns; }
    const QList<QStringList> &rows() const { return m_rows; }
    // Per row, when kept: "Name=value" of every drill-down key that is not at its empty value, in the
    // order the row's XML gives them, joined by "; ".
    const QStringList &rowKeys() const { return m_keys; }
    const ReportLabels &labels() const { return m_labels; }
    const QString &error() const { return m_error; }
    // The progress texts raised (Starting, Loaded and Closing; the first Loading text of each generation).
    const QStringList &events() const { return m_events; }
    bool quitRequested() const { return m_quit; }

private:
    class Events;
    friend class Events;
    void takeRow(const QString &xml);
    void flushRows();
    void progress(const QString &msg, double percent);
    bool fail(const RuntimeError &e);
    host::ReportWrapper &wrapper() const;

    qint16 m_repId;
    QString m_optionsXml;
    host::ObjectPtr m_csr;
    std::shared_ptr<StandinHostUI> m_ui;
    host::ObjectPtr m_callbacks; // the DLLName object
    QList<ReportColumn> m_columns;
    QList<QStringList> m_rows;
    QList<QStringList> m_batch;
    QStringList m_keys;
    bool m_keepKeys = false;
    ReportLabels m_labels;
    QString m_error;
    QStringList m_events;
    bool m_generating = false;
    bool m_quit = false;
    bool m_loadingSeen = false;
    int m_quitAfter = 0;
    int m_generations = 0;
    QList<int> m_rowsPerGeneration;
    QElapsedTimer m_sinceProgress;
    struct RowParser;
    std::unique_ptr<RowParser> m_rowParser;
};

// The rows of a run, as the grid shows them.
class ReportRowsModel : public QAbstractTableModel
{
public:
    explicit ReportRowsModel(ReportRun &run, QObject *parent = nullptr) : QAbstractTableModel(parent), m_run(run) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The run's rows and columns changed: a new generation began, or rows came.
    void reset();
    void rowsAdded(int first, int count);

private:
    ReportRun &m_run;
    int m_shown = 0;
};

// The screen drawn. Keys: Esc aborts a generation under way, else closes; F5 generates again; Enter drills
// into the current row.
class ReportScreenDialog : public QDialog
{
public:
    explicit ReportScreenDialog(ReportRun &run, QWidget *parent = nullptr);

    // Generates once the screen is shown; closes after a failure.
    int exec() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleKey(int key);
    void regenerate();
    void showLabels();
    void alignTotals();
    void fitColumns();

    ReportRun &m_run;
    ReportRowsModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QTableView *m_totals = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_top1 = nullptr;
    QLabel *m_top2 = nullptr;
    QList<QLabel *> m_addInfo;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
};

// The alignment of a column's cells for the host's alignment code (1 left, 2 right, 3 centred).
Qt::Alignment reportAlignment(int code);

} // namespace vendora::standin
