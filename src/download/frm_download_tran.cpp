/*
 * Builds the download screen, hands the user's input to m_logic and draws what m_logic decides.
 * Input travels one way: a button, key or box event copies the controls into the logic through
 * readInputs or a single setter, then calls a rule. Results travel back through the DownloadView
 * overrides, which read m_logic.st and the logic's fields and update the widgets. Rows are
 * numbered from 1 in that interface and from 0 in the list and in st.rows. Events are pumped while
 * a run is going on, so handlers can be entered in the middle of one; inRun and m_settingTicks
 * keep them from interfering.
 */
#include "download/frm_download_tran.h"

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/grid_utils.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/list_view.h"
#include "controls/look_units.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "controls/tavo_text.h"
#include "state/code_maps.h"
#include "state/working_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace vendora {

using download::DownloadField;

namespace {

const QString kCaption = QStringLiteral("Download Orders / Returns");
const QString kNote = QStringLiteral("* Red entries indicate cancelled orders. If selected, they will be saved as cancelled vouchers.");
constexpr qint16 kF5 = keys::F1 + 4;
constexpr qint16 kKeyC = 67;
// The low byte is red in this order, so 255 is pure red; read as RRGGBB it would be blue.
constexpr qint32 kRed = 255; // 0x00BBGGRR

// Positions are relative to the parent widget, so the labels inside fraInfo count from the corner
// of the group box, not of the form.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(controls::twipsToPixels(left), controls::twipsToPixels(top), controls::twipsToPixels(width),
                   controls::twipsToPixels(height));
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    // The parent owns the label and deletes it, so callers may drop the returned pointer, as the
    // summary captions do.
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(align);
    place(l, left, top, width, height);
    return l;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    place(c, left, top, width, height);
    return c;
}

// An empty box gives a null date instead of whatever DateVal holds, so the logic can tell "no
// date" by isValid.
QDate boxDate(const TavoText *box)
{
    return box->Text().trimmed().isEmpty() ? QDate() : box->DateVal().date();
}

} // namespace

