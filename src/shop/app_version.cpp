/*
 * Returns the version the build defines, or "0" without one.
 */
#include "shop/app_version.h"

#ifndef SKYLANES_VERSION
#define SKYLANES_VERSION "0"
#endif

const char* appVersion() { return SKYLANES_VERSION; }
