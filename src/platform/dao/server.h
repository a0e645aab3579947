#pragma once

#include "platform/dao/dao.h"

// Database and connection objects over a PostgreSQL or MariaDB server, and the server-level operations
// (create, drop, list databases) that the stand-in host and the tests need.
namespace vendora::dao {

struct ServerAddress
{
    Kind kind = Kind::PostgreSQL;
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString socket; // MariaDB: a UNIX socket instead of host and port

    // From VENDORA_PG_HOST/PORT/USER/PASSWORD or VENDORA_MYSQL_SOCKET/HOST/PORT/USER/PASSWORD.
    // Returns false and names what is missing when the environment does not say how to reach the server.
    static bool fromEnvironment(Kind kind, ServerAddress &out, QString &missing);

    QString describe() const; // for messages: never holds the password
};

struct ServerDatabase
{
    DatabasePtr database;
    ConnectionPtr connection;
};

// Opens a database on the server: the database and the connection object share one session.
ServerDatabase openServerDatabase(const ServerAddress &address, const QString &dbName);

// Opens the session of a server database (and so of its connection object) again after a lost link.
// Returns false for a database that is not on a server.
bool reconnectServerDatabase(Database &database);

// Server-level statements, each on a short administrative session. Names must be plain identifiers
// (letters, digits, underscore); anything else is refused rather than quoted.
void createServerDatabase(const ServerAddress &address, const QString &dbName);
void dropServerDatabase(const ServerAddress &address, const QString &dbName);
bool serverDatabaseExists(const ServerAddress &address, const QString &dbName);

bool isPlainIdentifier(const QString &name);

} // namespace vendora::dao
