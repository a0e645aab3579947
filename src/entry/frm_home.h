#pragma once

#include "controls/screen_form.h"
#include "entry/frm_home_logic.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;

namespace vendora {

class TavoText;
class TavoCommand;
class TavoFHF;

// The add-on's main window, shown modally by start-up: downloads of orders and settlements, the
// verification of returned goods, the reports and (for a super user) the administration menu; for the
// user's own aggregator account also the choice of the current location. Its rules are frmHomeLogic's.
// Esc closes it; so do a restore or the linked-account list that asked for a restart (gRestartHome), after
// which start-up shows it again.
class frmHome : public ScreenFormOf<HomeScreen>
{
public:
    // The factory (which must outlive the form) makes the screens and holds the report launchers it opens.
    explicit frmHome(const ScreenFactory &screens, QWidget *parent = nullptr);
    ~frmHome() override;

    const frmHomeLogic &logic() const { return m_logic; }
    QMenu *reportMenu() const { return mnuReports; }
    QMenu *adminMenu() const { return mnuAdmin; }

    TavoFHF *TavoFHF1 = nullptr;
    TavoCommand *cmdOrderDownload = nullptr;
    TavoCommand *cmdPymtDownload = nullptr;
    TavoCommand *cmdGoodsRetVerification = nullptr;
    TavoCommand *cmdReports = nullptr;
    TavoCommand *cmdAdmin = nullptr;
    QGroupBox *fraSelectLocation = nullptr;
    QLabel *lblLocation = nullptr;
    TavoText *txtLocation = nullptr;
    QLabel *lblLocationKeyCaption = nullptr;
    QLabel *lblLocationKeyVal = nullptr;
    QListWidget *lstLocation = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *lblOAuthNote = nullptr;
    QLabel *lblVersionUpdate = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *mnuReports = nullptr;
    QMenu *mnuAdmin = nullptr;

protected:
    void Load() override;
    void FormLoaded() override;
    void Activate() override;
    void KeyDown(qint16 &keyCode, qint16 &shift) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TavoCommand *addButton(const QString &name, int left);
    QMenu *buildMenu(const QString &name, const QString &title, const QList<HomeMenuItem> &items);
    void applyLayout(const HomeLayout &layout);
    // A command's handler, run only once the location is taken; closes the form when it says so.
    void command(const std::function<bool()> &body);
    void popUp(QMenu *menu, int rise);
    void placeLocationList();
    void validateLocation();
    void blink();

    frmHomeLogic m_logic;
    HomeLayout m_layout;
    bool m_VersionNoticeOn = false;
    // The single location was taken at load: the focus starts past the box.
    bool m_locationTakenAtLoad = false;
};

} // namespace vendora
