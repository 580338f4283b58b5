// A member of a config class defined in skin.
#include "config/Thing.h"
#include "skin/Picture.h"

void Thing::Draw(Picture&) {}
