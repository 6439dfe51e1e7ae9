#pragma once
// g++ ships <coroutine>; the web toolchain's libc++ only has <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace corostd = std;
#else
#include <experimental/coroutine>
namespace corostd = std::experimental;
#endif
