#pragma once

#include <QObject>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TContextEdits;
class TContextRows;
class TContexts;
class TOrvContext;
class TSubContexts;

// The settings dialog's Contexts page is driven by three controllers over its controls:
// TContextListView fills the list of contexts, TContextEditor edits the selected context's
// type, name and parameter, and TSubContextsListView shows and toggles the contexts included
// under it. Each change the user makes is one undoable step (TContextEdits). The controllers
// own no control; the rows index (TContextRows) maps rows to contexts and back.

// Gives rows of a context list their type's icon from the shared image list.
void ShowContextRowIcons(QTreeWidget* List);

// The list of contexts: every context but the Anywhere context, renamable in place.
class TContextListView {
public:
    explicit TContextListView(TContexts* AContexts, TContextRows* ARows);
    TContextListView(const TContextListView&) = delete;
    TContextListView& operator=(const TContextListView&) = delete;

    void AssignComponents(QTreeWidget* ListViewValue);
    // Refills the list in the contexts' order.
    void Refresh();
    // True while the list is being refilled: its change notifications are not the user's.
    bool GetIsUpdating() const { return IsUpdating; }
    // Selects Context's row (none: nothing changes); true when it has one.
    bool Select(const TOrvContext* Context);

private:
    QTreeWidget* ListView = nullptr;
    TContexts* Contexts;
    TContextRows* Rows;
    bool IsUpdating = false;
};

// The check list of the contexts included under one context (the master): every context but
// the master, the Anywhere context included; a check includes, an uncheck excludes.
class TSubContextsListView : public QObject {
public:
    TSubContextsListView(TContexts* AContexts, TSubContexts* ARelations, TContextRows* ARows,
                         TContextEdits* AEdits);

    void AssignComponents(QTreeWidget* ListViewValue);
    void SetMasterContext(TOrvContext* Value);
    TOrvContext* GetMasterContext() const { return MasterContext; }
    void Refresh();

private:
    void RowChanged(QTreeWidgetItem* Row);

    QTreeWidget* ListView = nullptr;
    TContexts* Contexts;
    TSubContexts* Relations;
    TContextRows* Rows;
    TContextEdits* Edits;
    TOrvContext* MasterContext = nullptr;
    bool Refreshing = false;
};

// The editor of the selected context: the type box, the name box and the parameter box
// (shown and enabled by the type), with the list of included contexts.
class TContextEditor : public QObject {
public:
    TContextEditor(TContexts* AContexts, TSubContexts* ARelations, TContextRows* ARows,
                   TContextEdits* AEdits);
    ~TContextEditor() override;

    // Binds the boxes (LabParameter is the parameter box's label) and the check list.
    void AssignControls(QLineEdit* edNameValue, QLineEdit* edParameterValue, QLabel* LabParameter,
                        QComboBox* cboxTypeValue, QTreeWidget* SubContextsView);
    // Makes Value the edited context and loads the boxes; none clears and disables them.
    void SetActiveContext(TOrvContext* Value);
    TOrvContext* GetActiveContext() const { return ActiveContext; }
    // Refills the type box and re-labels the parameter box in the current language.
    void ApplyLanguage();
    // A new typing session: the next typed change starts a step of its own.
    int NewSession() { return ++Session; }
    TSubContextsListView* GetSubContextsListView() const { return SubContextsListView.get(); }

private:
    // A box changed: the boxes are written to the context as one step.
    void Changed();
    void AdjustParameterBox();

    QLineEdit* edName = nullptr;
    QLineEdit* edParameter = nullptr;
    QLabel* labParameter = nullptr;
    QComboBox* cboxType = nullptr;
    TOrvContext* ActiveContext = nullptr;
    std::unique_ptr<TSubContextsListView> SubContextsListView;
    TContextEdits* Edits;
    bool Adjusting = false;
    int Session = 0;
};
