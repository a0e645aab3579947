#include "controls/tavo_grid.h"

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"
#include "controls/tavo_text.h"
#include "state/working_state.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace vendora {

namespace {

Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 4: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// ---- The model: the core's flat cell array, row 0 and column 0 as the headers.

class TavoGrid::Model : public QAbstractTableModel
{
public:
    explicit Model(TavoGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->Rows() - m_grid->FixedRows();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->Cols() - m_grid->FixedCols();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row() + m_grid->FixedRows();
        const int col = index.column() + m_grid->FixedCols();
        switch (role) {
        case Qt::DisplayRole:
            return m_grid->TextMatrix(row, col);
        case Qt::TextAlignmentRole:
            return int(alignmentOf(m_grid->ColAlignment(col)));
        case Qt::BackgroundRole:
            if (m_grid->cellDisabled(row, col))
                return QBrush(controls::hostColor(m_grid->m_disabledBack));
            return {};
        case Qt::ForegroundRole: {
            const qint32 colour = m_grid->rowForeColor(row);
            return colour < 0 ? QVariant() : QVariant(QBrush(controls::hostColor(colour)));
        }
        default:
            return {};
        }
    }
    // The view asks every role of a cell at once when it paints it.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override
    {
        if (!index.isValid())
            return;
        const int row = index.row() + m_grid->FixedRows();
        const int col = index.column() + m_grid->FixedCols();
        for (QModelRoleData &rd : roleDataSpan) {
            switch (rd.role()) {
            case Qt::DisplayRole:
                rd.setData(m_grid->TextMatrix(row, col));
                break;
            case Qt::TextAlignmentRole:
                rd.setData(int(alignmentOf(m_grid->ColAlignment(col))));
                break;
            case Qt::BackgroundRole:
            case Qt::ForegroundRole:
                rd.setData(data(index, rd.role()));
                break;
            default:
                rd.clearData();
                break;
            }
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            const int col = section + m_grid->FixedCols();
            if (m_grid->FixedRows() == 0 || col >= m_grid->Cols())
                return {};
            if (role == Qt::DisplayRole)
                return m_grid->TextMatrix(0, col);
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            return {};
        }
        const int row = section + m_grid->FixedRows();
        if (m_grid->FixedCols() == 0 || row >= m_grid->Rows())
            return {};
        if (role == Qt::DisplayRole)
            return m_grid->TextMatrix(row, 0);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void cellChanged(int row, int col)
    {
        const int fr = m_grid->FixedRows(), fc = m_grid->FixedCols();
        if (row < 0 || col < 0) {
            if (row >= fr) {
                emit dataChanged(index(row - fr, 0), index(row - fr, columnCount() - 1));
            } else {
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
                emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
            }
        } else if (row < fr) {
            if (col >= fc)
                emit headerDataChanged(Qt::Horizontal, col - fc, col - fc);
        } else if (col < fc) {
            emit headerDataChanged(Qt::Vertical, row - fr, row - fr);
        } else {
            const QModelIndex i = index(row - fr, col - fc);
            emit dataChanged(i, i);
        }
    }
    // After the row or column count changed.
    void reshape()
    {
        const int rows = rowCount(), cols = columnCount();
        if (rows == m_rows && cols == m_cols)
            return;
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        endResetModel();
    }

private:
    TavoGrid *m_grid;
    int m_rows = -1;
    int m_cols = -1;
};

// ---- The view: shows what the core holds; keys that move and the mouse go to the core.

class TavoGrid::View : public QTableView
{
public:
    explicit View(TavoGrid *grid) : QTableView(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("grid"));
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTabKeyNavigation(false);
        setAutoScroll(false);
        setSelectionMode(QAbstractItemView::NoSelection);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setHighlightSections(false);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // The row-number column shows its own pointer (the row menu opens there).
        verticalHeader()->setCursor(Qt::PointingHandCursor);
        verticalHeader()->viewport()->installEventFilter(grid);
        horizontalHeader()->viewport()->installEventFilter(grid);
    }

    // Only the rules scroll the view.
    void scrollTo(const QModelIndex &, ScrollHint = EnsureVisible) override {}
    void keyboardSearch(const QString &) override {}

