#include "entry/frm_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace vendora {

// Not kept on top: start-up may ask the user something (another year's setup, an upgrade) while the splash
// is up, and a splash held above every window would hide the question behind it.
frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(this);
    const QPixmap pic = picture();
    label->setPixmap(pic);
    layout->addWidget(label);
    setFixedSize(pic.size());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

QPixmap frmSplash::picture()
{
    QPixmap pic(480, 270);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, pic.height());
    bg.setColorAt(0, QColor(128, 128, 255));
    bg.setColorAt(1, QColor(236, 236, 255));
    p.fillRect(pic.rect(), bg);
    p.setPen(QColor(255, 255, 255));
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.drawText(pic.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("TAVO Pelan"));
    QFont line(QStringLiteral("Tahoma"));
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(64, 0, 128));
    p.drawText(pic.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter, QStringLiteral("Marketplace orders for TAVO\nStarting..."));
    p.setPen(QPen(QColor(128, 0, 128), 2));
    p.drawRect(pic.rect().adjusted(1, 1, -1, -1));
    return pic;
}

} // namespace vendora
