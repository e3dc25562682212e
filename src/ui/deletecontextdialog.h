#pragma once

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class TContexts;
class TMarkupComboBox;
class TOrvContext;

// Asks which context takes over the items of a context being deleted. It offers every other
// context, the Anywhere context first and selected; the context being deleted is never among
// them, so no item is left with a context that no longer exists.
class TfrmDeleteContext : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDeleteContext(QWidget* Parent = nullptr);

    // The context to delete (named in the title) and the list it belongs to; fills the box.
    void SetDeletedContext(const TContexts& Contexts, const TOrvContext* Deleted);
    // The replacement chosen with Delete; none after Cancel or the close box.
    TOrvContext* GetReplaceContext() const { return ReplaceContext; }
    // Shows the dialog modally (through the dialog service); the replacement, or none.
    TOrvContext* Execute();

private:
    void DeleteClicked();

    QLabel* labReplaceContext = nullptr;
    TMarkupComboBox* cboxContext = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;
    std::vector<TOrvContext*> Offered; // the contexts of the box's rows, in row order
    TOrvContext* ReplaceContext = nullptr;
};
