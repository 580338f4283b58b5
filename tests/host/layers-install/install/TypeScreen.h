// An install screen that reaches into the main menu: the layer check must reject it.
#pragma once
#include "menu/MainScreen.h"
