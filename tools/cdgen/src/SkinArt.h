// The skin pictures of the launcher's screens: the shared background, the image buttons in their states,
// the check pictures of the application list, the language picture and the completion picture.
//
// The launcher draws button and check pictures opaque, without a mask, over the screen's background. So
// each of them is drawn over the part of the background it will cover (the backdrop), which makes its
// rounded corners blend into the page.
#pragma once

#include "Canvas.h"
#include "Theme.h"

#include <string>

namespace cdgen {

// The background's bands, for a background of the reference size 600 x 504 pixels (the screens' 400 x 310
// dialog units); other sizes scale them.
struct BackgroundBands {
    int headerBottom; // header band above, including its rule
    int footerTop;    // footer band from here down
};
BackgroundBands backgroundBands(int height);

struct BackgroundText {
    std::string brand;   // large, left in the header
    std::string model;   // right in the header
    std::string tagline; // small, under the brand
};
Canvas drawBackground(const Theme& theme, int width, int height, const BackgroundText& text);

enum class ButtonState { Normal, Pressed, Hover, Disabled };
enum class Pictogram { None, Exit, Back, Folder };

struct ButtonLook {
    ButtonState state = ButtonState::Normal;
    Pictogram pictogram = Pictogram::None;
    bool edgeMark = false; // an accent bar at the left end, for variant pictures
};
Canvas drawButton(const Theme& theme, const Canvas& backdrop, const ButtonLook& look);

// The check pictures by meaning: the line's item is installed already, not selected, selected, always
// installed; "greyed" is the installed state of a line the user could otherwise toggle.
enum class CheckKind { Installed, Unchecked, Checked, Required, Greyed };
Canvas drawCheck(const Theme& theme, const Canvas& backdrop, CheckKind kind);

// A globe beside the language list.
Canvas drawLanguagePicture(const Theme& theme, const Canvas& backdrop);
// The tall picture at the left of the completion dialog.
Canvas drawFinishPicture(const Theme& theme, int width, int height, const std::string& brand);

} // namespace cdgen
