#include "host_window.h"

#include "activation.h"
#include "sample_company.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vendora::standin {

QString HostWindow::financialYearText(int startYear)
{
    return QStringLiteral("%1-%2").arg(startYear).arg((startYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

HostWindow::HostWindow(SampleCompany &company, const QString &makerAddress, QWidget *parent)
    : QMainWindow(parent), m_company(company)
{
    const QString name = company.company->CompName();
    setWindowTitle(QStringLiteral("Tavo - %1").arg(name));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addStretch();
    m_companyLabel = new QLabel(name, central);
    QFont big = m_companyLabel->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_companyLabel->setFont(big);
    m_companyLabel->setAlignment(Qt::AlignCenter);
    m_yearLabel = new QLabel(QStringLiteral("Financial year %1").arg(financialYearText(company.core->openYear())), central);
    m_yearLabel->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(QStringLiteral("Add-ons > Start TAVO Pelan starts the add-on."), central);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_companyLabel);
    layout->addWidget(m_yearLabel);
    layout->addWidget(hint);
    layout->addStretch();
    setCentralWidget(central);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Company"));
    QAction *quit = file->addAction(QStringLiteral("E&xit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *addOns = menuBar()->addMenu(QStringLiteral("&Add-ons"));
    m_startAddOn = addOns->addAction(QStringLiteral("Start TAVO &Pelan"));
    connect(m_startAddOn, &QAction::triggered, this, [this] {
        m_startAddOn->setEnabled(false); // one run of the add-on at a time
        startAddOn(m_company);
        m_startAddOn->setEnabled(true);
    });

    QString where = QStringLiteral("%1, database %2")
                        .arg(company.core->address().describe(),
                             CompanyCore::yearDatabaseName(company.core->prefix(), company.core->openYear()));
    if (!makerAddress.isEmpty())
        where += QStringLiteral("; maker services at %1").arg(makerAddress);
    // A widget of the status bar, not a message: a message is temporary, and the status tip of the first
    // menu entry hovered would wipe it.
    m_statusLabel = new QLabel(where, this);
    m_statusLabel->setObjectName(QStringLiteral("hostStatus"));
    statusBar()->addPermanentWidget(m_statusLabel, 1);
    resize(900, 600);
}

QString HostWindow::companyText() const
{
    return m_companyLabel->text();
}

QString HostWindow::yearText() const
{
    return m_yearLabel->text();
}

QString HostWindow::statusText() const
{
    return m_statusLabel->isVisible() ? m_statusLabel->text() : QString();
}

} // namespace vendora::standin
