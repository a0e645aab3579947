/*
 * Runs the order configuration screen: the constructor creates the widgets, Load gives them lists,
 * handlers and tab order, and m_logic supplies values and rules. Values travel as one
 * ConfigEntries, which readEntries collects from the boxes, m_logic checks or changes, and
 * showEntries writes back. Boxes, labels and lists are looked up by object name, so a name must be
 * spelled the same wherever it is used. applyLayout asks m_logic what to show and stacks the
 * visible rows. m_showing keeps the change handlers quiet while the screen is being filled.
 */
#include "setup/frm_config.h"

#include "controls/br_help1.h"
#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "controls/tavo_text.h"
#include "records/voucher_records.h"
#include "runtime/text.h"
#include "state/code_maps.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "vouchers/voucher_lookups.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace vendora {

namespace {

// Function keys have consecutive codes, so F8 lies seven after F1.
constexpr qint16 kF8 = keys::F1 + 7;
// A letter key's code is its capital letter; gstinKeyDown uses this one together with Alt.
constexpr qint16 kKeyM = 'M';

// Design of the form in 1/1440 inch: the two columns of the rows below the voucher series.
constexpr int kFormWidth = 11760;
// A box of full width in the second column ends at 8100 + 3200 = 11300, inside the form's 11760.
constexpr int kCaptionLeft = 240, kBoxLeft = 2600, kColumn2Caption = 6000, kColumn2Box = 8100;
// A row step of 390 leaves 105 between two boxes that are 285 high.
constexpr int kCaptionWidth = 2300, kBoxWidth = 3200, kRowHeight = 285, kRowStep = 390;
// The voucher-series frame's columns.
constexpr int kB2CLeft = 3000, kB2BLeft = 7320, kSeriesWidth = 3600;

const QString kTitle = QStringLiteral("TAVO Pelan") + QStringLiteral(" | Rel. ") + QStringLiteral("2.0");

// Takes the form's design units and converts them to pixels. The position counts from the parent,
// so a widget in a frame is placed relative to that frame.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(controls::twipsToPixels(left), controls::twipsToPixels(top), controls::twipsToPixels(width),
                   controls::twipsToPixels(height));
}

// Changes the top alone; the left edge is kept in pixels as it stands and is not converted a
// second time.
void moveTop(QWidget *w, int top)
{
    w->move(w->x(), controls::twipsToPixels(top));
}

// Copies the collection in its own order into the type that addList hands to the list widget.
QStringList texts(const Collection<QString> &col)
{
    QStringList out;
    for (const QString &t : col)
        out << t;
    return out;
}

// The additional-data rows: caption name, caption, the Y/N box and the value box's list.
struct ADRow
{
    // The middle part of the widget names: "SKU" stands for lblAD_SKU, txtAD_SKU_Req,
    // txtAD_SKU_Val and lstAD_SKU.
    const char *name;
    const char *caption;
    bool itemDescription;
};
// The order of these rows must match the ad arrays in readEntries and showEntries, which pair row
// and field by index. applyLayout also counts on five rows when it sizes the frame, so a new row
// means changes in all three places.
const ADRow kADRows[] = {{"OrderID", "Order ID", false},
                         {"OrderDate", "Order / Return Date", false},
                         {"MPInvNo", "MP Inv. / Cr. Note No.", false},
                         {"SKU", "SKU", true},
                         {"OrderItemID", "Order Item ID", true}};

} // namespace

