#pragma once

#include <QMainWindow>

class QAction;
class QLabel;

namespace vendora::standin {

class SampleCompany;

// The stand-in host's main window for one open company: the company's name and financial year, where its
// data lives, and the menu entry that starts the add-on.
class HostWindow : public QMainWindow
{
public:
    // company must outlive the window. makerAddress is shown only (the add-on reads its own settings).
    explicit HostWindow(SampleCompany &company, const QString &makerAddress = QString(), QWidget *parent = nullptr);

    QString companyText() const;
    QString yearText() const;
    // The status line (where the company's data and the maker services are), "" when it is not shown.
    QString statusText() const;
    QAction *startAddOnAction() const { return m_startAddOn; }

    // The financial year as the host shows it: "2025-26" for the year that starts in 2025.
    static QString financialYearText(int startYear);

private:
    SampleCompany &m_company;
    QLabel *m_companyLabel = nullptr;
    QLabel *m_yearLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QAction *m_startAddOn = nullptr;
};

} // namespace vendora::standin
