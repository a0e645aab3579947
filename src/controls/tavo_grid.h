#pragma once

#include "controls/tavo_control.h"
#include "controls/tavo_grid_core.h"

#include <QList>
#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vendora {

class TavoText;

// The add-on's editable grid: a table view (the inner grid, grid()) over the rules of TavoGridCore, which
// hold the cells, the current cell, the moves and the scroll position; the view shows them and scrolls only
// where the rules say. Row 0 and column 0 are the fixed heading row and serial-number column (the view's
// headers). Qt's own editing, keyboard search, Tab between cells and scrolling to the current cell are off:
// the column editors are the screen's own TavoText boxes, handed over with UpDateControlArray and laid over
// the cell when the user types or double-clicks. The find panel (lblFind, txtFind, CmbFindType,
// ChkMatchCase, cmdFind, cmdQuit) sits at the grid's top left, hidden until Ctrl+Alt+S.
//
// The screen's ControlKeyDown and ControlKeyPress for the grid are its KeyDown and KeyPress events; they run
// after the grid's own rules. The other events are the signals below; a permission or check handler refuses
// by clearing the flag (setCanEditCol(false), setValidRow(false), ...) and, where there is one, setting the
// reason. Handlers run synchronously and may open dialogs.
class TavoGrid : public QWidget, public TavoControl, public TavoGridHooks, public TavoGridCore
{
    Q_OBJECT
public:
    explicit TavoGrid(QWidget *parent = nullptr);
    ~TavoGrid() override;

    QString TavoControlType() const override { return QStringLiteral("TavoGrid"); }
    void controlKeyDown(qint16 &keyCode, qint16 shift) override;
    void controlKeyPress(int &keyAscii) override;

    void applyLook(const MainModule::GridLook &look) override;
    void SetInputControls() override;

    // The column editors, one per non-fixed column in column order.
    void UpDateControlArray(const QList<TavoText *> &editors);
    const QList<TavoText *> &editors() const { return m_editors; }

    QTableView *grid() const;
    QAbstractItemModel *model() const;
    QFrame *findPanel() const { return m_panel; }

signals:
    void MyGridTextChanged(int row, int col, QString &text);
    void MyColEntryDone(int row, int col);
    void ValidateRow(int row);
    void ValidateCol(int row, int col);
    void Click();
    void DblClick();
    void MyGotFocus();
    void MyLostFocus();
    void Scroll();
    void MyRowDeleted(int row);
    void MyRowInserted(int row);
    void MyRowChanged(int newRow, int oldRow);
    void RowColChange();
    void MyGridLeave();
    void MyCanDeleteRow(int row, QString &reason);
    void MyCanInsertRow(int row, QString &reason);
    void MyCanEditCol(int row, int col, QString &reason);
    void MyNewRowAdded();
    void ActionAterCopyPaste(int row, int col, bool &continuePaste);
    void AddRowsForCopyPaste(int lastRowNeeded);
    void StartCopyPaste();
    void EndCopyPaste();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Site;
    class Model;
    class View;
    friend class Site;
    friend class View;

    void buildFindPanel();
    void syncShape();
    void syncClientSize();
    void syncScroll();
    void syncCurrent();
    bool inFindPanel(const QWidget *w) const;

    std::unique_ptr<Site> m_site;
    Model *m_model = nullptr;
    View *m_view = nullptr;
    QList<TavoText *> m_editors;
    bool m_applyingScroll = false;
    qint32 m_disabledBack = 0xC0C0C0;

    QFrame *m_panel = nullptr;
    QLabel *lblFind = nullptr;
    QLineEdit *txtFind = nullptr;
    QComboBox *CmbFindType = nullptr;
    QCheckBox *ChkMatchCase = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdQuit = nullptr;
};

} // namespace vendora
