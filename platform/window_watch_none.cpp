// The window's lifetime where the toolkit reports every way the window can go (or there is no
// other client to take it away): nothing to watch; and no look into the toolkit's queue.
#include "platform.h"

void watch_window_lifetime()
{
}

bool input_waiting()
{
    return false;
}

void settle_closed_menu(bool (*)())
{
}

void settle_opened_menu(bool (*)())
{
}
