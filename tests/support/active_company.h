#pragma once

// For tests that link tavo_standin: a sample company on each server with the working state activated over
// it (its host objects registered and handed to the add-on as the host would), and small helpers to read
// and change its open year's database.

#include "state/working_state.h"
#include "support/company_fixture.h"

#include "tavo/sample_company.h"

#include <gtest/gtest.h>

namespace vendora::test {

inline std::string str(const QString &text)
{
    return text.toStdString();
}

inline QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

class ActiveCompany : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        activateWorkingState();
        ws().gSecondDB = co().secondDB();
        ws().gSecondConn = co().secondConnection();
        ws().gUserProfile.Name = QStringLiteral("Admin");
    }

    void TearDown() override
    {
        resetWorkingState();
        CompanyOnServer::TearDown();
    }

    dao::Database &db() { return *co().companyDB(); }
    void exec(const QString &sql) { db().Execute(sql); }
    qint64 number(const QString &sql) { return db().OpenRecordset(sql)->Fields(0).toLong(); }
    QString text(const QString &sql)
    {
        auto rs = db().OpenRecordset(sql);
        return rs->EOF_() ? QString() : rs->Fields(0).toText();
    }
    // Every row of a statement, its fields joined by " | ", one line per row.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        auto rs = db().OpenRecordset(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const dao::FieldValue f = rs->Fields(i);
                if (f.Value().typeId() == QMetaType::Double)
                    fields << QString::number(f.toDouble(), 'g', 15);
                else if (f.Value().typeId() == QMetaType::QDateTime || f.Value().typeId() == QMetaType::QDate)
                    fields << f.toDate().toString(QStringLiteral("yyyy-MM-dd"));
                else if (f.Value().typeId() == QMetaType::Bool)
                    fields << (f.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
                else
                    fields << f.toText();
            }
            out << fields.join(QStringLiteral(" | "));
        }
        return out;
    }

    // An item master (tax category 801, GST 18 %, unit Pcs) added to the open year; returns its code.
    qint32 addItem(const QString &name)
    {
        const qint32 code = qint32(number(QStringLiteral("SELECT MAX(code) FROM master1")) + 1);
        exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, cm1, cm5, cm8) VALUES (%1, '%2', 6, 40, 401, 801)")
                 .arg(code)
                 .arg(name));
        exec(QStringLiteral("INSERT INTO help1 (rectype, code, namealias, nameoralias) VALUES (3, %1, '%2', 1)").arg(code).arg(name));
        return code;
    }
};

} // namespace vendora::test
