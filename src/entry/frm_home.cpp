/*
 * Builds and runs the main window: the constructor makes the controls, menus and connections, and
 * Load fills in captions, tab order and the account-dependent layout. FormLoaded then fits the
 * location row to its font and takes a single location by itself, so it relies on the names and
 * m_layout that Load stored. Button clicks and menu choices go through command(), which holds them
 * back until m_logic has a location and closes the form when the handler answers true. Decisions,
 * messages and opened screens belong to m_logic; this class turns its answers into widget state.
 * Positions are kept in twips and converted to pixels when a control is placed.
 */
#include "entry/frm_home.h"

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "controls/tavo_text.h"
#include "state/working_state.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace vendora {

namespace {

const QString kTitle = QStringLiteral("TAVO Pelan") + QStringLiteral(" | Rel. ") + QStringLiteral("2.0");

// The place of a control, given in 1/1440 inch.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(controls::twipsToPixels(left), controls::twipsToPixels(top), controls::twipsToPixels(width),
                   controls::twipsToPixels(height));
}

void place(QWidget *w, const QRect &twips)
{
    place(w, twips.left(), twips.top(), twips.width(), twips.height());
}

// The picture of the home screen (Picture1). It takes no input, yet is drawn in full colour.
class HomePicture : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Everything is drawn from the widget's current size, so nothing is cached and a resize needs
    // no extra handling.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The border pen is 2 wide and centred on its line, so the rectangle is pulled in by 1 on
        // each side; otherwise the outer half of the border would be cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient bg(r.topLeft(), r.bottomLeft());
        bg.setColorAt(0, QColor(128, 128, 255));
        bg.setColorAt(1, QColor(236, 236, 255));
        p.setPen(QPen(QColor(128, 0, 128), 2));
        p.setBrush(bg);
        p.drawRoundedRect(r, 6, 6);

        QFont title(QStringLiteral("Tahoma"));
        title.setPixelSize(34);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(0, 28, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("TAVO Pelan"));

        QFont line(QStringLiteral("Tahoma"));
        line.setPixelSize(13);
        p.setFont(line);
        p.setPen(QColor(64, 0, 128));
        p.drawText(r.adjusted(0, 84, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Marketplace orders, returns and settlements\nposted into TAVO"));

        // One tile for each marketplace the add-on links.
        const QStringList marketplaces = {QStringLiteral("Amazon"), QStringLiteral("Flipkart"), QStringLiteral("Shopify")};
        // Three tiles need four gaps of 16: one before each tile and one after the last. With r
        // 383 wide, a tile is (383 - 64) / 3, about 106.3. The 4 and the 3 go with the number of
        // names in the list, so adding a name means changing both.
        const qreal tileWidth = (r.width() - 4 * 16) / 3;
        QFont tileFont(QStringLiteral("Tahoma"));
        tileFont.setPixelSize(13);
        tileFont.setBold(true);
        p.setFont(tileFont);
        for (int i = 0; i < marketplaces.size(); ++i) {
            // The tile's top is 70 above the bottom edge and its height is 40, which leaves 30
            // free below the row.
            const QRectF tile(r.left() + 16 + i * (tileWidth + 16), r.bottom() - 70, tileWidth, 40);
            p.setPen(QPen(QColor(128, 0, 128), 1));
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawRoundedRect(tile, 5, 5);
            p.setPen(QColor(64, 0, 128));
            p.drawText(tile, Qt::AlignCenter, marketplaces.at(i));
        }
    }
};

// The frame's controls, relative to the frame.
const QRect kLocationBox{2100, 255, 6315, 255};

} // namespace

