// A config header that reaches up into skin: the layer check must reject it.
#pragma once
#include "skin/Picture.h"
