#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TContextEdits;
class TContextEditor;
class TContextListView;
class TContextRows;
class TCore;
class TMarkupComboBox;
class TMarkupLabel;
class TOrvContext;

// The settings dialog: the Contexts page edits the open data file's contexts and the contexts
// each includes, every change at once and undoable; the Environment page edits the
// preferences, which take effect with Save. A scheme chosen in the style box shows at once on
// the dialog and the main window; Close (and Escape) puts back the scheme the dialog found,
// the window's close box keeps the one chosen.
class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    // ApplyMainStyle dresses the main window in the configured scheme.
    TfrmSettings(TCore* AModules, std::function<void()> AApplyMainStyle, QWidget* Parent = nullptr);
    ~TfrmSettings() override;

    // Shows the dialog modally (through the dialog service); returns its result code.
    int Execute();

    void ApplyStyle();
    void ApplyLanguage();
    // The backup count follows its check box; Quick add cannot be switched off while the
    // Inbox holds items; then the status bar.
    void AdjustControls();
    // The status bar says why Quick add stays on, while the Environment page shows.
    void AdjustStatusBar();
    TOrvContext* GetActiveContext() const { return ActiveContext; }
    TContextEditor* GetContextEditor() const { return ContextEditor.get(); }

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Every way of closing: the dialog's place is kept and the context list let go.
    void done(int Result) override;

private:
    void BuildControls();
    QWidget* BuildContextsPage();
    QWidget* BuildEnvironmentPage();
    void LoadEnvironment();
    void SaveClicked();
    void CloseClicked();
    void StyleChosen(int Row);
    void AddContextClicked();
    void DeleteContextClicked();
    void ContextRowChanged(QTreeWidgetItem* Row);
    void ContextRowRenamed(QTreeWidgetItem* Row);
    // Selects the first context's row, or leaves no context active without one.
    void SelectFirstContext();

    TCore* Modules;
    std::function<void()> ApplyMainStyle;
    int OriginalStyleNo = 0;
    TOrvContext* ActiveContext = nullptr;
    std::unique_ptr<TContextEdits> Edits;
    std::unique_ptr<TContextRows> Rows;
    std::unique_ptr<TContextEditor> ContextEditor;
    std::unique_ptr<TContextListView> ContextListView;
    bool Loading = false; // the Environment controls are being loaded

    QToolButton* btnSave = nullptr;
    QToolButton* btnClose = nullptr;
    QTabWidget* pgrSettings = nullptr;
    QWidget* pgContexts = nullptr;
    QWidget* pgEnvironment = nullptr;
    TMarkupLabel* sbStatusBar = nullptr;
    QToolButton* btnAddContext = nullptr;
    QToolButton* btnDeleteContext = nullptr;
    QTreeWidget* lvContexts = nullptr;
    QLabel* labContextType = nullptr;
    TMarkupComboBox* cboxContextType = nullptr;
    QLabel* labContextName = nullptr;
    QLineEdit* edContextName = nullptr;
    QLabel* labContextParameter = nullptr;
    QLineEdit* edContextParameter = nullptr;
    QLabel* labSubContexts = nullptr;
    QTreeWidget* lvSubContexts = nullptr;
    QCheckBox* chkShowOutlineIcons = nullptr;
    QCheckBox* chkShowDueDatesInOutline = nullptr;
    QCheckBox* chkShowPriorityScore = nullptr;
    QCheckBox* chkShowToolbarButtonCaptions = nullptr;
    QCheckBox* chkShowTabIcons = nullptr;
    QCheckBox* chkShowCountInTagCloud = nullptr;
    QLabel* labStyle = nullptr;
    QComboBox* cboxStyle = nullptr;
    QCheckBox* chkAutoSubItemType = nullptr;
    QCheckBox* chkUseQuickAdd = nullptr;
    QCheckBox* chkDataAutoSave = nullptr;
    QCheckBox* chkDataAutoBackup = nullptr;
    QSpinBox* spinBackupsCount = nullptr;
    QLabel* labBackupFiles = nullptr;
    QCheckBox* chkAutoUpdateCheck = nullptr;
};
