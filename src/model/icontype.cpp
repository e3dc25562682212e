#include "model/icontype.h"

int IconIndex(TIconType Icon) {
    // Positions in the image list, in the order of TIconType.
    static constexpr int Indexes[] = {0,  1, 2,  3,  4,  5,  6,  7,  10, 8,
                                      21, 9, 22, 19, 13, 15, 14, 16, 12, 23};
    static_assert(sizeof(Indexes) / sizeof(Indexes[0]) == icHelp + 1);
    return Indexes[Icon <= icHelp ? Icon : icBlank];
}

QString IconHtmlCode(TIconType Icon) {
    return QStringLiteral("<img src=\"idx:%1\" align=\"middle\">").arg(IconIndex(Icon));
}
