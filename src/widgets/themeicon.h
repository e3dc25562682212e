#pragma once

#include <QAction>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

// The desktop theme's icon of that name, or the widget style's standard icon where the theme
// has none.
inline QIcon ThemeIcon(const QWidget* Widget, const char* Theme, QStyle::StandardPixmap Fallback) {
    return QIcon::fromTheme(QString::fromLatin1(Theme), Widget->style()->standardIcon(Fallback));
}

// An action on a tool bar; the action and its button both carry Name.
inline QAction* AddNamedToolAction(QToolBar* Bar, const char* Name, const QIcon& Icon,
                                   const QString& Hint) {
    QAction* action = Bar->addAction(Icon, Hint);
    action->setObjectName(QString::fromLatin1(Name));
    Bar->widgetForAction(action)->setObjectName(QString::fromLatin1(Name));
    return action;
}
