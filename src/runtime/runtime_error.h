#pragma once

#include <QString>

#include <exception>
#include <string>

namespace vendora {

// A run-time error as the add-on's code raises and traps it: a number, the source that raised it and a
// description. Error numbers follow the original platform's (5 invalid procedure call, 9 subscript out of
// range, 457 duplicate key, 3021 no current record, 3265 item not found...), because callers test them.
class RuntimeError : public std::exception
{
public:
    RuntimeError(qint32 number, QString source, QString description);

    qint32 number() const noexcept { return m_number; }
    const QString &source() const noexcept { return m_source; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

namespace ErrorNumber {
inline constexpr qint32 InvalidProcedureCall = 5;
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 SubscriptOutOfRange = 9;
inline constexpr qint32 TypeMismatch = 13;
inline constexpr qint32 DuplicateKey = 457;
inline constexpr qint32 NoCurrentRecord = 3021;
inline constexpr qint32 OdbcCallFailed = 3146;
inline constexpr qint32 NotSupported = 3251;
inline constexpr qint32 ItemNotFound = 3265;
} // namespace ErrorNumber

} // namespace vendora
