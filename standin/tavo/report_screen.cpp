/*
 * Runs one report through the add-on's wrapper and shows it in a dialog that can abort it,
 * generate it again or open a row. ReportRun::generate() calls the wrapper step by step; during
 * GenerateRep the wrapper calls back through Events, which gathers rows in a batch, and
 * flushRows() moves the batch to m_rows and tells the screen through onRows. ReportRowsModel
 * serves the grid from those rows, but only as far as it has announced them. The calls are nested:
 * onProgress processes window messages while generate() is still on the stack, so keys arrive in
 * mid-run and m_generating decides which of them may act.
 */
#include "report_screen.h"

#include "standin_host_ui.h"

#include "platform/xml/dom.h"

#include <pugixml.hpp>

#include <cstring>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStringEncoder>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vendora::standin {

namespace {

// The text the wrapper is given to fill in. It already has the root readLabels() asks for, so a
// wrapper that leaves it alone yields empty labels and not a raised error.
const QString kEmptyLabels = QStringLiteral("<RepLabelsInfo/>");

// A missing child reads as an empty string, which toInt() in the callers turns into 0. An absent
// Width thus ends as the 40 pixel minimum on the screen.
QString childText(const xml::Element &e, const QString &name)
{
    const xml::Element c = e.selectSingleNode(name);
    return c ? c.text() : QString();
}

// True arrives as -1 (Visual Basic's True as a number), as 1 or as the word in either case. Other
// text, and a missing element, count as false.
bool childFlag(const xml::Element &e, const QString &name)
{
    const QString t = childText(e, name).trimmed();
    return t == u"-1" || t == u"1" || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The caller owns doc and must keep it while it reads the returned element. Text that does not
// parse and XML with a different root raise the same error.
xml::Element rootOf(xml::Document &doc, const QString &text, const QString &root)
{
    if (!doc.loadXML(text) || doc.documentElement().name() != root)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("The report handed back text that is not \"%1\" XML.").arg(root));
    return doc.documentElement();
}

QList<ReportColumn> readColumns(const QString &text)
{
    xml::Document doc;
    QList<ReportColumn> columns;
    for (const xml::Element &f : rootOf(doc, text, QStringLiteral("SRFieldInfo")).selectNodes(QStringLiteral("SRFld"))) {
        ReportColumn c;
        c.heading = childText(f, QStringLiteral("Heading"));
        c.width = childText(f, QStringLiteral("Width")).toInt();
        c.alignment = childText(f, QStringLiteral("Alignment")).toInt();
        c.showTotal = childFlag(f, QStringLiteral("ShowTotal"));
        c.dataType = childText(f, QStringLiteral("DataType")).toInt();
        columns.append(c);
    }
    return columns;
}

ReportLabels readLabels(const QString &text)
{
    xml::Document doc;
    const xml::Element l = rootOf(doc, text, QStringLiteral("RepLabelsInfo"));
    ReportLabels r;
    r.repTitle = childText(l, QStringLiteral("RepTitle"));
    r.formCaption = childText(l, QStringLiteral("FormCaption"));
    r.noTopLabels = childText(l, QStringLiteral("NoTopLabels")).toInt();
    r.topLabel1 = childText(l, QStringLiteral("TopLabel1"));
    r.topLabel2 = childText(l, QStringLiteral("TopLabel2"));
    // Texts without their flag are skipped and the list closes up: with flags 1 and 3 set, addInfo
    // holds two texts, and the screen shows them in its first two extra lines.
    for (int i = 1; i <= 5; ++i)
        if (childFlag(l, QStringLiteral("AddInfoReq%1").arg(i)))
            r.addInfo << childText(l, QStringLiteral("AddInfo%1").arg(i));
    QStringList totals;
    for (int i = 1; i <= 150; ++i)
        totals << childText(l, QStringLiteral("Totals-%1").arg(i));
    // Only the empty texts at the end go. One in the middle must stay, because showLabels()
    // matches totals to columns by position: "10", "", "30" followed by 147 empty texts becomes a
    // list of three.
    while (!totals.isEmpty() && totals.last().isEmpty())
        totals.removeLast();
    r.totals = totals;
    return r;
}

QString errorText(const RuntimeError &e)
{
    // Source and description go in with a single arg() call, so a "%3" that happens to stand in
    // the source text is not replaced by the description.
    return QStringLiteral("Run-time error %1\n%2\n\n%3").arg(e.number()).arg(e.source(), e.description());
}

} // namespace

