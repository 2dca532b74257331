// Preloaded into a program under X (LD_PRELOAD), notes when each image is
// put on the X server: one line per put, its time in nanoseconds since
// PUTSHIM_START_NS (CLOCK_MONOTONIC), appended to the file PUTSHIM_OUT.
// Qt puts through MIT-SHM where it can, and plain puts otherwise. The real
// calls are looked up in libxcb's own libraries, which Qt's platform plugin
// loads where a preloaded library's next lookup does not reach.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

// Only pointers to a connection pass through here, so the incomplete type is enough. The cookie is
// returned by value, so its single unsigned int must match the layout libxcb returns, or callers
// would receive a wrong sequence number.
typedef struct xcb_connection_t xcb_connection_t;
typedef struct {
    unsigned int sequence;
} xcb_void_cookie_t;

// Stays -1 until a put finds both variables set and the file opens; after that the descriptor is
// kept for the rest of the process, and start is not read again.
static int out = -1;
static long long start;

static void Note(const char *what)
{
    // While this is negative every put tries again. With a variable unset or the file unopenable,
    // nothing is noted, but the caller still forwards its put.
    if (out < 0) {
        const char *path = getenv("PUTSHIM_OUT");
        const char *since = getenv("PUTSHIM_START_NS");
        if (!path || !since)
            return;
        start = atoll(since);
        out = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (out < 0)
            return;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    // The cast makes the seconds product 64-bit. With a start of 5000000000 and a clock at 5 s and
    // 2500000 ns, the line reads "2500000 xcb_put_image". The longest name has 25 characters and a
    // number at most 20, so 64 bytes hold any line.
    const int length = snprintf(line, sizeof line, "%lld %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec - start, what);
    if (write(out, line, (size_t)length) < 0)
        return;
}

static void *Real(const char *library, const char *name)
{
    // Looking the name up through this handle finds the library's own function, not the wrapper of
    // the same name, which would call itself. The handle is never closed, so the pointer stays
    // valid. Null means the library or the symbol was not found.
    void *handle = dlopen(library, RTLD_LAZY);
    return handle ? dlsym(handle, name) : NULL;
}

typedef xcb_void_cookie_t (*PutImage)(xcb_connection_t *, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t,
                                      int16_t, uint8_t, uint8_t, uint32_t, const uint8_t *);

// Each use defines a wrapper under the library's own name, with its own cached pointer, so a
// successful lookup happens once per name. Note comes before the real call, so the time excludes
// the work of sending the image.
#define FORWARD_PUT(name)                                                                                              \
    xcb_void_cookie_t name(xcb_connection_t *c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t width,         \
                           uint16_t height, int16_t x, int16_t y, uint8_t pad, uint8_t depth, uint32_t length,         \
                           const uint8_t *data)                                                                        \
    {                                                                                                                  \
        static PutImage real;                                                                                          \
        if (!real)                                                                                                     \
            real = (PutImage)Real("libxcb.so.1", #name);                                                               \
        Note(#name);                                                                                                   \
        return real(c, format, drawable, gc, width, height, x, y, pad, depth, length, data);                           \
    }

FORWARD_PUT(xcb_put_image)
FORWARD_PUT(xcb_put_image_checked)

typedef xcb_void_cookie_t (*ShmPutImage)(xcb_connection_t *, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                         uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t,
                                         uint32_t);

// The pixels lie in a shared memory segment, so a segment and an offset stand where the plain put
// has a length and a pointer. The argument order must match ShmPutImage exactly, since several
// neighbours share a type and a swap would still compile.
#define FORWARD_SHM_PUT(name)                                                                                          \
    xcb_void_cookie_t name(xcb_connection_t *c, uint32_t drawable, uint32_t gc, uint16_t totalWidth,                   \
                           uint16_t totalHeight, uint16_t srcX, uint16_t srcY, uint16_t srcWidth, uint16_t srcHeight,  \
                           int16_t dstX, int16_t dstY, uint8_t depth, uint8_t format, uint8_t sendEvent,               \
                           uint32_t segment, uint32_t offset)                                                          \
    {                                                                                                                  \
        static ShmPutImage real;                                                                                       \
        if (!real)                                                                                                     \
            real = (ShmPutImage)Real("libxcb-shm.so.0", #name);                                                        \
        Note(#name);                                                                                                   \
        return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth,      \
                    format, sendEvent, segment, offset);                                                               \
    }

FORWARD_SHM_PUT(xcb_shm_put_image)
FORWARD_SHM_PUT(xcb_shm_put_image_checked)
