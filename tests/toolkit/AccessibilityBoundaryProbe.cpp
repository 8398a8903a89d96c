// Compiled only by the layer test, which expects this file to fail to build as
// a control of the form toolkit: the controls never include the accessibility
// layer, even by its path.
#include "../../toolkit/accessibility/CellTable.h"
#include "ExtCtrls.h"