// m_logic receives the form as its view while the widget pointers are still null. The view's
// methods can therefore be called only once the constructor body has created the widgets.
frmDownloadTran::frmDownloadTran(download::ConfigScreenMaker makeConfig, QWidget *parent)
    : ScreenFormOf<ModalScreen>(parent), m_logic(*this, std::move(makeConfig))
{
    setObjectName(QStringLiteral("frmDownloadTran"));
    setWindowTitle(kCaption);
    setFixedSize(controls::twipsToPixels(17670), controls::twipsToPixels(9825));
    setFocusPolicy(Qt::ClickFocus);
    TavoFHF1 = new TavoFHF(this);
    TavoFHF1->setObjectName(QStringLiteral("TavoFHF1"));

    lblHeading = label(this, "lblHeading", kCaption, 4920, 360, 4455 + 350, 255, Qt::AlignCenter);
    lblMP = label(this, "lblMP", QStringLiteral("Marketplace : "), 135, 405, 4200, 255);
    lblLastOrderDt = label(this, "lblLastOrderDt", QString(), 12150, 400, 5295, 255, Qt::AlignRight | Qt::AlignVCenter);
    lblNickname = label(this, "lblNickname", QStringLiteral("Nickname"), 135, 840, 1000, 255);
    txtNickname = new TavoText(this);
    txtNickname->setObjectName(QStringLiteral("txtNickname"));
    place(txtNickname, 1200, 840, 4215, 255);
    lstNickname = new QListWidget(this);
    lstNickname->setObjectName(QStringLiteral("lstNickname"));
    lstNickname->hide();
    lblStartDate = label(this, "lblStartDate", QStringLiteral("Order Start Date"), 5880, 840, 1400, 255);
    txtStartDate = new TavoText(this);
    txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
    place(txtStartDate, 7320, 840, 1215, 255);
    lblEndDate = label(this, "lblEndDate", QStringLiteral("Order End Date"), 9000, 840, 1400, 255);
    txtEndDate = new TavoText(this);
    txtEndDate->setObjectName(QStringLiteral("txtEndDate"));
    place(txtEndDate, 10440, 840, 1215, 255);
    chkOrders = check(this, "chkOrders", QStringLiteral("Orders"), 12120, 860, 1000, 255);
    chkReturns = check(this, "chkReturns", QStringLiteral("Returns"), 13200, 860, 1100, 255);
    // "Skip Saved Orders" sits under the two boxes, so that "Returns" stays in view (disabled) for Shopify.
    chkSkip = check(this, "chkSkip", QStringLiteral("Skip Saved Orders"), 12120, 1055, 2600, 220);
    cmdDownload = new TavoCommand(this);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    place(cmdDownload, 15300, 735, 2190, 375);
    ListView1 = new ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    place(ListView1, 135, 1275, 17355, 6750);
    chkSelectAll = check(this, "chkSelectAll", QStringLiteral("Select All"), 135, 8235, 1400, 255);

    fraInfo = new QGroupBox(QStringLiteral("Summary"), this);
    fraInfo->setObjectName(QStringLiteral("fraInfo"));
    place(fraInfo, 1650, 8055, 6000, 1215);
    label(fraInfo, "lblOrders", QStringLiteral("Orders"), 1200, 240, 1500, 255, Qt::AlignCenter);
    label(fraInfo, "lblReturns", QStringLiteral("Returns"), 2800, 240, 1500, 255, Qt::AlignCenter);
    label(fraInfo, "lblTotal", QStringLiteral("Total"), 4400, 240, 1500, 255, Qt::AlignCenter);
    label(fraInfo, "lblCount", QStringLiteral("Count"), 120, 540, 1000, 255);
    label(fraInfo, "lblAmt", QStringLiteral("Amount"), 120, 860, 1000, 255);
    // Makes one summary figure, which shows "--" until summaryChanged first writes a number.
    auto value = [this](const char *name, int left, int top) {
        QLabel *l = label(fraInfo, name, QStringLiteral("--"), left, top, 1500, 255, Qt::AlignCenter);
        controls::setBackColour(l, 16761087);
        // A QLabel leaves its background unpainted unless this is on, so a palette colour would
        // not show.
        l->setAutoFillBackground(true);
        return l;
    };
    lblOrderCount = value("lblOrderCount", 1200, 540);
    lblReturnCount = value("lblReturnCount", 2800, 540);
    lblTotalCount = value("lblTotalCount", 4400, 540);
    lblOrdersAmt = value("lblOrdersAmt", 1200, 860);
    lblReturnsAmt = value("lblReturnsAmt", 2800, 860);
    lblTotalAmt = value("lblTotalAmt", 4400, 860);

    lblProgress = label(this, "lblProgress", QString(), 7800, 8265, 6315, 540, Qt::AlignCenter);
    lblProgress->setWordWrap(true);
    cmdSave = new TavoCommand(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    place(cmdSave, 14340, 8265, 1470, 375);
    cmdQuit = new TavoCommand(this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    place(cmdQuit, 16020, 8265, 1470, 375);
    lblNote = label(this, "lblNote", kNote, 7875, 9015, 9615, 255, Qt::AlignRight | Qt::AlignVCenter);

    connect(cmdDownload, &TavoCommand::Click, this, [this] { download(); });
    connect(cmdSave, &TavoCommand::Click, this, [this] { save(); });
    connect(cmdQuit, &TavoCommand::Click, this, [this] { quit(); });
    // clicked comes from the user only, not from setChecked, so setSelectAll can change the box
    // without ticking every row again.
    connect(chkSelectAll, &QCheckBox::clicked, this, [this](bool on) { controls::guarded([&] { m_logic.tickAll(on); }); });
    // toggled also fires when the code changes a box, so the logic's flags follow the setChecked
    // calls in Load, enableControls and accountApplied.
    connect(chkOrders, &QCheckBox::toggled, this, [this](bool on) { m_logic.ordersTicked = on; });
    connect(chkReturns, &QCheckBox::toggled, this, [this](bool on) { m_logic.returnsTicked = on; });
    connect(chkSkip, &QCheckBox::toggled, this, [this](bool on) { m_logic.skipSavedTicked = on; });
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // itemChanged is sent for any change to an item, text and colour included, and for changes
        // made by the form. Only column 0 carries the tick.
        if (m_settingTicks || column != 0)
            return;
        controls::guarded([&] {
            const int row = ListView1->indexOfTopLevelItem(item) + 1;
            // If setTicked calls tickChanged back for this row, the flag makes that return at
            // once; the list already shows the user's tick.
            m_settingTicks = true;
            m_logic.setTicked(row, item->checkState(0) == Qt::Checked);
            m_settingTicks = false;
        });
    });
    connect(txtNickname, &TavoText::GotFocus, this, [this] {
        controls::guarded([this] {
            // Kept so that the check on leaving can tell the logic whether the box held a nickname
            // when it was entered.
            m_nicknameOnEntry = txtNickname->Text();
            placeNicknameList();
        });
    });
    connect(txtNickname, &TavoText::ValidateEntry, this, [this] {
        // Starts as false, so the entry passes only when AcceptNickname has actually returned
        // true. The two date handlers work the same way.
        bool valid = false;
        controls::guarded([&] {
            valid = m_logic.AcceptNickname(txtNickname->Text(), !m_nicknameOnEntry.trimmed().isEmpty());
            if (valid)
                m_nicknameOnEntry = m_logic.nicknameText;
        });
        if (!valid) {
            // Puts back the nickname the logic still holds, so a refused entry does not stay in
            // the box.
            txtNickname->ForceText(m_logic.nicknameText);
            txtNickname->setValidEntry(false);
        }
    });
    connect(txtStartDate, &TavoText::ValidateEntry, this, [this] {
        bool valid = false;
        controls::guarded([&] {
            // ValidateStartDate takes no arguments and judges the logic's own fields, so the typed
            // date has to be copied there first.
            readInputs();
            valid = m_logic.ValidateStartDate();
        });
        if (!valid)
            txtStartDate->setValidEntry(false);
    });
    connect(txtEndDate, &TavoText::ValidateEntry, this, [this] {
        bool valid = false;
        controls::guarded([&] {
            readInputs();
            valid = m_logic.ValidateEndDate();
        });
        if (!valid)
            txtEndDate->setValidEntry(false);
    });
    // A QLabel has no click signal; eventFilter watches these three so that a click on a caption
    // moves the focus to its box.
    for (QLabel *l : {lblNickname, lblStartDate, lblEndDate})
        l->installEventFilter(this);
}

