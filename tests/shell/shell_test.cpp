/*
 * Checks which links and files the desktop shell hands to the system, that text survives the
 * clipboard, and that a recording shell can stand in for the desktop one. Launcher catches what
 * would reach QDesktopServices, so a test compares the shell's return value with what was really
 * launched. RecordingShell installs itself as shell::current() while it lives, so nested instances
 * must end in reverse order.
 */
#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vendora;

namespace {

// Takes the place of the desktop's launcher for every scheme a link could carry, so that no test starts a
// browser or another program, even when a refused link slipped through.
class Launcher : public QObject
{
    Q_OBJECT
public:
    Launcher()
    {
        // Qt calls the handler by the slot's name, so "open" must stay a slot that takes a QUrl.
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~Launcher() override
    {
        // The handlers are global to the process; without this, links opened by a later test would
        // still be directed at this object.
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    static constexpr const char *kSchemes[] = {"http", "https", "file", "mailto", "javascript", "ftp", "data", ""};
};

TEST(DesktopShell, WebLinksGoToTheLauncherAndOtherSchemesNever)
{
    Launcher launcher;
    shell::DesktopShell desktop;
    struct Case
    {
        QString url;
        bool opens;
    };
    // Only http and https with a host pass, in capitals too. Control characters are refused
    // wherever they stand, U+0085 included, while a plain non-ASCII letter such as é is accepted.
    const std::vector<Case> cases = {
        {"https://example.org/help?topic=1", true},
        {"HTTP://example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/a", false},
        {"https://", false},
        {"/usr/bin/xterm", false},
        {"", false},
        {"https://example.org/a\nb", false},
        {"https://example.org/\r\nSet-Cookie: x", false},
        {QStringLiteral("https://example.org/a") + QChar(0) + QStringLiteral("b"), false},
        {"https://example.org/\x1b[31m", false},
        {"https://example.org/\t", false},
        {QStringLiteral("https://example.org/") + QChar(0x85), false},
        {QStringLiteral("https://example.org/caf\u00e9"), true},
    };
    for (const Case &c : cases) {
        // One launcher serves all cases, so the list is emptied to count only this case's
        // launches.
        launcher.opened.clear();
        EXPECT_EQ(desktop.openUrl(c.url), c.opens) << c.url.toStdString();
        // Checked apart from the return value: a link reported as refused but launched all the
        // same fails here.
        EXPECT_EQ(launcher.opened.size(), c.opens ? 1 : 0) << c.url.toStdString();
        EXPECT_EQ(shell::isWebLink(c.url), c.opens) << c.url.toStdString();
    }
}

TEST(DesktopShell, OpensOnlyExistingFiles)
{
    Launcher launcher;
    shell::DesktopShell desktop;
    QTemporaryFile file;
    // QTemporaryFile has no file on disk and no name until it is opened.
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(desktop.openFile(file.fileName()));
    // Fatal, because the next line reads the first element and the list must not be empty.
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened[0].isLocalFile());
    EXPECT_FALSE(desktop.openFile(file.fileName() + ".missing"));
    EXPECT_EQ(launcher.opened.size(), 1);
}

TEST(DesktopShell, ClipboardRoundTrip)
{
    shell::DesktopShell desktop;
    const QString text = QStringLiteral("Order 402-1234567 — Ünïcödé ऋ\nsecond line");
    desktop.setClipboardText(text);
    // Some Qt platforms keep no clipboard; the test is then skipped rather than failed.
    if (desktop.clipboardText().isEmpty())
        GTEST_SKIP() << "the " << QGuiApplication::platformName().toStdString() << " platform keeps no clipboard";
    EXPECT_EQ(desktop.clipboardText(), text);
    desktop.setClipboardText("");
    EXPECT_EQ(desktop.clipboardText(), "");
}

TEST(RecordingShell, ReplacesTheDesktopShellForItsLifetime)
{
    Launcher launcher;
    // Taken before any recorder exists, to compare with the shell restored at the end.
    shell::Shell *before = &shell::current();
    {
        shell::RecordingShell outer;
        EXPECT_EQ(&shell::current(), &outer);
        {
            shell::RecordingShell inner;
            inner.folderAnswer = "/tmp/chosen";
            EXPECT_EQ(shell::current().pickFolder("Export to", "/tmp"), "/tmp/chosen");
            EXPECT_EQ(inner.folderTitles, QStringList{"Export to"});
        }
        // The end of the inner recorder brings back the outer one, not the desktop shell.
        EXPECT_EQ(&shell::current(), &outer);
        EXPECT_TRUE(shell::current().openUrl("https://example.org/a"));
        EXPECT_FALSE(shell::current().openUrl("file:///etc/passwd"));
        // The refused file link is not recorded, so the recorder applies a scheme rule as the
        // desktop shell does.
        EXPECT_EQ(outer.openedUrls, QStringList{"https://example.org/a"});
        shell::current().setClipboardText("copied");
        EXPECT_EQ(outer.clipboardText(), "copied");
        EXPECT_EQ(outer.pickFolder("t", ""), "") << "cancelled unless an answer is set";
    }
    EXPECT_EQ(&shell::current(), before);
    EXPECT_TRUE(launcher.opened.isEmpty()) << "the recording shell never reaches the desktop";
}

} // namespace

#include "shell_test.moc"
