// The exploring keys left out of the build (-DSPLINE_EXPLORE=OFF): the two calls the rest of
// the program makes into the layer do nothing, and the program is exactly as designed.
#include "explore.h"

void register_exploring_keys()
{
}

void draw_exploring_overlays()
{
}
