#pragma once

#include "controls/screen_form.h"
#include "controls/screens.h"
#include "download/frm_download_tran_logic.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace vendora {

class ListView;
class TavoCommand;
class TavoFHF;
class TavoText;

// "Download Orders / Returns": the ticked list of the orders and returns of one linked account and period,
// their download, the mapping of new masters and their posting. The rules are frmDownloadTranLogic's; the
// form draws what they decide and hands the user's input to them.
class frmDownloadTran : public ScreenFormOf<ModalScreen>, public download::DownloadView
{
public:
    explicit frmDownloadTran(download::ConfigScreenMaker makeConfig = nullptr, QWidget *parent = nullptr);
    ~frmDownloadTran() override;

    download::frmDownloadTranLogic &logic() { return m_logic; }
    // Every value the frame's progress bar was given, in order (for a person reading a run, and the tests).
    const QList<double> &progressLog() const { return m_progressLog; }

    qint16 EEMarketplaceID() const { return m_logic.st.MPDet.EEMarketplaceID; }

    TavoFHF *TavoFHF1 = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblMP = nullptr;
    QLabel *lblLastOrderDt = nullptr;
    QLabel *lblNickname = nullptr;
    TavoText *txtNickname = nullptr;
    QListWidget *lstNickname = nullptr;
    QLabel *lblStartDate = nullptr;
    TavoText *txtStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    TavoText *txtEndDate = nullptr;
    QCheckBox *chkOrders = nullptr;
    QCheckBox *chkReturns = nullptr;
    QCheckBox *chkSkip = nullptr;
    TavoCommand *cmdDownload = nullptr;
    ListView *ListView1 = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QGroupBox *fraInfo = nullptr;
    QLabel *lblOrderCount = nullptr;
    QLabel *lblReturnCount = nullptr;
    QLabel *lblTotalCount = nullptr;
    QLabel *lblOrdersAmt = nullptr;
    QLabel *lblReturnsAmt = nullptr;
    QLabel *lblTotalAmt = nullptr;
    QLabel *lblProgress = nullptr;
    TavoCommand *cmdSave = nullptr;
    TavoCommand *cmdQuit = nullptr;
    QLabel *lblNote = nullptr;

protected:
    void Load() override;
    void FormLoaded() override;
    void Activate() override;
    void KeyDown(qint16 &keyCode, qint16 &shift) override;
    void ControlKeyDown(QWidget *control, qint16 &keyCode, qint16 shift) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- DownloadView
    void columnsSet() override;
    void rowAdded(int row) override;
    void rowsCleared() override;
    void rowsRemoved(const QList<int> &rows) override;
    void tickChanged(int row) override;
    void setProgress(double percent) override;
    void setProgressText(const QString &text) override;
    void runStarted() override;
    void runEnded() override;
    void summaryChanged() override;
    void enableControls(bool enabled) override;
    void pumpEvents() override;
    void focusField(download::DownloadField field) override;
    void accountApplied() override;
    void setSelectAll(bool on) override;

private:
    void download();
    void save();
    void quit();
    void readInputs();
    void showDates();
    void placeNicknameList();

    download::frmDownloadTranLogic m_logic;
    QList<double> m_progressLog;
    QString m_nicknameOnEntry;
    // Set while the form itself changes ticks, so that the list's change signal is not taken as the user's.
    bool m_settingTicks = false;
    bool m_focusPastNickname = false;
};

} // namespace vendora