frmDownloadTran::~frmDownloadTran() = default;

void frmDownloadTran::Load()
{
    controls::setTag(lblHeading, QStringLiteral("FHR"));
    ws().commonLibrary().SetHeadingLabelInForm(lblHeading, kCaption, this, false);
    cmdDownload->setCaption(QStringLiteral("Download  [F5]"));
    cmdSave->setCaption(QStringLiteral("Save"));
    cmdQuit->setCaption(QStringLiteral("Quit"));
    controls::setTag(cmdQuit, QStringLiteral("NV"));
    for (QLabel *l : {lblMP, lblNote, lblLastOrderDt})
        controls::setTag(l, QStringLiteral("RHS"));
    controls::setTag(lblProgress, QStringLiteral("RHSB"));
    // These captions have no member pointer and are found by object name. A name changed in the
    // constructor must change here too, or findChild returns null.
    for (const char *n : {"lblOrders", "lblReturns", "lblTotal"})
        controls::setTag(findChild<QLabel *>(QLatin1String(n)), QStringLiteral("RHSH"));
    for (const char *n : {"lblCount", "lblAmt"})
        controls::setTag(findChild<QLabel *>(QLatin1String(n)), QStringLiteral("RH"));
    for (QLabel *l : {lblOrderCount, lblReturnCount, lblTotalCount, lblOrdersAmt, lblReturnsAmt, lblTotalAmt})
        controls::setTag(l, QStringLiteral("H2"));
    lblNote->hide();
    TavoFHF1->setTitle(QStringLiteral("TAVO Pelan") + QStringLiteral(" | Rel. ") + QStringLiteral("2.0"));
    TavoFHF1->setStatusText(QStringLiteral("[Esc.] - Quit         [F5] - Download Transactions         [F2] - Save Transactions"));
    TavoFHF1->setProgressBarColor(8421631);
    TavoFHF1->setForecolor(25088);

    txtStartDate->setBoxType(2);
    txtEndDate->setBoxType(2);
    // Ticking the boxes sets the logic's flags through toggled, before loadAccounts runs, so an
    // account applied there has the last word.
    chkOrders->setChecked(true);
    chkReturns->setChecked(true);
    chkSkip->setChecked(true);
    // Hidden but still ticked, so skipSavedTicked stays true for accounts that never show the box.
    // accountApplied shows it for Shopify.
    chkSkip->hide();

    m_logic.loadAccounts();
    const QStringList names = m_logic.nicknames();
    if (names.size() != 1) {
        for (const QString &n : names)
            lstNickname->addItem(n);
    } else {
        lstNickname->addItem(names.first());
    }
    txtNickname->setBoxType(4);
    txtNickname->UpdateListBox(lstNickname);
    // The list has room for at least three names: 1 name gives 3, 7 names give 7.
    // placeNicknameList uses the same minimum for the height.
    txtNickname->setMaxElementInStaticList(qint16(names.size() > 3 ? names.size() : 3));
    txtNickname->setShowListAtStartup(true);

    // The indexes run from 0 to 11 without a gap, with the four check boxes after Quit. A control
    // added in between means renumbering those behind it.
    MainModule::SetTabOrder(txtNickname, 0);
    controls::setTabIndex(lstNickname, 1);
    MainModule::SetTabOrder(txtStartDate, 2);
    MainModule::SetTabOrder(txtEndDate, 3);
    controls::setTabIndex(cmdDownload, 4);
    controls::setTabIndex(ListView1, 5);
    controls::setTabIndex(cmdSave, 6);
    controls::setTabIndex(cmdQuit, 7);
    controls::setTabIndex(chkOrders, 8);
    controls::setTabIndex(chkReturns, 9);
    controls::setTabIndex(chkSkip, 10);
    controls::setTabIndex(chkSelectAll, 11);
}

