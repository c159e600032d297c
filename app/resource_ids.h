// The ids of the main dialog and its controls, as the resource script has them.
#pragma once

constexpr int IDD_MAIN = 101;
constexpr int IDC_QUIT = 2;
constexpr int IDC_NEW_OBSTACLES = 1007;
constexpr int IDC_CLEAR = 1008;
constexpr int IDC_PICTURE = 1009;
