#pragma once

#include <QString>

// The values the add-on reads from its settings file instead of carrying them in code: the maker services'
// addresses and client credentials, the time-outs of every call, and the key texts and default API key used
// for stored credentials. Each has a built-in default; the settings file (INI) may change it, and an
// environment variable may override both (tests and the demo point the add-on at a local service that way).
//
// File: $VENDORA_SETTINGS when set, else "vendora.ini" in the application's folder. The environment
// variable of a key is "VENDORA_" followed by the group and the key in capitals, joined by "_"
// (MakerService/Address -> VENDORA_MAKERSERVICE_ADDRESS).
//
// Secrets (ClientSecret, the key texts, the API key, the master login's password and location key) are never
// to be written to a log or shown: use maskedSecret() wherever a setting's value would be printed.
namespace vendora::services {

struct ServiceSettings
{
    // MakerService/Address: the marketplace service, ending in "MWSServices.ashx?".
    QString MarketplaceServiceAddress;
    // MakerService/ClientID, MakerService/ClientSecret: sent as "ClientID" and "ClientSecret".
    QString ClientID;
    QString ClientSecret;
    // MakerService/ConnectTimeoutMs, MakerService/CallTimeoutMs: limits of every call but the availability test
    // (a whole-call limit below the connection limit shortens the connection phase to it).
    int ConnectTimeoutMs = 15000;
    int CallTimeoutMs = 120000;
    // MakerService/AvailabilityTimeoutMs, MakerService/OnlineAvailabilityTimeoutMs: each of the four limits
    // of the availability test, normally and in the host's online mode.
    int AvailabilityTimeoutMs = 3000;
    int OnlineAvailabilityTimeoutMs = 10000;
    // MakerService/DownloadTimeoutMs: the whole-transfer limit of a file download (an installer is large and a
    // line may be slow); its connection phase is limited by ConnectTimeoutMs.
    int DownloadTimeoutMs = 1800000;
    // MakerService/MaxReplyMB, MakerService/MaxDownloadMB: the largest reply of a service call and the
    // largest file a download takes, in megabytes; a larger one ends the call with a message.
    int MaxReplyMB = 256;
    int MaxDownloadMB = 256;
    // MakerService/SupportPhone: shown when an upgrade is required.
    QString SupportPhone;
    // Aggregator/BaseAddress: prefix of every relayed aggregator address (no trailing slash).
    QString AggregatorApiBaseAddress;
    // Aggregator/DefaultApiKey: the API key of an account that has none of its own.
    QString DefaultEEApiKey;
    // Aggregator/MasterEmail, Aggregator/MasterPassword, Aggregator/MasterLocationKey: the maker's master
    // login at the aggregator, used only for the token that creates accounts (secrets).
    QString MasterEmail;
    QString MasterPassword;
    QString MasterLocationKey;
    // Aggregator/BrandingClientID, Aggregator/BrandingUserID: "client_id" and "branding_user_id" of created
    // accounts and locations; Aggregator/MailDomain: the mail domain of their generated logins.
    QString BrandingClientID;
    QString BrandingUserID;
    QString MailDomain;
    // Credentials/KeyText1, Credentials/KeyText2: the key texts of stored credentials.
    QString CredentialKeyText1;
    QString CredentialKeyText2;
    // Database/LockWaitMs: how long the add-on waits for the company-wide lock, and for any lock another
    // user's work holds on the company's tables or rows while it has that lock, before it gives up with a
    // message that another user holds the data.
    int LockWaitMs = 15000;
    // Database/FileLockStaleAfterMs: on the file database, a company-wide lock older than this was left by an
    // add-on that ended without giving it back, and is taken over.
    int FileLockStaleAfterMs = 900000;
    // UpdateService/Address ("...PWSServices.ashx?"), HostProductService/Address ("...TWSServices.ashx?"),
    // GWSService/Address ("...GWSServices.ashx?"): the update, host-product and third maker services.
    QString UpdateServiceAddress;
    QString HostProductServiceAddress;
    QString GWSServiceAddress;
    // TimeService/Address: the world-clock reply the internet time is read from.
    QString TimeServiceAddress;
    // Linking/FlipkartLocationKey: "location_id" of every Flipkart credentials request.
    QString FlipkartLocationKey;
    // Aggregator/WebAppAddress: the aggregator's web application (no trailing slash), host of OAuth pages.
    QString AggregatorWebAppAddress;
    // Linking/OAuthSuccessPage: where the aggregator sends the browser after a finished OAuth step.
    QString OAuthSuccessPage;
    // LinkShortener/Address: the shortener's address without its query ("https://host/api-create.php").
    QString LinkShortenerAddress;
};

// The settings as read at first use (file, then environment, over the built-in defaults).
const ServiceSettings &serviceSettings();
// Reads the file and the environment again (tests change the environment between cases).
void reloadServiceSettings();

// What a log line or a message shows in place of a secret.
inline QString maskedSecret() { return QStringLiteral("***"); }

} // namespace vendora::services
