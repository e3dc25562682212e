#pragma once

#include <Qt>

// The settings dialog shows contexts as rows of report-view lists (QTreeWidgetItem, column
// 0). A context row carries the image-list index of its type's icon under this role; the
// dialog draws the icon from its image list.
inline constexpr int ContextRowImageIndexRole = Qt::UserRole + 1;