    QModelIndex cellAt(const QPoint &pos) const { return indexAt(pos); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // What reaches the view went through the key model and the grid's rules; only moves are left.
        const qint16 code = keys::keyCodeOf(event->key(), event->modifiers());
        const bool move = code == keys::Up || code == keys::Down || code == keys::Left || code == keys::Right
                          || code == keys::PageUp || code == keys::PageDown || code == keys::Home || code == keys::End;
        if (move && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
            controls::guarded([&] { m_grid->moveKey(code); });
        event->accept();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QTableView::focusInEvent(event);
        controls::guarded([&] { m_grid->gotFocus(); });
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QTableView::focusOutEvent(event);
        m_grid->lostFocus();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        setFocus(Qt::MouseFocusReason);
        const QModelIndex i = indexAt(event->position().toPoint());
        if (i.isValid() && event->button() == Qt::LeftButton) {
            const bool extend = event->modifiers() & Qt::ShiftModifier;
            controls::guarded([&] { m_grid->clickCell(i.row() + m_grid->FixedRows(), i.column() + m_grid->FixedCols(), extend); });
            m_dragging = true;
        }
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragging && (event->buttons() & Qt::LeftButton)) {
            const QModelIndex i = indexAt(event->position().toPoint());
            if (i.isValid())
                controls::guarded([&] { m_grid->setSelectionEnd(i.row() + m_grid->FixedRows(), i.column() + m_grid->FixedCols()); });
        }
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_dragging = false;
        event->accept();
        emit m_grid->Click();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const QModelIndex i = indexAt(event->position().toPoint());
        if (i.isValid() && event->button() == Qt::LeftButton)
            controls::guarded([&] { m_grid->doubleClickCell(i.row() + m_grid->FixedRows(), i.column() + m_grid->FixedCols()); });
        event->accept();
        emit m_grid->DblClick();
    }

private:
    TavoGrid *m_grid;
    bool m_dragging = false;
};

// ---- What the core sees of the widget

class TavoGrid::Site final : public TavoGridSite
{
public:
    explicit Site(TavoGrid *grid) : g(grid) {}

    void raiseMyGridTextChanged(int row, int col, QString &text) override { emit g->MyGridTextChanged(row, col, text); }
    void raiseMyColEntryDone(int row, int col) override { emit g->MyColEntryDone(row, col); }
    void raiseValidateRow(int row) override { emit g->ValidateRow(row); }
    void raiseValidateCol(int row, int col) override { emit g->ValidateCol(row, col); }
    void raiseMyGotFocus() override { emit g->MyGotFocus(); }
    void raiseMyLostFocus() override { emit g->MyLostFocus(); }
    void raiseScroll() override { emit g->Scroll(); }
    void raiseMyRowDeleted(int row) override { emit g->MyRowDeleted(row); }
    void raiseMyRowInserted(int row) override { emit g->MyRowInserted(row); }
    void raiseMyRowChanged(int newRow, int oldRow) override { emit g->MyRowChanged(newRow, oldRow); }
    void raiseRowColChange() override { emit g->RowColChange(); }
    void raiseMyGridLeave() override { emit g->MyGridLeave(); }
    void raiseMyCanDeleteRow(int row, QString &reason) override { emit g->MyCanDeleteRow(row, reason); }
    void raiseMyCanInsertRow(int row, QString &reason) override { emit g->MyCanInsertRow(row, reason); }
    void raiseMyCanEditCol(int row, int col, QString &reason) override { emit g->MyCanEditCol(row, col, reason); }
    void raiseMyNewRowAdded() override { emit g->MyNewRowAdded(); }
    void raiseActionAterCopyPaste(int row, int col, bool &continuePaste) override { emit g->ActionAterCopyPaste(row, col, continuePaste); }
    void raiseAddRowsForCopyPaste(int lastRowNeeded) override { emit g->AddRowsForCopyPaste(lastRowNeeded); }
    void raiseStartCopyPaste() override { emit g->StartCopyPaste(); }
    void raiseEndCopyPaste() override { emit g->EndCopyPaste(); }

    void processEvents() override { QCoreApplication::processEvents(); }

    TavoText *editorWidget(int col) const
    {
        const int i = col - g->FixedCols();
        return i >= 0 && i < g->m_editors.size() ? g->m_editors[i] : nullptr;
    }
    TavoTextCore *editorOf(int col) override { return editorWidget(col); }