// The report screen's events object, as the wrapper's relay calls it.
class ReportRun::Events : public host::ReportEvents
{
public:
    // Keeps a plain reference, so the run must outlive any use of the events object. generate()
    // makes a new one for each generation.
    explicit Events(ReportRun &run) : m_run(run) {}

    void Starting(const QString &msg) override { m_run.m_events << QStringLiteral("Starting: ") + msg; }
    void Loading(const QString &msg, double percent) override { m_run.progress(msg, percent); }
    void Loaded(const QString &msg) override { m_run.m_events << QStringLiteral("Loaded: ") + msg; }
    void Closing(const QString &msg, host::ReportTotals &totals) override
    {
        Q_UNUSED(totals);
        // Rows still waiting in the batch reach the screen before the closing text is recorded.
        m_run.flushRows();
        m_run.m_events << QStringLiteral("Closing: ") + msg;
    }
    void GetSRRepDataWithXML(const QString &xml) override { m_run.takeRow(xml); }
    void ExportToExcel(qint32 rowNo, qint16 repSubId) override
    {
        m_run.m_events << QStringLiteral("ExportToExcel %1 %2").arg(rowNo).arg(repSubId);
    }
    void ExportToXML() override { m_run.m_events << QStringLiteral("ExportToXML"); }
    void UnloadScreenAfterPrinting(bool val) override { m_run.m_events << QStringLiteral("UnloadScreenAfterPrinting %1").arg(val); }
    void StartExport(qint16 exportType) override { m_run.m_events << QStringLiteral("StartExport %1").arg(exportType); }
    void EndExport() override { m_run.m_events << QStringLiteral("EndExport"); }
    void UpdateRepOptForEReturn(const QString &) override { m_run.m_events << QStringLiteral("UpdateRepOptForEReturn"); }
    void GenerateRepForEReturn() override { m_run.m_events << QStringLiteral("GenerateRepForEReturn"); }

private:
    ReportRun &m_run;
};

ReportRun::ReportRun(qint16 repId, QString optionsXml, host::ObjectPtr csr, std::shared_ptr<StandinHostUI> ui)
    : m_repId(repId), m_optionsXml(std::move(optionsXml)), m_csr(std::move(csr)), m_ui(std::move(ui))
{
}

ReportRun::~ReportRun() = default;

// Checked anew at each call: no object raises 91, an object that is not a report wrapper raises
// 438. The constructor does not test it, so a wrong object first shows up inside the try block of
// generate().
host::ReportWrapper &ReportRun::wrapper() const
{
    auto *w = dynamic_cast<host::ReportWrapper *>(m_csr.get());
    if (!w)
        throw RuntimeError(m_csr ? 438 : 91, QStringLiteral("Tavo"),
                           m_csr ? QStringLiteral("Object doesn't support this property or method")
                                 : QStringLiteral("Object variable or With block variable not set"));
    return *w;
}

// Returns false so that generate() can end with it directly. Without a message object the text is
// only kept in m_error.
bool ReportRun::fail(const RuntimeError &e)
{
    m_error = errorText(e);
    m_generating = false;
    if (m_ui)
        m_ui->ShowSorryMsg(m_error, QStringLiteral("Error !"));
    return false;
}

