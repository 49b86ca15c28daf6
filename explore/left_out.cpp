// The exploring keys left out of the build (-DSPLINE_EXPLORE=OFF): registering the layer does
// nothing, and the program is exactly as designed.
#include "explore.h"

void register_exploring_keys()
{
}
