/*
 * Runs the error logger against a real file in a temporary folder and checks what it leaves there:
 * the layout of entries, the encoding, the masking of secrets and its silence on failure. The
 * fixture points the add-on folder at its own directory before each test and puts the former one
 * back afterwards, so no test sees another's log. The helpers read the file afresh on each call,
 * so a test logs first and inspects afterwards. Text is decoded by the byte-order mark, and the
 * decoder's error flag gives away bytes that do not fit that encoding.
 */
#include "services/error_log.h"

#include "state/secrets.h"
#include "state/service_settings.h"
#include "state/working_state.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vendora;

// Readable values in failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// FF FE marks little-endian UTF-16, so text() picks Utf16LE on seeing it and skips these two bytes
// before decoding.
const QByteArray kUtf16Bom("\xFF\xFE", 2);

class ErrorLogTest : public ::testing::Test
{
protected:
    // The setter hands back the folder it replaces. TearDown() restores that value whatever folder
    // a test has set in between.
    void SetUp() override { previous = services::setAddOnFolder(folder.path()); }
    void TearDown() override { services::setAddOnFolder(previous); }

    // Built apart from ErrorLogPath(), so the first test can compare the two and notice a changed
    // name or folder.
    QString logPath() const { return QDir(folder.path()).filePath("Ecommerce Plugin Error Log.Txt"); }

    // A missing or unreadable file gives the same empty result as an empty one, so tests that care
    // about the difference ask QFile::exists() as well.
    QByteArray bytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Replaces the whole content, since WriteOnly truncates. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void writeBytes(const QByteArray &b) const
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    // The log as text, decoded strictly by its byte-order mark (UTF-8 without one).
    QString text(bool *clean = nullptr) const
    {
        QByteArray b = bytes();
        const bool utf16 = b.startsWith(kUtf16Bom);
        QStringDecoder dec(utf16 ? QStringConverter::Utf16LE : QStringConverter::Utf8);
        // The decoder works lazily: converting to QString is what decodes, so hasError() may be
        // asked only after this line. With FF FE 6F 00, mid(2) leaves 6F 00, which is "o".
        const QString t = dec(utf16 ? b.mid(2) : b);
        if (clean)
            *clean = !dec.hasError();
        return t;
    }

    QTemporaryDir folder;
    QString previous;
};

// The date line: the locale's short date, the time, " ; ".
void expectDateLine(const QString &line)
{
    ASSERT_TRUE(line.endsWith(" ; ")) << line.toStdString();
    const QString stamp = line.chopped(3);
    // The last space is taken because a locale's short date may hold spaces itself. "5/2/25
    // 14:03:09 ; " loses three characters, the space is at 6, and the time starts at 7.
    const qsizetype space = stamp.lastIndexOf(' ');
    ASSERT_GT(space, 0) << line.toStdString();
    EXPECT_TRUE(QTime::fromString(stamp.mid(space + 1), "HH:mm:ss").isValid()) << line.toStdString();
    EXPECT_TRUE(QLocale::system().toDate(stamp.left(space), QLocale::ShortFormat).isValid()) << line.toStdString();
}

TEST_F(ErrorLogTest, EntriesAreDateLineTextEmptyLineAndAppend)
{
    EXPECT_EQ(CCommonFunctions::ErrorLogPath(), logPath());
    EXPECT_FALSE(QFile::exists(logPath()));

    CCommonFunctions::LogError("Order 402-1 ; Item ABC not found");
    // The same text twice must give two entries; repeats are not folded together.
    CCommonFunctions::LogError("Order 402-1 ; Item ABC not found");
    CCommonFunctions::LogError("Settlement JV Saving ; Amazon\nsecond line");

    EXPECT_TRUE(bytes().startsWith(kUtf16Bom));
    EXPECT_EQ(bytes().count(kUtf16Bom), 1) << "the byte-order mark only once, at the start";
    bool clean = false;
    // Splitting on CRLF alone keeps the lone line feed of the third text. Nine CRLFs give ten
    // pieces: dates at 0, 3 and 6, texts at 1, 4 and 7, empty lines at 2, 5 and 8, and the empty
    // tail at 9.
    const QStringList lines = text(&clean).split("\r\n");
    EXPECT_TRUE(clean);
    // Three entries of three lines each (the last text holding a line break of its own), then the end.
    ASSERT_EQ(lines.size(), 10) << text().toStdString();
    for (int i : {0, 3, 6})
        expectDateLine(lines[i]);
    EXPECT_EQ(lines[1], "Order 402-1 ; Item ABC not found");
    EXPECT_EQ(lines[4], "Order 402-1 ; Item ABC not found");
    EXPECT_EQ(lines[7], "Settlement JV Saving ; Amazon\nsecond line");
    for (int i : {2, 5, 8, 9})
        EXPECT_EQ(lines[i], "");
}

