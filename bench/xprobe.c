/* Times a program on an X server from outside, as the server sees it: XDamage on the root
 * window reports every change of the screen's pixels, XTest makes the input.
 *
 *   xprobe start [--keep] [--splash W H] -- PROGRAM [ARGS...]
 *       Starts the program and prints "pid P window W mapped MS first MS [splash MS]":
 *       milliseconds from just before the exec until its first top-level window is mapped,
 *       until the first pixels change on the screen and, with --splash, until a later change
 *       covers at least W x H pixels (a splash box drawn over the first frame). Without --keep
 *       the program is then ended (SIGTERM).
 *   xprobe quiet MS TIMEOUT_MS
 *       Returns once the screen has not changed for MS milliseconds (status 1 on timeout).
 *   xprobe hover WINDOW COUNT X1 Y1 X2 Y2
 *       Moves the pointer COUNT times, alternately to (X1, Y1) and (X2, Y2) of the window's
 *       area, each time once the screen is quiet, and prints per move the milliseconds from
 *       the input until the first and until the last change of the screen it caused, and the
 *       pixels changed: "move FIRST LAST PIXELS". Changes of at most 64 x 64 pixels are taken
 *       for the pointer's sprite and left out.
 *   xprobe key WINDOW KEYSYM
 *       Presses and releases a key (an X keysym name, such as Escape) with the pointer over
 *       the window.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Changes no larger than this on both sides are the pointer's sprite, which the server draws
 * itself where a desktop shows no cursor plane. */
enum { kSprite = 64 };

static Display* dpy;
static int damageEvent;
static Damage damage;

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void Open(void) {
    int error;
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xprobe: cannot open the display\n");
        exit(2);
    }
    if (!XDamageQueryExtension(dpy, &damageEvent, &error)) {
        fprintf(stderr, "xprobe: the X server has no DAMAGE extension\n");
        exit(2);
    }
    damage = XDamageCreate(dpy, DefaultRootWindow(dpy), XDamageReportRawRectangles);
    XSync(dpy, False);
}

/* The next event, waiting at most until `deadline` (ms on Now's clock); 0 when none came. */
static int NextEvent(XEvent* e, double deadline) {
    while (!XPending(dpy)) {
        double left = deadline - Now();
        if (left <= 0) return 0;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        int timeout = (int)left + 1;
        if (poll(&p, 1, timeout) < 0 && errno != EINTR) return 0;
    }
    XNextEvent(dpy, e);
    return 1;
}

static int WaitQuiet(double quietMs, double timeoutMs) {
    double end = Now() + timeoutMs;
    double last = Now();
    XEvent e;
    XDamageSubtract(dpy, damage, None, None);
    XFlush(dpy);
    for (;;) {
        double until = last + quietMs < end ? last + quietMs : end;
        if (!NextEvent(&e, until)) return Now() >= end ? 1 : 0;
        if (e.type == damageEvent + XDamageNotify) last = Now();
    }
}

static int Start(int keep, int splashWidth, int splashHeight, char** argv) {
    Open();
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    XDamageSubtract(dpy, damage, None, None);
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }
    double start = Now();
    pid_t pid = fork();
    if (pid == 0) {
        /* The program's own output would hold up whoever reads the probe's. */
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    double mapped = -1, first = -1, splash = -1;
    int seen = 0;
    Window window = 0;
    XEvent e;
    double deadline = start + 10000;
    while ((mapped < 0 || first < 0 || (splashWidth && splash < 0)) && NextEvent(&e, deadline)) {
        double t = Now() - start;
        if (e.type == MapNotify && mapped < 0 && !e.xmap.override_redirect) {
            mapped = t;
            window = e.xmap.window;
        } else if (e.type == damageEvent + XDamageNotify) {
            if (first < 0) first = t;
            XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
            if (getenv("XPROBE_TRACE"))
                fprintf(stderr, "damage %.2f %d,%d %dx%d\n", t, d->area.x, d->area.y, d->area.width,
                        d->area.height);
            if (splashWidth && splash < 0 && seen++ > 0 && d->area.width >= splashWidth &&
                d->area.height >= splashHeight)
                splash = t;
        }
    }
    printf("pid %d window 0x%lx mapped %.2f first %.2f", (int)pid, (unsigned long)window, mapped,
           first);
    if (splashWidth) printf(" splash %.2f", splash);
    printf("\n");
    fflush(stdout);
    if (!keep) {
        kill(pid, SIGTERM);
        waitpid(pid, NULL, 0);
    }
    return mapped < 0 || first < 0;
}

static int Hover(Window window, int count, int x1, int y1, int x2, int y2) {
    Open();
    int rx1, ry1, rx2, ry2;
    Window child;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x1, y1, &rx1, &ry1, &child);
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x2, y2, &rx2, &ry2, &child);
    for (int i = 0; i < count; ++i) {
        WaitQuiet(40, 2000);
        int x = i % 2 ? rx2 : rx1, y = i % 2 ? ry2 : ry1;
        XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
        XFlush(dpy);
        double input = Now();
        double first = -1, last = -1;
        long pixels = 0;
        XEvent e;
        /* Everything the move changed: until the screen has been still for 25 ms. */
        double until = input + 500;
        while (NextEvent(&e, until)) {
            if (e.type != damageEvent + XDamageNotify) continue;
            XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
            /* The server's own pointer sprite moving is not the program's change. */
            if (d->area.width <= kSprite && d->area.height <= kSprite) continue;
            double t = Now() - input;
            if (first < 0) first = t;
            last = t;
            pixels += (long)d->area.width * d->area.height;
            until = Now() + 25;
        }
        printf("move %.3f %.3f %ld\n", first, last, pixels);
        fflush(stdout);
    }
    return 0;
}

static int Key(Window window, const char* name) {
    Open();
    KeySym sym = XStringToKeysym(name);
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
    if (!code) {
        fprintf(stderr, "xprobe: no key %s\n", name);
        return 2;
    }
    XWindowAttributes a;
    XGetWindowAttributes(dpy, window, &a);
    int rx, ry;
    Window child;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), a.width / 2, a.height / 2, &rx, &ry,
                          &child);
    XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "start") == 0) {
        int at = 2, keep = 0, splashWidth = 0, splashHeight = 0;
        for (; at < argc && strncmp(argv[at], "--", 2) == 0 && argv[at][2]; ++at) {
            if (strcmp(argv[at], "--keep") == 0)
                keep = 1;
            else if (strcmp(argv[at], "--splash") == 0 && at + 2 < argc)
                splashWidth = atoi(argv[++at]), splashHeight = atoi(argv[++at]);
        }
        if (at < argc && strcmp(argv[at], "--") == 0) ++at;
        if (at >= argc) return 2;
        return Start(keep, splashWidth, splashHeight, argv + at);
    }
    if (argc == 4 && strcmp(argv[1], "quiet") == 0) {
        Open();
        return WaitQuiet(atof(argv[2]), atof(argv[3]));
    }
    if (argc == 8 && strcmp(argv[1], "hover") == 0)
        return Hover((Window)strtoul(argv[2], NULL, 0), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                     atoi(argv[6]), atoi(argv[7]));
    if (argc == 4 && strcmp(argv[1], "key") == 0)
        return Key((Window)strtoul(argv[2], NULL, 0), argv[3]);
    fprintf(
        stderr,
        "usage: xprobe start [--keep] [--splash W H] -- PROGRAM [ARGS...] | quiet MS TIMEOUT_MS |\n"
        "       hover WINDOW COUNT X1 Y1 X2 Y2 | key WINDOW KEYSYM\n");
    return 2;
}
