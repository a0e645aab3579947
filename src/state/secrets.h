#pragma once

#include <QString>
#include <QStringList>

// The secrets the add-on holds, so that no log writes one: the secret settings, the working account's
// password, token and API key, every link's password, token and marketplace credentials, and the stored
// (encrypted) forms of credentials the add-on has read or written. The stored forms count too: the key
// texts that decrypt them are settings any copy of the add-on has.
namespace vendora::services {

// Every secret held now, longest first (so that one holding another is masked whole).
QStringList heldSecrets();

// The text with every held secret replaced by maskedSecret().
QString withoutSecrets(QString text);

// Keeps the stored form of a credential in mind for withoutSecrets; blank texts are ignored.
void rememberStoredSecret(const QString &stored);

} // namespace vendora::services
