#include "activation.h"

#include "sample_company.h"

#include "entry/itavowin.h"

#include <any>

namespace vendora::standin {

namespace {

AddOnLauncher &installedLauncher()
{
    static AddOnLauncher launcher;
    return launcher;
}

} // namespace

host::ActivationItems buildActivationItems(SampleCompany &company)
{
    std::vector<std::any> items(ActivationItem::Count);
    auto at = [&items](int position) -> std::any & { return items[size_t(position - 1)]; };

    HostSettings &settings = company.core->settings();
    at(ActivationItem::SecondDB) = company.secondDB();
    at(ActivationItem::CompanyCode) = company.core->prefix();
    at(ActivationItem::CompanyDB) = company.companyDB();
    at(ActivationItem::DBType) = qint16(company.kind());
    at(ActivationItem::SecondConn) = company.secondConnection();
    at(ActivationItem::CompanyConn) = company.companyConnection();
    at(ActivationItem::HostUI) = std::shared_ptr<host::HostUI>(company.ui);
    at(ActivationItem::ReportDB) = company.reportDB();
    at(ActivationItem::QueryLogNumber) = qint16(settings.number(HostSettings::QueryLogNumber));
    at(ActivationItem::HostApp) = std::shared_ptr<host::HostApp>(company.app);
    at(ActivationItem::HostVersion) = company.core->hostVersion;
    at(ActivationItem::OnlineMode) = settings.flag(HostSettings::OnlineMode);

    host::ActivationItems collection;
    for (std::any &item : items)
        collection.Add(std::move(item));
    return collection;
}

bool startAddOn(SampleCompany &company)
{
    // The launcher creates the add-on's entry object (ProgID "Vendora.ITavoWin") and calls ActivateDB(items),
    // then Start(); the program installs it at start (entryObjectLauncher).
    const AddOnLauncher launcher = installedLauncher();
    if (!launcher) {
        company.ui->ShowSorryMsg(QStringLiteral("The add-on is not available yet."), QStringLiteral("TAVO Pelan"));
        return false;
    }
    host::ActivationItems items = buildActivationItems(company);
    try {
        launcher(items);
    } catch (const RuntimeError &e) {
        // The entry object could not be created (not registered, or of another class).
        company.ui->ShowSorryMsg(e.description(), QStringLiteral("TAVO Pelan"));
        return false;
    }
    return true;
}

AddOnLauncher entryObjectLauncher()
{
    registerITavoWin();
    return [](host::ActivationItems &items) {
        const auto entry = host::Runtime::Create<ITavoWin>(ITavoWin::ProgID);
        entry->ActivateDB(items);
        entry->Start();
    };
}

AddOnLauncher setAddOnLauncher(AddOnLauncher launcher)
{
    AddOnLauncher previous = std::move(installedLauncher());
    installedLauncher() = std::move(launcher);
    return previous;
}

} // namespace vendora::standin
