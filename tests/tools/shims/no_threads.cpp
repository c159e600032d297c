// Loaded with LD_PRELOAD: no new thread can be started, as under a limit of
// processes that the process has reached.
#include <cerrno>
#include <pthread.h>

extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}
