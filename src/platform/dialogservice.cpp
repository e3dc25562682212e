/*
 * Instance returns the installed service, or else a console fallback that lives for the whole run.
 * The console writes each message, question or link to standard error and reports no success.
 */
#include "platform/dialogservice.h"

#include <cstdio>

namespace {
TDialogService* installed = nullptr;
}

TDialogService& TDialogService::Instance() {
    static TConsoleDialogService console;
    // The installed pointer is not owned, so it must be cleared before that service is destroyed.
    return installed ? *installed : console;
}

void TDialogService::SetInstance(TDialogService* Service) {
    installed = Service;
}

// Messages go to standard error as a command-line program's do: after the program's name.
void TConsoleDialogService::ShowMessage(const QString& Caption, const QString& Text, TMsgKind) {
    Q_UNUSED(Caption);
    std::fprintf(stderr, "orvanta: %s\n", Text.toLocal8Bit().constData());
}

bool TConsoleDialogService::AskYesNo(const QString& Caption, const QString& Text) {
    Q_UNUSED(Caption);
    std::fprintf(stderr, "orvanta: %s [answered No]\n", Text.toLocal8Bit().constData());
    return false;
}

bool TConsoleDialogService::OpenUrl(const QUrl& Url) {
    std::fprintf(stderr, "orvanta: %s [not opened]\n", Url.toEncoded().constData());
    return false;
}
