/*
 * Turns the outline model into a nested text of item names that tests can compare as one string.
 * It also clicks a row's check box with a simulated left mouse click at the box's centre.
 */
#include "outlinehelpers.h"

#include "model/task.h"
#include "views/outlinemodel.h"
#include "widgets/markuptreeview.h"

#include <QStringList>
#include <QTest>

namespace OrvTest {

namespace {

// Recurses depth first. A leaf gives only its name, and a node with children adds their shapes,
// comma-joined, in brackets: A with child A1 gives A(A1).
QString shape(const TOutlineNode* Node) {
    QString s = Node->GetTask()->GetName();
    if (Node->HasChildren()) {
        QStringList parts;
        for (int i = 0; i < Node->ChildCount(); ++i)
            parts << shape(Node->Child(i));
        s += QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}

} // namespace

QString OutlineShape(const TOutlineModel& Model) {
    QStringList parts;
    for (int i = 0; i < Model.TopLevelCount(); ++i)
        parts << shape(Model.TopLevelNode(i));
    return parts.join(QLatin1Char(','));
}

bool ClickCheckBox(TMarkupTreeView& View, const QModelIndex& Index) {
    View.scrollTo(Index);
    const QRect box = View.CheckBoxRect(Index);
    // An empty rectangle means the row draws no box, so no click is sent.
    if (box.isEmpty())
        return false;
    QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, box.center());
    return true;
}

} // namespace OrvTest
