#include "host_double.h"

#include "recordxml/udt2xml.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;

namespace {

// The records carry no password at all, so none can be kept or leak.
template<typename R>
concept HasPassword = requires(R r) { r.Password; } || requires(R r) { r.RecheckPassword; };
static_assert(!HasPassword<udtUserProfile> && !HasPassword<udtUserProfile1>);

// InitUserUDT gives recognisable initial values, so a test sees which fields the reader left alone.
class InitialisingServices : public standin::StandinOtherServices
{
public:
    using StandinOtherServices::StandinOtherServices;
    bool failAfterGranting = false;

    void InitUserUDT(udtUserProfile &up, udtUserProfile1 &up1) override
    {
        up = udtUserProfile();
        up1 = udtUserProfile1();
        up.EnableMsgSeek = true;
        up.PrinterConfig.WinDrvName = QStringLiteral("Initial printer");
        up1.DisallowPriceVchTypes.Add(QStringLiteral("Initial"));
        up1.SaleVchSeriesCode = 7;
        up1.CanPrintVch = true;
        if (failAfterGranting) {
            up.SuperUser = true;
            up.Admin = true;
            throw RuntimeError(5, QStringLiteral("COtherServices"), QStringLiteral("Invalid procedure call"));
        }
    }
};

class Masters : public standin::StandinMasterServices
{
public:
    using StandinMasterServices::StandinMasterServices;
    QStringList asked;

    qint32 MasterName2CodeIfExist(const QString &name, qint16 masterType) override
    {
        asked << QStringLiteral("%1/%2").arg(name).arg(masterType);
        return name == u"Ravi Kumar" && masterType == 33 ? 901 : 0;
    }
};

class UserProfileTest : public RecordXmlTest
{
protected:
    void SetUp() override
    {
        RecordXmlTest::SetUp();
        other = std::make_shared<InitialisingServices>(core);
        masters = std::make_shared<Masters>(core);
        ws().gOtherServices = other;
        ws().gMasterServices = masters;
    }

    udtUserProfile read(const QString &text)
    {
        return udt2Xml().UserProfileXML2UDT(text, up1);
    }

