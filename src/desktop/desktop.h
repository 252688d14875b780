#pragma once
// The desktop's own back ends of the platform seams: message boxes, file dialogs and the
// default printer, built on Qt Widgets. The program puts them in place at its start.

namespace kliniva::platform {

// Makes the desktop's message boxes, file dialogs and default printer the real back ends
// of the seams, counts the operator's actions (platform::currentAction) from the keys and
// mouse buttons pressed, and notes what they press (desktop/tekanan.h). Call after the
// application object exists.
void pasangDesktop();

} // namespace kliniva::platform
