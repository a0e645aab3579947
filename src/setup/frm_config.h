#pragma once

#include "controls/screen_form.h"
#include "controls/screens.h"
#include "setup/frm_add_gstin.h"
#include "setup/frm_config_logic.h"

#include <QMap>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace vendora {

class TavoCommand;
class TavoFHF;
class TavoText;

// "Order Configuration": the voucher series, sale types, material centre, party and options with which
// the orders and returns of one linked account are posted; one configuration per GSTIN for an Amazon or
// Flipkart account that keeps several. Its rules are frmConfigLogic's; the GSTIN dialog comes from the
// maker given (frmAddGSTIN unless a test gives another).
class frmConfig : public ScreenFormOf<ConfigScreen>
{
public:
    explicit frmConfig(GSTINDialogMaker gstinDialog = {}, QWidget *parent = nullptr);
    ~frmConfig() override;

    void setEEMarketplaceID(qint16 id) override { m_logic.setEEMarketplaceID(id); }
    bool ConfigSaved() const override { return m_logic.ConfigSaved(); }
    const frmConfigLogic &logic() const { return m_logic; }

    TavoFHF *TavoFHF1 = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblMP = nullptr;
    QGroupBox *fraVchSeries = nullptr;
    QGroupBox *fraMCType = nullptr;
    QRadioButton *optMCSpecifyHere = nullptr;
    QRadioButton *optMCMPJson = nullptr;
    QGroupBox *fraAD = nullptr;
    TavoCommand *cmdAddGSTIN = nullptr;
    TavoCommand *cmdSave = nullptr;
    TavoCommand *cmdQuit = nullptr;
    // The entry boxes, labels and lists by control name.
    TavoText *box(const QString &name) const { return m_boxes.value(name); }
    QLabel *label(const QString &name) const { return m_labels.value(name); }

protected:
    void Load() override;
    void FormLoaded() override;
    void Activate() override;
    void KeyDown(qint16 &keyCode, qint16 &shift) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    TavoText *addBox(QWidget *parent, const QString &name, int left, int top, int width);
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                     const QString &focusBox = QString());
    QListWidget *addList(const QString &name, TavoText *box, const QStringList &lines, int shown);
    void setUpBoxes();
    void setTabOrder();

    ConfigEntries readEntries() const;
    void showEntries(const ConfigEntries &e);
    void applyLayout();
    void setShippingSource(bool chargeTax);
    void placeList(TavoText *box);
    void focusBox(const QString &name);
    void sendTabs(int n);
    void gstinKeyDown(qint16 &keyCode, qint16 shift);

    void nicknameValidate();
    void gstinValidate();
    void saleTypeValidate(TavoText *box, const QString &what);
    void shippingValidate();
    void SaveConfigDet();
    void DeleteConfigDet();
    void ShowGSTINDialog(qint16 inputMode, qint16 gstinId);

    frmConfigLogic m_logic;
    GSTINDialogMaker m_gstinDialog;
    QMap<QString, TavoText *> m_boxes;
    QMap<QString, QLabel *> m_labels;
    QMap<QString, QListWidget *> m_lists;
    QMap<QObject *, QString> m_captionFocus;
    // Set while the screen itself fills the boxes: their change handlers stay out.
    bool m_showing = false;
    // The focus moves of the load, made once the window is active (the boxes' checks run on them).
    int m_tabsAtActivation = 0;
};

} // namespace vendora
