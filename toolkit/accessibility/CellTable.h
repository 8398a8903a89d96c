#pragma once

// The picture of cells as a table of its cells, for assistive technology.
// Internal to the toolkit.

#include "AboveTheControls.h"

class QAccessibleInterface;
class TImage;

// The table of a picture whose cells are described (TImage::Cells).
QAccessibleInterface* DescribeCellTable(TImage* image);
