/*
 * Gives the add-on concrete objects to call where it expects the host application's interfaces:
 * company details, masters, vouchers, database access, text and number helpers, and dialogs.
 * Nearly every class wraps a CorePtr and reads the company through it, while the object itself
 * keeps just the state of its own calls, such as reserved temp tables, the fields of a query being
 * built or queued dialog answers. Add-on code calls through the host base classes; the extras for
 * tests and the demo, such as answerMapping, need the concrete type. Order matters in places:
 * ChangeDB is undone with RestoreCurrentDB, a query's table and fields are given before GenQuery,
 * and scripted answers are queued before the call that opens the dialog.
 */
#pragma once

#include "company_core.h"
#include "dialog_script.h"

#include "host/common_library.h"
#include "host/company.h"
#include "host/host_app.h"
#include "host/master_services.h"
#include "host/other_services.h"
#include "host/query_generator.h"

// The stand-in host's service objects. Each one behaves as standin/tavo/README.md documents it, the same on
// every machine whatever its locale.
namespace vendora::standin {

// A forward declaration is enough for these two, because the header uses them just as references
// and inside std::shared_ptr and std::weak_ptr, which accept an incomplete type. Code that calls
// methods on them must include their full definitions.
class ReportEngineScript;
class StandinHostUI;

// Answers questions about the open company. The getters defined here either read the core's
// CompanyInfo at the time of the call or return a fixed value. Nothing is copied into this object,
// so a change to the core's info shows in the next call.
class StandinCompany : public host::CCompany
{
public:
    // The handle must not be null: info() dereferences it without a check, and most of the getters
    // below go through info().
    explicit StandinCompany(CorePtr core) : m_core(std::move(core)) {}
    void Load(const QString &arg) override;
    // A constant, not a setting: the same answer is given for each company the core may hold. To
    // let a test vary it, the value would have to move into CompanyInfo and be read through
    // info(), as the number of decimals is.
    bool ApplicableGSTIndia() const override { return true; }
    QDateTime CurFY() const override;
    QDateTime BegDate() const override;
    qint16 CurDecimal() const override { return info().curDecimal; }
    qint16 QtyDecimal() const override { return info().qtyDecimal; }
    qint16 PriceDecimal() const override { return info().priceDecimal; }
    qint16 DateType() const override { return info().dateType; }
    qint16 TimeFormat() const override { return info().timeFormat; }
    bool MillionsFormat() const override { return info().millionsFormat; }
    qint16 Country() const override { return info().country; }
    QString CompName() const override { return info().compName; }
    QString Guid() const override { return info().guid; }
    QString GSTNo() const override { return info().gstNo; }
    QString TDEPID() const override { return info().tdepId; }
    qint32 State() const override { return info().state; }
    QString CompPincode() const override { return info().pincode; }
    bool MultiGodown() const override { return info().multiGodown; }
    bool EInvoiceReq() const override { return info().eInvoiceReq; }
    bool OrderProcessing() const override { return info().orderProcessing; }
    qint16 SalesTaxType() const override { return info().salesTaxType; }
    // Fixed at off, like the branch, date-wise pricing and item-level centre answers below,
    // whatever CompanyInfo says. MultiGodown, in contrast, is read from the core, so a company can
    // have several material centres while this still answers false.
    bool StockValMCWise() const override { return false; }
    bool MaintainMultiBranchDet() const override { return false; }
    bool EnableDatewisePricing() const override { return false; }
    bool EnableEndOfList() const override { return info().enableEndOfList; }
    qint16 IntelliSenseType() const override { return info().intelliSenseType; }
    bool MCAtItemLevel() const override { return false; }
    QString CurSymbol() const override { return QStringLiteral("Rs."); }
    QString DSCSignText() const override { return QString(); }
    QString ItemCategoryCaption() const override { return QStringLiteral("Item Category"); }
    QString AccCategoryCaption() const override { return QStringLiteral("Account Category"); }

private:
    const CompanyInfo &info() const { return m_core->info(); }
    CorePtr m_core;
};

// Keeps no state besides the core handle, so the calls share nothing through this object and two
// instances over the same core start out equal. The series group code of the current user is fixed
// at 0 and does not depend on who the user is.
class StandinMasterServices : public host::CMasterServices
{
public:
    explicit StandinMasterServices(CorePtr core) : m_core(std::move(core)) {}
    QString mastercode2name(const QVariant &code) override;
    QString mastercode2nameifexist(const QVariant &code) override;
    qint32 mastername2code(const QString &name, qint16 masterType) override;
    qint32 MasterName2CodeIfExist(const QString &name, qint16 masterType) override;
    QString GetActualMasterName(const QString &nameOrAlias, qint16 masterType) override;
    QString StateCode2TinDigit(qint32 stateCode) override;