    void showEditor(int col, int left, int top, const QString &text, bool dontChangeFont, const QString &keys) override
    {
        TavoText *editor = editorWidget(col);
        if (!editor)
            return;
        // The view's cells start below and right of its frame.
        const QPoint inner = g->m_view->pos() + QPoint(g->m_view->frameWidth(), g->m_view->frameWidth());
        editor->DontChangeFont(dontChangeFont);
        editor->move(controls::twipsToPixels(g->LeftPos + left) + inner.x(), controls::twipsToPixels(g->TopPos + top) + inner.y());
        editor->setVisible(true);
        editor->raise();
        editor->setText(text);
        QWidget *form = g->window();
        if (!(editor->isVisible() && editor->isEnabled() && form->isActiveWindow() && form->isEnabled()))
            return;
        editor->setFocus(Qt::OtherFocusReason);
        if (!editor->isAncestorOf(QApplication::focusWidget()))
            return;
        // The keys typed on the grid go into the editor as typed there, through its own rules.
        editor->setSelStart(0);
        if (!keys.isEmpty()) {
            bool wait = true;
            MainModule::SendKeyStrokes(keys, wait);
        }
        editor->setSelStart(int(editor->Text().size()));
    }
    void hideEditors() override
    {
        for (TavoText *editor : g->m_editors)
            if (editor && editor->isVisible())
                editor->setVisible(false);
    }
    bool isGridOrEditor(QWidget *control) const override
    {
        if (!control)
            return false;
        if (control == g || g->isAncestorOf(control))
            return true;
        for (TavoText *editor : g->m_editors)
            if (editor && (editor == control || editor->isAncestorOf(control)))
                return true;
        return false;
    }
    bool focusGoesToEditor() const override
    {
        QWidget *focus = QApplication::focusWidget();
        for (TavoText *editor : g->m_editors)
            if (editor && focus && (editor == focus || editor->isAncestorOf(focus)))
                return true;
        return false;
    }

    void cellsChanged(int row, int col) override { g->m_model->cellChanged(row, col); }
    void shapeChanged() override { g->syncShape(); }
    void currentChanged() override { g->syncCurrent(); }
    void scrolled() override { g->syncScroll(); }
    void focusGrid() override { g->m_view->setFocus(Qt::OtherFocusReason); }
    void moveFocus(bool forward) override { controls::moveFocus(g->window(), forward); }
    void setBusyPointer(bool busy) override
    {
        if (busy)
            g->setCursor(Qt::WaitCursor);
        else
            g->unsetCursor();
    }
    double showCalculator() override
    {
        auto &ui = ws().gHostUI;
        return ui ? ui->ShowCalculator(g->window()) : 0;
    }
    void showRowMenu(int row) override
    {
        auto *menu = new QMenu(QStringLiteral("Grid Options"), g);
        menu->setObjectName(QStringLiteral("mnuGridOptions"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString number = QString::number(row) + QStringLiteral(" )");
        QAction *del = menu->addAction(QStringLiteral("Delete Row ( No. - ") + number);
        menu->addSeparator();
        QAction *ins = menu->addAction(QStringLiteral("Insert Row ( No. - ") + number);
        QObject::connect(del, &QAction::triggered, g, [grid = g] { controls::guarded([grid] { grid->rowDeletion(); }); });
        QObject::connect(ins, &QAction::triggered, g, [grid = g] { controls::guarded([grid] { grid->rowInsertion(); }); });
        menu->popup(QCursor::pos());
    }
    void showFindPanel(const QString &label, bool focusText) override
    {
        g->lblFind->setText(label);
        g->m_panel->adjustSize();
        g->m_panel->move(0, 0);
        g->m_panel->show();
        g->m_panel->raise();
        if (focusText)
            g->txtFind->setFocus(Qt::OtherFocusReason);
    }
    void hideFindPanel() override { g->m_panel->hide(); }
    bool findPanelVisible() const override { return g->m_panel->isVisible(); }
    void beep() override { controls::Beep(); }

private:
    TavoGrid *g;
};

// ---- The grid

TavoGrid::TavoGrid(QWidget *parent)
    : QWidget(parent)
    , m_site(std::make_unique<Site>(this))
{
    m_model = new Model(this);
    m_view = new View(this);
    m_view->setModel(m_model);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_view);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_applyingScroll)
            controls::guarded([this] {
                viewScrolled(m_view->verticalScrollBar()->value() + FixedRows(), LeftCol());
            });
        else
            controls::guarded([this] {
                m_site->hideEditors();
                emit Scroll();
            });
    });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_applyingScroll)
            return;
        // The left column is the first one whose right edge lies past the scrolled-off width.
        const int offset = m_view->horizontalScrollBar()->value();
        int x = 0, left = FixedCols();
        for (int c = FixedCols(); c < Cols(); ++c) {
            const int w = ColWidth(c) > 0 ? m_view->columnWidth(c - FixedCols()) : 0;
            if (x + w > offset) {
                left = c;
                break;
            }
            x += w;
        }
        controls::guarded([this, left] { viewScrolled(TopRow(), left); });
    });
    buildFindPanel();
    attachSite(m_site.get());
    syncShape();
}

