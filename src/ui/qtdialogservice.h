#pragma once

#include "platform/dialogservice.h"

// The interactive dialog service: Qt message boxes and file dialogs over the active window.
class TQtDialogService : public TDialogService {
public:
    void ShowMessage(const QString& Caption, const QString& Text, TMsgKind Kind) override;
    bool AskYesNo(const QString& Caption, const QString& Text) override;
    QString GetOpenFileName(const QString& Caption, const QString& Directory,
                            const QString& Filter) override;
    QString GetSaveFileName(const QString& Caption, const QString& InitialPath,
                            const QString& Filter, const QString& DefaultSuffix) override;
    bool OpenUrl(const QUrl& Url) override;
};
