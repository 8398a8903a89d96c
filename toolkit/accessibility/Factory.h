#pragma once

// How the controls show themselves to assistive technology (a screen reader,
// on Linux through the AT-SPI bus).

#include "AboveTheControls.h"

// Makes Qt describe the toolkit's windows and controls by the interfaces of
// this folder. Once, before the first window is created.
void InstallAccessibility();
