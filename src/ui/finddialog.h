#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the text to find and whether notes are searched too. It opens empty each time;
// Enter anywhere in it is a click on Find. Closed without Find, it leaves no text.
class TfrmFind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFind(QWidget* Parent = nullptr);

    // The text to find (untrimmed); empty unless the dialog was closed by Find.
    QString ReturnValue() const { return Value; }
    bool FindInNotes() const { return InNotes; }

    QLineEdit* edSearchedString = nullptr;
    QPushButton* btnFind = nullptr;
    QCheckBox* chkIncludingNotes = nullptr;

private:
    void FindClick();

    QLabel* labSearchedString = nullptr;
    QString Value;
    bool InNotes = false;
};
