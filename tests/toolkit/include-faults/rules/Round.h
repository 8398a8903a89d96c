#pragma once

#include "Circle.h"