// Creates the widgets with their names, captions and design positions; lists, tags and values
// follow in Load. Widgets created with top 0 have no final place yet and get it from applyLayout.
frmConfig::frmConfig(GSTINDialogMaker gstinDialog, QWidget *parent)
    : ScreenFormOf<ConfigScreen>(parent), m_gstinDialog(std::move(gstinDialog))
{
    // Without a maker from the caller the real dialog is used. The maker is called anew for each
    // opening, so no state carries over from one use to the next.
    if (!m_gstinDialog)
        m_gstinDialog = [] { return std::make_unique<frmAddGSTIN>(); };
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Order Configuration"));
    TavoFHF1 = new TavoFHF(this);
    TavoFHF1->setObjectName(QStringLiteral("TavoFHF1"));

    lblHeading = new QLabel(QStringLiteral("Order Configuration"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    place(lblHeading, 240, 480, kFormWidth - 480, 330);

    // The last argument names the box that a click on the caption focuses. It is a name and not a
    // pointer because the box is created after its label.
    addLabel(this, QStringLiteral("lblNickname"), QStringLiteral("Nickname"), kCaptionLeft, 960, kCaptionWidth, QStringLiteral("txtNickname"));
    addBox(this, QStringLiteral("txtNickname"), kBoxLeft, 960, kBoxWidth);
    lblMP = addLabel(this, QStringLiteral("lblMP"), QString(), 5900, 1080, 3000);
    addLabel(this, QStringLiteral("lblMultiGSTIN"), QStringLiteral("Maintain Multiple GSTIN"), kCaptionLeft, 1560, kCaptionWidth,
             QStringLiteral("txtMultiGSTIN"));
    addBox(this, QStringLiteral("txtMultiGSTIN"), kBoxLeft, 1560, 600);
    addLabel(this, QStringLiteral("lblGSTIN"), QStringLiteral("GSTIN"), 3300, 1560, 700, QStringLiteral("txtGSTIN"));
    addBox(this, QStringLiteral("txtGSTIN"), 4000, 1560, 2900);
    cmdAddGSTIN = new TavoCommand(this);
    cmdAddGSTIN->setObjectName(QStringLiteral("cmdAddGSTIN"));
    place(cmdAddGSTIN, 7100, 1500, 1500, 390);
    addLabel(this, QStringLiteral("lblNote"), QStringLiteral("Filter on transaction will be applied and saved as per GSTIN configuration."),
             kCaptionLeft, 2040, kFormWidth - 480);

    fraVchSeries = new QGroupBox(QStringLiteral("Voucher Series "), this);
    fraVchSeries->setObjectName(QStringLiteral("fraVchSeries"));
    place(fraVchSeries, 120, 2520, kFormWidth - 240, 1695);
    addLabel(fraVchSeries, QStringLiteral("lblB2C"), QStringLiteral("B2C Transactions"), kB2CLeft, 240, kSeriesWidth);
    addLabel(fraVchSeries, QStringLiteral("lblB2B"), QStringLiteral("B2B Transactions"), kB2BLeft, 240, kSeriesWidth);
    addLabel(fraVchSeries, QStringLiteral("lblSaleVchSeries"), QStringLiteral("Sale Voucher Series"), kCaptionLeft, 720, 2600,
             QStringLiteral("txtSaleVchSeries_B2C"));
    // The order series has the same place as the B2C sale series, caption and box alike. The
    // visibility that applyLayout takes from m_logic decides which of them is seen.
    addLabel(fraVchSeries, QStringLiteral("lblOrderVchSeries"), QStringLiteral("Order Voucher Series"), kCaptionLeft, 720, 2600,
             QStringLiteral("txtOrderVchSeries"));
    addBox(fraVchSeries, QStringLiteral("txtSaleVchSeries_B2C"), kB2CLeft, 720, kSeriesWidth);
    addBox(fraVchSeries, QStringLiteral("txtOrderVchSeries"), kB2CLeft, 720, kSeriesWidth);
    addBox(fraVchSeries, QStringLiteral("txtSaleVchSeries_B2B"), kB2BLeft, 720, kSeriesWidth);
    addLabel(fraVchSeries, QStringLiteral("lblReturnVchSeries"), QStringLiteral("Return Voucher Series"), kCaptionLeft, 1200, 2600,
             QStringLiteral("txtReturnVchSeries_B2C"));
    addBox(fraVchSeries, QStringLiteral("txtReturnVchSeries_B2C"), kB2CLeft, 1200, kSeriesWidth);
    addBox(fraVchSeries, QStringLiteral("txtReturnVchSeries_B2B"), kB2BLeft, 1200, kSeriesWidth);
    addLabel(fraVchSeries, QStringLiteral("lblDebitNoteSeries"), QStringLiteral("Debit Note Series"), kB2CLeft, 1325, kSeriesWidth,
             QStringLiteral("txtDebitNoteSeries"));
    addLabel(fraVchSeries, QStringLiteral("lblCreditNoteSeries"), QStringLiteral("Credit Note Series"), kB2BLeft, 1325, kSeriesWidth,
             QStringLiteral("txtCreditNoteSeries"));
    // The frame starts 1695 high, so a row at 1700 lies outside it until applyLayout sets the
    // frame's height and the tops from the layout.
    addLabel(fraVchSeries, QStringLiteral("lblCashBackRequired"), QStringLiteral("Cashback Required"), kCaptionLeft, 1700, 1900,
             QStringLiteral("txtCashbackRequired"));
    addBox(fraVchSeries, QStringLiteral("txtCashbackRequired"), 2235, 1700, 600);
    addBox(fraVchSeries, QStringLiteral("txtDebitNoteSeries"), kB2CLeft, 1700, kSeriesWidth);
    addBox(fraVchSeries, QStringLiteral("txtCreditNoteSeries"), kB2BLeft, 1700, kSeriesWidth);

    // The rows below the voucher series; applyLayout moves them under the frame.
    const auto pair = [this](const char *lbl, const char *caption, const char *txt, bool second, int row, int width = kBoxWidth) {
        // Creates a caption and its box in one of the two columns. In the second column the
        // caption gets 8100 - 6000 - 60 = 2040, which leaves a gap of 60 before the box.
        addLabel(this, QLatin1String(lbl), QLatin1String(caption), second ? kColumn2Caption : kCaptionLeft, row,
                 second ? kColumn2Box - kColumn2Caption - 60 : kCaptionWidth, QLatin1String(txt));
        addBox(this, QLatin1String(txt), second ? kColumn2Box : kBoxLeft, row, width);
    };
    pair("lblLocalST", "Local Sale Type", "txtLocalST", false, 0);
    pair("lblCentralST", "Central Sale Type", "txtCentralST", true, 0);
    pair("lblMC", "Material Centre", "txtMC", false, 0);
    fraMCType = new QGroupBox(QStringLiteral("Specify Material Centre Basis"), this);
    fraMCType->setObjectName(QStringLiteral("fraMCType"));
    // Both buttons have fraMCType as parent, which makes Qt keep them mutually exclusive. That is
    // why readEntries needs to ask just one of them.
    optMCSpecifyHere = new QRadioButton(QStringLiteral("Specified Here"), fraMCType);
    optMCSpecifyHere->setObjectName(QStringLiteral("optMCSpecifyHere"));
    place(optMCSpecifyHere, 120, 260, 1700, 285);
    optMCMPJson = new QRadioButton(QStringLiteral("As Per Marketplace Warehouse"), fraMCType);
    optMCMPJson->setObjectName(QStringLiteral("optMCMPJson"));
    place(optMCMPJson, 1900, 260, 3300, 285);
    addLabel(this, QStringLiteral("lblMCTypeNote"),
             QStringLiteral("'Specified Here' uses the default Material Centre specified on this page, while 'As per Marketplace Warehouse' "
                            "picks it from the order details fetched from the marketplace.\nKindly write City in Address1 in Material Centre "
                            "master."),
             kCaptionLeft, 0, kFormWidth - 480);
    pair("lblBillToParty", "Create Bill To Party", "txtBillToParty", false, 0, 600);
    pair("lblAccGrp", "Account Group", "txtAccGrp", true, 0);
    pair("lblParty", "Party Name", "txtParty", false, 0);
    addLabel(this, QStringLiteral("lblBilledToDet4B2B"),
             QStringLiteral("Pick \"Bill To\" details only for B2B") + QChar(0x00A0) + QStringLiteral("Entries"), kColumn2Caption, 0, 2950,
             QStringLiteral("txtBilledToDet4B2B"));
    addBox(this, QStringLiteral("txtBilledToDet4B2B"), kColumn2Caption + 3000, 0, 600);
    pair("lblChargeShipping", "Charge Tax on Shipping", "txtChargeShipping", false, 0, 600);
    pair("lblShipping", "Specify Shipping", "txtShipping", true, 0);
    addLabel(this, QStringLiteral("lblShippingNote"), QString(), kCaptionLeft, 0, kFormWidth - 480);
    pair("lblCity", "City", "txtCity", false, 0);
    addLabel(this, QStringLiteral("lblCityNote"), QStringLiteral("* Please specify your shipping origin city for expense reconciliation."),
             kColumn2Caption, 0, kFormWidth - kColumn2Caption - 240);

    fraAD = new QGroupBox(QStringLiteral("Additional Data"), this);
    fraAD->setObjectName(QStringLiteral("fraAD"));
    // Tops inside the frame run 300, 690, 1080, 1470 and 1860. The last box ends at 2145, within
    // the 2310 that applyLayout gives the frame.
    int adTop = 300;
    for (const ADRow &r : kADRows) {
        const QString n = QLatin1String(r.name);
        addLabel(fraAD, QStringLiteral("lblAD_") + n, QLatin1String(r.caption), kCaptionLeft, adTop, 2600, QStringLiteral("txtAD_") + n + "_Req");
        addBox(fraAD, QStringLiteral("txtAD_") + n + QStringLiteral("_Req"), 3000, adTop, 600);
        addBox(fraAD, QStringLiteral("txtAD_") + n + QStringLiteral("_Val"), 3800, adTop, 3400);
        adTop += kRowStep;
    }
    // Non-breaking spaces hold the last words of the note together when the label wraps.
    const QChar nbsp(0x00A0);
    addLabel(this, QStringLiteral("lblADNote"),
             QStringLiteral("Please make sure that the fields selected in additional data are configured in all voucher series within the "
                            "plugin to ensure the proper")
                 + nbsp + QStringLiteral("saving") + nbsp + QStringLiteral("of") + nbsp + QStringLiteral("data."),
             kCaptionLeft, 0, kFormWidth - 480);

    // The two buttons get no position here, since their top depends on how many rows show;
    // applyLayout places them last.
    cmdSave = new TavoCommand(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdQuit = new TavoCommand(this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));

    connect(cmdSave, &TavoCommand::Click, this, [this] { SaveConfigDet(); });
    connect(cmdQuit, &TavoCommand::Click, this, [this] { close(); });
    // Mode 1 is add, and id 0 means that no GSTIN is chosen.
    connect(cmdAddGSTIN, &TavoCommand::Click, this, [this] { ShowGSTINDialog(1, 0); });
}

frmConfig::~frmConfig() = default;

// The parent widget owns the new box; m_boxes merely finds it again. The name must be unique, as a
// second box under the same name would replace the first in the map.
TavoText *frmConfig::addBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *b = new TavoText(parent);
    b->setObjectName(name);
    place(b, left, top, width, kRowHeight);
    m_boxes.insert(name, b);
    return b;
}

// With a focusBox the label is also registered for eventFilter, which a plain QLabel needs because
// it has no click signal. Without one it stays a passive caption.
QLabel *frmConfig::addLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                            const QString &focusBox)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    place(l, left, top, width, kRowHeight);
    m_labels.insert(name, l);
    if (!focusBox.isEmpty()) {
        m_captionFocus.insert(l, focusBox);
        l->installEventFilter(this);
    }
    return l;
}