// Only builds and connects; it reads no account data. The visibility, heights and rows that depend
// on the account are set later by Load through applyLayout.
frmHome::frmHome(const ScreenFactory &screens, QWidget *parent) : ScreenFormOf<HomeScreen>(parent), m_logic(screens)
{
    setObjectName(QStringLiteral("frmHome"));
    // close() only hides the form, so whoever created it still owns it and can read its state
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    TavoFHF1 = new TavoFHF(this);
    TavoFHF1->setObjectName(QStringLiteral("TavoFHF1"));

    Picture1 = new HomePicture(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    place(Picture1, 350, 600, 5775, 3555);

    fraSelectLocation = new QGroupBox(this);
    fraSelectLocation->setObjectName(QStringLiteral("fraSelectLocation"));
    lblLocation = new QLabel(QStringLiteral("EasyEcom Location : "), fraSelectLocation);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    place(lblLocation, 240, 255, 1800, 255);
    txtLocation = new TavoText(fraSelectLocation);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    place(txtLocation, kLocationBox);
    lblLocationKeyCaption = new QLabel(QStringLiteral("Seller ID :"), fraSelectLocation);
    lblLocationKeyCaption->setObjectName(QStringLiteral("lblLocationKeyCaption"));
    place(lblLocationKeyCaption, 8760, 255, 900, 255);
    lblLocationKeyVal = new QLabel(fraSelectLocation);
    lblLocationKeyVal->setObjectName(QStringLiteral("lblLocationKeyVal"));
    place(lblLocationKeyVal, 9720, 240, 1755, 300);

    // A child of the form and not of the frame, because it opens upwards past the frame's top edge
    // and a child of the frame would be clipped there. With the box at 255 and a rise of at least
    // 1005, the list starts 750 or more above the frame. Being created after Picture1, it is also
    // stacked over the picture.
    lstLocation = new QListWidget(this);
    lstLocation->setObjectName(QStringLiteral("lstLocation"));
    lstLocation->hide();

    lblOAuthNote = new QLabel(this);
    lblOAuthNote->setObjectName(QStringLiteral("lblOAuthNote"));
    lblOAuthNote->hide();
    lblVersionUpdate = new QLabel(this);
    lblVersionUpdate->setObjectName(QStringLiteral("lblVersionUpdate"));
    lblVersionUpdate->setAlignment(Qt::AlignCenter);
    lblVersionUpdate->setCursor(Qt::PointingHandCursor);

    cmdOrderDownload = addButton(QStringLiteral("cmdOrderDownload"), 345);
    cmdPymtDownload = addButton(QStringLiteral("cmdPymtDownload"), 2715);
    cmdGoodsRetVerification = addButton(QStringLiteral("cmdGoodsRetVerification"), 5070);
    cmdReports = addButton(QStringLiteral("cmdReports"), 7440);
    cmdAdmin = addButton(QStringLiteral("cmdAdmin"), 9795);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    mnuReports = buildMenu(QStringLiteral("mnuReports"), QStringLiteral("Reports"), homeReportMenu());
    mnuAdmin = buildMenu(QStringLiteral("mnuAdmin"), QStringLiteral("Admininstration"), homeAdminMenu());

    // The button handlers answer false, so a click on a button never closes the form by itself;
    // only an administration menu item can answer true.
    connect(cmdOrderDownload, &TavoCommand::Click, this, [this] {
        command([this] {
            m_logic.DownloadOrders();
            return false;
        });
    });
    connect(cmdPymtDownload, &TavoCommand::Click, this, [this] {
        command([this] {
            m_logic.DownloadSettlements();
            return false;
        });
    });
    connect(cmdGoodsRetVerification, &TavoCommand::Click, this, [this] {
        command([this] {
            m_logic.VerifyGoodsReturned();
            return false;
        });
    });
    connect(cmdReports, &TavoCommand::Click, this, [this] {
        command([this] {
            popUp(mnuReports, m_layout.reportMenuRise);
            return false;
        });
    });
    connect(cmdAdmin, &TavoCommand::Click, this, [this] {
        command([this] {
            // adminAllowed shows the refusal itself, so nothing more is needed here when it
            // answers false.
            if (m_logic.adminAllowed())
                popUp(mnuAdmin, m_layout.adminMenuRise);
            return false;
        });
    });
    connect(Timer1, &QTimer::timeout, this, [this] { controls::guarded([this] { blink(); }); });
    connect(txtLocation, &TavoText::GotFocus, this, [this] { controls::guarded([this] { placeLocationList(); }); });
    // Not wrapped in guarded here, because validateLocation does that itself and still has to mark
    // the entry after the guarded part ends.
    connect(txtLocation, &TavoText::ValidateEntry, this, [this] { validateLocation(); });
    // QLabel has no click signal, so both labels are watched through eventFilter.
    lblVersionUpdate->installEventFilter(this);
    lblLocation->installEventFilter(this);
}

frmHome::~frmHome() = default;

TavoCommand *frmHome::addButton(const QString &name, int left)
{
    auto *button = new TavoCommand(this);
    button->setObjectName(name);
    place(button, left, HomeLayout::kButtonsTop, 2205, 495);
    return button;
}

// Adds one action per item, separators included, so an action's index in the menu equals the
// item's index in the list. applyLayout depends on that and on the object names set here.
QMenu *frmHome::buildMenu(const QString &name, const QString &title, const QList<HomeMenuItem> &items)
{
    auto *menu = new QMenu(title, this);
    menu->setObjectName(name);
    for (const HomeMenuItem &item : items) {
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.caption);
        action->setObjectName(item.name);
        // The item is captured by value because the lambda runs long after the loop variable is
        // gone.
        connect(action, &QAction::triggered, this, [this, item] {
            command([this, item] {
                // A set report pointer marks a report item, which never closes the form. Other
                // items go to runAdmin, whose answer decides whether the form closes.
                if (item.report) {
                    m_logic.runReport(item);
                    return false;
                }
                return m_logic.runAdmin(item);
            });
        });
    }
    return menu;
}

