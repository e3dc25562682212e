#pragma once

#include <QDialog>

class QAction;
class QPlainTextEdit;
class TCore;
class TMarkupLabel;

// Quick capture: one new item per line, filed into the Inbox at once by Save as one undoable
// step. A line starting with a space becomes a task of the line above it, which becomes a
// project. The status bar tells how the caret's line will be filed. Close (or the close box)
// discards the lines.
class TfrmQuickAdd : public QDialog {
    Q_OBJECT
public:
    TfrmQuickAdd(TCore* AModules, QWidget* Parent = nullptr);

    QPlainTextEdit* memItems = nullptr;
    TMarkupLabel* sbStatusBar = nullptr;
    QAction* btnSave = nullptr;
    QAction* btnClose = nullptr;
    QAction* btnHelp = nullptr;

    // Files the lines (nothing for an empty box) and closes the window.
    void SaveClick();
    // The status bar's preview of the caret's line.
    void UpdatePreview();

private:
    TCore* Modules;
};
