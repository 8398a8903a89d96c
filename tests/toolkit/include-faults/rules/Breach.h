#pragma once

// The rules reaching into a control.
#include "Control.h"
