#include "platform/shell/shell.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <atomic>

namespace vendora::shell {

namespace {

std::atomic<Shell *> g_installed{nullptr};

} // namespace

Shell &current()
{
    static DesktopShell desktop;
    Shell *installed = g_installed.load();
    if (installed)
        return *installed;
    return desktop;
}

Shell *setCurrent(Shell *shell)
{
    return g_installed.exchange(shell);
}

bool isWebLink(const QString &url)
{
    // A control character has no place in a link; a tolerant parse would carry it on (a line break or an
    // escape sequence) to the program that opens the link.
    for (QChar c : url)
        if (c.category() == QChar::Other_Control)
            return false;
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

bool DesktopShell::openUrl(const QString &url)
{
    if (!isWebLink(url))
        return false;
    return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

bool DesktopShell::openFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString DesktopShell::pickFolder(const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(nullptr, title, startFolder);
}

void DesktopShell::setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString DesktopShell::clipboardText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

RecordingShell::RecordingShell() : m_previous(setCurrent(this)) {}

RecordingShell::~RecordingShell()
{
    setCurrent(m_previous);
}

bool RecordingShell::openUrl(const QString &url)
{
    if (!isWebLink(url))
        return false;
    openedUrls.append(url);
    return true;
}

bool RecordingShell::openFile(const QString &path)
{
    openedFiles.append(path);
    return QFileInfo(path).isFile();
}

QString RecordingShell::pickFolder(const QString &title, const QString &startFolder)
{
    folderTitles.append(title);
    folderStarts.append(startFolder);
    return folderAnswer;
}

void RecordingShell::setClipboardText(const QString &text)
{
    clipboard = text;
}

QString RecordingShell::clipboardText()
{
    return clipboard;
}

} // namespace vendora::shell
