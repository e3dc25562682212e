/*
 * Implements the test dialog service: each call appends a TRecord to Records, and each call that
 * needs an answer takes it from the front of a queue. Questions take from Answers, open and save
 * dialogs share Files, and modal windows take from ModalScripts. Messages, Questions and Urls
 * filter Records by their Kind text, and Clear empties the records and all three queues.
 */
#include "platform/scripteddialogservice.h"

#include <QObject>

void TScriptedDialogService::ShowMessage(const QString& Caption, const QString& Text,
                                         TMsgKind Kind) {
    Records.append({QStringLiteral("message"), Caption, Text, {}, {}, Kind});
}

bool TScriptedDialogService::AskYesNo(const QString& Caption, const QString& Text) {
    Records.append({QStringLiteral("question"), Caption, Text, {}, {}, TMsgKind::Question});
    if (Answers.empty())
        return false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

QString TScriptedDialogService::GetOpenFileName(const QString& Caption, const QString& Directory,
                                                const QString& Filter) {
    // Directory goes in Text and MsgKind has no meaning here; since open and save dialogs share
    // Files, scripted paths are handed out in call order across both.
    Records.append({QStringLiteral("open"), Caption, Directory, Filter, {}, TMsgKind::Information});
    if (Files.empty())
        return {};
    QString f = Files.front();
    Files.pop_front();
    return f;
}

QString TScriptedDialogService::GetSaveFileName(const QString& Caption, const QString& InitialPath,
                                                const QString& Filter,
                                                const QString& DefaultSuffix) {
    Records.append({QStringLiteral("save"), Caption, InitialPath, Filter, DefaultSuffix,
                    TMsgKind::Information});
    if (Files.empty())
        return {};
    QString f = Files.front();
    Files.pop_front();
    return f;
}

// The window's own Exec is not called, so no event loop runs and nothing blocks.
int TScriptedDialogService::RunModal(QObject* Window, const std::function<int()>&) {
    Records.append({QStringLiteral("modal"),
                    Window ? Window->objectName() : QString(),
                    {},
                    {},
                    {},
                    TMsgKind::Information});
    if (ModalScripts.empty())
        return 0;
    // The script is moved out and popped before it runs, so a window it drives may call RunModal
    // again and take the following script.
    const std::function<int(QObject*)> script = std::move(ModalScripts.front());
    ModalScripts.pop_front();
    return script(Window);
}

void TScriptedDialogService::Clear() {
    Records.clear();
    ModalScripts.clear();
    Answers.clear();
    Files.clear();
}

QStringList TScriptedDialogService::Messages() const {
    QStringList out;
    // Matches on the record's Kind text, not MsgKind, so message boxes of every severity are
    // listed.
    for (const TRecord& r : Records)
        if (r.Kind == QLatin1String("message"))
            out << r.Text;
    return out;
}

QStringList TScriptedDialogService::Questions() const {
    QStringList out;
    for (const TRecord& r : Records)
        if (r.Kind == QLatin1String("question"))
            out << r.Text;
    return out;
}

bool TScriptedDialogService::OpenUrl(const QUrl& Url) {
    TRecord record;
    record.Kind = QStringLiteral("url");
    // toEncoded yields percent-encoded ASCII, so reading it as Latin-1 keeps every character.
    record.Text = QString::fromLatin1(Url.toEncoded());
    Records.append(record);
    return true;
}

QStringList TScriptedDialogService::Urls() const {
    QStringList out;
    for (const TRecord& r : Records)
        if (r.Kind == QLatin1String("url"))
            out << r.Text;
    return out;
}
