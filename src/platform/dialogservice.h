#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QObject;

// Message boxes and file dialogs. The window installs the interactive service; tests install
// a scripted one; without either (the command line), messages go to standard error and
// questions are answered No.
enum class TMsgKind { Information, Warning, Error, Question };

class TDialogService {
public:
    virtual ~TDialogService() = default;

    // A box with one OK button.
    virtual void ShowMessage(const QString& Caption, const QString& Text, TMsgKind Kind) = 0;
    // A Yes/No box with the question icon and No as the default button; true for Yes.
    virtual bool AskYesNo(const QString& Caption, const QString& Text) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString GetOpenFileName(const QString& Caption, const QString& Directory,
                                    const QString& Filter) = 0;
    virtual QString GetSaveFileName(const QString& Caption, const QString& InitialPath,
                                    const QString& Filter, const QString& DefaultSuffix) = 0;
    // Hands a web or mail link to the desktop's handler for it; false when none took it.
    virtual bool OpenUrl(const QUrl& Url) = 0;
    // Runs one of the program's own modal windows (a dialog named by its object name): Exec
    // shows it and returns its result code, which is returned. The scripted service hands the
    // window to the test's script instead, so that no test waits on it.
    virtual int RunModal(QObject* /*Window*/, const std::function<int()>& Exec) { return Exec(); }

    static TDialogService& Instance();
    // Installs a service (not owned); nullptr restores the console fallback.
    static void SetInstance(TDialogService* Service);
};

// The fallback: prints to standard error, answers No, cancels file dialogs.
class TConsoleDialogService : public TDialogService {
public:
    void ShowMessage(const QString& Caption, const QString& Text, TMsgKind Kind) override;
    bool AskYesNo(const QString& Caption, const QString& Text) override;
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&,
                            const QString&) override {
        return {};
    }
    bool OpenUrl(const QUrl& Url) override;
};
