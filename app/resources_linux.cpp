// The program's resources for the Linux window layer.
#include "app/program_icon.h"
#include "app/resource_ids.h"
#include "app/resource_script_text.h"
#include "app/shell_layout.h"
#include "platform/resources.h"

void platform::registerApplicationResources()
{
    registerResourceScript(kResourceScript);
    // The drawing area's dialog units would put its client area one pixel off
    // the point that the mouse mapping takes for its top-left pixel; its frame
    // goes where that pixel lies inside the one-pixel border.
    const RECT frame{PICTURE_CLIENT_LEFT - 1, PICTURE_CLIENT_TOP - 1,
                     PICTURE_CLIENT_LEFT - 1 + PICTURE_FRAME_WIDTH,
                     PICTURE_CLIENT_TOP - 1 + PICTURE_FRAME_HEIGHT};
    placeControl(IDD_MAIN, IDC_PICTURE, frame);
    // The class that the menu entry's StartupWMClass names, and its icon.
    registerProgramIdentity({"tamrel", PROGRAM_ICON_PNG, PROGRAM_ICON_PNG_SIZE});
}
