#include "ui/formsettings.h"

#include "storage/config.h"

#include <QWidget>

void LoadFormSettings(const TConfig& Config, const QString& Name, QWidget* Form) {
    const QRect g = Form->geometry();
    const TFormPlacement p =
        Config.ReadFormPlacement(Name, {g.top(), g.left(), g.width(), g.height(), false});
    Form->setGeometry(p.Left, p.Top, qMax(1, p.Width), qMax(1, p.Height));
    if (p.Maximized)
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
}

void SaveFormSettings(TConfig& Config, const QString& Name, QWidget* Form) {
    // A maximised window keeps the size it returns to when restored.
    const bool maximized = Form->isMaximized();
    const QRect g = maximized ? Form->normalGeometry() : Form->geometry();
    Config.WriteFormPlacement(Name, {g.top(), g.left(), g.width(), g.height(), maximized});
}
