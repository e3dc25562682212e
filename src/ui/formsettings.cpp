#include "ui/formsettings.h"

#include "storage/config.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void LoadFormSettings(const TConfig& Config, const QString& Name, QWidget* Form) {
    const QRect g = Form->geometry();
    const TFormPlacement p =
        Config.ReadFormPlacement(Name, {g.top(), g.left(), g.width(), g.height(), false});
    // The window stays on a screen that is there now, and no larger than it: a first start on
    // a small screen, or a place remembered on a monitor since unplugged.
    QRect r(p.Left, p.Top, qMax(1, p.Width), qMax(1, p.Height));
    QScreen* screen = QGuiApplication::screenAt(r.center());
    if (!screen)
        screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The stored place is the client area's; the frame must fit too.
        const QRect inner = Form->geometry();
        const QRect outer = Form->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        const QRect room = screen->availableGeometry().marginsRemoved(frame);
        r.setSize(r.size().boundedTo(room.size()).expandedTo(Form->minimumSize()));
        r.moveLeft(qBound(room.left(), r.left(), qMax(room.left(), room.right() - r.width() + 1)));
        r.moveTop(qBound(room.top(), r.top(), qMax(room.top(), room.bottom() - r.height() + 1)));
    }
    Form->setGeometry(r);
    if (p.Maximized)
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
}

void SaveFormSettings(TConfig& Config, const QString& Name, QWidget* Form) {
    // A maximised window keeps the size it returns to when restored.
    const bool maximized = Form->isMaximized();
    const QRect g = maximized ? Form->normalGeometry() : Form->geometry();
    Config.WriteFormPlacement(Name, {g.top(), g.left(), g.width(), g.height(), maximized});
}