// An entry is written in the encoding the file already has, so the file stays readable as a whole.
struct EncodingRow
{
    // Also the suffix of the test's name, so it must be unique and made of letters and digits
    // only.
    const char *name;
    // When false, no file is made and the bytes in "before" are not used.
    bool exists;
    QByteArray before;
    QByteArray startsWith; // expected first bytes afterwards
    QString textBefore;    // expected decoded text before the entry
};

// Without this overload a failing row would be printed as raw bytes.
void PrintTo(const EncodingRow &row, std::ostream *os)
{
    *os << row.name;
}

class ErrorLogEncoding : public ErrorLogTest, public ::testing::WithParamInterface<EncodingRow>
{
};

TEST_P(ErrorLogEncoding, KeepsOneEncoding)
{
    const EncodingRow &row = GetParam();
    if (row.exists)
        writeBytes(row.before);
    // The rupee sign lies outside Latin-1 and takes different bytes in UTF-8 and UTF-16, so an
    // entry in the wrong encoding cannot decode to the same text.
    const QString logged = QString::fromUtf8("Beleg für ₹ 1,250.00 abgelehnt");
    CCommonFunctions::LogError(logged);

    EXPECT_TRUE(bytes().startsWith(row.startsWith));
    bool clean = false;
    const QString t = text(&clean);
    EXPECT_TRUE(clean) << "mixed encodings in one file";
    // Has to hold before going on, because the entry is cut out by the length of the old text.
    ASSERT_TRUE(t.startsWith(row.textBefore)) << t.toStdString();
    // One entry ends in three CRLFs, so four pieces: date line, text, empty line and the empty
    // tail.
    const QStringList entry = t.mid(row.textBefore.size()).split("\r\n");
    ASSERT_EQ(entry.size(), 4);
    expectDateLine(entry[0]);
    EXPECT_EQ(entry[1], logged);
}

