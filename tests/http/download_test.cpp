/*
 * Downloads files from a local test server to a temporary folder and checks the result, the bytes
 * and what is left in the folder. The common rule is all or nothing: the target holds the complete
 * new file, or stays as it was.
 */
#include "platform/http/download.h"
#include "runtime/runtime_error.h"

#include "server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vendora;
using vendora::makerweb::Server;

namespace {

// A missing file also reads as empty, so tests check existence separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Includes hidden files, so a leftover temporary file shows up whatever its name.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.start();
        ASSERT_TRUE(folder.isValid());
    }

    QString target(const QString &name = "file.bin") const { return folder.filePath(name); }

    Server server;
    QTemporaryDir folder;
};

TEST_F(DownloadTest, BytesLandInTheFileAndReplaceAnOldOne)
{
    QByteArray bytes;
    // 7 and 256 share no factor, so each run of 256 steps yields every byte value once.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i * 7 % 256)); // NULs and high bytes included
    server.serveFile("/update/setup.bin", bytes);

    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than nothing");
    old.close();

    const http::DownloadResult result = http::downloadToFile(server.baseUrl() + "/update/setup.bin", target());
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(readAll(target()), bytes);
    EXPECT_EQ(entries(folder.path()), QStringList{"file.bin"}) << "no temporary file may be left behind";
}

TEST_F(DownloadTest, FailedDownloadLeavesNoFileAndAnOldFileUnchanged)
{
    server.serveFile("/cut.bin", QByteArray(200000, 'n'), 5000);
    struct Case
    {
        const char *what;
        QString path;
        bool raises;
        // Compared only when the call returns; a raised error carries no result, hence the 0.
        int status;
    };
    const std::vector<Case> cases = {
        {"not found", "/missing.bin", false, 404},
        {"interrupted transfer", "/cut.bin", true, 0},
    };
    for (const Case &c : cases) {
        // Each failure runs twice: a missing target must stay missing, and an existing one must
        // keep its contents.
        for (bool withOldFile : {false, true}) {
            QFile::remove(target());
            if (withOldFile) {
                // The file is closed at the end of this block, so its text is written out before
                // the download starts.
                QFile old(target());
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("previous");
            }
            bool raised = false;
            try {
                const http::DownloadResult result = http::downloadToFile(server.baseUrl() + c.path, target());
                EXPECT_FALSE(result.saved) << c.what;
                EXPECT_EQ(result.status, c.status) << c.what;
            } catch (const RuntimeError &) {
                raised = true;
            }
            EXPECT_EQ(raised, c.raises) << c.what;
            EXPECT_EQ(QFile::exists(target()), withOldFile) << c.what;
            if (withOldFile) {
                EXPECT_EQ(readAll(target()), "previous") << c.what;
            }
            EXPECT_EQ(entries(folder.path()).size(), withOldFile ? 1 : 0) << c.what;
        }
    }
}

TEST_F(DownloadTest, UnwritableTargetRaises)
{
    server.serveFile("/a.bin", "abc");
    // The parent folders do not exist and must not be created by the download.
    const QString inMissingFolder = folder.filePath("no/such/folder/a.bin");
    EXPECT_THROW(http::downloadToFile(server.baseUrl() + "/a.bin", inMissingFolder), RuntimeError);
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

} // namespace
