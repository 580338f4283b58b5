// A main menu header.
#pragma once