void frmDownloadTran::FormLoaded()
{
    // The captions take the width their font needs; a date box starts after its caption and is wide enough
    // for a whole date in its font.
    for (auto [caption, box] : {std::pair{lblStartDate, txtStartDate}, std::pair{lblEndDate, txtEndDate}}) {
        // adjustSize changes the height as well, so the old height is kept and restored to leave
        // the caption in line with its box.
        const int height = caption->height();
        caption->adjustSize();
        caption->resize(caption->width(), height);
        // The box moves right only when its caption has grown into it; with a short caption it
        // stays where the constructor put it.
        const int left = qMax(box->x(), caption->geometry().right() + controls::twipsToPixels(60));
        // The sample is 11 characters, one more than a date with a four-digit year, and 12 pixels
        // are added around it.
        const int width = qMax(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 12);
        box->setGeometry(left, box->y(), width, box->height());
    }
    showDates();
    // A non-zero ID means that loading has already applied an account.
    if (m_logic.st.MPDet.EEMarketplaceID != 0) {
        // The only account is applied: it is the box's text, and the focus starts on the period.
        txtNickname->ForceText(m_logic.nicknameText);
        // The box may never get the focus that normally records this value, so it is set here as
        // well.
        m_nicknameOnEntry = m_logic.nicknameText;
        m_focusPastNickname = true;
    }
}