TavoGrid::~TavoGrid()
{
    // The rules (a base) go before QWidget's destructor takes the children down: the view and its model
    // must not read them then.
    attachSite(nullptr);
    delete m_view;
    m_view = nullptr;
    delete m_model;
    m_model = nullptr;
}

QTableView *TavoGrid::grid() const
{
    return m_view;
}

QAbstractItemModel *TavoGrid::model() const
{
    return m_model;
}

void TavoGrid::buildFindPanel()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("fraFind"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    // Two lines, so that the panel fits over a grid of a few columns.
    auto *lines = new QGridLayout(m_panel);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setHorizontalSpacing(4);
    lines->setVerticalSpacing(2);
    lblFind = new QLabel(QStringLiteral("Find What ?"), m_panel);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    lblFind->setToolTip(QStringLiteral("Enter Search String"));
    txtFind = new QLineEdit(m_panel);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    CmbFindType = new QComboBox(m_panel);
    CmbFindType->setObjectName(QStringLiteral("CmbFindType"));
    CmbFindType->addItems({QStringLiteral("Exact Match"), QStringLiteral("Having (As it is)"), QStringLiteral("Having (All Word)"),
                           QStringLiteral("Having (Any Word)")});
    CmbFindType->setCurrentText(QStringLiteral("Having (As it is)"));
    ChkMatchCase = new QCheckBox(QStringLiteral("Match Case"), m_panel);
    ChkMatchCase->setObjectName(QStringLiteral("ChkMatchCase"));
    cmdFind = new QPushButton(QStringLiteral("Find"), m_panel);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdQuit = new QPushButton(QStringLiteral("Quit"), m_panel);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    for (QPushButton *b : {cmdFind, cmdQuit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    lines->addWidget(lblFind, 0, 0);
    lines->addWidget(txtFind, 0, 1, 1, 3);
    lines->addWidget(CmbFindType, 1, 0);
    lines->addWidget(ChkMatchCase, 1, 1);
    lines->addWidget(cmdFind, 1, 2);
    lines->addWidget(cmdQuit, 1, 3);
    auto inputs = [this] { setFindInputs(txtFind->text(), ChkMatchCase->isChecked(), CmbFindType->currentText()); };
    connect(txtFind, &QLineEdit::textChanged, this, inputs);
    connect(ChkMatchCase, &QCheckBox::toggled, this, inputs);
    connect(CmbFindType, &QComboBox::currentTextChanged, this, inputs);
    connect(cmdFind, &QPushButton::clicked, this, [this] { controls::guarded([this] { FindInGrid(); }); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { controls::guarded([this] { setFindMode(false); }); });
    inputs();
    m_panel->hide();
}

bool TavoGrid::inFindPanel(const QWidget *w) const
{
    return w && (w == m_panel || m_panel->isAncestorOf(w));
}

void TavoGrid::controlKeyDown(qint16 &keyCode, qint16 shift)
{
    QWidget *focus = QApplication::focusWidget();
    if (inFindPanel(focus)) {
        if (focus == txtFind && keyCode == keys::Return && FindMode()) {
            keyCode = 0;
            FindInGrid();
        }
        return;
    }
    if (focus != m_view)
        return;
    qint16 s = shift;
    keyDown(keyCode, s);
}

void TavoGrid::controlKeyPress(int &keyAscii)
{
    if (QApplication::focusWidget() != m_view)
        return;
    keyPress(keyAscii);
}

void TavoGrid::UpDateControlArray(const QList<TavoText *> &editors)
{
    m_editors = editors;
}

void TavoGrid::applyLook(const MainModule::GridLook &look)
{
    using namespace controls;
    QPalette p = m_view->palette();
    p.setColor(QPalette::Text, hostColor(look.ForeColor));
    p.setColor(QPalette::Base, hostColor(look.BackColor));
    p.setColor(QPalette::Window, hostColor(look.BackColorBkg));
    p.setColor(QPalette::Highlight, hostColor(look.BackColorSel));
    p.setColor(QPalette::HighlightedText, hostColor(look.ForeColorSel));
    p.setColor(QPalette::Button, hostColor(look.BackColorFixed));
    p.setColor(QPalette::ButtonText, hostColor(look.ForeColorFixed));
    m_view->setPalette(p);
    for (QHeaderView *h : {m_view->horizontalHeader(), m_view->verticalHeader()}) {
        h->setFont(qFont(h->font(), look.FontFixed));
        h->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: 0px; "
                                        "border-right: 1px solid %3; border-bottom: 1px solid %3; }")
                             .arg(hostColor(look.BackColorFixed).name(), hostColor(look.ForeColorFixed).name(),
                                  hostColor(look.GridColorFixed).name()));
    }
    m_view->setFont(qFont(m_view->font(), look.Font));
    m_view->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(hostColor(look.GridColor).name()));
    m_view->setFrameShape(QFrame::Box);
    m_view->setLineWidth(1);
    m_disabledBack = look.BackColorFixed;
    m_model->cellChanged(-1, -1);
}

