#pragma once

// How items show in the outline and the lists. The program fills it from the configuration
// and hands it to the views; a default one shows what a new configuration shows.
struct TDisplaySettings {
    bool ShowItemIcons = true;          // the item type's icon before every name
    bool ShowDueDatesInOutline = false; // the next date after an outline item's name
};