void frmDownloadTran::Activate()
{
    // Without an applied account the flag stays false and the focus is left alone.
    if (m_focusPastNickname)
        txtStartDate->setFocus(Qt::TabFocusReason);
}

// Runs whenever the nickname box gets the focus, so the list follows the box's current place and
// the number of names. Both are children of the form and share its coordinates.
void frmDownloadTran::placeNicknameList()
{
    const QRect box = txtNickname->geometry();
    const int rows = qMax(1, lstNickname->count());
    const int lines = rows > 3 ? rows : 3;
    // QRect::bottom() is the last row inside the box, so 1 is added to reach the first pixel below
    // it before the gap.
    lstNickname->setGeometry(box.x(), box.bottom() + 1 + controls::twipsToPixels(50), box.width(),
                             lines * (lstNickname->fontMetrics().height() + 2) + 4);
}

// Copies every input control into the logic, overwriting what is there. A value the logic has
// changed itself must be drawn first, as accountApplied and showDates do, or the old control state
// comes back here.
void frmDownloadTran::readInputs()
{
    m_logic.nicknameText = txtNickname->Text();
    m_logic.startDate = boxDate(txtStartDate);
    m_logic.endDate = boxDate(txtEndDate);
    m_logic.ordersTicked = chkOrders->isChecked();
    m_logic.returnsTicked = chkReturns->isChecked();
    m_logic.returnsEnabled = chkReturns->isEnabled();
    m_logic.skipSavedTicked = chkSkip->isChecked();
}

// An invalid date leaves the box as it is; it does not empty it.
void frmDownloadTran::showDates()
{
    if (m_logic.startDate.isValid())
        txtStartDate->ForceDateVal(QDateTime(m_logic.startDate, QTime(0, 0)));
    if (m_logic.endDate.isValid())
        txtEndDate->ForceDateVal(QDateTime(m_logic.endDate, QTime(0, 0)));
}

void frmDownloadTran::download()
{
    controls::guarded([this] {
        // Tested before readInputs, because the controls are disabled during a run and reading
        // them then would store returnsEnabled as false. Pumped events can bring a second call
        // here while the first is still working.
        if (m_logic.inRun())
            return;
        readInputs();
        m_logic.DownloadTransactions();
    });
}

void frmDownloadTran::save()
{
    controls::guarded([this] {
        // The same guard as in download, so a save cannot start inside a download or another save.
        if (m_logic.inRun())
            return;
        readInputs();
        m_logic.Save();
    });
}

void frmDownloadTran::quit()
{
    // Starts as false, so the form closes only when QuitScreen has said yes. close() then leads to
    // closeEvent, which puts its own question to the logic.
    bool close = false;
    controls::guarded([&] { close = m_logic.QuitScreen(); });
    if (close)
        this->close();
}

void frmDownloadTran::KeyDown(qint16 &keyCode, qint16 &shift)
{
    if (shift != 0)
        return;
    if (keyCode == kF5) {
        // The key is used up even when the button is disabled, so F5 during a run does nothing and
        // goes no further as a key code.
        keyCode = 0;
        if (cmdDownload->isEnabled())
            download();
    } else if (keyCode == keys::F2) {
        keyCode = 0;
        if (cmdSave->isEnabled())
            save();
    } else if (keyCode == keys::Escape) {
        // Unlike F5 and F2 there is no test of the button: cmdQuit is disabled during a run, and
        // Esc is how the user reaches the abort question.
        keyCode = 0;
        quit();
    }
}

void frmDownloadTran::ControlKeyDown(QWidget *control, qint16 &keyCode, qint16 shift)
{
    // Copies only when the list itself has the key and Ctrl is the only modifier, so Ctrl+C in the
    // text boxes is untouched.
    if (control == ListView1 && keyCode == kKeyC && shift == keys::CtrlMask) {
        keyCode = 0;
        controls::guarded([this] { MainModule::CopyListViewToClipboard(*ListView1); });
    }
}

