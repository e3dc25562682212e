/*
 * Shows the manual's HTML pages, kept as Qt resources under :/help/<language>/<Topic>.html, in a
 * window with a topics list beside a text browser. Czech uses the "cs" folder and every other
 * language uses "en". ShowTopic and FollowLanguage load a topic's page in the current language.
 * OnSourceChanged keeps the list's selection in step with the browser while its signals are
 * blocked, so that selection never loops back into ShowTopic. Links into the resources stay in the
 * window; others go to the dialog service's OpenUrl.
 */
#include "ui/helpwindow.h"

#include "i18n/languagesengine.h"
#include "platform/appinfo.h"
#include "platform/dialogservice.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

// Outside any namespace: the resource's initialiser is declared where this is defined.
static void initHelpResources() {
    // The function-local static runs Q_INIT_RESOURCE once, on the first call from TopicUrl or the
    // constructor.
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

QString activeLanguageFolder() {
    // With no current engine, the "en" folder is used.
    const TLanguagesEngine* engine = TLanguagesEngine::GetCurrent();
    return engine && engine->GetActiveLanguage() == lnCzech ? QStringLiteral("cs")
                                                            : QStringLiteral("en");
}

QString pagePath(const QString& Language, const QString& Topic) {
    return QStringLiteral(":/help/%1/%2.html").arg(Language, Topic);
}

// The page's <title>, which names the topic in the contents list.
QString pageTitle(const QString& Path) {
    // A missing file or a page without a title gives an empty string, which leaves that list row
    // blank. The lazy match takes the first title, and the option lets it span several lines.
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return title.match(QString::fromUtf8(file.readAll())).captured(1).trimmed();
}

} // namespace

const QStringList& THelpWindow::Topics() {
    // The order here is the list's row order; rows map back to topics through value and indexOf.
    static const QStringList topics{StartTopic(),
                                    QStringLiteral("Outline"),
                                    QStringLiteral("Lists"),
                                    QStringLiteral("Details"),
                                    QStringLiteral("QuickAdd"),
                                    QStringLiteral("Printing"),
                                    QStringLiteral("Keyboard"),
                                    QStringLiteral("Undo"),
                                    QStringLiteral("Files"),
                                    QStringLiteral("CommandLine"),
                                    QStringLiteral("Preferences"),
                                    QStringLiteral("UpdateCheck")};
    return topics;
}

QUrl THelpWindow::TopicUrl(const QString& Topic) {
    // A topic without a page in the active language's folder falls back to the start topic. For
    // example, "Undo" in Czech gives "qrc" + ":/help/cs/Undo.html" = qrc:/help/cs/Undo.html.
    initHelpResources();
    const QString language = activeLanguageFolder();
    const QString topic = QFile::exists(pagePath(language, Topic)) ? Topic : StartTopic();
    return QUrl(QStringLiteral("qrc") + pagePath(language, topic));
}

// Qt::Window makes this a top-level window even though it has a parent.
THelpWindow::THelpWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {
    initHelpResources();
    setObjectName(QStringLiteral("frmHelp"));
    // An open manual does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(820, 620);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("tbHelp"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolBar);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);
    lstTopics = new QListWidget(splitter);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    Browser = new QTextBrowser(splitter);
    Browser->setObjectName(QStringLiteral("Browser"));
    // Every link is followed here: pages of the manual in the window, the web in a browser.
    Browser->setOpenLinks(false);
    splitter->addWidget(lstTopics);
    splitter->addWidget(Browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 620});

    actBack = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString(), Browser,
                                 &QTextBrowser::backward);
    actBack->setObjectName(QStringLiteral("actBack"));
    actBack->setShortcut(QKeySequence::Back);
    actForward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString(),
                                    Browser, &QTextBrowser::forward);
    actForward->setObjectName(QStringLiteral("actForward"));
    actForward->setShortcut(QKeySequence::Forward);
    actHome = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString(), this,
                                 [this] { ShowTopic(StartTopic()); });
    actHome->setObjectName(QStringLiteral("actHome"));
    // Both start disabled until the browser reports that history exists, through the connections
    // below.
    actBack->setEnabled(false);
    actForward->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::OnAnchorClicked);
    // The contents list follows every move: links, back, forward, home.
    connect(Browser, &QTextBrowser::historyChanged, this, &THelpWindow::OnSourceChanged);
    connect(lstTopics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* Item) { ShowTopic(Item->data(Qt::UserRole).toString()); });
    // Keyboard moves change the current row. Comparing with the page shown avoids reloading it
    // when OnSourceChanged set the row.
    connect(lstTopics, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (Row >= 0 && Topics().value(Row) != CurrentTopic())
            ShowTopic(Topics().value(Row));
    });
    ApplyLanguage();
}

void THelpWindow::ApplyLanguage() {
    setWindowTitle(LngStr(QStringLiteral("User manual")) + QStringLiteral(" – ") + GetAppName());
    actBack->setText(LngStr(QStringLiteral("Back")));
    actForward->setText(LngStr(QStringLiteral("Forward")));
    actHome->setText(LngStr(QStringLiteral("Home")));
    // The list is rebuilt only when the folder differs from the one it was filled for, so repeated
    // calls keep the selection.
    if (Language != activeLanguageFolder()) {
        Language = activeLanguageFolder();
        FillTopics();
    }
}

void THelpWindow::FillTopics() {
    // Blocked so that clearing and adding rows do not fire currentRowChanged and open topics.
    const QSignalBlocker blocker(lstTopics);
    lstTopics->clear();
    for (const QString& topic : Topics()) {
        auto* item = new QListWidgetItem(pageTitle(pagePath(Language, topic)), lstTopics);
        item->setData(Qt::UserRole, topic);
    }
}

void THelpWindow::ShowTopic(const QString& Topic) {
    // ApplyLanguage comes first, so the URL uses the current folder. The list is synced here too,
    // even when setSource is skipped because the page is already shown.
    ApplyLanguage();
    const QUrl url = TopicUrl(Topic);
    if (Browser->source() != url)
        Browser->setSource(url);
    OnSourceChanged();
    show();
    raise();
    activateWindow();
}

void THelpWindow::FollowLanguage() {
    // Reloads the same topic in the new language without showing or raising the window. When no
    // page is loaded yet, the topic is empty and nothing is loaded.
    const QString topic = CurrentTopic();
    ApplyLanguage();
    if (topic.isEmpty())
        return;
    const QUrl url = TopicUrl(topic);
    if (Browser->source() != url)
        Browser->setSource(url);
    OnSourceChanged();
}

QString THelpWindow::CurrentTopic() const {
    // For example, qrc:/help/en/Lists.html gives "Lists". A fragment is not part of fileName.
    const QString file = Browser->source().fileName();
    return file.endsWith(QLatin1String(".html")) ? file.chopped(5) : file;
}

void THelpWindow::OnAnchorClicked(const QUrl& Link) {
    // Relative links resolve against the current page. An anchor on the same page scrolls without
    // reloading. Other schemes, such as http or mailto, go to OpenUrl.
    const QUrl target = Browser->source().resolved(Link);
    if (target.scheme() == QLatin1String("qrc")) {
        if (target.path() == Browser->source().path() && target.hasFragment())
            Browser->scrollToAnchor(target.fragment());
        else
            Browser->setSource(target);
        return;
    }
    TDialogService::Instance().OpenUrl(target);
}

void THelpWindow::OnSourceChanged() {
    const QSignalBlocker blocker(lstTopics);
    // A page not among Topics gives -1, which clears the selection.
    lstTopics->setCurrentRow(int(Topics().indexOf(CurrentTopic())));
}
