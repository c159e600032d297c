// The text of app/tamrel.rc, embedded by the Linux build.
#pragma once

extern const char* const kResourceScript;
