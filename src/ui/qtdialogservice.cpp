/*
 * Implements TDialogService with modal Qt message boxes and file dialogs parented to the active
 * window, and opens URLs through the desktop services.
 */
#include "ui/qtdialogservice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace {
QMessageBox::Icon iconFor(TMsgKind Kind) {
    // Information, and any kind not listed here, falls through to the information icon.
    switch (Kind) {
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Question:
        return QMessageBox::Question;
    case TMsgKind::Information:
        break;
    }
    return QMessageBox::Information;
}
} // namespace

void TQtDialogService::ShowMessage(const QString& Caption, const QString& Text, TMsgKind Kind) {
    QMessageBox box(iconFor(Kind), Caption, Text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool TQtDialogService::AskYesNo(const QString& Caption, const QString& Text) {
    QMessageBox box(QMessageBox::Question, Caption, Text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // No is the default button, so Enter alone does not confirm.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString TQtDialogService::GetOpenFileName(const QString& Caption, const QString& Directory,
                                          const QString& Filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), Caption, Directory, Filter);
}

QString TQtDialogService::GetSaveFileName(const QString& Caption, const QString& InitialPath,
                                          const QString& Filter, const QString& DefaultSuffix) {
    QFileDialog dialog(QApplication::activeWindow(), Caption, InitialPath, Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets DefaultSuffix appended by the dialog.
    dialog.setDefaultSuffix(DefaultSuffix);
    // Preselects the proposed file, so its name appears in the name field.
    if (!InitialPath.isEmpty())
        dialog.selectFile(InitialPath);
    // Cancelling, or accepting with no file, yields an empty string, which callers such as the
    // print dialog take as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool TQtDialogService::OpenUrl(const QUrl& Url) {
    return QDesktopServices::openUrl(Url);
}
