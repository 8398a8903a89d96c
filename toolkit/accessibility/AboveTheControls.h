#pragma once

// The controls are built with REVERSI_CONTROLS: they tell the accessibility
// layer of their changes through Qt's signals, and never include it.
#ifdef REVERSI_CONTROLS
#error "the accessibility layer is not available to the controls"
#endif