    // ---- The master lists (host_services_lists.cpp).
    qint32 GetMasterSeriesGrpCodeForCurUser() override { return 0; }
    QString MasterCode2Alias(const QVariant &code, qint16 masterType) override;
    QString GetItemMainUnitName(const QString &itemName) override;
    // The second figure travels through the reference parameter, so callers must pass a double
    // variable of their own even when they need just the returned value. GetItemMCClosingBals
    // below has the same shape.
    double GetAccClosingBals(qint32 code, const QDateTime &date, double &second, qint32 vchCode) override;
    double GetItemMCClosingBals(qint32 itemCode, qint32 mcCode, const QDateTime &date, double &second, qint32 vchCode) override;
    Collection<qint32> GetMCCodesForBranch(qint32 branchCode) override;

private:
    CorePtr m_core;
};

class StandinTranServices : public host::CTranServices
{
public:
    explicit StandinTranServices(CorePtr core) : m_core(std::move(core)) {}
    QDateTime GetLastVchDate() override;
    bool CheckCSUserTagging(qint32 seriesCode, QString &userName, bool flag) override;

    // Series tagged to a cloud-sync user (for tests): the series code and the user's name.
    void tagSeriesToCloudUser(qint32 seriesCode, const QString &userName) { m_tags.insert(seriesCode, userName); }

private:
    CorePtr m_core;
    // One user name per series code: QMap::insert replaces an earlier entry, so tagging series 701
    // to one user and then to another leaves the second. The tags live in this object and not in
    // the core, so another StandinTranServices over the same core does not have them.
    QMap<qint32, QString> m_tags;
};

// The host's text for a date outside the current financial year: the caption (or "Date") and " should lie
// within the current financial year." (ValidDateInCurFY and the voucher service say the same).
QString outsideYearText(const QString &caption = QString());

// Carries the host's side of database access. The host has a current database of its own, separate
// from the handles in the add-on's working state, so code that moves to another year must move
// both. upgradeEveryYear shows the pattern: it sets gCompanyDB and gCompanyConn, calls ChangeDB,
// and puts both sides back from a destructor so that an exception cannot leave them on different
// years.
class StandinOtherServices : public host::COtherServices
{
public:
    explicit StandinOtherServices(CorePtr core) : m_core(std::move(core)) {}
    dao::RecordsetPtr GetRecordset(const QString &sql) override;
    QVariant GetFldVal(const dao::FieldValue &field) override;
    void ExecuteQuery(const QString &sql) override;
    bool RecordExist(const QString &sql) override;
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn) override;
    QString GetDBNameFromConnectString(const QString &connect) override;
    // Both parameters are non-const references, so they can receive the current handles;
    // RestoreCurrentDB takes the same pair as const references to go back to them. A caller that
    // already holds the handles can skip this call, as upgradeEveryYear does with the ones from
    // the working state.
    void SaveCurrentDB(dao::DatabasePtr &db, dao::ConnectionPtr &conn) override;
    // The year is the calendar year in which the financial year starts: 2024 selects the year that
    // contains 10 June 2024, and February 2025 still belongs to 2024. Follow it with
    // RestoreCurrentDB on every path, including failures, or later queries run against the wrong
    // year.
    void ChangeDB(qint16 year) override;
    void RestoreCurrentDB(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void Rollback() override;
    void SortCollection(Collection<QString> &col) override;
    QString VchType2FullName(qint16 vchType) override;
    QString VchType2ShortName(qint16 vchType) override;
    void InitUserUDT(udtUserProfile &up, udtUserProfile1 &up1) override;
    QString StatePDCode2Name(qint32 stateCode, qint16 country) override;
    qint16 Actual2FinMonth(qint16 month, const QDateTime &curFY) override;
    QString BrokerSMNameString() override { return QStringLiteral("Broker"); }
    QString GetSalesTaxTypeNo2Str(qint16 salesTaxType) override;

    // ---- The screens' and reports' services (host_services_controls.cpp).
    qint16 LockTempTabel() override;
    // Takes the number that LockTempTabel returned. Each lock needs its own release, since a
    // number that is never given back stays reserved and keeps showing in lockedTempTables().
    void ReleaseTempTabel(qint16 n) override;
    host::TempRecordsetPtr GetTempRST(const QString &table) override;
    QString Series2MasterName(qint16 vchType, const QString &series) override;
    QString MasterName2Series(const QString &seriesMasterName) override;
    QString GetVSGrpQryStr(qint32 groupCode, const QString &field) override;
    bool ValidDateInCurFY(const QDateTime &date, const QString &caption, QString &err) override;
    QString GetToolTipText(qint32 helpId) override;

    // ---- Sale returns and cashback notes (return_members.cpp).
    bool CheckVchNo4SalePurcRetValidation(qint32 seriesCode, const QString &vchNo, qint16 vchType, qint32 partyCode,
                                          qint32 &vchCode, double &totalTax, double &taxableAmt, QDateTime &vchDate,
                                          bool flag, qint32 &itemCode, QString &unitName, QString &hsnCode) override;
    // ---- The master lists (host_services_lists.cpp).
    qint16 GetMasterTypeFromRecType(qint16 recType) override;
    bool IfMasterSeriesTaggingEnableInMasterType(qint16 masterType) override;
    qint16 GetAddnInfoLength(const udtMastConfig &mastConfig, qint16 columnCode, qint16 &position) override;
    // ---- The reports' services (temp_tables.cpp, report_engine.cpp).
    bool CheckForCustomColRepOpt(qint16 repId, qint16 repSubId, Collection<QVariant> &col) override;
    // The numbers of the temp tables reserved now.
    QList<qint16> lockedTempTables() const;

private:
    // Fetch this anew for each operation and do not keep the reference across ChangeDB or
    // RestoreCurrentDB: a C++ reference cannot be rebound, so a kept one would still name the
    // earlier database.
    dao::Database &current();
    CorePtr m_core;
    // Reservations belong to this object, not to the core, so a second StandinOtherServices over
    // the same core has its own list and does not see these numbers.
    QList<qint16> m_lockedTempTables;
};

class StandinOtherServices1 : public host::COtherServices1
{
public:
    explicit StandinOtherServices1(CorePtr core) : m_core(std::move(core)) {}
    QString StatePDCode2TinNoDigit(qint32 stateCode) override;
    // ---- The screens' services (host_services_controls.cpp).
    qint32 WildSearch(const QString &pattern, const QString &text, bool ignoreCase, bool allWords = false) override;

private:
    CorePtr m_core;
};

// The host's rounding of an amount to a number of decimals: half away from zero (RoundNumwithdecimal).
double roundToDecimals(double x, int decimals);

// Text, number, date and XML helpers of the host. Several methods carry default arguments, which
// C++ picks by the static type of the call and not by the overriding method. A default changed
// here has no effect on calls made through host::CCommonLibrary, so keep the two declarations in
// step.
class StandinCommonLibrary : public host::CCommonLibrary
{
public:
    explicit StandinCommonLibrary(CorePtr core) : m_core(std::move(core)) {}
    bool blankstr(const QString &text) override;
    int comparestr(const QString &a, const QString &b, bool matchCase = false) override;
    QString MakeQueryStr(const QString &text) override;
    QString Datestr(const QDateTime &date) override;
    QString Bool2IntQry(bool flag) override;
    QString FldNameQryStr(const QString &name, bool flag = false) override;
    QDateTime GetZeroDate() override;
    QString ComputerName() override;
    bool IfZero(double x) override;
    // Ties go away from zero, unlike rounding to even: 2.5 to 0 decimals gives 3 and -2.5 gives
    // -3, where rounding to even would give 2 and -2. Most decimal fractions are not exact in a
    // double, so a value written as a tie may be stored slightly to one side of it.
    double RoundNumwithdecimal(double x, int decimals) override;
    double DivideNum(double a, double b, int flag = 0) override;
    double Text2Dbl(const QString &text) override;
    qint32 text2long(const QString &text) override;
    qint16 text2int(const QString &text) override;
    bool text2BOOL(const QString &text) override;
    QString FilterJunkCharInStr(const QString &text) override;
    QString GetEncryptedText(const QString &text, const QString &key1, const QString &key2, int mode) override;
    QString GetDecryptedText(const QString &text, const QString &key1, const QString &key2, int mode, bool flag = false,
                             int mode2 = 2) override;
    using host::CCommonLibrary::formatDate;
    // Declaring any formatDate in this class hides all the base overloads of that name, so the
    // using-declaration above is needed to keep the others callable on this type. A call with the
    // date alone picks this overload, because the longer one further down has no default for its
    // flag.
    QString formatDate(const QDateTime &date) override;
    QDateTime Convert2Date(int day, int month, int year, int dateType) override;
    void GetDayMonthYear(const QDateTime &date, qint16 &day, qint16 &month, qint16 &year) override;
    QString GetNoneOFStr() override { return QStringLiteral("<<-None->>"); }
    QString GenStdDocName() override { return QStringLiteral("Standard"); }
    xml::Element MakeNodeValue(xml::Document &doc, xml::Element &parent, const QString &name, const QVariant &value,
                               qint16 code, bool final = false) override;
    QVariant GetNodeValue(const xml::Element &element, const QString &nameOrPath, qint16 code) override;