bool ReportRun::generate()
{
    // A second call can come from a key handled while onProgress processes messages. It must not
    // get past this point, as the lines below empty the lists the outer call is still filling.
    if (m_generating)
        return false;
    m_generating = true;
    m_quit = false;
    m_loadingSeen = false;
    m_error.clear();
    m_rows.clear();
    m_batch.clear();
    m_keys.clear();
    m_columns.clear();
    m_labels = ReportLabels();
    // Failed generations count too. m_events and m_rowsPerGeneration are not emptied above, so
    // they gather over the life of the run.
    ++m_generations;
    // A count of 0 tells the screen to rebuild instead of adding rows. It has to follow the
    // clearing at once, before the grid can ask for rows that are gone.
    if (onRows)
        onRows(0, 0);
    try {
        host::ReportWrapper &w = wrapper();
        w.UpdateRepOpt(m_optionsXml);
        w.GetReady();
        // Columns and labels are read before GenerateRep, so the second onRows(0, 0) below can set
        // up headings and widths before the first row arrives.
        m_columns = readColumns(w.GetFieldsInfo());
        QString labels = kEmptyLabels;
        w.UpdateFormLabelsInfo(labels);
        m_labels = readLabels(labels);
        if (onRows)
            onRows(0, 0);
        m_sinceProgress.start();
        w.GenerateRep(std::make_shared<Events>(*this));
        // Takes the rows left over if the wrapper never raised Closing; after a Closing the batch
        // is normally empty and this does nothing.
        flushRows();
        // Gets the text that UpdateFormLabelsInfo left, not a fresh one, and the labels are then
        // read again as a whole, now with the totals in them.
        w.UpdateFormTotalsInfo(labels);
        m_labels = readLabels(labels);
    } catch (const RuntimeError &e) {
        // The rows that came before the failure are kept and counted, so m_rowsPerGeneration gets
        // one entry per generation however it ends.
        flushRows();
        m_rowsPerGeneration << int(m_rows.size());
        return fail(e);
    } catch (const std::exception &e) {
        // Other C++ exceptions are wrapped in a RuntimeError, so the user sees them in the same
        // form of message.
        flushRows();
        m_rowsPerGeneration << int(m_rows.size());
        return fail(RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"), QString::fromLocal8Bit(e.what())));
    }
    m_rowsPerGeneration << int(m_rows.size());
    m_generating = false;
    return true;
}

// This only asks the wrapper to stop. GenerateRep is still running further up the stack, and rows
// it sends before it returns are taken as usual.
void ReportRun::quit()
{
    if (!m_generating || m_quit)
        return;
    // Set before the call, so a further Esc or a further row past the limit does not call QuitRep
    // again. The flag stays set after the run, for the "(aborted)" in the status line.
    m_quit = true;
    try {
        wrapper().QuitRep();
    } catch (const RuntimeError &e) {
        fail(e);
    }
}

bool ReportRun::enter(int row)
{
    if (m_generating || row < 1 || row > m_rows.size())
        return false;
    try {
        // The object is made on the first Enter and then reused. If making it raises, m_callbacks
        // stays empty and the next Enter tries again.
        if (!m_callbacks) {
            xml::Document doc;
            const QString dllName = childText(rootOf(doc, m_optionsXml, QStringLiteral("RepOptions")), QStringLiteral("DLLName"));
            m_callbacks = host::Runtime::CreateObject(dllName);
        }
        auto *callbacks = dynamic_cast<host::ReportCallbacks *>(m_callbacks.get());
        if (!callbacks)
            throw RuntimeError(438, QStringLiteral("Tavo"), QStringLiteral("Object doesn't support this property or method"));
        // Local copies go into the call; whatever it leaves in them is not read back, so m_repId
        // and the grid's row stay as they are.
        qint16 id = m_repId;
        qint32 n = row;
        bool forGroup = false, forCustomColumn = false;
        callbacks->ActionOnEnter(id, n, m_csr, forGroup, forCustomColumn);
    } catch (const RuntimeError &e) {
        m_error = errorText(e);
        if (m_ui)
            m_ui->ShowSorryMsg(m_error, QStringLiteral("Error !"));
        return false;
    }
    return true;
}

// The tree of the rows and the UTF-8 bytes it is parsed from in place, both kept from row to row.
struct ReportRun::RowParser
{
    pugi::xml_document doc;
    std::vector<char> bytes;

    // The tree points into bytes, since the text is parsed in place. A returned node, and any text
    // taken from it, is therefore good only until the next load().
    pugi::xml_node load(const QString &text)
    {
        QStringEncoder toUtf8(QStringConverter::Utf8);
        // requiredSpace() is an upper bound, so the real length is taken below from where the
        // encoder stopped. The vector keeps its capacity when it shrinks, which spares an
        // allocation for most rows.
        bytes.resize(size_t(toUtf8.requiredSpace(text.size())));
        const char *end = toUtf8.appendToBuffer(bytes.data(), text);
        const size_t size = size_t(end - bytes.data());
        return doc.load_buffer_inplace(bytes.data(), size, pugi::parse_default, pugi::encoding_utf8) ? doc.child("SRRepData")
                                                                                                      : pugi::xml_node();
    }
};

void ReportRun::takeRow(const QString &text)
{
    // Read straight from the parser's tree: a report hands over a row per line, and the screen needs only
    // the cells (and, when kept, the drill-down keys).
    if (!m_rowParser)
        m_rowParser = std::make_unique<RowParser>();
    const pugi::xml_node root = m_rowParser->load(text);
    // The node is null both for text that does not parse and for a root of another name.
    if (!root)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("The report handed back text that is not \"SRRepData\" XML."));
    QStringList cells;
    // A RepField without a Value still adds an empty cell; skipping it would shift the later cells
    // under the wrong headings.
    for (pugi::xml_node f = root.child("RepFields").child("RepField"); f; f = f.next_sibling("RepField"))
        cells << QString::fromUtf8(f.child("Value").text().get());
    m_batch.append(cells);
    if (m_keepKeys) {
        QStringList keys;
        for (pugi::xml_node k = root.child("OnEnterInfo").first_child(); k; k = k.next_sibling()) {
            const char *v = k.text().get();
            // Leaves out keys at an empty value: for children A=0, B=12, C=30-12-1899 and D=X the
            // line becomes "B=12; D=X".
            if (*v && std::strcmp(v, "0") != 0 && std::strcmp(v, "30-12-1899") != 0)
                keys << QString::fromUtf8(k.name()) + u'=' + QString::fromUtf8(v);
        }
        // Added even when no key is left, so that keys and rows keep the same index. While a batch
        // waits, m_keys is longer than m_rows.
        m_keys << keys.join(QStringLiteral("; "));
    }
    if (m_batch.size() >= kRowBatch)
        flushRows();
    // Both lists are counted, as the row may or may not have been flushed just above. With a limit
    // of 250, the 250th row finds 200 flushed and 50 waiting, and quits. A limit of 0 turns this
    // off.
    if (m_quitAfter > 0 && m_rows.size() + m_batch.size() >= m_quitAfter)
        quit();
}

