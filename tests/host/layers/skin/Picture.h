// A skin header.
#pragma once
