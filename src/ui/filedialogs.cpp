/*
 * Puts the dialog service's file pickers and yes/no question around a TDataFile. A chosen path is
 * passed to SetChosenFullPath. Saving goes through TCore::ReportResult, which turns Save's result
 * into true or false. AskForSaveIfChanged chains the question, Save As for an untitled file, and a
 * named save.
 */
#include "ui/filedialogs.h"

#include "i18n/languagesengine.h"
#include "platform/appinfo.h"
#include "platform/dialogservice.h"
#include "storage/datafile.h"
#include "ui/core.h"

#include <QFileInfo>

QString DataFileFilter() {
    return GetAppName() + QLatin1Char(' ') + LngStr(QStringLiteral("data file")) +
           QStringLiteral(" (*.orv)");
}

bool ChooseFileToOpen(TDataFile& File) {
    // The dialog starts at the file's current folder and name. An empty answer means it was
    // cancelled, and the file is left untouched.
    const QString chosen = TDialogService::Instance().GetOpenFileName(
        QString(), File.GetPath() + File.GetFileName(), DataFileFilter());
    if (chosen.isEmpty())
        return false;
    File.SetChosenFullPath(chosen);
    return true;
}

bool ChooseFileToSave(TDataFile& File) {
    QString chosen = TDialogService::Instance().GetSaveFileName(
        QString(), File.GetPath() + File.GetFileName(), DataFileFilter(), QStringLiteral("orv"));
    if (chosen.isEmpty())
        return false;
    // For example, "notes" becomes "notes.orv", while "notes.txt" keeps its own suffix.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".orv");
    File.SetChosenFullPath(chosen);
    return true;
}

bool SaveDataFile(TDataFile& File) {
    return TCore::ReportResult(File.Save());
}

bool SaveDataFileAs(TDataFile& File) {
    return ChooseFileToSave(File) && SaveDataFile(File);
}

bool AskForSaveIfChanged(TDataFile& File, const std::function<bool()>& SaveNamed) {
    // Answering No also returns true, so the caller may go on and discard the changes. An untitled
    // file always goes through Save As, even when SaveNamed is given.
    if (!File.GetChanged())
        return true;
    const QString question = LngStr(QStringLiteral("Save changes")) + QLatin1Char(' ') +
                             LngStr(QStringLiteral("in file")) + QLatin1Char(' ') +
                             File.GetStoredFileName() + QLatin1Char('?');
    if (!TDialogService::Instance().AskYesNo(LngStr(QStringLiteral("Confirmation")), question))
        return true;
    if (File.IsUntitled())
        return SaveDataFileAs(File);
    return SaveNamed ? SaveNamed() : SaveDataFile(File);
}