    // ---- The screens' services.
    void SetHeadingLabelInForm(QLabel *label, const QString &caption, QWidget *form, bool flag) override;
    QString FormatNum(double value, int width, int decimals, bool grouping = false, bool flag = false) override;
    qint16 SearchStr2Type(const QString &text) override;
    QString DateQryStr(const QDateTime &date) override;
    QString MakeLikeQryStr(const QString &text) override;
    QString GetSBMsg(qint16 n) override;

    // ---- The entry box and the master lists (common_library.cpp, "Entry box values").
    QString formatDate(const QDateTime &date, bool flag, qint16 dateType = 0) override;
    QDateTime CheckDate(const QString &text, const QDateTime &dateVal, qint16 form) override;
    QDateTime Text2Date(const QString &text) override;
    bool IfZeroDate(const QDateTime &date) override;
    QDateTime GetDefaultNepaliDate() override;
    QDateTime CheckDateInMonthYear(const QString &text, const QDateTime &dateVal, qint16 type) override;
    QString ConvertDate2MonthYear(const QDateTime &date) override;
    QDateTime ConvertMonthYear2Date(const QString &text, qint16 type) override;
    QDateTime CheckTime(const QString &text, const QDateTime &timeVal) override;
    QString formatTime(const QDateTime &time, bool flag1, bool flag2, qint16 timeFormat) override;
    QDateTime Text2Time(const QString &text) override;
    QString FormatNumWithoutZeros(double value, int width, int decimals, bool grouping = false) override;
    QString FormatNumWithDC(double value, int width, int decimals, bool grouping = false, bool flag5 = false,
                            bool flag6 = false) override;
    QString PadRight(const QString &text, int n) override;
    QString PadLeft(const QString &text, int n) override;
    QString GetEndOfListStr() override;
    // ---- The reports' services.
    QString FormatNumIfNotZero(double value, int width, int decimals, bool grouping = false) override;
    // Flips the sign without a special case for zero: 5 gives -5, and 0 gives negative zero, which
    // compares equal to 0 but can print with a minus sign.
    double negative(double value) override { return -value; }

private:
    CorePtr m_core;
};

// Builds one SQL statement step by step: TableDetails gives the table, mode and condition, AddFld
// adds a column with its value, and GenQuery returns the text. The object holds state between
// these calls, so one instance should finish a statement before it begins another.
class StandinQG : public host::CQG
{
public:
    explicit StandinQG(CorePtr core) : m_core(std::move(core)) {}
    // Empties the columns alone; the table, mode and condition keep their values. An instance that
    // is used again therefore also needs TableDetails, or the next statement is built with the
    // earlier table and condition.
    void ClearFieldsList() override { m_fields.clear(); }
    void TableDetails(const QString &table, qint16 mode, const QString &where) override;
    void AddFld(const QString &column, qint16 code, const QVariant &value) override;
    QString GenQuery() override;

private:
    CorePtr m_core;
    QString m_table;
    qint16 m_mode = Insert;
    QString m_where;
    // A list and not a map, so columns stay in the order they are added and the container itself
    // does not merge a column added twice. Values are held as text, so a QVariant has to be turned
    // into its SQL form by the time it is stored.
    QList<std::pair<QString, QString>> m_fields; // column, SQL literal
};

// Creates a master from a few fields. The setters just store what they are given, without checks,
// so a wrong name or type can surface no earlier than CanBeSaved or save, which report through
// err. Values stay set after a save; set each of them again before using the instance for another
// master.
class StandinShortMast : public host::CShortMast
{
public:
    explicit StandinShortMast(CorePtr core) : m_core(std::move(core)) {}
    void setMastertype(qint16 type) override { m_type = type; }
    void setMasterName(const QString &name) override { m_name = name; }
    void setTinDigit(const QString &digits) override { m_tin = digits; }
    void SetUdtApprovalDet() override {}
    bool CanBeSaved(QString &err) override;
    bool save(QString &err) override;

private:
    CorePtr m_core;
    // The type used when setMastertype is not called. Callers that create another kind of master
    // must set it first.
    qint16 m_type = 56;
    QString m_name;
    QString m_tin;
};

// Adds nothing to host::CConduit, so its behaviour is entirely the base class's. Unlike its
// neighbours it takes no core and cannot reach the company's data.
class StandinConduit : public host::CConduit
{
};

class StandinDataManager : public host::CHostDataManager
{
public:
    explicit StandinDataManager(CorePtr core) : m_core(std::move(core)) {}
    Collection<qint16> GetAllFinYears(const QString &companyCode) override;

private:
    CorePtr m_core;
};

// Stands for the host's main application, mostly its dialogs and screens. Generic dialogs take
// their answers from m_script, the mapping screen from m_mappingAnswers and the reports from
// m_reports. These are separate queues, so an answer put in one is not found by a dialog that
// reads another.
class StandinHostApp : public host::HostApp
{
public:
    explicit StandinHostApp(CorePtr core) : m_core(std::move(core)) {}
    QString GetRevisionNo() override;
    Collection<qint16> GetAllFinYears() override;
    QString GetAppPathForExport() override;
    bool GetNepalRestriction() override { return false; }
    void DisableTriggerForNepal(dao::DatabasePtr &db, dao::ConnectionPtr &conn) override;
    void EnableTriggerForNepal(dao::DatabasePtr &db, dao::ConnectionPtr &conn) override;
    void RefreshSQLconnection() override;
    void openDocument(const QString &path) override;

