#pragma once

#include "platform/dialogservice.h"

#include <QList>
#include <deque>
#include <functional>

// A dialog service for tests: records every box and dialog and answers from a script, so
// that no test ever blocks on a modal window. Unscripted questions are answered No and
// unscripted file dialogs are cancelled.
class TScriptedDialogService : public TDialogService {
public:
    struct TRecord {
        QString Kind; // "message", "question", "open", "save", "url", "modal"
        QString Caption;
        QString Text; // message text, or the dialog's initial path / directory
        QString Filter;
        QString DefaultSuffix;
        TMsgKind MsgKind = TMsgKind::Information;
    };

    void ShowMessage(const QString& Caption, const QString& Text, TMsgKind Kind) override;
    bool AskYesNo(const QString& Caption, const QString& Text) override;
    QString GetOpenFileName(const QString& Caption, const QString& Directory,
                            const QString& Filter) override;
    QString GetSaveFileName(const QString& Caption, const QString& InitialPath,
                            const QString& Filter, const QString& DefaultSuffix) override;
    // Records the link (its encoded form in Text) and reports it opened.
    bool OpenUrl(const QUrl& Url) override;
    // Records the window (its object name as Caption) and runs the next modal script with
    // it; without one the window is not shown and the result is 0 (rejected).
    int RunModal(QObject* Window, const std::function<int()>& Exec) override;

    void AnswerYes() { Answers.push_back(true); }
    void AnswerNo() { Answers.push_back(false); }
    void AnswerFile(const QString& Path) { Files.push_back(Path); }
    // The next modal window goes to Script, which drives it (shown, not modal) and returns
    // its result code. Scripts run in the order given; one window's script may let the
    // window open another, which takes the next script.
    void AnswerModal(std::function<int(QObject*)> Script) { ModalScripts.push_back(Script); }
    void Clear();

    QList<TRecord> Records;
    // Texts of the message boxes shown, in order.
    QStringList Messages() const;
    QStringList Questions() const;
    // Links handed to the desktop, in their encoded form.
    QStringList Urls() const;

private:
    std::deque<bool> Answers;
    std::deque<QString> Files;
    std::deque<std::function<int(QObject*)>> ModalScripts;
};
