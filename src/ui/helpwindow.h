#pragma once

#include <QUrl>
#include <QWidget>

class QAction;
class QListWidget;
class QTextBrowser;

// The user manual: bundled HTML pages, one per topic, in English and in Czech. The window
// shows the pages of the active language, with back, forward and home and a list of the
// topics; links to the web go to the desktop's browser. One window serves every request
// and never blocks the main window.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* Parent = nullptr);

    // The start page's topic.
    static QString StartTopic() { return QStringLiteral("AboutOrvanta"); }
    // The manual's topics in the order of the contents list.
    static const QStringList& Topics();
    // The page of a topic in the active language; an unknown topic gives the start page.
    static QUrl TopicUrl(const QString& Topic);

    // Shows the topic's page (in the language active now) and brings the window up.
    void ShowTopic(const QString& Topic);
    // The topic on show.
    QString CurrentTopic() const;
    // The captions, in the active language.
    void ApplyLanguage();
    // After the interface language changed: the captions, the contents and the page on show
    // in the new language, without bringing the window up.
    void FollowLanguage();

    QTextBrowser* Browser = nullptr;
    QListWidget* lstTopics = nullptr;
    QAction* actBack = nullptr;
    QAction* actForward = nullptr;
    QAction* actHome = nullptr;

private:
    void OnAnchorClicked(const QUrl& Link);
    void OnSourceChanged();
    // Fills the contents list with the titles of the active language's pages.
    void FillTopics();

    QString Language; // the folder of the pages on show: "en" or "cs"
};
