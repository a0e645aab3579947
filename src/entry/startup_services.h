#pragma once

#include <QString>

namespace vendora {

// Everything start-up asks of the host objects, the company's rows and the maker services. The members
// call the add-on's own operations; tests derive from it to script each outcome without a host or a
// network.
class StartupServices
{
public:
    virtual ~StartupServices() = default;

    // Creates the seven host service objects by ProgID into the working state and loads the company.
    virtual void CreateHostObjects();
    // gUserProfile and gUserProfile1 from the host's profile of the signed-in user.
    virtual void ReadUserProfile();
    virtual bool ApplicableGSTIndia();
    virtual QString GetRevisionNo();

    virtual bool IsInternetAvailable();
    virtual bool ValidateForceUpgradeVersion(QString &ErrStr);
    virtual bool GetShopifyDirectIntegrationFromMWS(QString &ErrStr);
    virtual bool GetPelanLatestVersionFromPWS(QString &ErrStr);

    virtual void GetPelanDBVersion();
    // Brings the add-on's tables to the current data version.
    virtual bool UpgradeCompanyData(QString &ErrStr);
    virtual bool LoadAllDetsFromDB(QString &ErrStr);
    virtual bool CheckIfConfigExistInOtherYr(QString &ErrStr);

    virtual bool CheckIfEmailIDExistsInMWS(const QString &EmailID, bool &EmailIDExists, QString &ErrStr);
    virtual bool RestoreAccDetFromMWS(QString &ErrStr);
    virtual bool RestoreMPDetFromMWS(QString &jsonStr, QString &ErrStr);
};

} // namespace vendora
