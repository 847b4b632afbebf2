#pragma once
// The program's version ("1.0.0"), as the build names it.
const char* appVersion();
