#pragma once

#include "records/config_records.h"

#include <QString>

#include <functional>

// Linking a seller account on Amazon, Flipkart or Shopify to a location at the order-aggregation service:
// the checks of a new link at the maker service (nickname, marketplace credentials), a new aggregator
// marketplace id, the credentials added or updated at the aggregator (through the relay), the OAuth
// re-authorisation of Amazon and Flipkart links in the user's browser, a link's channel status, and the
// removal of a link.
namespace vendora::CCommonFunctions {

// True when the nickname is taken, or when the check could not be made (ErrStr then says why).
bool CheckIfNicknameExists(const QString &Nickname, QString &ErrStr);
// True when the Flipkart seller id or Shopify shop domain may be linked.
bool ValidateMPCredFromMWS(const QString &MPCredentialVal, qint16 Marketplace, QString &ErrStr);
// A new aggregator marketplace id for the link's marketplace; 0 with ErrStr on failure.
qint16 GetAvailableMarketplaceID(const udtEEMPDet &udtMPDet, QString &ErrStr);
// Adds (InputMode 1) or updates (2) the link's credentials at the aggregator. On success an added Amazon or
// Flipkart link receives its CredentialID; nothing else of the link changes.
bool AddMarketplace(udtEEMPDet &udtMPDet, qint16 InputMode, QString &ErrStr);
// Opens the OAuth page of an Amazon or Flipkart link in the user's browser (or, in the host's online mode,
// shows it on the OAuth screen and returns the user's answer). Sets no error text.
bool DoOAuthVerification(const udtEEMPDet &udtData);
// The link's channel status at the aggregator into StatusStr; True when it is "Active" (Active is then set).
// NotFound when the aggregator does not list the link.
bool ValidateMPIntegration(udtEEMPDet &udtMPDet, bool &NotFound, QString &ErrStr);
// Deletes the link at the maker service.
bool DeleteMarketplaceFromMWS(qint16 EEMarketplaceID, const QString &LocationKey, QString &ErrStr);
// Deletes the link at the maker service and then, only when that succeeded, from the company's rows.
bool DeleteMarketplace(qint16 EEMarketplaceID, const QString &LocationKey, QString &ErrStr);
// Asks the maker service to mail the OAuth link to the account's e-mail address.
bool SendOAuthURLMail(const QString &URL, QString &ErrStr);

// The OAuth page of a link: the aggregator web application's re-authorisation page for Amazon or Flipkart
// with the success page and the link's credential id as URL-encoded query values; "" for other marketplaces.
QString OAuthURL(const udtEEMPDet &udtData);
// The short form of a link from the configured link shortener, or the link itself when the shortener is not
// usable (not https, except on the loopback address), fails or answers with something that is not a link.
QString ShortenURL(const QString &URL);

} // namespace vendora::CCommonFunctions

namespace vendora::services {

namespace LinkingText {
inline const QString AddMarketplaceNotAvailable = QStringLiteral("Add marketplace service not available.");
inline const QString IntegrationNotFound = QStringLiteral("Marketplace Integration Not Found.");
inline const QString ValidateIntegrationNotAvailable =
    QStringLiteral("Validate Marketplace Integration Service Not Available.");
inline const QString NicknameExists = QStringLiteral("This nickname already exists.");
inline const QString OAuthNotValidated = QStringLiteral("OAuth verification could not be validated.");
inline const QString InvalidEEUserDetails = QStringLiteral("Invalid details entered. Please verify them again.");
inline const QString PrimaryEmailLinkedPrefix =
    QStringLiteral("The specified EasyEcom Email ID is already linked to some other Email ID registered with ");
inline const QString ProductCaption = QStringLiteral("TAVO Pelan");
} // namespace LinkingText

// Shows the OAuth screen (host's online mode) with the link and returns whether the user pressed "Proceed".
// The setup screens install it; without one, online mode cannot confirm an OAuth step.
using OAuthInfoOpener = std::function<bool(const QString &URL)>;
OAuthInfoOpener setOAuthInfoOpener(OAuthInfoOpener opener);

// What a linking run asks of the person at the screen. Either may be left empty: no wait, and no retry.
struct LinkPrompts
{
    // After the OAuth page was opened outside online mode: returns once the user says the step is finished.
    std::function<void(const udtEEMPDet &link)> waitForOAuth;
    // After a failed OAuth round (the text says why): true to open the page and check again.
    std::function<bool(const QString &ErrStr)> retryOAuth;
};

// One press of the marketplace-account screen's link or update button, without the screen: the service
// checks, then the steps at the aggregator and the maker service in their order, then the company's rows.
//
// Nothing is recorded before every step at the aggregator has succeeded (location, credentials, and the
// channel reported active): until then the working account, its row, the service's copy of the link, the
// link's row and gMarketplaces are as they were, and a failed run puts back the working account it changed.
// An aggregator account or location made by a run that fails stays at the aggregator (which offers no
// removal) but is recorded nowhere, so the add-on never takes it for linked; the next run starts afresh.
// Once recorded, the add-on's account stays, even when the link then fails: it is complete, and another run
// goes on with it instead of making a second one. A link stored at the maker service whose row could not be
// written is deleted there again, so that a later load does not bring back a link the company never had.
class MarketplaceLinker
{
public:
    explicit MarketplaceLinker(LinkPrompts prompts = {});

    // The service checks of a link about to be added (InputMode 1) or changed (2; stored is the link as it
    // is kept): nickname free, Flipkart seller id or Shopify shop domain usable, and for the user's own
    // aggregator account (marketplace 4) an e-mail that no other registration uses. The checks of unchanged
    // values are skipped in update mode.
    bool ValidateMPDet(const udtEEMPDet &udtMPDet, qint16 InputMode, const udtEEMPDet &stored, QString &ErrStr);

    // Links a new Amazon, Flipkart or Shopify account (udtMPDet holds the marketplace, nickname, credentials
    // and dates; it receives the aggregator's id, location, token, credential id and status). Creates the
    // add-on's aggregator account first when there is none.
    bool LinkAccount(udtEEMPDet &udtMPDet, QString &ErrStr);
    // Updates a linked account: its credentials at the aggregator (Flipkart, Shopify), the service's copy
    // and its row; a Flipkart update is followed by the OAuth step.
    bool UpdateAccount(udtEEMPDet &udtMPDet, QString &ErrStr);
    // The OAuth re-authorisation of a linked Amazon or Flipkart account, with retries as the user chooses.
    bool ReverifyOAuth(udtEEMPDet &udtMPDet, QString &ErrStr);

    // The user's own aggregator account (gEEAccDet's EE_EmailID, EE_Password, X_API_KEY, EE_LocationID): in
    // add mode proves the login with a token and marks the account as the user's own (EEUser), written later
    // by the registration; in update mode stores the account at the service and in its row. On failure the
    // working account is as it was before.
    bool SaveEEUserAccount(const udtEEAccDet &account, qint16 InputMode, QString &ErrStr);
    // The service check of the user's own aggregator account before it is added: its e-mail must not be
    // the primary address of another registration.
    bool ValidateEEUserAccount(const udtEEAccDet &account, QString &ErrStr);

private:
    bool oauthRound(udtEEMPDet &link, qint16 recordMode, QString &ErrStr);
    // recordMode 0: only the OAuth check; 1 or 2: the link is recorded in the same round.
    bool oauthRounds(udtEEMPDet &link, qint16 recordMode, QString &ErrStr);
    bool record(udtEEMPDet &link, qint16 InputMode, QString &ErrStr);

    LinkPrompts m_prompts;
    bool m_accountRecorded = false;
};

} // namespace vendora::services
