// A config class whose header names a skin class ahead, and whose member is
// defined in skin: the layer check must reject both.
#pragma once

class Picture;

class Thing {
public:
    void Draw(Picture& picture);
};