void TavoGrid::SetInputControls()
{
    const auto &cc = ws().gColorComponents;
    if (!cc)
        return;
    const udtColorComponents &c = *cc;
    using namespace controls;
    setBackColour(m_panel, c.BackColor);
    setForeColour(m_panel, c.Frame_FG);
    m_panel->setFont(qFont(m_panel->font(), MainModule::fontSpec(c.Frame_Font)));
    for (QWidget *w : std::initializer_list<QWidget *>{lblFind, ChkMatchCase}) {
        setBackColour(w, c.BackColor);
        setForeColour(w, c.Label_FG);
        w->setFont(qFont(w->font(), MainModule::fontSpec(c.Label_Font)));
    }
    for (QWidget *w : std::initializer_list<QWidget *>{CmbFindType, txtFind})
        w->setFont(qFont(w->font(), MainModule::fontSpec(c.Label_Font)));
    for (QPushButton *b : {cmdFind, cmdQuit}) {
        setColour(b, QPalette::Button, c.BackColorDisabledArea);
        b->setFont(qFont(b->font(), MainModule::fontSpec(c.std_Button_Font)));
    }
}

void TavoGrid::syncShape()
{
    if (!m_model || !m_view)
        return;
    m_model->reshape();
    using controls::twipsToPixels;
    m_view->horizontalHeader()->setVisible(FixedRows() > 0);
    m_view->verticalHeader()->setVisible(FixedCols() > 0);
    if (FixedRows() > 0)
        m_view->horizontalHeader()->setFixedHeight(twipsToPixels(RowHeight(0) * FixedRows()));
    if (FixedCols() > 0) {
        int w = 0;
        for (int c = 0; c < FixedCols(); ++c)
            w += ColWidth(c);
        m_view->verticalHeader()->setFixedWidth(twipsToPixels(w));
    }
    m_view->verticalHeader()->setDefaultSectionSize(twipsToPixels(RowHeight(FixedRows())));
    for (int c = FixedCols(); c < Cols(); ++c) {
        const int w = ColWidth(c);
        m_view->setColumnHidden(c - FixedCols(), w == 0);
        if (w > 0)
            m_view->setColumnWidth(c - FixedCols(), twipsToPixels(w));
    }
    syncClientSize();
    syncScroll();
    syncCurrent();
}

void TavoGrid::syncClientSize()
{
    const int frame = 2 * m_view->frameWidth();
    setClientSize(controls::pixelsToTwips(m_view->width() - frame), controls::pixelsToTwips(m_view->height() - frame));
}

void TavoGrid::syncScroll()
{
    m_applyingScroll = true;
    m_view->verticalScrollBar()->setValue(TopRow() - FixedRows());
    int offset = 0;
    for (int c = FixedCols(); c < LeftCol() && c < Cols(); ++c)
        if (ColWidth(c) > 0)
            offset += m_view->columnWidth(c - FixedCols());
    m_view->horizontalScrollBar()->setValue(offset);
    m_applyingScroll = false;
}

void TavoGrid::syncCurrent()
{
    QItemSelectionModel *sel = m_view->selectionModel();
    if (!sel)
        return;
    const int fr = FixedRows(), fc = FixedCols();
    if (Row() < fr || Col() < fc) {
        sel->clear();
        return;
    }
    const QModelIndex current = m_model->index(Row() - fr, Col() - fc);
    sel->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    const QModelIndex a = m_model->index(std::min(Row(), RowSel()) - fr, std::min(Col(), ColSel()) - fc);
    const QModelIndex b = m_model->index(std::max(Row(), RowSel()) - fr, std::max(Col(), ColSel()) - fc);
    sel->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

void TavoGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    syncClientSize();
}

bool TavoGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_view->verticalHeader()->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const int section = m_view->verticalHeader()->logicalIndexAt(mouse->position().toPoint());
            if (section >= 0)
                controls::guarded([&] { rowHeaderPressed(section + FixedRows()); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vendora