// With 200 rows held and 50 waiting, the screen hears onRows(200, 50). An empty batch returns
// early, so this never sends the (0, 0) that means rebuild. The batch is emptied before the
// callback, so a flush from within it would not add the rows twice.
void ReportRun::flushRows()
{
    if (m_batch.isEmpty())
        return;
    const int first = int(m_rows.size());
    m_rows.append(m_batch);
    const int count = int(m_batch.size());
    m_batch.clear();
    if (onRows)
        onRows(first, count);
}

void ReportRun::progress(const QString &msg, double percent)
{
    if (!m_loadingSeen) {
        m_loadingSeen = true;
        m_events << QStringLiteral("Loading: ") + msg;
    }
    // The screen draws and takes keys now and then, not at every row.
    if (onProgress && m_sinceProgress.elapsed() >= 50) {
        m_sinceProgress.restart();
        // Flushed first, so the row count in the progress text includes the rows received so far.
        flushRows();
        onProgress(msg, percent);
    }
}

// ---- The grid's model

int ReportRowsModel::rowCount(const QModelIndex &parent) const
{
    // Answers with the announced count, not the run's. flushRows() adds the rows before the model
    // hears of them, and a view must not see a new count ahead of beginInsertRows().
    return parent.isValid() ? 0 : m_shown;
}

int ReportRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_run.columns().size());
}

QVariant ReportRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return QVariant();
    // value() gives an empty text when a row has fewer cells than there are columns.
    if (role == Qt::DisplayRole)
        return m_run.rows().at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(reportAlignment(m_run.columns().value(index.column()).alignment) | Qt::AlignVCenter);
    return QVariant();
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_run.columns().value(section).heading;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(reportAlignment(m_run.columns().value(section).alignment) | Qt::AlignVCenter);
    // Numbered from 1, the same number enter() takes for the row.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

void ReportRowsModel::reset()
{
    beginResetModel();
    m_shown = int(m_run.rows().size());
    endResetModel();
}

void ReportRowsModel::rowsAdded(int first, int count)
{
    // Rows that do not join on to the shown ones cannot be announced as an insert, so the model is
    // rebuilt from the run instead.
    if (count <= 0 || first != m_shown) {
        reset();
        return;
    }
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_shown += count;
    endInsertRows();
}

