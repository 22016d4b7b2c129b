#include "shell/platform/modal_services.h"

#include <QMessageBox>

namespace zym {

void QtModalServices::noteAlert(const QString& message, const QString& detail)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zymotica"), message, QMessageBox::Ok);
    box.setInformativeText(detail);
    box.exec();
}

}  // namespace zym
