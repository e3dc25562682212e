#pragma once

#include <QString>

// The icons of the shared 16x16 image list, in their declared order.
enum TIconType : unsigned char {
    icTask,
    icProject,
    icGoal,
    icArea,
    icIdea,
    icUnchecked,
    icChecked,
    icNote,
    icInbox,
    icRegular,
    icCalendar,
    icInfo,
    icItem,
    icTags,
    icPlace,
    icPerson,
    icComputer,
    icPhone,
    icBlank,
    icHelp
};

// The icon's position in the image list.
int IconIndex(TIconType Icon);
// The row markup that shows the icon: <img src="idx:N" align="middle">.
QString IconHtmlCode(TIconType Icon);
