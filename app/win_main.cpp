// The program entry: the main dialog and the message loop.
#include <windows.h>

#include <cstdio>

#include "app/frame.h"
#include "app/globals.h"
#include "app/main_dialog.h"
#include "app/resource_ids.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    g_hDlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr,
                                MainDlgProc, 0);
    if (g_hDlg == nullptr) {
        std::fputs("tamrel: cannot create the main dialog\n", stderr);
        return 1;
    }
    ShowWindow(g_hDlg, SW_SHOW);
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(msg.wParam);
        }
        if (got == -1) {
            return -1;
        }
        if (!IsDialogMessageA(g_hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A frame follows every message, whoever handled it.
        renderFrame();
    }
}
