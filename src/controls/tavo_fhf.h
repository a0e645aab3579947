#pragma once

#include "controls/tavo_control.h"
#include "controls/tavo_fhf_layout.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;

namespace vendora {

// The frame every screen carries (TavoFHF1): a coloured title bar with the screen's title and a close
// button, a status bar with a hint line and, during long runs, a progress bar with its percentage, and a thin
// border. It fills its form at the bottom of the z-order, so the form's controls draw and take clicks above
// it, and follows the form's size. Command slots in the title bar and the shortcut-key panel are there but
// off (ShowCommands, ShowSK), as the screens leave them.
//
// The close button and Alt+F4 (in the form's KeyDown, unless DontCloseOnAltF4) ask the form to close;
// the form may refuse. UpdateProgressBar lets pending events run, so a screen's Quit reaches a loop that
// calls it.
class TavoFHF : public QWidget, public TavoControl
{
    Q_OBJECT
public:
    explicit TavoFHF(QWidget *parent = nullptr);
    ~TavoFHF() override;

    QString TavoControlType() const override { return QStringLiteral("TavoFHF"); }

    // Two blanks and the trimmed text; reading gives the caption with the blanks.
    QString Title() const;
    void setTitle(const QString &title);
    Qt::Alignment TitleAlignment() const;
    void setTitleAlignment(Qt::Alignment alignment);

    QString StatusText() const { return m_statusText; }
    void setStatusText(const QString &text);
    QString SavedStatusText() const { return m_savedStatusText; }
    void SaveStatusText();
    void RestoreStatusText();

    void StartAnimation();
    void UpdateProgressBar(double percent, const QString &message = QString());
    void EndAnimation();
    // Enables or disables the shortcut-key labels, the calculator labels and slot 1.
    void SetSKLabelsControlState(bool state);
    bool SKLabelControlState() const { return m_skLabelState; }

    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour);
    qint32 Forecolor() const { return m_foreColor; }
    void setForecolor(qint32 colour);
    qint32 StatusBackColor() const { return m_statusBackColor; }
    void setStatusBackColor(qint32 colour);
    qint32 StatusForeColor() const { return m_statusForeColor; }
    // Also turns the border black again.
    void setStatusForeColor(qint32 colour);
    qint32 ProgressBarColor() const { return m_barColor; }
    void setProgressBarColor(qint32 colour);
    qint32 ProgressTrackColor() const { return m_trackColor; }
    void setProgressTrackColor(qint32 colour);
    qint32 BorderColor() const { return m_borderColor; }
    void setBorderColor(qint32 colour);
    // The colour from the number in the text.
    void SetBorderColor(const QString &colour);

    // The title font; setting a font gives the frame its fixed fonts again (title Tahoma 10 bold, slots and
    // status Tahoma 8 bold).
    QFont TitleFont() const;
    void setFrameFont(const QFont &font);

    bool ShowBorder() const { return m_showBorder; }
    void setShowBorder(bool on);
    bool ShowTitleBar() const { return m_showTitleBar; }
    void setShowTitleBar(bool on);
    bool ShowStatusBar() const { return m_showStatusBar; }
    void setShowStatusBar(bool on);
    bool ShowMinButton() const { return m_layout.showMinButton; }
    void setShowMinButton(bool on);
    bool ShowCommands() const { return m_layout.showCommands; }
    void setShowCommands(bool on) { m_layout.showCommands = on; }
    bool ShowSK() const { return m_layout.showSK; }
    void setShowSK(bool on) { m_layout.showSK = on; }
    bool ShowProgressBar() const { return m_showProgressBar; }
    void setShowProgressBar(bool on) { m_showProgressBar = on; }
    bool ShowProgressMsg() const { return m_showProgressMsg; }
    void setShowProgressMsg(bool on) { m_showProgressMsg = on; }
    qint16 CommandCount() const { return qint16(m_layout.commandCount); }
    void setCommandCount(qint16 count) { m_layout.commandCount = count; }
    qint16 CSType() const { return m_csType; }
    void setCSType(qint16 type) { m_csType = type; }
    bool EnableSKPanel() const { return m_skPanelState; }
    void setEnableSKPanel(bool on);