Qt::Alignment reportAlignment(int code)
{
    switch (code) {
    case 2: return Qt::AlignRight;
    case 3: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// ---- The screen

ReportScreenDialog::ReportScreenDialog(ReportRun &run, QWidget *parent) : QDialog(parent), m_run(run)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_title->setFont(bold);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    for (QLabel **l : {&m_top1, &m_top2}) {
        *l = new QLabel(this);
        (*l)->setAlignment(Qt::AlignCenter);
        layout->addWidget(*l);
    }
    m_top1->setObjectName(QStringLiteral("lblTopLabel1"));
    m_top2->setObjectName(QStringLiteral("lblTopLabel2"));
    // Five lines, as many as readLabels() can return. They stay hidden until showLabels() has
    // texts for them.
    for (int i = 1; i <= 5; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblAddInfo%1").arg(i));
        l->setVisible(false);
        layout->addWidget(l);
        m_addInfo << l;
    }
    m_model = new ReportRowsModel(run, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdReport"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // The grid usually has the focus and would handle Enter and the other keys itself, so the
    // dialog looks at them first.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);
    m_totals = new QTableView(this);
    m_totals->setObjectName(QStringLiteral("grdTotals"));
    // showLabels() casts this model back to QStandardItemModel without a check, so the type must
    // change in both places.
    m_totals->setModel(new QStandardItemModel(this));
    m_totals->horizontalHeader()->setVisible(false);
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totals->setFocusPolicy(Qt::NoFocus);
    m_totals->setFixedHeight(28);
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The totals scroll with the grid's columns.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_totals->horizontalScrollBar(), &QScrollBar::setValue);
    layout->addWidget(m_totals);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgLoading"));
    m_progress->setRange(0, 100);
    m_progress->setVisible(false);
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(m_status);
    resize(1100, 620);

    run.onRows = [this](int first, int count) {
        if (first == 0 && count == 0) {
            // The reset comes before showLabels(), because widths can only be set for columns the
            // grid already knows.
            m_model->reset();
            showLabels();
            return;
        }
        m_model->rowsAdded(first, count);
        alignTotals();
    };
    run.onProgress = [this](const QString &msg, double percent) {
        m_progress->setVisible(true);
        m_progress->setValue(int(percent));
        m_status->setText(QStringLiteral("%1 ... %2 rows    Esc => Abort").arg(msg).arg(m_run.rows().size()));
        // Lets the screen draw and take keys (Esc) while the report runs.
        QCoreApplication::processEvents();
    };
}

// The timer fires once the event loop of QDialog::exec() runs. Generating before it would hold
// back the window, and the done() after a failure would come before there was a loop to end.
int ReportScreenDialog::exec()
{
    QTimer::singleShot(0, this, [this] { regenerate(); });
    return QDialog::exec();
}

void ReportScreenDialog::regenerate()
{
    m_status->setText(QStringLiteral("Generating ..."));
    const bool ok = m_run.generate();
    m_progress->setVisible(false);
    if (!ok) {
        done(QDialog::Rejected);
        return;
    }
    // The totals are read after the last rows and no onRows announces them, so the labels are
    // built once more here. fitColumns() must come last: showLabels() sets the report's own widths
    // again, and the fitting measures the totals' texts too.
    m_model->reset();
    showLabels();
    fitColumns();
    m_status->setText(QStringLiteral("%1 rows%2    Enter => Open    F5 => Generate Again    Esc => Quit")
                          .arg(m_run.rows().size())
                          .arg(m_run.quitRequested() ? QStringLiteral(" (aborted)") : QString()));
    // The reset drops the current row, and Enter does nothing without one. An empty report has no
    // row to choose.
    if (m_model->rowCount() > 0 && !m_grid->currentIndex().isValid())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setFocus();
}

void ReportScreenDialog::showLabels()
{
    const ReportLabels &l = m_run.labels();
    const QString title = l.repTitle.isEmpty() ? l.formCaption : l.repTitle;
    setWindowTitle(l.formCaption.isEmpty() ? title : l.formCaption);
    m_title->setText(title);
    m_top1->setText(l.topLabel1);
    m_top1->setVisible(l.noTopLabels >= 1);
    m_top2->setText(l.topLabel2);
    m_top2->setVisible(l.noTopLabels >= 2);
    for (int i = 0; i < m_addInfo.size(); ++i) {
        m_addInfo.at(i)->setVisible(i < l.addInfo.size());
        m_addInfo.at(i)->setText(l.addInfo.value(i));
    }
    // Column widths from the host's unit (1/1440 inch) at 96 dots an inch.
    const QList<ReportColumn> &columns = m_run.columns();
    auto *totals = static_cast<QStandardItemModel *>(m_totals->model());
    totals->clear();
    totals->setColumnCount(int(columns.size()));
    totals->setRowCount(1);
    int next = 0;
    for (int c = 0; c < columns.size(); ++c) {
        // 1440 / 96 = 15 units a pixel: a width of 1500 gives 100 pixels, and 300 gives 20, raised
        // to 40.
        const int px = std::max(40, columns.at(c).width / 15);
        m_grid->setColumnWidth(c, px);
        m_totals->setColumnWidth(c, px);
        // The totals are numbered by the columns that show one, not by all columns. With flags no,
        // yes, yes and totals "10", "20" the row reads "Total", "10", "20". A first column with a
        // total of its own takes the place of the word.
        auto *item = new QStandardItem(columns.at(c).showTotal ? l.totals.value(next++) : (c == 0 ? QStringLiteral("Total") : QString()));
        item->setTextAlignment(reportAlignment(columns.at(c).alignment) | Qt::AlignVCenter);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        totals->setItem(0, c, item);
    }
    // Without a label of its own the row's header would show the number 1.
    totals->setVerticalHeaderLabels({QString()});
    alignTotals();
}

void ReportScreenDialog::fitColumns()
{
    // The report's widths are the least a column gets; a column whose heading or texts need more gets more,
    // so nothing the report shows is cut off.
    const QList<ReportColumn> &columns = m_run.columns();
    const QAbstractItemView *grid = m_grid, *totals = m_totals; // where the size hints are public
    for (int c = 0; c < columns.size(); ++c) {
        // With a report width of 100 pixels, a heading that needs 130 and texts that need 90, the
        // column gets 130.
        const int px = std::max({40, columns.at(c).width / 15, grid->sizeHintForColumn(c),
                                 m_grid->horizontalHeader()->sectionSizeHint(c), totals->sizeHintForColumn(c)});
        m_grid->setColumnWidth(c, px);
        m_totals->setColumnWidth(c, px);
    }
    // Wide enough for the columns, as far as a screen allows.
    const int wanted = m_grid->verticalHeader()->width() + m_grid->horizontalHeader()->length()
                       + m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth()
                       + layout()->contentsMargins().left() + layout()->contentsMargins().right() + 32;
    // At the starting width of 1100, a wanted 1300 widens the window to 1300; a wanted 2000 stops
    // at 1600 and the grid scrolls sideways.
    if (wanted > width())
        resize(std::min(wanted, 1600), height());
}

// Going from 99 to 100 rows adds a digit to that header, so this has to run after the model has
// taken in a batch, not before.
void ReportScreenDialog::alignTotals()
{
    // The totals stand under their columns: the row numbers' header of the grid grows with the rows.
    m_totals->verticalHeader()->setFixedWidth(m_grid->verticalHeader()->sizeHint().width());
}

// Serves both the grid's event filter and the dialog's own key handler. True means the key is used
// up, even when the state made it do nothing, so neither the grid nor QDialog acts on it as well.
bool ReportScreenDialog::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        if (m_run.generating())
            m_run.quit();
        else
            done(QDialog::Accepted);
        return true;
    case Qt::Key_F5:
        if (!m_run.generating())
            regenerate();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_run.generating() && m_grid->currentIndex().isValid())
            m_run.enter(m_grid->currentIndex().row() + 1);
        return true;
    default:
        return false;
    }
}

bool ReportScreenDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ReportScreenDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event->key()))
        QDialog::keyPressEvent(event);
}

void ReportScreenDialog::reject()
{
    // Closing the window while a report runs aborts it first; the screen closes when the run has ended.
    if (m_run.generating()) {
        // generate() is still on the stack at this point, reached through processEvents(), so the
        // base reject() is not called on this path.
        m_run.quit();
        return;
    }
    QDialog::reject();
}

} // namespace vendora::standin