// Gives a box a fixed list of lines. The list is a child of the form and not of the box or its
// frame, so it can extend beyond the frame, and it starts hidden. It is stored under the box's
// name, which is how placeList and setTabOrder find it.
QListWidget *frmConfig::addList(const QString &name, TavoText *box, const QStringList &lines, int shown)
{
    auto *list = new QListWidget(this);
    list->setObjectName(name);
    list->addItems(lines);
    list->hide();
    m_lists.insert(box->objectName(), list);
    box->setBoxType(TavoTextCore::StaticList);
    box->UpdateListBox(list);
    box->setMaxElementInStaticList(qint16(shown));
    // The list is positioned each time the box gets the focus, because applyLayout may have moved
    // the box since the last time.
    connect(box, &TavoText::GotFocus, this, [this, box] { controls::guarded([&] { placeList(box); }); });
    return list;
}

// Turns the bare boxes into Y/N boxes, list boxes and master boxes, and connects their handlers.
// It must run before setTabOrder, which looks for the lists made here, and before the first
// showEntries. A second run would create the lists and connections again.
void frmConfig::setUpBoxes()
{
    host::HostApp &app = requireHost(ws().gHostApp, "gHostApp");
    host::CCompany &company = ws().company();
    const QStringList nicknames = frmConfigLogic::nicknames();
    addList(QStringLiteral("lstNickname"), box(QStringLiteral("txtNickname")), nicknames, frmConfigLogic::listLines(int(nicknames.size())));
    // The nickname and GSTIN lists are the two asked to show at startup.
    box(QStringLiteral("txtNickname"))->setShowListAtStartup(true);
    const QStringList gstins = frmConfigLogic::gstins();
    addList(QStringLiteral("lstGSTIN"), box(QStringLiteral("txtGSTIN")), gstins, frmConfigLogic::listLines(int(gstins.size())));
    box(QStringLiteral("txtGSTIN"))->setShowListAtStartup(true);
    for (const char *yn : {"txtMultiGSTIN", "txtCashbackRequired", "txtBillToParty", "txtBilledToDet4B2B", "txtChargeShipping"})
        box(QLatin1String(yn))->setBoxType(TavoTextCore::YesNo);

    const std::pair<const char *, qint16> series[] = {{"txtSaleVchSeries_B2C", VchType::Sale},      {"txtSaleVchSeries_B2B", VchType::Sale},
                                                      {"txtReturnVchSeries_B2C", VchType::SaleReturn}, {"txtReturnVchSeries_B2B", VchType::SaleReturn},
                                                      {"txtOrderVchSeries", VchType::SaleOrder},       {"txtDebitNoteSeries", VchType::DebitNote},
                                                      {"txtCreditNoteSeries", VchType::CreditNote}};
    // Each list starts empty and the host fills it with the series of one voucher type, so the B2C
    // and B2B boxes of a kind offer the same series.
    for (const auto &[name, type] : series) {
        // A company without order processing gets no list for the order series. The box itself
        // still exists, so readEntries and showEntries work unchanged.
        if (type == VchType::SaleOrder && !company.OrderProcessing())
            continue;
        TavoText *b = box(QLatin1String(name));
        // Dropping the first three letters swaps the prefix: "txtOrderVchSeries" becomes
        // "lstOrderVchSeries".
        QListWidget *list = addList(QStringLiteral("lst") + QLatin1String(name).mid(3), b, {}, 7);
        app.UpdateVchSeriesListBox(list, type);
        b->setMaxChar(10);
    }
    // Argument 0 asks for the local sale types and 1 for the central ones.
    addList(QStringLiteral("lstLocalST"), box(QStringLiteral("txtLocalST")), frmConfigLogic::saleTypeNames(0), 7);
    addList(QStringLiteral("lstCentralST"), box(QStringLiteral("txtCentralST")), frmConfigLogic::saleTypeNames(1), 7);
    box(QStringLiteral("txtLocalST"))->setMastertype(MasterType::SaleType);
    box(QStringLiteral("txtCentralST"))->setMastertype(MasterType::SaleType);

    // The counterpart of addList for boxes that choose a master. No lines are passed in; the box
    // gets a CBrHelp1 whose record type selects the kind of record. The list is stored and
    // positioned just as in addList.
    const auto masterList = [this](const char *name, qint16 recType, qint16 masterType) {
        TavoText *b = box(QLatin1String(name));
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lst") + QLatin1String(name).mid(3));
        list->hide();
        m_lists.insert(b->objectName(), list);
        auto source = std::make_shared<CBrHelp1>();
        source->setMaxElmt(7);
        source->setRecType(recType);
        b->setBoxType(TavoTextCore::MasterList);
        b->UpdateListBox(list);
        b->UpdateBrowse(source);
        b->setMaxChar(40);
        b->setMastertype(masterType);
        connect(b, &TavoText::GotFocus, this, [this, b] { controls::guarded([&] { placeList(b); }); });
    };
    // Without several material centres txtMC gets no list or master type and stays a plain box.
    if (company.MultiGodown())
        masterList("txtMC", 10, MasterType::MaterialCentre);
    masterList("txtParty", 104, MasterType::Account);
    masterList("txtAccGrp", 202, MasterType::AccountGroup);
    // A starting state only: the first showEntries calls setShippingSource, which replaces source
    // and master type according to the tax setting.
    masterList("txtShipping", 3, MasterType::Item);

    for (const ADRow &r : kADRows) {
        const QString n = QLatin1String(r.name);
        box(QStringLiteral("txtAD_") + n + QStringLiteral("_Req"))->setBoxType(TavoTextCore::YesNo);
        // The value is picked from the item description names for SKU and Order Item ID, and from
        // the voucher's optional field collection for the other rows.
        addList(QStringLiteral("lstAD_") + n, box(QStringLiteral("txtAD_") + n + QStringLiteral("_Val")),
                texts(r.itemDescription ? CCommonFunctions::GetItemDescCol() : CCommonFunctions::GetVchOFCol()), 7);
    }

    // The change handlers; none runs while the screen fills the boxes itself.
    const auto onChange = [this](const char *name, std::function<void()> handler) {
        // The connection holds its own copy of the handler, so it outlives setUpBoxes. m_showing
        // is tested when the change happens, not when the connection is made.
        connect(box(QLatin1String(name)), &TavoText::Change, this, [this, handler] {
            if (!m_showing)
                controls::guarded(handler);
        });
    };
    // The GSTIN chosen under the other setting is dropped before the layout is worked out, so
    // applyLayout already reads the empty box.
    onChange("txtMultiGSTIN", [this] {
        box(QStringLiteral("txtGSTIN"))->setText(QString());
        applyLayout();
    });
    onChange("txtCashbackRequired", [this] { applyLayout(); });
    onChange("txtBillToParty", [this] { applyLayout(); });
    // The name typed so far belongs to the other kind of master, an item with tax charged and a
    // bill sundry without. It is therefore cleared before the source changes.
    onChange("txtChargeShipping", [this] {
        box(QStringLiteral("txtShipping"))->setText(QString());
        setShippingSource(box(QStringLiteral("txtChargeShipping"))->BoolVal());
    });
    // The temporary name lives until the onChange call ends. That is long enough, because onChange
    // uses it to find the box and does not keep it.
    for (const ADRow &r : kADRows)
        onChange(QStringLiteral("txtAD_%1_Req").arg(QLatin1String(r.name)).toLatin1().constData(), [this] { applyLayout(); });

    // The nickname and GSTIN handlers may refill the whole screen. The sale type and shipping
    // handlers instead refuse a wrong entry through setValidEntry.
    connect(box(QStringLiteral("txtNickname")), &TavoText::ValidateEntry, this, [this] { nicknameValidate(); });
    connect(box(QStringLiteral("txtGSTIN")), &TavoText::ValidateEntry, this, [this] { gstinValidate(); });
    connect(box(QStringLiteral("txtLocalST")), &TavoText::ValidateEntry, this,
            [this] { saleTypeValidate(box(QStringLiteral("txtLocalST")), QStringLiteral("Local Sale Type")); });
    connect(box(QStringLiteral("txtCentralST")), &TavoText::ValidateEntry, this,
            [this] { saleTypeValidate(box(QStringLiteral("txtCentralST")), QStringLiteral("Central Sale Type")); });
    connect(box(QStringLiteral("txtShipping")), &TavoText::ValidateEntry, this, [this] { shippingValidate(); });
}

