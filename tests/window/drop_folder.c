/* Drops a folder on a window as a file manager does: the XDND protocol, offering the path as a
 * text/uri-list. Exits 0 once the window has finished the drop, 1 when it refused it or timed out. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* display;
/* source is a 1 by 1 window created here that owns XdndSelection. target is the window id from the
   command line. */
static Window source, target;
static Atom xdndAware, xdndSelection, xdndEnter, xdndPosition, xdndStatus, xdndDrop, xdndFinished, xdndLeave,
    xdndActionCopy, uriList;

/* Every message is sent to target with format 32, carrying the source window in l[0] as the XDND
   messages expect. */
static void SendClientMessage(Atom type, long l1, long l2, long l3, long l4) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    /* With an empty event mask the event goes to the client that created target. The flush sends
       it at once instead of leaving it buffered while waiting. */
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

/* The next event within the deadline; 0 on time-out. */
static int NextEvent(XEvent* event, time_t deadline) {
    /* Waits on the connection's socket for at most 100 ms per round. The deadline is checked in
       whole seconds, so the time-out can run up to about a second late. */
    while (!XPending(display)) {
        if (time(NULL) >= deadline) return 0;
        int fd = ConnectionNumber(display);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval wait = {0, 100000};
        select(fd + 1, &fds, NULL, NULL, &wait);
    }
    XNextEvent(display, event);
    return 1;
}

/* Hands the offered data to a window that asks for it. */
static void AnswerSelectionRequest(const XSelectionRequestEvent* request, const char* uris) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    /* A property of None in the reply tells the requestor that the data it asked for is refused.
       Only text/uri-list with a given property is served. */
    reply.xselection.property = None;
    if (request->target == uriList && request->property != None) {
        /* Stores the URI list as 8-bit data without its terminating zero. */
        XChangeProperty(display, request->requestor, request->property, uriList, 8, PropModeReplace,
                        (const unsigned char*)uris, (int)strlen(uris));
        reply.xselection.property = request->property;
    }
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
    XFlush(display);
}

int main(int argc, char** argv) {
    /* Exit code 2 means a usage error, including a path too long for the buffer; 1 means the drop
       failed. */
    if (argc != 3) {
        fprintf(stderr, "usage: %s WINDOW_ID ABSOLUTE_PATH\n", argv[0]);
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    /* Base 0 accepts both decimal and 0x-prefixed hexadecimal window ids. */
    target = (Window)strtoul(argv[1], NULL, 0);
    char uris[4200];
    if (snprintf(uris, sizeof uris, "file://%s\r\n", argv[2]) >= (int)sizeof uris) return 2;

    xdndAware = XInternAtom(display, "XdndAware", False);
    xdndSelection = XInternAtom(display, "XdndSelection", False);
    xdndEnter = XInternAtom(display, "XdndEnter", False);
    xdndPosition = XInternAtom(display, "XdndPosition", False);
    xdndStatus = XInternAtom(display, "XdndStatus", False);
    xdndDrop = XInternAtom(display, "XdndDrop", False);
    xdndFinished = XInternAtom(display, "XdndFinished", False);
    xdndLeave = XInternAtom(display, "XdndLeave", False);
    xdndActionCopy = XInternAtom(display, "XdndActionCopy", False);
    uriList = XInternAtom(display, "text/uri-list", False);

    /* The window says which protocol version it speaks. */
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long version = 0;
    /* Reads the window's XdndAware property, whose single atom-typed value is the highest protocol
       version the window accepts. */
    if (XGetWindowProperty(display, target, xdndAware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data != NULL && count == 1) {
        version = (long)*(Atom*)data;
    }
    if (data) XFree(data);
    if (version < 2) {
        fprintf(stderr, "window 0x%lx takes no drops (XdndAware %ld)\n", target, version);
        return 1;
    }
    /* The version sent is capped at 5, the highest this program offers. */
    if (version > 5) version = 5;

    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, xdndSelection, source, CurrentTime);

    /* Over the middle of the window. */
    Window child;
    XWindowAttributes attributes;
    int rootX = 0, rootY = 0;
    XGetWindowAttributes(display, target, &attributes);
    XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2,
                          attributes.height / 2, &rootX, &rootY, &child);

    /* l1 carries the version in its top byte, with bit 0 clear to say that the types are listed in
       l2 to l4: only text/uri-list. */
    SendClientMessage(xdndEnter, version << 24, (long)uriList, None, None);
    /* Root coordinates are packed as x in the high 16 bits and y in the low 16 bits. */
    SendClientMessage(xdndPosition, 0, ((long)rootX << 16) | rootY, CurrentTime, (long)xdndActionCopy);

    time_t deadline = time(NULL) + 60;
    int dropped = 0;
    XEvent event;
    while (NextEvent(&event, deadline)) {
        if (event.type == SelectionRequest) {
            AnswerSelectionRequest(&event.xselectionrequest, uris);
        } else if (event.type == ClientMessage && event.xclient.message_type == xdndStatus && !dropped) {
            /* Bit 0 of l1 clear means the window rejects the drop, so the program leaves politely
               before exiting with 1. */
            if ((event.xclient.data.l[1] & 1) == 0) {
                fprintf(stderr, "the window does not accept the drop\n");
                SendClientMessage(xdndLeave, 0, 0, 0, 0);
                return 1;
            }
            SendClientMessage(xdndDrop, 0, CurrentTime, 0, 0);
            dropped = 1;
        } else if (event.type == ClientMessage && event.xclient.message_type == xdndFinished) {
            XCloseDisplay(display);
            return 0;
        }
    }
    fprintf(stderr, "the drop timed out\n");
    return 1;
}
