#pragma once

#include "AboveTheRules.h"

#include <string>

// A modal box with the text and one "OK" button, captioned with the
// application's title and centred on the screen; returns once it is closed.
void ShowMessage(const std::string& text);
