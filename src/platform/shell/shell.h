#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the add-on asks of the user's desktop: open a link or a file in the program the user chose for it,
// pick a folder, and put text on or read it from the clipboard. Behind an interface so that tests replace it
// (a test must never open a real browser or dialog).
namespace vendora::shell {

class Shell
{
public:
    virtual ~Shell() = default;

    // Opens an http or https link in the user's browser. Any other scheme is refused (false): a link from a
    // reply or a setting must not start a program or open a local file.
    virtual bool openUrl(const QString &url) = 0;
    // Opens an existing local file (a downloaded document) in the user's program for its type.
    virtual bool openFile(const QString &path) = 0;
    // Lets the user pick a folder; "" when cancelled.
    virtual QString pickFolder(const QString &title, const QString &startFolder) = 0;
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() = 0;
};

// The shell in use: the desktop one unless a test installed another.
Shell &current();
// Installs a shell (not owned; nullptr restores the desktop shell) and returns the one it replaces.
Shell *setCurrent(Shell *shell);

// True for a link openUrl accepts: an absolute http or https address with a host, and no control
// character anywhere in it.
bool isWebLink(const QString &url);

// The desktop shell (QDesktopServices, QFileDialog, the application clipboard).
class DesktopShell final : public Shell
{
public:
    bool openUrl(const QString &url) override;
    bool openFile(const QString &path) override;
    QString pickFolder(const QString &title, const QString &startFolder) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;
};

// A shell for tests: records every call, opens nothing, answers pickFolder with a set answer and keeps the
// clipboard text in memory. Installed for its lifetime.
class RecordingShell final : public Shell
{
public:
    RecordingShell();
    ~RecordingShell() override;
    RecordingShell(const RecordingShell &) = delete;
    RecordingShell &operator=(const RecordingShell &) = delete;

    bool openUrl(const QString &url) override;
    bool openFile(const QString &path) override;
    QString pickFolder(const QString &title, const QString &startFolder) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;

    QStringList openedUrls;   // links openUrl accepted
    QStringList openedFiles;
    QStringList folderTitles; // titles pickFolder was asked with
    QStringList folderStarts; // and the start folders
    QString folderAnswer;     // what pickFolder answers ("" = cancelled)
    QString clipboard;

private:
    Shell *m_previous;
};

} // namespace vendora::shell