// Numbers the controls in the order of the names below. A name is first looked up as a box and
// otherwise as a child widget, which covers frames, option buttons and commands; a name that is
// not found takes no number.
void frmConfig::setTabOrder()
{
    const QStringList order = {
        "txtNickname", "txtMultiGSTIN", "txtGSTIN", "fraVchSeries", "txtSaleVchSeries_B2C", "txtSaleVchSeries_B2B",
        "txtReturnVchSeries_B2C", "txtReturnVchSeries_B2B", "txtOrderVchSeries", "txtCashbackRequired", "txtDebitNoteSeries",
        "txtCreditNoteSeries", "txtLocalST", "txtCentralST", "txtMC", "fraMCType", "optMCSpecifyHere", "optMCMPJson", "txtBillToParty",
        "txtAccGrp", "txtParty", "txtBilledToDet4B2B", "txtChargeShipping", "txtShipping", "txtCity", "fraAD",
        "txtAD_OrderID_Req", "txtAD_OrderID_Val", "txtAD_OrderDate_Req", "txtAD_OrderDate_Val", "txtAD_MPInvNo_Req",
        "txtAD_MPInvNo_Val", "txtAD_SKU_Req", "txtAD_SKU_Val", "txtAD_OrderItemID_Req", "txtAD_OrderItemID_Val", "cmdSave", "cmdQuit",
        "cmdAddGSTIN"};
    // A box uses two numbers whether or not it has a list: txtNickname gets 0 and its list 1,
    // txtMultiGSTIN gets 2 while 3 stays free, and txtGSTIN gets 4. A frame or button uses one.
    int n = 0;
    for (const QString &name : order) {
        if (TavoText *b = box(name)) {
            MainModule::SetTabOrder(b, qint16(n++));
            // Each box's list takes the position after it.
            if (QListWidget *list = m_lists.value(name))
                controls::setTabIndex(list, n);
            ++n;
        } else if (QWidget *w = findChild<QWidget *>(name)) {
            controls::setTabIndex(w, n++);
        }
    }
}

