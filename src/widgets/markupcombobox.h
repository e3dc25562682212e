#pragma once

#include <QComboBox>

class TMarkupDelegate;

// A drop-down list whose rows and current text render row markup. itemText and currentText
// stay the markup strings, so code compares and finds rows by their markup. Not editable.
class TMarkupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TMarkupComboBox(QWidget* Parent = nullptr);

    TMarkupDelegate* GetDelegate() const { return Delegate; }
    // The rectangle the current text is painted into.
    QRect TextRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TMarkupDelegate* Delegate;
};