void frmDownloadTran::closeEvent(QCloseEvent *event)
{
    // Starts as true, the reverse of quit: only a clear no from closeRequested keeps the window
    // open.
    bool allow = true;
    controls::guarded([&] { allow = m_logic.closeRequested(); });
    if (!allow) {
        event->ignore();
        return;
    }
    ScreenFormOf<ModalScreen>::closeEvent(event);
}

bool frmDownloadTran::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblNickname)
            txtNickname->setFocus();
        else if (watched == lblStartDate)
            txtStartDate->setFocus();
        else if (watched == lblEndDate)
            txtEndDate->setFocus();
    }
    // The click is passed on and not consumed, so the label and the base class still see it.
    return ScreenFormOf<ModalScreen>::eventFilter(watched, event);
}

// ---- What the rules draw

void frmDownloadTran::columnsSet()
{
    // The old columns go first, since addColumn only appends and a second call would double them.
    ListView1->clearColumns();
    ListView1->setCheckboxes(true);
    ListView1->setMultiSelect(true);
    for (const download::ListColumn &c : m_logic.columns()) {
        // 'R' is right and 'C' centre; any other value falls to the left.
        const Qt::Alignment a = c.align == 'R' ? Qt::AlignRight : c.align == 'C' ? Qt::AlignHCenter : Qt::AlignLeft;
        ListView1->addColumn(c.caption, c.width, a | Qt::AlignVCenter);
    }
}

void frmDownloadTran::rowAdded(int row)
{
    // The row must already be in st.rows when this is called: row 1 is rows.at(0). It must also be
    // the last one, because the item is added at the end.
    const download::ListRow &r = m_logic.st.rows.at(row - 1);
    // Setting the tick changes column 0, which the itemChanged handler would otherwise pass to
    // setTicked as the user's own.
    m_settingTicks = true;
    QTreeWidgetItem *item = ListView1->addItem(QString(), r.values);
    // Column 0 has no text and carries the tick, so the first value stands in column 1:
    // values.at(0) is the tooltip of column 1.
    for (int c = 1; c <= r.values.size(); ++c)
        item->setToolTip(c, r.values.at(c - 1));
    if (r.red)
        ListView::setItemForeColor(item, kRed);
    ListView1->setChecked(row - 1, r.ticked);
    m_settingTicks = false;
    // Keeps the newest row in view while a run fills the list.
    ListView1->scrollToItem(item);
}

void frmDownloadTran::rowsCleared()
{
    ListView1->clearItems();
}

void frmDownloadTran::rowsRemoved(const QList<int> &rows)
{
    // As many positions as rows means that all of them go, which one clear does without taking
    // each item out.
    if (rows.size() == ListView1->count()) {
        ListView1->clearItems();
        return;
    }
    // Descending order keeps the remaining positions valid: removing 5 and then 2 works, while
    // after removing 2 first, position 5 would hold the old row 6. takeTopLevelItem hands over
    // ownership, hence the delete.
    for (int row : rows)
        delete ListView1->takeTopLevelItem(row - 1);
}

void frmDownloadTran::tickChanged(int row)
{
    // The flag is also set while the user's own click is handled, and then the list needs no
    // redraw.
    if (m_settingTicks)
        return;
    m_settingTicks = true;
    ListView1->setChecked(row - 1, m_logic.st.rows.at(row - 1).ticked);
    m_settingTicks = false;
}

void frmDownloadTran::setProgress(double percent)
{
    // The log is only appended to, so it runs on over all the runs of this form.
    m_progressLog << percent;
    TavoFHF1->UpdateProgressBar(percent);
}

void frmDownloadTran::setProgressText(const QString &text)
{
    lblProgress->setText(text);
}

void frmDownloadTran::runStarted()
{
    // The controls are disabled during a run; the form itself keeps the keyboard, so that Esc reaches the
    // abort question.
    setFocus(Qt::OtherFocusReason);
    // Qt stacks override cursors, so each runStarted needs exactly one runEnded, or the wait
    // pointer stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TavoFHF1->SetSKLabelsControlState(false);
    TavoFHF1->StartAnimation();
}