// Prepares the look first, then the boxes, then the tab order, and fills in the values last.
// showEntries needs the lists and sources in place, and it finishes with the first applyLayout.
void frmConfig::Load()
{
    controls::setTag(lblHeading, QStringLiteral("FHR"));
    ws().commonLibrary().SetHeadingLabelInForm(lblHeading, QStringLiteral("Order Configuration"), this, false);
    lblHeading->setAlignment(Qt::AlignCenter);
    lblHeading->resize(lblHeading->width() + controls::twipsToPixels(330), lblHeading->height());
    controls::setTag(lblMP, QStringLiteral("RHS"));
    for (const char *rhs : {"lblNote", "lblMCTypeNote", "lblShippingNote", "lblCityNote", "lblADNote"}) {
        controls::setTag(label(QLatin1String(rhs)), QStringLiteral("RHS"));
        // These notes are longer than one line; applyLayout gives them the height for the wrapped
        // text.
        label(QLatin1String(rhs))->setWordWrap(true);
    }
    for (const char *caption : {"lblB2C", "lblB2B", "lblDebitNoteSeries", "lblCreditNoteSeries"})
        controls::setTag(label(QLatin1String(caption)), QStringLiteral("RTSF1"));
    controls::setTag(cmdQuit, QStringLiteral("NV"));
    controls::setTag(TavoFHF1, QStringLiteral("NV"));
    cmdAddGSTIN->setCaption(QStringLiteral("Add GSTIN"));
    cmdSave->setCaption(QStringLiteral("Save"));
    cmdQuit->setCaption(QStringLiteral("Quit"));
    TavoFHF1->setTitle(kTitle);
    TavoFHF1->setStatusText(ws().commonLibrary().GetSBMsg(3) + QStringLiteral("    F8 => Delete Configuration"));
    setUpBoxes();
    setTabOrder();

    // m_logic fills the entries that the screen opens with, so the caller's mode and choices have
    // to be set before Load.
    ConfigEntries e;
    m_logic.start(e);
    showEntries(e);
}

// Lays the form out once more from what the boxes hold now; showEntries did it a first time during
// Load.
void frmConfig::FormLoaded()
{
    applyLayout();
}

// Only notes how many tabs are due. They are sent from event, when the window receives its
// activation.
void frmConfig::Activate()
{
    m_tabsAtActivation = m_logic.focusSkipsAtLoad();
}

// Spends the noted tabs on the first window activation after Activate. The count is cleared before
// the call is queued, so another activation does not send them twice. The queued call runs after
// this event has been handled, when the keystrokes no longer interrupt the activation.
bool frmConfig::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_tabsAtActivation > 0) {
        const int tabs = m_tabsAtActivation;
        m_tabsAtActivation = 0;
        QMetaObject::invokeMethod(this, [this, tabs] { controls::guarded([&] { sendTabs(tabs); }); }, Qt::QueuedConnection);
    }
    return ScreenFormOf<ConfigScreen>::event(event);
}

// Moves the focus by keystrokes, so where it lands depends on the order made in setTabOrder. With
// 0 nothing is sent.
void frmConfig::sendTabs(int n)
{
    for (int i = 0; i < n; ++i) {
        bool wait = true;
        MainModule::SendKeyStrokes(QStringLiteral("{TAB}"), wait);
    }
}

// Takes a snapshot of the screen and changes nothing. Texts are passed on as typed, without
// trimming, and hidden boxes are read as well, so their values reach m_logic too.
ConfigEntries frmConfig::readEntries() const
{
    ConfigEntries e;
    const auto t = [this](const char *name) { return box(QLatin1String(name))->Text(); };
    const auto yn = [this](const char *name) { return box(QLatin1String(name))->BoolVal(); };
    e.Nickname = t("txtNickname");
    e.MultiGSTIN = yn("txtMultiGSTIN");
    e.GSTIN = t("txtGSTIN");
    e.SaleVchSeries_B2C = t("txtSaleVchSeries_B2C");
    e.SaleVchSeries_B2B = t("txtSaleVchSeries_B2B");
    e.ReturnVchSeries_B2C = t("txtReturnVchSeries_B2C");
    e.ReturnVchSeries_B2B = t("txtReturnVchSeries_B2B");
    e.OrderVchSeries = t("txtOrderVchSeries");
    e.CashbackRequired = yn("txtCashbackRequired");
    e.DebitNoteSeries = t("txtDebitNoteSeries");
    e.CreditNoteSeries = t("txtCreditNoteSeries");
    e.LocalST = t("txtLocalST");
    e.CentralST = t("txtCentralST");
    e.MC = t("txtMC");
    // False stands for "Specified Here", the other button of the pair.
    e.MCMPJson = optMCMPJson->isChecked();
    e.Party = t("txtParty");
    e.BillToParty = yn("txtBillToParty");
    e.AccGrp = t("txtAccGrp");
    e.BilledToDet4B2B = yn("txtBilledToDet4B2B");
    e.ChargeShipping = yn("txtChargeShipping");
    e.Shipping = t("txtShipping");
    e.City = t("txtCity");
    // Pointers into e, in the order of kADRows: index 0 is OrderID and index 4 is OrderItemID.
    // Writing through them fills the fields of e itself.
    ConfigEntries::AdditionalData *ad[] = {&e.OrderID, &e.OrderDate, &e.MPInvNo, &e.SKU, &e.OrderItemID};
    int i = 0;
    for (const ADRow &r : kADRows) {
        const QString n = QLatin1String(r.name);
        ad[i]->Req = box(QStringLiteral("txtAD_") + n + QStringLiteral("_Req"))->BoolVal();
        ad[i]->Val = box(QStringLiteral("txtAD_") + n + QStringLiteral("_Val"))->Text();
        ++i;
    }
    return e;
}