    // Slots 1 to 10; another index is ignored on set and gives "" or 0.
    QString CommandText(int slot) const;
    void setCommandText(int slot, const QString &text);
    QString CommandKey(int slot) const;
    void setCommandKey(int slot, const QString &key);
    QString CommandToolTipText(int slot) const;
    void setCommandToolTipText(int slot, const QString &text);
    int CommandWidth(int slot) const;
    void setCommandWidth(int slot, int width);
    bool EnableCommand(int slot) const;
    void setEnableCommand(int slot, bool on);
    bool VisibleCommand(int slot) const;
    void setVisibleCommand(int slot, bool on);
    QString GetCommandKey(int slot) const { return CommandKey(slot); }
    // The first slot whose key matches (by the host's comparestr); 0 for a blank key or none.
    int GetCommandIndex(const QString &key) const;

    void SetCommands();
    void SetTitleControls();
    void SetDefaultStatus();
    // When set, slot 1 is disabled at the next slot layout.
    void setDabaBaseIsClosed(bool closed) { m_databaseClosed = closed; }

    int GetTitleHeight() const { return TavoFHFLayout::kTitleBarHeight; }
    int GetStatusHeight() const { return TavoFHFLayout::kStatusBarHeight; }
    int GetSKHeight() const;
    int GetSKWidth() const { return TavoFHFLayout::kPanelWidth; }
    int GetProgressBarMaxWidth() const;
    int GetProgressBarHeight() const;
    int GetProgressBarLeft() const;
    int GetProgressBarTop() const;
    int GetSKLeft() const;
    int GetSKBottom() const;

    // The form's KeyDown: Alt+F4 closes the form unless DontCloseOnAltF4.
    void parentKeyDown(qint16 &keyCode, qint16 shift);
    // The form's Load: the mouse pointer back to the default unless DontChangeMousePointer.
    void parentLoaded();

    bool AllowDrag = false;
    bool DontCloseOnAltF4 = false;
    bool DontChangeMousePointer = false;
    // Set while a command slot's click is handled; a second click then does nothing.
    bool CommandRunning = false;

    // What the progress shows now (for the screens' tests and a person reading a screenshot).
    bool progressShown() const;
    QString progressCaption() const;
    int progressBarWidth() const; // pixels

signals:
    void CommandClick(QString &key);
    void SKClick();
    void StatusCommandClick(qint16 &index);
    void DblClick();
    void ProgressBarDblClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutAll();
    void applyColours();
    void applyFonts();
    void place(QWidget *w, const TwipRect &r, int dx = 0, int dy = 0) const;
    int toPixels(int twips) const;
    FhfSlot *slot(int index);
    const FhfSlot *slot(int index) const;
    QLabel *slotLabel(int index) const;
    void commandClicked(int index);
    void applySlot(int index);
    void followParent();

    TavoFHFLayout m_layout;
    QPointer<QWidget> m_parentForm;

    QFrame *m_titleBar = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_close = nullptr;
    QFrame *m_closeFrame = nullptr;
    QLabel *m_minimise = nullptr;
    QLabel *m_toggle = nullptr;
    QList<QLabel *> m_slotLabels;
    QList<QFrame *> m_slotFrames;
    QFrame *m_statusBar = nullptr;
    QLabel *m_message = nullptr;
    QFrame *m_progressArea = nullptr;
    QFrame *m_track = nullptr;
    QFrame *m_bar = nullptr;
    QLabel *m_trackPercent = nullptr;
    QLabel *m_barPercent = nullptr;
    QLabel *m_progressMessage = nullptr;
    QFrame *m_panel = nullptr;
    QList<QLabel *> m_panelLabels;

    qint32 m_backColor = 25088;
    qint32 m_foreColor = 16777215;
    qint32 m_statusBackColor = 25088;
    qint32 m_statusForeColor = 16777215;
    qint32 m_barColor = 25088;
    qint32 m_trackColor = 16777215;
    qint32 m_borderColor = 0;
    QString m_statusText = QStringLiteral(" ");
    QString m_savedStatusText;
    bool m_showBorder = true;
    bool m_showTitleBar = true;
    bool m_showStatusBar = true;
    bool m_showProgressBar = true;
    bool m_showProgressMsg = false;
    bool m_skPanelState = true;
    bool m_skLabelState = true;
    bool m_databaseClosed = false;
    qint16 m_csType = 0;
    double m_percent = 0;
};

} // namespace vendora
