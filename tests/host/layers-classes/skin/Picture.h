// A skin class.
#pragma once

class Picture {};