void frmDownloadTran::runEnded()
{
    TavoFHF1->EndAnimation();
    TavoFHF1->SetSKLabelsControlState(true);
    QApplication::restoreOverrideCursor();
}

void frmDownloadTran::summaryChanged()
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    const download::DownloadState &s = m_logic.st;
    const int decimals = ws().company().CurDecimal();
    auto amount = [&](double v) { return lib.FormatNum(v, 16, decimals, true).trimmed(); };
    auto count = [&](double v) { return lib.FormatNum(v, 16, decimals, true).trimmed(); };
    lblOrderCount->setText(count(s.OrderCount));
    lblReturnCount->setText(count(s.ReturnCount));
    lblTotalCount->setText(count(s.OrderCount + s.ReturnCount));
    lblOrdersAmt->setText(amount(s.OrderAmt));
    lblReturnsAmt->setText(amount(s.ReturnAmt));
    // Counts add up but amounts are netted: 10 orders of 5000 in all and 2 returns of 800 in all
    // show a count of 12 and an amount of 4200.
    lblTotalAmt->setText(amount(s.OrderAmt - s.ReturnAmt));
}

void frmDownloadTran::enableControls(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtNickname, txtStartDate, txtEndDate, chkOrders, chkReturns, cmdDownload,
                                                       ListView1, cmdSave, cmdQuit, chkSelectAll})
        w->setEnabled(enabled);
    // Has to follow the loop, which has just enabled chkReturns with the rest. Unticking it also
    // clears returnsTicked through toggled. chkSkip is not in the loop, as it is in use for
    // Shopify only.
    if (m_logic.isShopify()) {
        chkReturns->setEnabled(false);
        chkReturns->setChecked(false);
        chkSkip->setEnabled(enabled);
    }
    // Shows the new state at once, but also delivers waiting keys and clicks, so other handlers
    // may run before this returns.
    QCoreApplication::processEvents();
}

void frmDownloadTran::pumpEvents()
{
    // Esc, F5 or a close can arrive from here in the middle of a run; they meet the inRun tests,
    // QuitScreen and closeRequested.
    QCoreApplication::processEvents();
}

void frmDownloadTran::focusField(DownloadField field)
{
    QWidget *target = nullptr;
    // There is no default branch, so compilers that check enum switches can report a field added
    // later. None leaves the target null and the focus where it is.
    switch (field) {
    case DownloadField::Nickname:
        target = txtNickname;
        break;
    case DownloadField::StartDate:
        target = txtStartDate;
        break;
    case DownloadField::EndDate:
        target = txtEndDate;
        break;
    case DownloadField::Orders:
        target = chkOrders;
        break;
    case DownloadField::List:
        target = ListView1;
        break;
    case DownloadField::None:
        break;
    }
    if (target)
        controls::queueFocus(target);
}

// Goes the opposite way to readInputs, from the logic to the controls, after the account has
// changed.
void frmDownloadTran::accountApplied()
{
    const bool shopify = m_logic.isShopify();
    chkReturns->setEnabled(m_logic.returnsEnabled);
    // The toggled signal writes the same value back into returnsTicked, so nothing changes in the
    // logic.
    chkReturns->setChecked(m_logic.returnsTicked);
    lblLastOrderDt->setText(m_logic.lastOrderDateText());
    lblNote->setVisible(shopify);
    chkSkip->setVisible(shopify);
    lblMP->setText(QStringLiteral("Marketplace : ") + CCommonFunctions::MarketplaceInt2Str(m_logic.st.MPDet.Marketplace));
    // The logic may hold other dates for the new account, so the boxes are filled again.
    showDates();
}

void frmDownloadTran::setSelectAll(bool on)
{
    // Does not start tickAll, so this box can be cleared while the rows keep their ticks.
    chkSelectAll->setChecked(on);
}

} // namespace vendora
