// A function the browser's page calls by name. Marked at its definition, it is kept and
// exported by the browser build, which so needs no list of them; elsewhere it is a plain C
// function (tests call it as any other).
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define PAGE_CALLABLE extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define PAGE_CALLABLE extern "C"
#endif
