#pragma once
// The image list of the main window's ribbon buttons: 41 pictures of 32 x 32 pixels,
// numbered from 1 as the ribbon's AddButton expects them.

#include "controls/pitamenu.h"

namespace kliniva::controls {

PitaImageList mainRibbonImages();

} // namespace kliniva::controls