    // ---- The screens' services (host_services_controls.cpp). In scripted mode the dialogs take the answers
    // queued in script(); every call is recorded in the core's calls().
    using host::HostApp::AddMaster;
    void ShowCantChangeMsg(const QString &text) override;
    int ShowYouTubeMsgWithMultipleOptions(const QString &text, const Collection<QString> &options, bool flag1, bool flag2,
                                          const QString &title, bool flag3, bool flag4, bool flag5) override;
    // The new master's name is the return value, and added is a separate output, so callers should
    // test added instead of judging by the name. The using-declaration above keeps the base
    // class's other AddMaster overloads visible beside this one.
    QString AddMaster(qint16 masterType, qint16 mode, bool &added, bool fromF3) override;
    void ModifyMasterByNameDuringDataEntry(qint16 masterType, const QString &name, bool &flag, QString &newName) override;
    QString GetDropDownFilterText(const QString &currentFilter, bool &ok) override;
    void GlobalKeyDownHandler(qint16 &keyCode, qint16 &shift, QWidget *form, Collection<QVariant> *extra) override;
    bool UserHaveAccess2Voucher(qint16 vchType) override;
    bool UserHaveAccess2VoucherAction(qint16 vchType, qint16 action) override;
    void UpdateVchSeriesListBox(QListWidget *list, qint16 vchType) override;
    void ShowVchNumParentInVch(qint16 vchType, const QString &series) override;
    void ShowCompConfigVAT() override;
    void ShowCompConfigInventory(const QString &prompt) override;
    bool ChkUserRightsForGSTConfiguration() override;
    HostAppScript &script() { return m_script; }
    // ---- The master-mapping screen (voucher_members.cpp, mapping_screen.h)
    bool ShowForMappingFromXML(qint16 masterType, Collection<QString> &rowsXml, const host::ObjectPtr &owner) override;
    // Scripted mode: what the user does on the next mapping screen: the master (by name) each outside name
    // is mapped to, and whether the mappings are confirmed. A name the screen does not list fails the
    // mapping, unless the answer is for whatever the screen lists (anyListed).
    void answerMapping(QMap<QString, QString> choices, bool confirm = true, bool anyListed = false)
    {
        // Appended, so answers for several screens can be prepared in advance and must be queued
        // in the order the screens open. Queue one only if its screen will really open:
        // mapOrderMasters returns before this call when there are no names. With two unknown SKUs
        // and no unknown warehouse it queues one answer holding two choices, and nothing is left
        // over for a later screen.
        m_mappingAnswers.append({std::move(choices), confirm, anyListed});
    }
    // Counts whole answers, not names: one answer with five choices counts as 1.
    int pendingMappingAnswers() const { return int(m_mappingAnswers.size()); }

