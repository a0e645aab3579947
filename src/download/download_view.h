#pragma once

#include <QString>
#include <QStringList>

namespace vendora::download {

// The fields of the download screen that a check sends the focus to.
enum class DownloadField { None, Nickname, StartDate, EndDate, Orders, List };

// What the download screen's rules need of the screen they run on: the list's drawing, the progress, the
// summary, the controls' state and the message loop. The form implements it over its widgets; the rule
// tests over a plain recorder. Every member has a do-nothing default so a test overrides only what it reads.
class DownloadView
{
public:
    virtual ~DownloadView() = default;

    // The list (ListView1): columns set afresh, a row added at the end, every row removed, the rows
    // removed at those positions (1-based, descending), a row's tick set by the rules.
    virtual void columnsSet() {}
    virtual void rowAdded(int row) { (void)row; }
    virtual void rowsCleared() {}
    virtual void rowsRemoved(const QList<int> &rows) { (void)rows; }
    virtual void tickChanged(int row) { (void)row; }

    // The frame's progress bar (0 to 100) and the progress label.
    virtual void setProgress(double percent) { (void)percent; }
    virtual void setProgressText(const QString &text) { (void)text; }
    // The frame's animation and shortcut labels and the busy pointer, at the start and end of a run.
    virtual void runStarted() {}
    virtual void runEnded() {}
    // The summary panel shows the state's counters and amounts again.
    virtual void summaryChanged() {}
    // EnableControls: every input control, the list and the commands enabled or disabled.
    virtual void enableControls(bool enabled) { (void)enabled; }
    // Lets pending window events run once (painting, Esc, a close), as the loops do after every row.
    virtual void pumpEvents() {}
    virtual void focusField(DownloadField field) { (void)field; }
    // The account changed: the marketplace label, the saved-till text, the Shopify controls.
    virtual void accountApplied() {}
    // "Select All" shows that state.
    virtual void setSelectAll(bool on) { (void)on; }
};

} // namespace vendora::download
