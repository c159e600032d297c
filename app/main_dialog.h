// The dialog procedure of the main dialog.
#pragma once

#include <windows.h>

// TRUE for every mouse message, FALSE for every other message.
INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
