#pragma once

// "B" black has won, "W" white has won, "F" drawn, " " the game goes on.
char GameResult();
