#pragma once

#include <QModelIndex>
#include <QString>

class TMarkupTreeView;
class TOutlineModel;

namespace OrvTest {

// The outline by item names, "Root(Inbox,A(A1)),B": each node's name, its children in
// brackets.
QString OutlineShape(const TOutlineModel& Model);

// A mouse click on the check box of the row at Index, scrolled into view first. False when
// the row shows no box.
bool ClickCheckBox(TMarkupTreeView& View, const QModelIndex& Index);

} // namespace OrvTest
