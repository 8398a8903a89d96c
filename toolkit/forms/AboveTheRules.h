#pragma once

// The rules and the player are built with REVERSI_NO_TOOLKIT: they
// must not depend on the window in any way.
#ifdef REVERSI_NO_TOOLKIT
#error "the toolkit is not available to the rules or the player"
#endif