// Brings the form to its starting state. loadLocations has to run before LocationNames is read,
// and applyLayout comes last because it shows, hides and moves the controls prepared above it.
void frmHome::Load()
{
    // The tab order.
    controls::setTabIndex(fraSelectLocation, 0);
    MainModule::SetTabOrder(txtLocation, 1);
    controls::setTabIndex(lstLocation, 2);
    controls::setTabIndex(cmdOrderDownload, 3);
    controls::setTabIndex(cmdPymtDownload, 4);
    controls::setTabIndex(cmdGoodsRetVerification, 5);
    controls::setTabIndex(cmdReports, 6);
    controls::setTabIndex(cmdAdmin, 7);

    // The screen's start.
    Picture1->setEnabled(false);
    controls::setTag(lblVersionUpdate, QStringLiteral("H1"));
    // The timer starts before the layout is known; while this flag is false, blink does nothing,
    // so an early tick is harmless.
    m_VersionNoticeOn = false;
    Timer1->setInterval(2000);
    Timer1->start();
    TavoFHF1->setTitle(kTitle);
    TavoFHF1->setStatusText(QStringLiteral("[Esc.] - Quit"));
    cmdOrderDownload->setCaption(QStringLiteral("Download Orders"));
    cmdPymtDownload->setCaption(QStringLiteral("Download Settlements"));
    cmdGoodsRetVerification->setCaption(QStringLiteral("Verify Goods Returned"));
    cmdReports->setCaption(QStringLiteral("Reports"));
    cmdAdmin->setCaption(QStringLiteral("Administration"));

    m_logic.loadLocations();
    m_layout = m_logic.layout();
    if (m_layout.ownAccount) {
        // Collection counts from 1, so the loop runs from 1 up to and including Count().
        const Collection<QString> &names = m_logic.LocationNames();
        for (int i = 1; i <= names.Count(); ++i)
            lstLocation->addItem(names.Item(i));
        txtLocation->setBoxType(4);
        txtLocation->UpdateListBox(lstLocation);
        // The same line count sets the height in locationListRect, so the box and the list's
        // rectangle agree on how many lines are shown.
        txtLocation->setMaxElementInStaticList(qint16(m_logic.locationListLines()));
        // A single location is taken at once, so its list has nothing to offer.
        txtLocation->setShowListAtStartup(names.Count() != 1);
        txtLocation->setMaxChar(255);
        controls::setTag(lblLocationKeyVal, QStringLiteral("RH"));
    } else {
        controls::setTag(lblOAuthNote, QStringLiteral("RHS"));
        lblOAuthNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblOAuthNote->setWordWrap(true);
        // The note's text breaks its line with a carriage return and a line feed; the label gets a
        // plain line feed.
        lblOAuthNote->setText(QString(kHomeOAuthNote).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    applyLayout(m_layout);
}

// Puts a computed layout on the controls. The location frame and the OAuth note share one
// rectangle, so the layout has to show at most one of them, as layoutFor does.
void frmHome::applyLayout(const HomeLayout &layout)
{
    setFixedSize(controls::twipsToPixels(HomeLayout::kFormWidth), controls::twipsToPixels(layout.formHeight));
    place(fraSelectLocation, HomeLayout::kFrame);
    fraSelectLocation->setVisible(layout.showLocation);
    if (layout.showOAuthNote)
        place(lblOAuthNote, HomeLayout::kFrame);
    lblOAuthNote->setVisible(layout.showOAuthNote);
    for (TavoCommand *button : {cmdOrderDownload, cmdPymtDownload, cmdGoodsRetVerification, cmdReports, cmdAdmin})
        button->move(button->x(), controls::twipsToPixels(layout.buttonsTop));
    QRect notice = HomeLayout::kNotice;
    // moveTop keeps the height, so only the notice's position changes.
    notice.moveTop(layout.noticeTop);
    place(lblVersionUpdate, notice);
    lblVersionUpdate->setVisible(layout.showVersionNotice);
    // Switches blink on or off together with the label's visibility.
    m_VersionNoticeOn = layout.showVersionNotice;

    // The menus by account kind; the primary account's item goes with the separator below it.
    const QList<QAction *> admin = mnuAdmin->actions();
    // The entry after mnuUpdateEEAccDet is taken to be its separator. An item put between the two
    // in homeAdminMenu would be shown and hidden with the account entry, and the separator would
    // stay.
    for (int i = 0; i < admin.size(); ++i) {
        if (admin.at(i)->objectName() == u"mnuUpdateEEAccDet") {
            admin.at(i)->setVisible(layout.showUpdatePrimaryAccount);
            if (i + 1 < admin.size())
                admin.at(i + 1)->setVisible(layout.showUpdatePrimaryAccount);
        } else if (admin.at(i)->objectName() == u"mnuAddMarketplace") {
            admin.at(i)->setVisible(layout.showAddMarketplace);
        }
    }
}

void frmHome::FormLoaded()
{
    // The frame's captions take the width their font needs; where the location's caption needs more than
    // its design left it, the box starts after it and keeps its right edge.
    lblLocation->adjustSize();
    lblLocationKeyCaption->adjustSize();
    const int start = lblLocation->geometry().right() + controls::twipsToPixels(60);
    // For example, with the box at x 140 and 421 wide, its right() is 560. If the caption pushes
    // start to 150, the new width is 560 - 150 + 1 = 411 and right() is still 560. The + 1 is
    // needed because QRect::right() is x + width - 1.
    if (start > txtLocation->x()) {
        const QRect box = txtLocation->geometry();
        txtLocation->setGeometry(start, box.y(), box.right() - start + 1, box.height());
    }

    const Collection<QString> &names = m_logic.LocationNames();
    // Goes the same way as a typed entry, so the key label and the logic's state are set as if the
    // user had left the box. With no names or several, the flag stays false and Activate leaves
    // the focus alone.
    if (m_layout.ownAccount && names.Count() == 1) {
        txtLocation->setText(names.Item(1));
        validateLocation();
        m_locationTakenAtLoad = m_logic.locationTaken();
    }
    m_logic.trackStart();
}

void frmHome::Activate()
{
    // The single location is taken: the focus moves on past the box, as leaving it would.
    if (m_locationTakenAtLoad)
        if (QWidget *next = controls::nextInTabOrder(this, txtLocation, true))
            next->setFocus(Qt::TabFocusReason);
}

void frmHome::KeyDown(qint16 &keyCode, qint16 &shift)
{
    // Only a plain Esc counts; with a modifier the key passes through. The code is cleared before
    // close(), so the caller finds no key left to handle.
    if (keyCode == keys::Escape && shift == 0) {
        keyCode = 0;
        close();
    }
}

// Acts when the mouse button is released and still passes the event on to the base class, so the
// labels keep their normal handling.
bool frmHome::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblVersionUpdate)
            controls::guarded([this] { m_logic.OpenProductUpdates(); });
        else if (watched == lblLocation)
            controls::guarded([this] { txtLocation->setFocus(); });
    }
    return ScreenFormOf<HomeScreen>::eventFilter(watched, event);
}

