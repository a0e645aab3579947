#pragma once

#include <QDialog>

namespace vendora {

// The picture shown while the add-on starts: borderless, centred on the screen, kept out of the task bar.
class frmSplash : public QDialog
{
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // The picture it holds.
    static QPixmap picture();
};

} // namespace vendora