    // ---- The report engine (report_engine.cpp, report_options_screen.h, report_screen.h). Scripted, the
    // screens take the answers queued in reports() and record what they showed; interactive, they are
    // windows. Errors of the report are shown through the company's message object.
    void ShowTavoRepWithRepOptionsFromXML(const Collection<qint16> &optionIds, const QString &optionsXml, qint16 repId,
                                          const host::ObjectPtr &csr) override;
    void ShowOnEnterScrRepFromXML(qint16 repId, const QString &optionsXml, const host::ObjectPtr &csr) override;
    void ShowOnEnterScrRepDirectFromXML(qint16 repId, const QString &optionsXml) override;
    ReportEngineScript &reports();
    // Held weakly, so this object does not keep the message object alive and the two cannot own
    // each other in a cycle. Until this is called, or once the message object is gone, locking
    // m_ui gives null.
    void setMessageObject(std::weak_ptr<StandinHostUI> ui) { m_ui = std::move(ui); }

private:
    void showReportScreen(qint16 repId, const QString &optionsXml, const host::ObjectPtr &csr);
    // Starts out null, since the constructor sets m_core alone. The object must be created before
    // reports() can return a reference to it.
    std::shared_ptr<ReportEngineScript> m_reports;
    std::weak_ptr<StandinHostUI> m_ui;

    // answerMapping fills this by position, so the member order must match its braces. The last
    // two members are both bool, and swapping them would still compile while exchanging the
    // meaning of confirm and anyListed.
    struct MappingAnswer
    {
        QMap<QString, QString> choices;
        bool confirm = true;
        bool anyListed = false;
    };
    CorePtr m_core;
    HostAppScript m_script;
    QList<MappingAnswer> m_mappingAnswers;
};

// The company's financial years, ascending, each the calendar year in which it starts.
Collection<qint16> finYearsOf(const CompanyCore &core);

// The host's full name of a voucher type (VchType2FullName); "" for a type it does not know.
QString voucherTypeName(qint16 vchType);

} // namespace vendora::standin