// Common path for buttons and menu items. The location check is repeated for each menu choice,
// since a menu's own button has finished its command by the time an item is picked.
void frmHome::command(const std::function<bool()> &body)
{
    controls::guarded([&] {
        // Until a location is taken, the box keeps the focus (its check has told the user why).
        if (!m_logic.locationTaken()) {
            txtLocation->setFocus();
            return;
        }
        if (body())
            close();
    });
}

// Opens the menu above its button: the rise is taken off the button's y, so at 96 dpi a rise of
// 3000 twips puts the menu's top 200 pixels higher. popup() returns at once, without waiting for a
// choice.
void frmHome::popUp(QMenu *menu, int rise)
{
    const QWidget *button = menu == mnuReports ? static_cast<QWidget *>(cmdReports) : cmdAdmin;
    menu->popup(mapToGlobal(QPoint(button->x(), button->y() - controls::twipsToPixels(rise))));
}

// Worked out on each focus because FormLoaded may have moved the box's left edge. The box is
// measured in pixels, while locationListRect calculates in twips, hence the conversion there and
// back.
void frmHome::placeLocationList()
{
    const QRect box = txtLocation->geometry();
    const QRect boxTwips(controls::pixelsToTwips(box.x()), controls::pixelsToTwips(box.y()),
                         controls::pixelsToTwips(box.width()), controls::pixelsToTwips(box.height()));
    place(lstLocation, m_logic.locationListRect(HomeLayout::kFrame, boxTwips));
}

void frmHome::validateLocation()
{
    // Starts as false so that a check that ends early inside guarded also counts as a rejected
    // entry.
    bool valid = false;
    controls::guarded([&] {
        QString key;
        valid = m_logic.SwitchLocation(txtLocation->Text(), key);
        if (valid)
            lblLocationKeyVal->setText(key);
    });
    if (!valid)
        txtLocation->setValidEntry(false);
}

// The label's own text is the state: blank leads to the notice, anything else to blank. Setting
// the interval on the running timer restarts it, so each phase gets its own length.
void frmHome::blink()
{
    if (!m_VersionNoticeOn)
        return;
    const frmHomeLogic::Blink next = frmHomeLogic::nextBlink(lblVersionUpdate->text());
    lblVersionUpdate->setText(next.caption);
    Timer1->setInterval(next.intervalMs);
}

} // namespace vendora
