#pragma once

#include <QLabel>

// A label that shows row markup (icons of the shared image list, colours, sizes, anchors),
// wrapping at word boundaries. A click on an anchor emits anchorClicked with its target; the
// label never opens links itself.
class TMarkupLabel : public QLabel {
    Q_OBJECT
public:
    explicit TMarkupLabel(QWidget* Parent = nullptr);

    void SetMarkup(const QString& Markup);
    const QString& GetMarkup() const { return Markup; }
    // Appends a line of markup. Lines run on as one text (a line end reads as a blank where
    // the text may wrap); only <br> breaks a line.
    void AddLine(const QString& Line);
    void Clear();

    // Where the first anchor with target Href lies in the label; empty when nowhere.
    QRect AnchorRect(const QString& Href) const;

signals:
    void anchorClicked(const QString& Href);

private:
    QString Markup;
};
