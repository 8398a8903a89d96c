// Compiled only by the boundary test, which expects this file to fail to build.
#include "Board.h"
#include "toolkit/forms/Graphics.h"