// Writes the entries into the boxes and makes them the new old values. Boxes are refreshed right
// after each setting, so Changed in the validate handlers measures against what was shown here and
// not against earlier content.
void frmConfig::showEntries(const ConfigEntries &e)
{
    // Without this flag a changed Y/N box would run its handler in the middle of the filling: the
    // layout would be computed from half-filled boxes, and txtMultiGSTIN and txtChargeShipping
    // would empty their dependent boxes.
    m_showing = true;
    const auto t = [this](const char *name, const QString &text) {
        TavoText *b = box(QLatin1String(name));
        b->setText(text);
        b->RefreshOldVal();
    };
    const auto yn = [this](const char *name, bool on) {
        TavoText *b = box(QLatin1String(name));
        b->setBoolVal(on);
        b->RefreshOldVal();
    };
    t("txtNickname", e.Nickname);
    yn("txtMultiGSTIN", e.MultiGSTIN);
    t("txtGSTIN", e.GSTIN);
    t("txtSaleVchSeries_B2C", e.SaleVchSeries_B2C);
    t("txtSaleVchSeries_B2B", e.SaleVchSeries_B2B);
    t("txtReturnVchSeries_B2C", e.ReturnVchSeries_B2C);
    t("txtReturnVchSeries_B2B", e.ReturnVchSeries_B2B);
    t("txtOrderVchSeries", e.OrderVchSeries);
    yn("txtCashbackRequired", e.CashbackRequired);
    t("txtDebitNoteSeries", e.DebitNoteSeries);
    t("txtCreditNoteSeries", e.CreditNoteSeries);
    t("txtLocalST", e.LocalST);
    t("txtCentralST", e.CentralST);
    t("txtMC", e.MC);
    (e.MCMPJson ? optMCMPJson : optMCSpecifyHere)->setChecked(true);
    t("txtParty", e.Party);
    yn("txtBillToParty", e.BillToParty);
    t("txtAccGrp", e.AccGrp);
    yn("txtBilledToDet4B2B", e.BilledToDet4B2B);
    yn("txtChargeShipping", e.ChargeShipping);
    // The list of the loaded value's kind, the value kept.
    setShippingSource(e.ChargeShipping);
    // Comes after setShippingSource, so the name is set while the box already works with the
    // matching kind of master.
    t("txtShipping", e.Shipping);
    t("txtCity", e.City);
    const ConfigEntries::AdditionalData *ad[] = {&e.OrderID, &e.OrderDate, &e.MPInvNo, &e.SKU, &e.OrderItemID};
    int i = 0;
    for (const ADRow &r : kADRows) {
        const QString n = QLatin1String(r.name);
        TavoText *req = box(QStringLiteral("txtAD_") + n + QStringLiteral("_Req"));
        req->setBoolVal(ad[i]->Req);
        req->RefreshOldVal();
        TavoText *val = box(QStringLiteral("txtAD_") + n + QStringLiteral("_Val"));
        val->setText(ad[i]->Val);
        val->RefreshOldVal();
        ++i;
    }
    // The handlers are live again from here, and one applyLayout stands in for the ones that were
    // held back.
    m_showing = false;
    applyLayout();
}

// Switches the shipping box between items and bill sundries: caption, note, list source and master
// type change together. The text is not touched here. The change handler clears it beforehand, and
// showEntries sets it afterwards.
void frmConfig::setShippingSource(bool chargeTax)
{
    const ShippingSource s = frmConfigLogic::shippingSource(chargeTax);
    label(QStringLiteral("lblShipping"))->setText(s.caption);
    label(QStringLiteral("lblShippingNote"))->setText(s.note);
    TavoText *b = box(QStringLiteral("txtShipping"));
    auto source = std::make_shared<CBrHelp1>();
    source->setMaxElmt(7);
    source->setRecType(s.recType);
    b->UpdateBrowse(source, true);
    b->setMastertype(s.masterType);
    b->setMaxChar(40);
}