    std::shared_ptr<InitialisingServices> other;
    std::shared_ptr<Masters> masters;
    udtUserProfile1 up1;
};

QString profile(const QString &children)
{
    return QStringLiteral("<UserProfile>") + children + QStringLiteral("</UserProfile>");
}

QStringList texts(const Collection<QString> &c)
{
    QStringList out;
    for (const QString &t : c)
        out << t;
    return out;
}

const QString kFullProfile = profile(QStringLiteral(
    "<Name>Meera</Name><Password>secret</Password><RecheckPassword>secret</RecheckPassword>"
    "<SuperUser>-1</SuperUser><CanModifyVoucher>true</CanModifyVoucher><Admin>1</Admin><Tran>0</Tran>"
    "<ShowDashBoaedAtStartUp>-1</ShowDashBoaedAtStartUp><CanCancelVoucher>-1</CanCancelVoucher>"
    "<State>27</State><LastAskForDataSync>15-08-2024</LastAskForDataSync><LastThoughtID>123456</LastThoughtID>"
    "<BranchCode>70001</BranchCode><HierarchyLevel>3</HierarchyLevel><Department>Accounts</Department>"
    "<CanReconcileLedger>-1</CanReconcileLedger><GSTReports>-1</GSTReports><AdminDetConfig>-1</AdminDetConfig>"
    "<AdminDetConfigFeatureOptions>0</AdminDetConfigFeatureOptions>"
    "<AdminDet><ConfigDet><VoucherConfig>-1</VoucherConfig></ConfigDet></AdminDet>"
    "<tmpPriterConfig><WinDrvName>First</WinDrvName><LinesPerPage>60</LinesPerPage></tmpPriterConfig>"
    "<tmpPriterConfig><WinDrvName>Second</WinDrvName><LeftMargin>0.5</LeftMargin></tmpPriterConfig>"
    "<CreateFY>-1</CreateFY><GSTMiscUtility>-1</GSTMiscUtility><GSTReportsPrint>-1</GSTReportsPrint>"
    "<DisallowPriceVchTypes><DisallowPriceVchType>Sale</DisallowPriceVchType>"
    "<DisallowPriceVchType>Purc</DisallowPriceVchType><DisallowPriceVchType>SOrd</DisallowPriceVchType>"
    "</DisallowPriceVchTypes>"
    "<ExecutiveName>Ravi Kumar</ExecutiveName><BindWithUser>-1</BindWithUser>"
    "<AllowEWayBillGenerationAndPrint>-1</AllowEWayBillGenerationAndPrint>"
    "<AllowEInvoiceGenerationAndPrint>0</AllowEInvoiceGenerationAndPrint>"));

TEST_F(UserProfileTest, ReadsTheProfileIntoBothRecords)
{
    const udtUserProfile up = read(kFullProfile);
    EXPECT_EQ(up.Name, u"Meera");
    EXPECT_TRUE(up.SuperUser);
    EXPECT_TRUE(up.CanModifyVoucher);
    EXPECT_TRUE(up.Admin);
    EXPECT_FALSE(up.Tran);
    EXPECT_TRUE(up.ShowDashBoardAtStartUp);
    EXPECT_TRUE(up.CancancelVoucher);
    EXPECT_EQ(up.State, 27);
    EXPECT_EQ(up.LastAskForDataSync, QDateTime(QDate(2024, 8, 15), QTime(0, 0)));
    EXPECT_EQ(up.LastThoughtID, 123456);
    EXPECT_EQ(up.BranchCode, 70001);
    EXPECT_EQ(up.HierarchyLevel, 3);
    EXPECT_EQ(up.Department, u"Accounts");
    EXPECT_TRUE(up.CanReconcileLedger);
    EXPECT_TRUE(up.DisplayDet.SalesTaxReports);
    EXPECT_TRUE(up.AdminDet.Configuration);
    EXPECT_FALSE(up.AdminDet.ConfigDet.FeatureOptions);
    EXPECT_TRUE(up.AdminDet.ConfigDet.VoucherConfig);
    // The second printer configuration wins, as a whole.
    EXPECT_EQ(up.PrinterConfig.WinDrvName, u"Second");
    EXPECT_EQ(up.PrinterConfig.LeftMargin, 0.5);
    EXPECT_EQ(up.PrinterConfig.LinesPerPage, 0);
    // Not named by the profile: as the host initialised it.
    EXPECT_TRUE(up.EnableMsgSeek);

    EXPECT_TRUE(up1.CreateFY);
    EXPECT_TRUE(up1.TranDet.GstMiscUtility);
    EXPECT_TRUE(up1.PrintingDet.SalesTaxReports);
    EXPECT_EQ(texts(up1.DisallowPriceVchTypes), QStringList({"Sale", "Purc", "SOrd"}));
    EXPECT_EQ(up1.ExecutiveName, u"Ravi Kumar");
    EXPECT_EQ(up1.tmpExecutiveCode, 901);
    EXPECT_EQ(masters->asked, QStringList({"Ravi Kumar/33"}));
    EXPECT_TRUE(up1.AllowCallReportForOthers);
    EXPECT_TRUE(up1.AllowEWayBillGenerationAndPrint);
    EXPECT_FALSE(up1.AllowEInvoiceGenerationAndPrint);
    EXPECT_EQ(up1.SaleVchSeriesCode, 7);
    EXPECT_TRUE(up1.CanPrintVch);

    EXPECT_TRUE(shown().isEmpty());
}

// The printer configuration inside the profile is read from its own text: carriage returns in its values
// survive that as they do in the profile's own values.
TEST_F(UserProfileTest, PrinterConfigurationValuesInsideTheProfileKeepTheirCharacters)
{
    const udtUserProfile up = read(profile(QStringLiteral(
        "<Name>Line&#13;Two</Name><tmpPriterConfig><WinDrvName>Laser&#13;&#10;Room&#13;2</WinDrvName>"
        "<FilePath>&lt;a&amp;b&gt;</FilePath></tmpPriterConfig>")));
    EXPECT_EQ(up.Name, u"Line\rTwo");
    EXPECT_EQ(up.PrinterConfig.WinDrvName, u"Laser\r\nRoom\r2");
    EXPECT_EQ(up.PrinterConfig.FilePath, u"<a&b>");
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(UserProfileTest, ElementsSpelledOtherwiseAreNotFound)
{
    const udtUserProfile up = read(profile(QStringLiteral(
        "<ShowDashBoardAtStartUp>-1</ShowDashBoardAtStartUp><CancancelVoucher>-1</CancancelVoucher>"
        "<superuser>-1</superuser><VoucherConfig>-1</VoucherConfig>")));
    EXPECT_FALSE(up.ShowDashBoardAtStartUp);
    EXPECT_FALSE(up.CancancelVoucher);
    EXPECT_FALSE(up.SuperUser);
    EXPECT_FALSE(up.AdminDet.ConfigDet.VoucherConfig) << "only the path below AdminDet/ConfigDet counts";
}

// Texts that are no readable profile give the initialised user, who is no super user, without a message.
TEST_F(UserProfileTest, AnUnreadableProfileGivesAUserWithoutRights)
{
    const char *unreadable[] = {"", "   ", "not xml", "<UserProfile><SuperUser>-1</SuperUser>",
                                "<OtherProfile><SuperUser>-1</SuperUser></OtherProfile>"};
    for (const char *t : unreadable) {
        up1 = udtUserProfile1();
        const udtUserProfile up = read(QString::fromLatin1(t));
        EXPECT_FALSE(up.SuperUser) << t;
        EXPECT_FALSE(up.Admin) << t;
        EXPECT_TRUE(up.Name.isEmpty()) << t;
        EXPECT_TRUE(up.EnableMsgSeek) << t;
        EXPECT_EQ(up.PrinterConfig.WinDrvName, u"Initial printer") << t;
        EXPECT_EQ(texts(up1.DisallowPriceVchTypes), QStringList({"Initial"})) << t;
        EXPECT_EQ(up1.SaleVchSeriesCode, 7) << t;
        EXPECT_EQ(up1.tmpExecutiveCode, 0) << t;
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(UserProfileTest, AbsentRepeatedElementsKeepTheInitialValues)
{
    read(profile(QStringLiteral("<Name>Clerk</Name><DisallowPriceVchTypes/>")));
    EXPECT_EQ(texts(up1.DisallowPriceVchTypes), QStringList({"Initial"}));

    const udtUserProfile up = read(profile(QStringLiteral("<Name>Clerk</Name>")));
    EXPECT_EQ(up.PrinterConfig.WinDrvName, u"Initial printer");
    EXPECT_EQ(up1.tmpExecutiveCode, 0) << "an executive that is no master";
}

TEST_F(UserProfileTest, WithoutTheHostsObjectsTheReaderStillEndsWithAUserWithoutRights)
{
    // An initialisation that fails after granting rights must not leave them granted.
    other->failAfterGranting = true;
    udtUserProfile up = read(profile(QStringLiteral("<Name>Meera</Name>")));
    EXPECT_EQ(up.Name, u"Meera");
    EXPECT_FALSE(up.SuperUser);
    EXPECT_FALSE(up.Admin);

    // No host objects at all: every step fails, and each is skipped.
    ws().gOtherServices.reset();
    ws().gMasterServices.reset();
    ws().gCommonLibrary.reset();
    up1.CreateFY = true;
    up = read(kFullProfile);
    EXPECT_FALSE(up.SuperUser);
    EXPECT_TRUE(up.Name.isEmpty());
    EXPECT_FALSE(up1.CreateFY) << "the second record is replaced, not merged";
    EXPECT_TRUE(shown().isEmpty());
}

// A million levels of elements inside the values: every reader walks them in a loop, so the profile and the
// printer configuration inside it read as usual, and a fault at the bottom leaves a user without rights.
TEST_F(UserProfileTest, AMillionLevelsDeepInsideTheValuesReadsWithoutCrashing)
{
    constexpr int depth = 1000000;
    QString deep;
    deep.reserve(depth * 7 + 16);
    for (int i = 0; i < depth; ++i)
        deep += QStringLiteral("<x>");
    deep += QStringLiteral("Meera");
    for (int i = 0; i < depth; ++i)
        deep += QStringLiteral("</x>");
    const QString text = profile(QStringLiteral("<Name>%1</Name><SuperUser>-1</SuperUser>"
                                                "<tmpPriterConfig><WinDrvName>%1</WinDrvName></tmpPriterConfig>")
                                     .arg(deep));
    udtUserProfile up = read(text);
    EXPECT_EQ(up.Name, u"Meera");
    EXPECT_TRUE(up.SuperUser);
    EXPECT_EQ(up.PrinterConfig.WinDrvName, u"Meera");
    EXPECT_EQ(udt2Xml().PrinterConfigXML2Udt(QStringLiteral("<tmpPriterConfig><DosDrvName>%1</DosDrvName>"
                                                            "</tmpPriterConfig>").arg(deep))
                  .DosDrvName,
              u"Meera");

    up = read(QString(text).replace(QStringLiteral("Meera"), QStringLiteral("<x a='1' a='2'/>")));
    EXPECT_FALSE(up.SuperUser);
    EXPECT_TRUE(up.Name.isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