// The UTF-16 row gives its length of 10 (five characters of two bytes) because the bytes hold
// zeros; read as a C string it would end after the "o".
INSTANTIATE_TEST_SUITE_P(
    Files, ErrorLogEncoding,
    ::testing::Values(EncodingRow{"Missing", false, {}, kUtf16Bom, ""},
                      EncodingRow{"EmptyFile", true, {}, kUtf16Bom, ""},
                      EncodingRow{"MadeByCreateIfMissing", true, kUtf16Bom, kUtf16Bom, ""},
                      EncodingRow{"Utf16WithEntries", true,
                                  kUtf16Bom + QByteArray("o\0l\0d\0\r\0\n\0", 10), kUtf16Bom, "old\r\n"},
                      EncodingRow{"PlainTextWithoutMark", true, QByteArray("old entry\r\n"), QByteArray("old entry"),
                                  "old entry\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ErrorLogTest, CreateIfMissingMakesAnEmptyLogAndLeavesAnExistingOne)
{
    CCommonFunctions::CreateErrorLogIfNotExist();
    ASSERT_TRUE(QFile::exists(logPath()));
    // A file holding nothing but the mark counts as empty here, as text() drops the mark.
    EXPECT_TRUE(text().isEmpty());

    CCommonFunctions::LogError("kept");
    const QByteArray withEntry = bytes();
    CCommonFunctions::CreateErrorLogIfNotExist();
    // Compared as bytes, so a second mark or a rewritten file would show too.
    EXPECT_EQ(bytes(), withEntry);
}

TEST_F(ErrorLogTest, FailuresAreSwallowed)
{
    services::setAddOnFolder(QDir(folder.path()).filePath("no/such/folder"));
    EXPECT_NO_THROW(CCommonFunctions::LogError("lost"));
    EXPECT_NO_THROW(CCommonFunctions::CreateErrorLogIfNotExist());
    EXPECT_FALSE(QFile::exists(CCommonFunctions::ErrorLogPath()));

    // A folder in the log's place: nothing can be opened, nothing raises.
    services::setAddOnFolder(folder.path());
    // A directory under the log's name makes opening it for writing fail even though the parent
    // folder exists.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Ecommerce Plugin Error Log.Txt"));
    EXPECT_NO_THROW(CCommonFunctions::LogError("lost"));
}

TEST_F(ErrorLogTest, SecretsNeverReachTheLog)
{
    const services::ServiceSettings &s = services::serviceSettings();
    CCommonFunctions::LogError("Call failed: ClientSecret=" + s.ClientSecret + " key=" + s.DefaultEEApiKey);
    const QString t = text();
    EXPECT_FALSE(t.contains(s.ClientSecret));
    EXPECT_FALSE(t.contains(s.DefaultEEApiKey));
    EXPECT_TRUE(t.contains("ClientSecret=*** key=***")) << t.toStdString();

    // Every secret setting, the master login's included: a reply that echoes a token request quotes them.
    const struct
    {
        const char *name;
        QString value;
    } secrets[] = {
        {"client secret", s.ClientSecret},       {"API key", s.DefaultEEApiKey},
        {"master password", s.MasterPassword},   {"master location key", s.MasterLocationKey},
        {"key text 1", s.CredentialKeyText1},     {"key text 2", s.CredentialKeyText2},
    };
    for (const auto &secret : secrets) {
        // contains() is true for an empty string, so the checks below say something only about a
        // setting that is filled.
        ASSERT_FALSE(secret.value.isEmpty()) << secret.name;
        CCommonFunctions::LogError(QString::fromLatin1(secret.name) + " [" + secret.value + "]");
        const QString logged = text();
        EXPECT_FALSE(logged.contains(secret.value)) << secret.name;
        EXPECT_TRUE(logged.contains(QString::fromLatin1(secret.name) + " [***]")) << secret.name;
    }
}

// Not the settings alone: every secret the add-on holds (the account's, each link's in every location, the
// stored form of a credential) is masked, a longer one whole; what is no secret stays readable.
TEST_F(ErrorLogTest, SecretsTheAddOnHoldsNeverReachTheLog)
{
    resetWorkingState();
    WorkingState &w = ws();
    w.gEEAccDet.EE_Password = "account-pw";
    w.gEEAccDet.JWT = "account-jwt";
    w.gEEAccDet.X_API_KEY = "account-api-key";
    udtEEMPDet flipkart;
    // For marketplace 2 only S2 is expected to be masked; S1 and S3 stay readable in the log.
    flipkart.Marketplace = 2;
    flipkart.Nickname = "FK";
    flipkart.S1 = "fk-user";
    flipkart.S2 = "fk-pw";
    flipkart.S3 = "fk-seller";
    // Begins with the account's own password "account-pw". Masking the shorter one first would
    // leave "***-of-the-location" behind.
    flipkart.Loc_Password = "account-pw-of-the-location"; // holds the account's password
    w.gMarketplaces->Add(flipkart, "1");
    udtEEMPDet shopify;
    // For marketplace 3 both S2 and S3 must be masked, while S1, the shop's domain, stays
    // readable.
    shopify.Marketplace = 3;
    shopify.S1 = "shop.example";
    shopify.S2 = "shop-api-key";
    shopify.S3 = "shop-token";
    shopify.JWT = "shop-jwt";
    // Held only in gLocations and not in gMarketplaces, so masking has to walk the other locations
    // as well.
    auto elsewhere = std::make_shared<MarketplaceCol>();
    elsewhere->Add(shopify, "2");
    w.gLocations.Add(elsewhere, "L2");
    services::rememberStoredSecret("stored:9f8e7d6c");

    CCommonFunctions::LogError("login account-pw-of-the-location / account-pw, tokens account-jwt shop-jwt, keys "
                               "account-api-key shop-api-key, credentials fk-user:fk-pw fk-seller shop.example "
                               "shop-token, row stored:9f8e7d6c");
    resetWorkingState();
    EXPECT_TRUE(text().contains("login *** / ***, tokens *** ***, keys *** ***, credentials fk-user:*** fk-seller "
                                "shop.example ***, row ***"))
        << text().toStdString();
}

} // namespace
