#pragma once

#include "Round.h"
