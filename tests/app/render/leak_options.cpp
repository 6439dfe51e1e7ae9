// The GL driver keeps a few small allocations past the context's end and unloads its own code, so the
// leak checker can neither name nor suppress them: this test program runs without it (the address and
// undefined-behaviour checks stay on).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