// Applies the layout that m_logic derives from the current entries, then stacks the rows below the
// voucher series and fits the form's height to them. Visibility has to be set before the stacking,
// because the stacking skips hidden widgets. It starts from fixed measures each time, so it can be
// repeated at will.
void frmConfig::applyLayout()
{
    const ConfigLayout l = m_logic.layout(readEntries());
    for (auto it = l.tops.cbegin(); it != l.tops.cend(); ++it) {
        // This key carries the height of the frame and names no widget; it is used after the loop.
        if (it.key() == u"fraVchSeries.height")
            continue;
        // Names are tried among the boxes, then the labels, then all child widgets, which finds
        // the frames. A name that matches nothing is passed over.
        QWidget *w = m_boxes.value(it.key());
        if (!w)
            w = m_labels.value(it.key());
        if (!w)
            w = findChild<QWidget *>(it.key());
        if (w)
            moveTop(w, it.value());
    }
    // Must precede the stacking, which starts from the bottom edge of this frame.
    fraVchSeries->resize(fraVchSeries->width(), controls::twipsToPixels(l.tops.value(QStringLiteral("fraVchSeries.height"))));
    for (auto it = l.visible.cbegin(); it != l.visible.cend(); ++it) {
        QWidget *w = m_boxes.value(it.key());
        if (!w)
            w = m_labels.value(it.key());
        if (!w)
            w = findChild<QWidget *>(it.key());
        if (w)
            w->setVisible(it.value());
    }
    // Enabling applies to labels alone; a name that is not a label's is ignored here.
    for (auto it = l.enabled.cbegin(); it != l.enabled.cend(); ++it)
        if (QLabel *lbl = m_labels.value(it.key()))
            lbl->setEnabled(it.value());
    lblMP->setText(l.marketplaceCaption);
    // An empty caption means no change: both labels then keep the text they have.
    if (!l.mpInvNoCaption.isEmpty()) {
        label(QStringLiteral("lblAD_MPInvNo"))->setText(l.mpInvNoCaption);
        label(QStringLiteral("lblAD_OrderDate"))->setText(l.orderDateCaption);
    }

    // The rows below the frame follow one another; a hidden row takes no room.
    int top = controls::pixelsToTwips(fraVchSeries->geometry().bottom()) + 200;
    // Puts the widgets that show on one line and moves top down by height. If all of them are
    // hidden, top stays and the next row closes the gap. isHidden is used because it reports a
    // widget's own setting, whereas isVisible is false for every child until the form itself is
    // shown.
    const auto row = [&](std::initializer_list<QWidget *> widgets, int height = kRowStep) {
        bool any = false;
        for (QWidget *w : widgets)
            if (w && !w->isHidden()) {
                moveTop(w, top);
                any = true;
            }
        if (any)
            top += height;
    };
    const auto b = [this](const char *n) -> QWidget * { return box(QLatin1String(n)); };
    const auto c = [this](const char *n) -> QWidget * { return label(QLatin1String(n)); };
    row({c("lblLocalST"), b("txtLocalST"), c("lblCentralST"), b("txtCentralST")});
    // Height 0 positions the caption and box without using up room. place then sets the left edge
    // and size of the option frame, and the second row call brings all three to the same top. It
    // moves on by 600 when the frame shows and by 390 when it does not.
    row({c("lblMC"), b("txtMC")}, 0);
    place(fraMCType, kColumn2Caption, top - 90, kFormWidth - kColumn2Caption - 240, 600);
    row({c("lblMC"), b("txtMC"), fraMCType}, fraMCType->isHidden() ? kRowStep : 600);
    // The note is made 720 high further down, so 760 leaves 40 below it. The shipping note has 480
    // of 520 and the city note 480 of 560.
    row({c("lblMCTypeNote")}, 760);
    row({c("lblBillToParty"), b("txtBillToParty"), c("lblAccGrp"), b("txtAccGrp")});
    row({c("lblParty"), b("txtParty"), c("lblBilledToDet4B2B"), b("txtBilledToDet4B2B")});
    row({c("lblChargeShipping"), b("txtChargeShipping"), c("lblShipping"), b("txtShipping")});
    row({c("lblShippingNote")}, 520);
    row({c("lblCity"), b("txtCity"), c("lblCityNote")}, 560);
    label(QStringLiteral("lblCityNote"))->resize(label(QStringLiteral("lblCityNote"))->width(), controls::twipsToPixels(480));
    label(QStringLiteral("lblMCTypeNote"))->resize(label(QStringLiteral("lblMCTypeNote"))->width(), controls::twipsToPixels(720));
    label(QStringLiteral("lblShippingNote"))->resize(label(QStringLiteral("lblShippingNote"))->width(), controls::twipsToPixels(480));
    // The frame is 300 + 5 * 390 + 60 = 2310 high and top moves on by 2370, which leaves 60 below
    // it. This step does not ask whether the frame is hidden.
    place(fraAD, 120, top, kFormWidth - 240, 300 + 5 * kRowStep + 60);
    top += 300 + 5 * kRowStep + 120;
    place(label(QStringLiteral("lblADNote")), kCaptionLeft, top, kFormWidth - 480, 480);
    top += 540;
    // The pair is centred: the buttons span 4580 to 5780 and 5980 to 7180, so the middle of the
    // gap is 5880, half the form's width.
    place(cmdSave, kFormWidth / 2 - 1300, top, 1200, 390);
    place(cmdQuit, kFormWidth / 2 + 100, top, 1200, 390);
    // Leaves 480 free between the buttons and the lower edge.
    top += 390 + 480;
    // The height follows the rows that show, so the form grows and shrinks with the settings, and
    // the user cannot resize it.
    setFixedSize(controls::twipsToPixels(kFormWidth), controls::twipsToPixels(top));
}

// Puts the list of a box next to it, in the box's width. A box without a list is ignored.
void frmConfig::placeList(TavoText *b)
{
    QListWidget *list = m_lists.value(b->objectName());
    if (!list)
        return;
    // The box may sit inside a frame while its list belongs to the form, so the position has to be
    // converted to the form's coordinates.
    const QPoint at = b->mapTo(this, QPoint(0, 0));
    // Room for at least 3 and at most 7 lines: an empty list gets 3, one of 5 lines gets 5 and one
    // of 20 gets 7.
    const int lines = qMax(3, list->count() > 7 ? 7 : list->count());
    const int height = lines * list->fontMetrics().height() + 6;
    // The additional-data values open their lists above, where the form has room.
    const bool above = b->parentWidget() == fraAD;
    const int gap = controls::twipsToPixels(50);
    list->setGeometry(at.x(), above ? at.y() - height - gap : at.y() + b->height() + gap, b->width(), height);
    // Brings the list in front of the boxes and frames it overlaps.
    list->raise();
}

// An empty name leaves the focus where it is; m_logic may name no box after a refused save.
void frmConfig::focusBox(const QString &name)
{
    if (name.isEmpty())
        return;
    if (QWidget *w = box(name))
        w->setFocus();
}

void frmConfig::KeyDown(qint16 &keyCode, qint16 &shift)
{
    // The GSTIN box's own keys, before the box's rules take F3 for a new master.
    gstinKeyDown(keyCode, shift);
    // 0 means that gstinKeyDown has used the key. The keys below count without Shift, Ctrl or Alt.
    if (keyCode == 0 || shift != 0)
        return;
    if (keyCode == keys::F2) {
        keyCode = 0;
        SaveConfigDet();
    } else if (keyCode == keys::Escape) {
        keyCode = 0;
        close();
    } else if (keyCode == kF8) {
        keyCode = 0;
        // F8 is used up in either mode, but it deletes only in mode 2.
        if (m_logic.InputMode() == 2)
            DeleteConfigDet();
    }
}

// Works while the GSTIN box has the focus and holds text. In a blank box F3 and Alt+M are left for
// the further handling of the key.
void frmConfig::gstinKeyDown(qint16 &keyCode, qint16 shift)
{
    TavoText *gstin = box(QStringLiteral("txtGSTIN"));
    if (controls::ActiveControl(this) != gstin || text::isBlank(gstin->Text()))
        return;
    if (keyCode == keys::F3 && shift == 0) {
        keyCode = 0;
        ShowGSTINDialog(1, 0);
    } else if (keyCode == kKeyM && shift == keys::AltMask) {
        keyCode = 0;
        // The id comes from the configuration held by m_logic and is not looked up from the text
        // in the box.
        ShowGSTINDialog(2, m_logic.Config().GSTINID);
    }
}

