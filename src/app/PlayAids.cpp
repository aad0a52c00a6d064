/*
 * Turns stored options into valid choices on the way in and copies the options screen's rows back.
 */
#include "app/PlayAids.h"

#include <algorithm>

#include "app/PlayerOptionTable.h"

PlayerOptions ChoicesFrom(const PlayerOptions& options) {
    PlayerOptions c = ClampedToRanges(options);
    const PlayerOptions defaults;
    for (const PlayerOptionRow& row : kPlayerOptionRows) {
        // Other rows take any value that ClampedToRanges has let through, listed or not.
        if (!row.valuesOnly) continue;
        const bool known = std::find(row.values.begin(), row.values.end(), row.Get(c)) != row.values.end();
        if (!known) row.Set(c, row.Get(defaults));
    }
    return c;
}

void StoreChoices(const PlayerOptions& choices, PlayerOptions& options) {
    for (const PlayerOption id : ScreenOptions()) OptionRow(id).Set(options, OptionRow(id).Get(choices));
}
