#include "shell/platform/modal_services.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace zym {

namespace {

// The longest name a folder entry may have, in bytes.
constexpr qsizetype kLongestFileName = 255;

}  // namespace

void QtModalServices::noteAlert(const QString& message, const QString& detail)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zymotica"), message, QMessageBox::Ok);
    box.setInformativeText(detail);
    box.exec();
}

QString QtModalServices::saveFileName(const QString& title, const QString& proposedName, const QString& filter)
{
    QFileDialog dialog(nullptr, title, QDir::homePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Enregistrer"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    // The suffix of the kind of file, when the user types a name without it.
    const qsizetype dot = proposedName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) dialog.setDefaultSuffix(proposedName.mid(dot + 1));
    dialog.selectFile(proposedName);
    // The dialog greys its button for a name the file system cannot hold
    // and says nothing: Return says why instead.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        QObject::connect(name, &QLineEdit::returnPressed, &dialog, [&dialog, name] {
            const qsizetype bytes = QFile::encodeName(QFileInfo(name->text()).fileName()).size();
            if (bytes <= kLongestFileName) return;
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Zymotica"), QStringLiteral("Nom de fichier trop long"),
                            QMessageBox::Ok, &dialog);
            box.setInformativeText(QStringLiteral("Le nom fait %1 octets ; un nom de fichier en a %2 au plus.")
                                       .arg(bytes)
                                       .arg(kLongestFileName));
            box.exec();
        });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtModalServices::openFileName(const QString& title, const QString& acceptText, const QString& filters)
{
    QFileDialog dialog(nullptr, title, QDir::homePath(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, acceptText);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool QtModalServices::pageSetupDialog(QPrinter& pageFormat)
{
    QPageSetupDialog dialog(&pageFormat);
    dialog.setWindowTitle(QStringLiteral("Mise en page"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtModalServices::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Imprimer"));
    // One page: no range, no selection, no current page to choose.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zym