bool frmConfig::eventFilter(QObject *watched, QEvent *event)
{
    // m_captionFocus knows the captions that belong to a box, so clicks on other watched objects
    // pass through. The event goes on to the base class in either case.
    if (event->type() == QEvent::MouseButtonRelease && m_captionFocus.contains(watched))
        controls::guarded([&] { focusBox(m_captionFocus.value(watched)); });
    return ScreenFormOf<ConfigScreen>::eventFilter(watched, event);
}

// Lets m_logic react to another nickname and shows the result. If m_logic answers false, the boxes
// keep what the user has typed.
void frmConfig::nicknameValidate()
{
    TavoText *b = box(QStringLiteral("txtNickname"));
    // Leaving the box without a change must not refill the screen, as that would overwrite entries
    // not saved yet.
    if (!b->Changed())
        return;
    controls::guarded([&] {
        ConfigEntries e = readEntries();
        int tabs = 0;
        if (!m_logic.NicknameChanged(e, tabs))
            return;
        showEntries(e);
        // Sent after the boxes are filled and laid out, so the tabs run over the new arrangement.
        sendTabs(tabs);
    });
}

// Like nicknameValidate, but the entries are shown again after each change and no tabs are sent.
void frmConfig::gstinValidate()
{
    TavoText *b = box(QStringLiteral("txtGSTIN"));
    if (!b->Changed())
        return;
    controls::guarded([&] {
        ConfigEntries e = readEntries();
        m_logic.GSTINChanged(e);
        showEntries(e);
    });
}

// Refuses a blank name and one that the master services do not know as a sale type, which they
// report as code 0. The text in what merely completes the message for a blank box.
void frmConfig::saleTypeValidate(TavoText *b, const QString &what)
{
    // Starts as false and is set in the last step. If an error ends the guarded part early, the
    // entry is refused and not let through unchecked.
    bool valid = false;
    controls::guarded([&] {
        QString err;
        if (text::isBlank(b->Text()))
            err = what + QStringLiteral(" cannot be blank.");
        else if (requireHost(ws().gMasterServices, "gMasterServices").MasterName2CodeIfExist(text::trim(b->Text()), MasterType::SaleType) == 0)
            err = QStringLiteral("This Sale Type does not exist.");
        if (!err.isEmpty())
            ws().hostUI().ShowSorryMsg(err, QStringLiteral("Error"));
        valid = err.isEmpty();
    });
    if (!valid)
        b->setValidEntry(false);
}

// The rule depends on the tax setting. With tax charged the box names an item, and a blank is what
// is refused here. Without it the box names a bill sundry, which must also be among those that
// GetBSCol4Shipping allows.
void frmConfig::shippingValidate()
{
    TavoText *b = box(QStringLiteral("txtShipping"));
    bool valid = false;
    controls::guarded([&] {
        const bool chargeTax = box(QStringLiteral("txtChargeShipping"))->BoolVal();
        QString err;
        if (text::isBlank(b->Text())) {
            err = chargeTax ? QStringLiteral("Shipping Item cannot be blank.") : QStringLiteral("Shipping Bill Sundry cannot be blank.");
        } else if (!chargeTax) {
            const qint32 code =
                requireHost(ws().gMasterServices, "gMasterServices").MasterName2CodeIfExist(text::trim(b->Text()), MasterType::BillSundry);
            bool additive = false;
            // Compares codes, not names, so the spelling of the entry matters just for the lookup
            // above.
            for (qint32 c : CCommonFunctions::GetBSCol4Shipping())
                additive = additive || c == code;
            if (!additive)
                err = QStringLiteral("Shopify Bill Sundry configured should be calculated on 'Absolute Amount' and 'Additive' type.");
        }
        if (!err.isEmpty())
            ws().hostUI().ShowSorryMsg(err, QStringLiteral("Error"));
        valid = err.isEmpty();
    });
    if (!valid)
        b->setValidEntry(false);
}

// The form closes after a successful save. Otherwise it stays open with the entries as typed, and
// the cursor goes to the box that m_logic names.
void frmConfig::SaveConfigDet()
{
    controls::guarded([this] {
        QString focus;
        if (m_logic.SaveConfigDet(readEntries(), focus))
            close();
        else
            focusBox(focus);
    });
}

// Unlike a save, a delete keeps the form open. m_logic changes e, the boxes show the result, and
// the cursor goes to the box it names. A false answer leaves the screen untouched.
void frmConfig::DeleteConfigDet()
{
    controls::guarded([this] {
        ConfigEntries e = readEntries();
        QString focus;
        if (m_logic.DeleteConfigDet(e, focus)) {
            showEntries(e);
            focusBox(focus);
        }
    });
}

// Opens the GSTIN dialog, waits for it to close and carries its outcome into this screen. The
// dialog object lives until the end of the call, because its flags and id are read after it has
// closed.
void frmConfig::ShowGSTINDialog(qint16 inputMode, qint16 gstinId)
{
    controls::guarded([&] {
        std::unique_ptr<GSTINDialog> dialog = m_gstinDialog();
        // Id 0 stands for none and is not passed on. Id and mode are set before showModal, since
        // the dialog builds its heading and text from them while loading.
        if (gstinId != 0)
            dialog->setGSTINID(gstinId);
        dialog->setInputMode(inputMode);
        dialog->showModal();
        // The dialog was left without a save or delete, so the screen and the list stay as they
        // are.
        if (!dialog->GSTINAdded() && !dialog->GSTINDeleted())
            return;
        ConfigEntries e = readEntries();
        m_logic.GSTINDialogClosed(e, dialog->GSTINAdded(), dialog->GSTINDeleted(), dialog->GSTINID(), inputMode);
        // The list was filled once in setUpBoxes and does not follow gGSTINs by itself. It is
        // refilled, and its number of lines adjusted, before the entries are shown.
        QListWidget *list = m_lists.value(QStringLiteral("txtGSTIN"));
        list->clear();
        list->addItems(frmConfigLogic::gstins());
        box(QStringLiteral("txtGSTIN"))->setMaxElementInStaticList(qint16(frmConfigLogic::listLines(list->count())));
        showEntries(e);
        // GSTINAdded is true after a change as well as after an add, so the cursor returns to the
        // box in both cases, but not after a delete.
        if (dialog->GSTINAdded())
            box(QStringLiteral("txtGSTIN"))->setFocus();
    });
}

} // namespace vendora
